#include "solver/elements/flow2d/older/older_update.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/flow2d/flow2d_aux.h"

#include <string>

namespace vykf {

void UPDRL0(Run& run, std::span<double> GNODE, std::span<const double> X, std::span<const int> ID, int NP,
            int MODE) {
    run.RELAX = 0.99;
    const double keep = 0.99;
    const double f = 1.0 - keep; // 0.010000000000000009
    for (int node = 1; node <= NP; ++node)
        for (int dof = 1; dof <= 5; ++dof) {
            const int e = ID[id_at(dof, node)];
            if (e == 0)
                continue;
            if (e < 0 || static_cast<std::size_t>(e) > X.size())
                stop_run("UPDRL0: equation " + std::to_string(e) + " of node " + std::to_string(node) +
                         " lies outside the " + std::to_string(X.size()) + " values of the solution");
            const double x = X[static_cast<std::size_t>(e - 1)];
            if (MODE == 0) {
                GNODE[gnode_at(kCurrent, dof, node)] = keep * GNODE[gnode_at(kCurrent, dof, node)] + f * x;
            } else if (MODE == 4) {
                GNODE[gnode_at(kCurrent, kTemperature, node)] = f * x;
                GNODE[gnode_at(kCurrent, kPressure, node)] += f * x;
            } else {
                GNODE[gnode_at(kCurrent, dof, node)] = x;
            }
        }
}

} // namespace vykf

#include "solver/control/prescribed_values.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/step/time_function.h"

#include <string>

namespace vykf {

void PRESCT(Run& run, std::span<double> GNODE, std::span<const double> ZADVR, std::span<const int> NZAD,
            std::span<const double> TABF, double& VVREME, std::span<const int> ITFMA, int NTABFT, int IIZLAZ,
            int NUMZAD, int NP, std::span<const double>) {
    for (int i = 0; i < NUMZAD; ++i) {
        const auto rec = NZAD.subspan(static_cast<std::size_t>(i) * 3, 3);
        const int node = rec[0], dof = rec[1], k = rec[2];
        if (node < 1 || node > NP || dof < 1 || dof > 6 || k < 1 || k > NTABFT)
            stop_run("*** PRESCRIBED VALUE " + std::to_string(i + 1) + ": NODE " + std::to_string(node) +
                     ", DEGREE OF FREEDOM " + std::to_string(dof) + " OR TIME FUNCTION " + std::to_string(k) +
                     " OUT OF RANGE");
        double f = 0.0;
        TIMFUN(run, TABF, f, VVREME, ITFMA[static_cast<std::size_t>(k - 1)], k, NTABFT, IIZLAZ);
        GNODE[gnode_at(kCurrent, dof, node)] = f * ZADVR[static_cast<std::size_t>(i)];
    }
}

} // namespace vykf

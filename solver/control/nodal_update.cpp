#include "solver/control/nodal_update.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"

namespace vykf {

namespace {

// Calls f(node, dof, current value, solution) for every numbered dof 1-5 of every node.
template <class F>
void each_numbered(std::span<double> GNODE, std::span<const double> X, std::span<const int> ID, int NP, F f) {
    for (int node = 1; node <= NP; ++node)
        for (int dof = kVx; dof <= kTemperature; ++dof) {
            const int e = ID[id_at(dof, node)];
            if (e != 0)
                f(node, dof, GNODE[gnode_at(kCurrent, dof, node)], X[static_cast<std::size_t>(e - 1)]);
        }
}

} // namespace

void UPDINC(std::span<double> GNODE, std::span<const double> DU, std::span<const int> ID, int NP) {
    each_numbered(GNODE, DU, ID, NP, [](int, int, double& g, double x) { g += x; });
}

void UPDREL(const Run& run, std::span<double> GNODE, std::span<const double> DU, std::span<const int> ID,
            int NP, int KIND) {
    const double r = run.RELAX;
    each_numbered(GNODE, DU, ID, NP, [&](int node, int, double& g, double x) {
        if (KIND == 4) {
            // Pressure pass: the relaxed correction goes to the pressure and into the temperature slot.
            GNODE[gnode_at(kCurrent, kPressure, node)] += (1.0 - r) * x;
            GNODE[gnode_at(kCurrent, kTemperature, node)] = (1.0 - r) * x;
        } else if (KIND == 0) {
            g = (1.0 - r) * x + r * g;
        } else {
            g = x;
        }
    });
}

void UPDCPY(std::span<double> GNODE, std::span<const double> U, std::span<const int> ID, int NP) {
    each_numbered(GNODE, U, ID, NP, [](int, int, double& g, double x) { g = x; });
}

void UPDSEG(std::span<double> GNODE, std::span<const double> DU, std::span<const int> ID, int NP, int KIND) {
    each_numbered(GNODE, DU, ID, NP, [&](int node, int, double& g, double x) {
        if (KIND == 4) {
            GNODE[gnode_at(kCurrent, kPressure, node)] += x;
            GNODE[gnode_at(kCurrent, kTemperature, node)] = x;
        } else if (KIND == 0) {
            g = x;
        } else {
            g += x;
        }
    });
}

} // namespace vykf

#include "solver/control/nodal_update.h"

#include "solver/base/run.h"

namespace vykf {

namespace {

constexpr std::size_t kCur(std::size_t node, int dof) {
    return node * 12 + static_cast<std::size_t>(dof - 1) * 2 + 1;
}

// Calls f(current value, solution) for every numbered dof 1-5 of every node.
template <class F>
void each_numbered(std::span<double> GNODE, std::span<const double> X, std::span<const int> ID, int NP, F f) {
    for (std::size_t n = 0; n < static_cast<std::size_t>(NP > 0 ? NP : 0); ++n)
        for (int dof = 1; dof <= 5; ++dof) {
            const int e = ID[n * 6 + static_cast<std::size_t>(dof - 1)];
            if (e != 0)
                f(n, dof, GNODE[kCur(n, dof)], X[static_cast<std::size_t>(e - 1)]);
        }
}

} // namespace

void UPDINC(std::span<double> GNODE, std::span<const double> DU, std::span<const int> ID, int NP) {
    each_numbered(GNODE, DU, ID, NP, [](std::size_t, int, double& g, double x) { g += x; });
}

void UPDREL(const Run& run, std::span<double> GNODE, std::span<const double> DU, std::span<const int> ID,
            int NP, int KIND) {
    const double r = run.RELAX;
    each_numbered(GNODE, DU, ID, NP, [&](std::size_t n, int, double& g, double x) {
        if (KIND == 4) {
            // Pressure pass: the relaxed correction goes to the pressure and into the temperature slot.
            GNODE[kCur(n, 4)] += (1.0 - r) * x;
            GNODE[kCur(n, 5)] = (1.0 - r) * x;
        } else if (KIND == 0) {
            g = (1.0 - r) * x + r * g;
        } else {
            g = x;
        }
    });
}

void UPDCPY(std::span<double> GNODE, std::span<const double> U, std::span<const int> ID, int NP) {
    each_numbered(GNODE, U, ID, NP, [](std::size_t, int, double& g, double x) { g = x; });
}

void UPDSEG(std::span<double> GNODE, std::span<const double> DU, std::span<const int> ID, int NP, int KIND) {
    each_numbered(GNODE, DU, ID, NP, [&](std::size_t n, int, double& g, double x) {
        if (KIND == 4) {
            GNODE[kCur(n, 4)] += x;
            GNODE[kCur(n, 5)] = x;
        } else if (KIND == 0) {
            g = x;
        } else {
            g += x;
        }
    });
}

} // namespace vykf

#include "solver/coupling/mesh_kinematics.h"

#include "solver/step/step_data.h"

#include <algorithm>
#include <cstddef>

namespace vykf {

namespace {

std::size_t at3(int node, int k) {
    return static_cast<std::size_t>(node - 1) * 3 + static_cast<std::size_t>(k - 1);
}

// Coordinates beyond the arrays are never touched: the counts are clipped to what the spans hold.
int nodes_held(std::span<const double> a, int NP) {
    return std::min<int>(NP, static_cast<int>(a.size() / 3));
}

} // namespace

void SAVCRD(std::span<const double> CCORD, std::span<double> XOLD, int NP, int NETIP) {
    const int n = std::min(nodes_held(CCORD, NP), static_cast<int>(XOLD.size() / 3));
    const int kmax = std::clamp(NETIP, 0, 3);
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= kmax; ++k)
            XOLD[at3(i, k)] = CCORD[at3(i, k)];
}

void MESHVL(std::span<double> VMESH, std::span<const double> CCORD, std::span<const double> XOLD, int NP,
            int NETIP, double DT) {
    const int n = std::min({nodes_held(CCORD, NP), nodes_held(XOLD, NP), static_cast<int>(VMESH.size() / 3)});
    const int kmax = std::clamp(NETIP, 0, 3);
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= kmax; ++k)
            VMESH[at3(i, k)] = (CCORD[at3(i, k)] - XOLD[at3(i, k)]) / DT;
}

void SAVCRD_step(Run&, StepData& s) {
    SAVCRD(s.CCORD, s.XOLD, s.NP, s.NETIP);
}

void MESHVL_step(Run&, StepData& s) {
    MESHVL(s.VMESH, s.CCORD, s.XOLD, s.NP, s.NETIP, s.DT);
}

} // namespace vykf

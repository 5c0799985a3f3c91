#include "solver/elements/library/nodal_lumping.h"
#include "solver/base/layouts.h"

namespace vykf {

void VCORLM(std::span<double> GNODE, std::span<const double> F, std::span<const double> M, int NP, int L) {
    for (int k = 1; k <= NP; ++k)
        for (int d = 1; d <= 3; ++d)
            GNODE[gnode_at(kCurrent, d, k)] =
                GNODE[gnode_at(L, d, k)] + (M[k - 1] != 0.0 ? F[3 * (k - 1) + d - 1] / M[k - 1] : 0.0);
}

void ELPNOD(std::span<double> P, double PE, std::span<const std::int32_t> NEL, int N, int E, int CODE) {
    double share;
    if (N == 4 && CODE == 2)
        share = 0.25;
    else if (N == 8 && CODE == 3)
        share = 0.125;
    else
        return;
    const std::int32_t* rec = NEL.data() + static_cast<std::int64_t>(E - 1) * (N + 1);
    for (int i = 0; i < N; ++i)
        P[rec[i] - 1] += share * PE;
}

void ELVNOD(std::span<double> V, std::span<const double> VE, std::span<const std::int32_t> NEL, int E, int N,
            std::span<const std::int32_t> ID, int NCODE) {
    const std::int32_t* rec = NEL.data() + static_cast<std::int64_t>(E - 1) * (N + 1);
    for (int i = 0; i < N; ++i) {
        const int node = rec[i];
        for (int c = 1; c <= 3; ++c)
            if (ID[static_cast<std::int64_t>(node - 1) * NCODE + c - 1] != 0)
                V[3 * (node - 1) + c - 1] += VE[(c - 1) * N + i];
    }
}

} // namespace vykf

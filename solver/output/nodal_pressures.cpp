#include "solver/output/nodal_pressures.h"
#include "solver/base/layouts.h"

namespace vykf {

void PRSNOD(std::span<double> GNODE, std::span<int> INDEL, int NP, std::span<const double>,
            std::span<const int>, int NDIM, double PENALT, std::span<const double> PRESE, int IDPRIT,
            std::span<const int> NEL, int NET, int, std::span<const double>, int) {
    if (!(PENALT > 1.0))
        return;
    for (int node = 1; node <= NP; ++node) {
        GNODE[gnode_at(kCurrent, kPressure, node)] = 0.0;
        INDEL[static_cast<std::size_t>(node - 1)] = 0;
    }
    auto each_node = [&](auto&& f) {
        for (int e = 0; e < NET; ++e)
            for (int k = 1; k <= NDIM; ++k) {
                const int n = NEL[nel_at(k, e + 1, NDIM)];
                if (n >= 1 && n <= NP)
                    f(e, n);
            }
    };
    each_node([&](int, int n) { ++INDEL[static_cast<std::size_t>(n - 1)]; });
    // PRESE(1, e); a group that stores no element pressure contributes 0.
    auto first = [&](int e) {
        const std::size_t k = static_cast<std::size_t>(e) * static_cast<std::size_t>(IDPRIT);
        return IDPRIT >= 1 && k < PRESE.size() ? PRESE[k] : 0.0;
    };
    each_node([&](int e, int n) {
        GNODE[gnode_at(kCurrent, kPressure, n)] += first(e) / INDEL[static_cast<std::size_t>(n - 1)];
    });
}

} // namespace vykf

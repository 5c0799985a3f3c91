#include "solver/coupling/older/interface_pairs.h"

#include <cmath>
#include <cstddef>

#include "solver/base/layouts.h"

namespace vykf {

std::vector<InterfacePair> FSPAIR(std::span<const double> X1, std::span<const double> X2, int N1, int N2) {
    std::vector<InterfacePair> pairs;
    if (N1 <= 0 || N2 <= 0)
        return pairs;
    const std::size_t n1 = static_cast<std::size_t>(N1);
    for (int u = 1; u <= N1; ++u) {
        const double xu = X1[u - 1], yu = X1[n1 + u - 1], zu = X1[2 * n1 + u - 1];
        for (int v = 1; v <= N2; ++v)
            if (std::abs(xu - X2[xyz_at(1, v)]) < 1e-10 && std::abs(yu - X2[xyz_at(2, v)]) < 1e-10 &&
                std::abs(zu - X2[xyz_at(3, v)]) < 1e-10)
                pairs.push_back({u, v});
    }
    return pairs;
}

} // namespace vykf

#include "solver/coupling/older/coons_blends.h"

#include <algorithm>
#include <cstddef>

namespace vykf {

namespace {

std::size_t at3(int node, int k) {
    return static_cast<std::size_t>(node - 1) * 3 + static_cast<std::size_t>(k - 1);
}

// Coons blend of a structured block of `lines` lines of `per` nodes whose node (i, j) (i = 0..per-1
// along a line, j = 0..lines-1) is o + j per + i + 1, for coordinate k.
void blend(std::span<double> X, int lines, int per, int o, int k) {
    auto at = [&](int i, int j) -> double& { return X[at3(o + j * per + i + 1, k)]; };
    const int b = per - 1, a = lines - 1;
    const double p00 = at(0, 0), p01 = at(b, 0), p10 = at(0, a), p11 = at(b, a);
    for (int j = 1; j < a; ++j)
        for (int i = 1; i < b; ++i) {
            const double r = static_cast<double>(i) / b, s = static_cast<double>(j) / a;
            at(i, j) = (1 - s) * at(i, 0) + s * at(i, a) + (1 - r) * at(0, j) + r * at(b, j) -
                       ((1 - r) * (1 - s) * p00 + r * (1 - s) * p01 + (1 - r) * s * p10 + r * s * p11);
        }
}

} // namespace

void COONSM(std::span<double> X, std::span<const double> X0, int NP, int NLSEG) {
    if (NLSEG < 1)
        return;
    NP = std::min(NP, static_cast<int>(std::min(X.size(), X0.size()) / 3));
    const int per = NLSEG + 1;
    const int m = NP / per;
    if (m < 3)
        return;
    const int last_first = (m - 1) * per + 1;
    const double Y = X[at3(last_first, 2)], Y0 = X0[at3(last_first, 2)];
    if (Y0 != 0.0)
        for (int L = 2; L <= m - 1; ++L) {
            const int n = (L - 1) * per + 1;
            X[at3(n, 2)] = X0[at3(n, 2)] * Y / Y0;
        }
    for (int k = 1; k <= 2; ++k)
        blend(X, m, per, 0, k);
}

void COONSB(std::span<double> X, int a, int b, int o, int c) {
    if (a < 2 || b < 2 || o < 0)
        return;
    const std::size_t need = (static_cast<std::size_t>(o) + static_cast<std::size_t>(a + 1) * (b + 1)) * 3;
    if (need > X.size())
        return;
    for (int k = 1; k <= std::min(c, 3); ++k)
        blend(X, a + 1, b + 1, o, k);
}

} // namespace vykf

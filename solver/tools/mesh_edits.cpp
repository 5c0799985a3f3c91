#include "solver/tools/mesh_edits.h"
#include "solver/base/layouts.h"

#include "solver/base/run.h"
#include "solver/tools/tool_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vykf {

namespace {

// Stops when node n is beyond an array of `per_node` values a node.
template <class T>
void need_node(const char* routine, std::span<T> a, std::size_t per_node, std::int64_t n, const char* array) {
    const auto have = static_cast<std::int64_t>(a.size() / per_node);
    if (n < 1 || n > have)
        tool_stop(routine, "NODE " + std::to_string(n) + " IS OUTSIDE " + array + " OF " +
                               std::to_string(have) + " NODES");
}

// Stops when the first `np` nodes are not all in an array of `per_node` values a node.
template <class T>
void need_nodes(const char* routine, std::span<T> a, std::size_t per_node, std::int64_t np,
                const char* array) {
    if (np > 0)
        need_node(routine, a, per_node, np, array);
}

double& xc(std::span<double> X, int c, std::int64_t n) {
    return X[static_cast<std::size_t>(3 * (n - 1) + c)];
}
double xc(std::span<const double> X, int c, std::int64_t n) {
    return X[static_cast<std::size_t>(3 * (n - 1) + c)];
}
// GNODE(level, dof, node), level 1 previous, 2 current.
double& gnode(std::span<double> G, int level, int dof, std::int64_t n) {
    return G[gnode_at(level, dof, static_cast<int>(n))];
}

} // namespace

void ZADSET(std::span<double> T, std::span<const double> V, std::span<const std::int32_t> K, std::int32_t n) {
    if (n > 0 && (static_cast<std::int64_t>(V.size()) < n || static_cast<std::int64_t>(K.size()) < 3LL * n))
        tool_stop("ZADSET", "N = " + std::to_string(n) + " IS MORE THAN THE RECORDS HANDED OVER");
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t node = K[3 * i], comp = K[3 * i + 1];
        if (comp < 1 || comp > 3)
            tool_stop("ZADSET", "RECORD " + std::to_string(i + 1) + " HAS COMPONENT " + std::to_string(comp) +
                                    " (1, 2 OR 3 EXPECTED)");
        need_node("ZADSET", T, 3, node, "THE TABLE");
        T[static_cast<std::size_t>(3 * (node - 1) + comp - 1)] = V[i];
    }
}

void WALMOV(std::span<const double> CORD, std::int32_t NP, std::span<double> CCORD, std::int32_t k,
            std::span<double> GNODE) {
    need_nodes("WALMOV", CORD, 3, NP, "CORD");
    need_nodes("WALMOV", std::span<const double>(CCORD), 3, NP, "CCORD");
    need_nodes("WALMOV", std::span<const double>(GNODE), 12, NP, "GNODE");
    for (std::int32_t n = 1; n <= NP; ++n)
        if (xc(CCORD, 2, n) < 0)
            xc(CCORD, 2, n) = 0.5 * xc(CORD, 2, n);
    if (k <= 20) {
        const double step = k / 20.0;
        for (std::int32_t n = 1; n <= NP; ++n) {
            xc(CCORD, 1, n) = xc(CORD, 1, n) * (1.5 - 1.275 * step);
            if (xc(CCORD, 2, n) > 0) {
                const double vz = ((15 - xc(CORD, 2, n)) * 100 / -15) * step;
                gnode(GNODE, 1, 3, n) = vz;
                gnode(GNODE, 2, 3, n) = vz;
            }
        }
    } else {
        for (std::int32_t n = 1; n <= NP; ++n) {
            xc(CCORD, 1, n) = xc(CORD, 1, n) * 0.22500000000000009;
            gnode(GNODE, 1, 3, n) = 0;
            gnode(GNODE, 2, 3, n) = 0;
        }
    }
}

void LAYSHF(std::span<double> X) {
    struct Range {
        int first, last, group;
        double growth;
        std::array<double, 3> dir;
    };
    static constexpr Range ranges[] = {
        {13323, 13697, 25, 1.4, {-0.1951095, 0.4794649, 0}},
        {13698, 14432, 49, 1.4, {-0.03833802, 0.36989708, 0}},
        {14433, 14807, 25, 1.4, {0.1840271, 0.4838757, 0}},
        {14808, 15307, 25, 1.25, {0.251829, -0.1194137, -0.435922}},
        {15308, 15807, 25, 1.25, {0.2510185, -0.1206178, 0.4364946}},
    };
    need_node("LAYSHF", X, 3, 15807, "THE COORDINATE ARRAY");
    for (const Range& r : ranges) {
        double d = 0.1;
        for (int n = r.first; n <= r.last; ++n) {
            for (int c = 0; c < 3; ++c)
                if (r.dir[c] != 0)
                    xc(X, c, n) += r.dir[c] * d;
            if ((n - r.first + 1) % r.group == 0)
                d *= r.growth;
        }
    }
}

void ROWGRD(std::span<double> X, std::int32_t NP, std::int32_t N) {
    // N = 1 would divide by zero and N < 1 would never leave the first layer.
    if (N < 2)
        tool_stop("ROWGRD", "N = " + std::to_string(N) + " (AT LEAST 2 EXPECTED)");
    const std::int64_t layer = static_cast<std::int64_t>(N) * N;
    for (std::int64_t u = 0; u * layer + 1 <= NP; ++u) {
        for (int r = 0; r <= 5; ++r) {
            const std::int64_t A = u * layer + static_cast<std::int64_t>(r) * N + 1, B = A + N - 1;
            if (A > NP)
                break;
            need_node("ROWGRD", X, 3, B, "THE COORDINATE ARRAY");
            for (int j = 1; j <= 3; ++j) {
                const double t = j / (3.0 * (N - 1));
                need_node("ROWGRD", X, 3, A + j, "THE COORDINATE ARRAY");
                need_node("ROWGRD", X, 3, B - j, "THE COORDINATE ARRAY");
                for (int c = 0; c < 2; ++c)
                    xc(X, c, A + j) = xc(X, c, A) + t * (xc(X, c, B) - xc(X, c, A));
                for (int c = 0; c < 2; ++c)
                    xc(X, c, B - j) = xc(X, c, B) + t * (xc(X, c, A) - xc(X, c, B));
            }
        }
    }
}

void ZDIV3(std::span<double> X, std::int32_t NP, std::int32_t N) {
    if (N < 1)
        tool_stop("ZDIV3", "N = " + std::to_string(N) + " (AT LEAST 1 EXPECTED)");
    const std::int64_t layer = static_cast<std::int64_t>(N) * N;
    const std::int64_t layers = (NP + layer - 1) / layer;
    for (std::int64_t u = 0; u < layers; ++u) {
        const std::int64_t first = u * layer + 1;
        need_node("ZDIV3", X, 3, first + 4LL * N - 1, "THE COORDINATE ARRAY");
        for (std::int64_t n = first; n < first + 4LL * N; ++n)
            xc(X, 2, n) /= 3;
    }
}

void SCALE4(std::span<double> X, std::int32_t NP) {
    need_nodes("SCALE4", X, 3, NP, "THE COORDINATE ARRAY");
    for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(std::max<std::int32_t>(NP, 0)); ++i)
        X[i] *= 0.0001;
}

void PULSWL(const Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
            std::span<const std::int32_t> ID, double t) {
    if (run.IBMOT == 0)
        return;
    const double T = run.BMPAR.br(22), a = run.BMPAR.br(20);
    if (T == 0)
        tool_stop("PULSWL", "THE PERIOD T OF THE FIRST BOUNDARY-MOTION CARD IS 0");
    const double r = std::cbrt(1 + a);
    if (r + 1 == 0)
        tool_stop("PULSWL", "THE MOTION PARAMETER A = -2 GIVES NO AMPLITUDE (DIVISION BY ZERO)");
    const double pi = 3.141592653589793;
    const double omega = 2 * pi / T;
    const double A = 4 * (r - 1) / (r + 1);
    const double f = 1 + A * std::sin(omega * (t - T / 4));
    const double g = omega * A * std::cos(omega * (t - T / 4));
    constexpr std::int64_t last = 7734;
    need_node("PULSWL", CORD, 3, last, "CORD");
    need_node("PULSWL", std::span<const double>(CCORD), 3, last, "CCORD");
    need_node("PULSWL", std::span<const double>(GNODE), 12, last, "GNODE");
    need_node("PULSWL", ID, 6, last, "ID");
    auto move_half = [&](std::int64_t first_of_layer0, std::int64_t centre) {
        const double C[3] = {xc(CORD, 0, centre), xc(CORD, 1, centre), xc(CORD, 2, centre)};
        for (int L = 1; L <= 9; ++L) {
            for (std::int64_t n = first_of_layer0 + 132 * L; n < first_of_layer0 + 132 * L + 66; ++n) {
                const bool wall =
                    ID[6 * (n - 1)] == 0 && ID[6 * (n - 1) + 1] == 0 && ID[6 * (n - 1) + 2] == 0;
                for (int c = 0; c < 3; ++c) {
                    const double d = xc(CORD, c, n) - C[c];
                    xc(CCORD, c, n) = C[c] + f * d;
                    if (wall)
                        gnode(GNODE, 2, c + 1, n) = g * d;
                }
            }
        }
    };
    move_half(6415, 6420);
    move_half(6481, 6486);
}

void BULGE(std::span<double> X) {
    need_node("BULGE", X, 3, 7734, "THE COORDINATE ARRAY");
    auto scale_half = [&](std::int64_t first, std::int64_t centre, double s) {
        const double C[3] = {xc(X, 0, centre), xc(X, 1, centre), xc(X, 2, centre)};
        for (std::int64_t n = first; n < first + 66; ++n)
            for (int c = 0; c < 3; ++c)
                xc(X, c, n) = s * xc(X, c, n) + (1 - s) * C[c];
    };
    for (int L = 0; L <= 9; ++L)
        scale_half(6415 + 132 * L, 6420 + 132 * L, 1 + L * (9 - L) / 5.0);
    for (int L = 1; L <= 9; ++L)
        for (int k = 0; k < 66; ++k)
            for (int c = 0; c < 3; ++c)
                xc(X, c, 6415 + 132 * L + k) = 1.5 * xc(X, c, 6415 + 132 * L + k) - 0.5 * xc(X, c, 6415 + k);
    for (int L = 0; L <= 9; ++L)
        scale_half(6481 + 132 * L, 6486 + 132 * L, 1 + L * (9 - L) / 10.0);
}

void LAYCPY(std::span<double> X) {
    need_node("LAYCPY", X, 3, 7765, "THE COORDINATE ARRAY");
    const double delta = (xc(X, 0, 7039) - xc(X, 0, 6973)) / 5;
    // The copies are made from the source layer as it was before copy 1 lands on it.
    std::vector<double> source(X.begin() + 3 * 6973, X.begin() + 3 * 7039);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 66; ++j) {
            const std::int64_t n = 6907 + 66 * i + j;
            xc(X, 0, n) = source[3 * (j - 1)] + i * delta;
            xc(X, 1, n) = source[3 * (j - 1) + 1];
            xc(X, 2, n) = source[3 * (j - 1) + 2];
        }
    for (std::int64_t n = 7700; n <= 7764; ++n)
        xc(X, 0, n) = xc(X, 0, 7765);
}

} // namespace vykf

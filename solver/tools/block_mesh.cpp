#include "solver/tools/block_mesh.h"

#include "solver/tools/tool_files.h"

#include <string>

namespace vykf {

namespace {

std::int64_t nodes_in(std::span<const double> X) {
    return static_cast<std::int64_t>(X.size() / 3);
}

// Stops when node n is not in X.
void need_node(const char* routine, std::span<const double> X, std::int64_t n) {
    if (n < 1 || n > nodes_in(X))
        tool_stop(routine, "NODE " + std::to_string(n) + " IS OUTSIDE THE COORDINATE ARRAY OF " +
                               std::to_string(nodes_in(X)) + " NODES");
}

double& coord(std::span<double> X, int c, std::int64_t n) {
    return X[static_cast<std::size_t>(3 * (n - 1) + c)];
}

// Node numbering of one block: row 0 from `first0` (M + 1 nodes, or M nodes and the shared corner),
// rows 1 .. N complete from `first1`.
struct BlockNodes {
    std::int64_t first0, first1, corner0M;
    std::int32_t N, M;
    std::int64_t at(std::int32_t k, std::int32_t l) const {
        if (k == 0)
            return l == M ? corner0M : first0 + l;
        return first1 + static_cast<std::int64_t>(k - 1) * (M + 1) + l;
    }
};

BlockNodes plain_block(std::int64_t F, std::int32_t N, std::int32_t M) {
    return {F, F + M + 1, F + M, N, M};
}

// Coons interpolation of one block. Only the interior nodes (rows 1 .. N - 1, columns 1 .. M - 1)
// are written: on row 0 and column M the formula gives back the edge node itself.
void coons(const char* routine, std::span<double> X, const BlockNodes& b) {
    const std::int32_t N = b.N, M = b.M;
    if (N < 1 || M < 1)
        return;
    // The lowest node is the first one or the shared corner, the highest node(N, M).
    need_node(routine, X, b.at(0, 0));
    need_node(routine, X, b.at(0, M));
    need_node(routine, X, b.at(N, M));
    const double du = 1.0 / M, dv = 1.0 / N;
    for (int c = 0; c < 3; ++c) {
        const double P00 = coord(X, c, b.at(0, 0)), P0M = coord(X, c, b.at(0, M));
        const double PN0 = coord(X, c, b.at(N, 0)), PNM = coord(X, c, b.at(N, M));
        for (std::int32_t k = 1; k < N; ++k) {
            const double v = k * dv;
            const double Lk = coord(X, c, b.at(k, 0)), Rk = coord(X, c, b.at(k, M));
            for (std::int32_t l = 1; l < M; ++l) {
                const double u = l * du;
                const double Bl = coord(X, c, b.at(0, l)), Tl = coord(X, c, b.at(N, l));
                coord(X, c, b.at(k, l)) = (1 - u) * (Lk - (1 - v) * P00 - v * PN0) +
                                          u * (Rk - (1 - v) * P0M - v * PNM) + (1 - v) * Bl + v * Tl;
            }
        }
    }
}

// Fixed edge set-up of a 6 x 6 block at first node F: the four inner nodes of row 0 evenly in x
// between x(F) and 0, the four inner nodes of column 5 evenly in z between 0 and z(F + 35).
void edge_setup(const char* routine, std::span<double> X, std::int64_t F) {
    need_node(routine, X, F);
    need_node(routine, X, F + 35);
    const double q = coord(X, 0, F) / 5;
    for (int i = 1; i <= 4; ++i)
        coord(X, 0, F + i) = (5 - i) * q;
    const double s = coord(X, 2, F + 35) / 5;
    for (int i = 1; i <= 4; ++i)
        coord(X, 2, F + 5 + 6 * i) = i * s;
}

void block(const char* routine, std::span<double> X, std::int32_t N, std::int32_t M, std::int64_t F) {
    edge_setup(routine, X, F);
    coons(routine, X, plain_block(F, N, M));
}

} // namespace

void TFILAY(std::span<double> X, std::int32_t N, std::int32_t M, std::int32_t K) {
    const std::int64_t per_layer = static_cast<std::int64_t>(N + 1) * (M + 1);
    for (std::int32_t L = 0; L <= K; ++L)
        block("TFILAY", X, N, M, 1 + L * per_layer);
}

void TFIBLK(std::span<double> X, std::int32_t N, std::int32_t M, std::int32_t B) {
    block("TFIBLK", X, N, M, static_cast<std::int64_t>(B) + 1);
}

void TFISHR(std::span<double> X, std::int32_t N, std::int32_t M, std::int32_t B) {
    const std::int64_t F = static_cast<std::int64_t>(B) + 1;
    coons("TFISHR", X, BlockNodes{F, F + M, F - 31, N, M});
}

void TFIFIX(std::span<double> X) {
    for (int L = 0; L < 51; ++L)
        coons("TFIFIX", X, plain_block(1 + 36 * L, 5, 5));
}

void TFIMSH(std::span<double> X, std::int32_t N, std::int32_t M) {
    for (int I = 0; I <= 9; ++I) {
        block("TFIMSH", X, N, M, 66 * I + 1);
        block("TFIMSH", X, N, M - 1, 66 * I + 37);
    }
    block("TFIMSH", X, N, M, 661);
    coons("TFIMSH", X, BlockNodes{697, 697 + M, 697 - 31, N, M});
    for (int J = 0; J <= 21; ++J)
        block("TFIMSH", X, N, M, 731 + 36 * J + 1);
}

} // namespace vykf

// Transfinite interpolation of node blocks against the surfaces it reproduces exactly (affine maps
// and sums g(u) + h(v), whose edges may be curved), the fixed edge set-up, the shared-corner block,
// the layered and fixed layouts, and the stops on node ranges outside the coordinate array.
#include "solver/tools/block_mesh.h"

#include "solver/base/run_stop.h"
#include "tests/solver/tools/card_file_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vykf {
namespace {

using vykf::testing_support::stop_message;

using Point = std::array<double, 3>;
using Surface = std::function<Point(double u, double v)>;
constexpr double kJunk = 17.0;

double& at(std::vector<double>& X, int c, int n) {
    return X[3 * (n - 1) + c];
}

// Node numbering of a block: plain (row by row from F) or with the shared corner node(0, M) = F - 31.
struct Block {
    int F, N, M;
    bool shared = false;
    int node(int k, int l) const {
        if (!shared)
            return F + k * (M + 1) + l;
        if (k == 0)
            return l == M ? F - 31 : F + l;
        return F + M + (k - 1) * (M + 1) + l;
    }
    bool edge(int k, int l) const { return k == 0 || k == N || l == 0 || l == M; }
};

// Edge nodes on the surface, interior nodes junk.
void place(std::vector<double>& X, const Block& b, const Surface& s) {
    for (int k = 0; k <= b.N; ++k)
        for (int l = 0; l <= b.M; ++l) {
            Point p = s(double(l) / b.M, double(k) / b.N);
            for (int c = 0; c < 3; ++c)
                at(X, c, b.node(k, l)) = b.edge(k, l) ? p[c] : kJunk;
        }
}

void expect_on(std::vector<double>& X, const Block& b, const Surface& s) {
    for (int k = 0; k <= b.N; ++k)
        for (int l = 0; l <= b.M; ++l) {
            Point p = s(double(l) / b.M, double(k) / b.N);
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(at(X, c, b.node(k, l)), p[c], 1e-12)
                    << "block from " << b.F << ", row " << k << ", column " << l << ", coordinate " << c;
        }
}

const Surface affine = [](double u, double v) -> Point {
    return {2 + 3 * u - v, -1 + 0.5 * u + 4 * v, 0.25 * u + 0.75 * v};
};
const Surface curved = [](double u, double v) -> Point {
    return {u + 0.3 * std::sin(3.0 * v), v + 0.2 * u * u, u * u - v * v * v};
};
// Surfaces that suit the fixed edge set-up of a 6 x 6 block: row 0 straight in x from x(F) to 0,
// column 5 straight in z from 0 to z(F + 35).
const Surface setup_affine = [](double u, double v) -> Point {
    return {1.0 - u, 0.3 * u + 2.0 * v + 0.1, v};
};
const Surface setup_curved = [](double u, double v) -> Point {
    return {1.0 - u + 0.3 * std::sin(3.0 * v), v + 0.2 * u * u, 0.5 * (u * u - 1.0) + v};
};

Surface shifted(const Surface& s, double d) {
    return [s, d](double u, double v) {
        Point p = s(u, v);
        return Point{p[0] + d, p[1] - d, p[2] + 2 * d};
    };
}

// Shifted in y only, so a surface that suits the fixed edge set-up still does.
Surface shifted_y(const Surface& s, double d) {
    return [s, d](double u, double v) {
        Point p = s(u, v);
        return Point{p[0], p[1] + d, p[2]};
    };
}

TEST(BlockMesh, TfifixFillsEveryLayerOnItsSurface) {
    std::vector<double> X(3 * 1837, -5.0);
    for (int L = 0; L < 51; ++L)
        place(X, Block{1 + 36 * L, 5, 5}, shifted(L % 2 ? curved : affine, L));
    TFIFIX(X);
    for (int L = 0; L < 51; ++L)
        expect_on(X, Block{1 + 36 * L, 5, 5}, shifted(L % 2 ? curved : affine, L));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(at(X, c, 1837), -5.0); // beyond the 1836 nodes of the layout
}

TEST(BlockMesh, TfiblkSetsUpEdgesThenFillsTheBlock) {
    for (const Surface* s : {&setup_affine, &setup_curved}) {
        std::vector<double> X(3 * 60, -5.0);
        const Block b{11, 5, 5};
        place(X, b, *s);
        // The set-up places the inner nodes of row 0 in x and of column 5 in z itself.
        for (int i = 1; i <= 4; ++i) {
            at(X, 0, b.node(0, i)) = kJunk;
            at(X, 2, b.node(i, 5)) = kJunk;
        }
        TFIBLK(X, 5, 5, b.F - 1);
        expect_on(X, b, *s);
        for (int n : {10, 47})
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(at(X, c, n), -5.0) << "node " << n << " is outside the block";
    }
}

TEST(BlockMesh, EdgeSetUpWithoutInterpolation) {
    // N = M = 0: nothing is interpolated, the set-up still runs.
    std::vector<double> X(3 * 36, 0.0);
    at(X, 0, 1) = 1.0;
    at(X, 2, 36) = 1.0;
    TFIBLK(X, 0, 0, 0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(at(X, 0, 1 + i), 1.0 - 0.2 * i);
        EXPECT_DOUBLE_EQ(at(X, 2, 6 + 6 * i), 0.2 * i);
    }
    EXPECT_EQ(at(X, 0, 1), 1.0); // the corners are not written
    EXPECT_EQ(at(X, 2, 36), 1.0);
}

TEST(BlockMesh, TfilayTreatsLayersZeroToK) {
    for (int K : {-1, 0, 2}) {
        std::vector<double> X(3 * 36 * 4, -5.0);
        for (int L = 0; L < 4; ++L)
            place(X, Block{1 + 36 * L, 5, 5}, setup_curved);
        std::vector<double> before = X;
        TFILAY(X, 5, 5, K);
        for (int L = 0; L < 4; ++L) {
            if (L <= K) {
                expect_on(X, Block{1 + 36 * L, 5, 5}, setup_curved);
            } else {
                EXPECT_TRUE(
                    std::equal(X.begin() + 108 * L, X.begin() + 108 * (L + 1), before.begin() + 108 * L))
                    << "layer " << L << " changed with K = " << K;
            }
        }
    }
}

TEST(BlockMesh, TfishrUsesTheCornerThirtyOneNodesBack) {
    for (auto [N, M] : {std::pair{5, 5}, {3, 7}, {6, 2}, {1, 4}}) {
        std::vector<double> X(3 * 120, -5.0);
        const Block b{40, N, M, true};
        for (const Surface* s : {&affine, &curved}) {
            place(X, b, *s);
            const Point corner{at(X, 0, 9), at(X, 1, 9), at(X, 2, 9)};
            TFISHR(X, N, M, b.F - 1);
            expect_on(X, b, *s);
            EXPECT_EQ((Point{at(X, 0, 9), at(X, 1, 9), at(X, 2, 9)}), corner);
        }
    }
}

TEST(BlockMesh, TfimshCoversTheFixedLayout) {
    std::vector<double> X(3 * 1523, -5.0);
    // The 6 x 6 blocks from node 661 and from node 732 on, and the shared-corner block from node
    // 697, whose corner is node 666 of the block from 661: its surface meets that block there.
    place(X, Block{661, 5, 5}, setup_affine);
    const Surface joined = [](double u, double v) -> Point {
        Point p = setup_affine(1.0, 0.0);
        return {p[0] + 2 * (u - 1) + v, p[1] + 0.1 * (u - 1) + 3 * v, p[2] + u * v};
    };
    place(X, Block{697, 5, 5, true}, joined);
    for (int J = 0; J <= 21; ++J)
        place(X, Block{732 + 36 * J, 5, 5}, shifted_y(setup_curved, J));
    // Each of the ten sections: a 6 x 6 block, then a block of rows of 5 nodes (M - 1 = 4 column
    // divisions) whose fixed set-up, made for 6 x 6 blocks, spaces x on its row 0 from x(F) to
    // x(F) / 5 and sets z of its corner node(5, 4) to 4/5 of z(F + 35), the row-0 corner of the next
    // block (0 here).
    const Surface five_columns = [](double u, double v) -> Point {
        return {2.0 * (1 - 0.8 * u) + 0.1 * v, 0.5 * u + v, 0.3 * v * (1 - u)};
    };
    for (int I = 0; I <= 9; ++I) {
        place(X, Block{66 * I + 1, 5, 5}, shifted_y(setup_affine, I));
        place(X, Block{66 * I + 37, 5, 4}, shifted_y(five_columns, I));
    }
    TFIMSH(X, 5, 5);
    for (int I = 0; I <= 9; ++I) {
        expect_on(X, Block{66 * I + 1, 5, 5}, shifted_y(setup_affine, I));
        expect_on(X, Block{66 * I + 37, 5, 4}, shifted_y(five_columns, I));
    }
    expect_on(X, Block{661, 5, 5}, setup_affine);
    expect_on(X, Block{697, 5, 5, true}, joined);
    for (int J = 0; J <= 21; ++J)
        expect_on(X, Block{732 + 36 * J, 5, 5}, shifted_y(setup_curved, J));
    // One node less than the layout needs stops the run.
    std::vector<double> short_x(3 * 1522, 0.0);
    EXPECT_NE(stop_message([&] { TFIMSH(short_x, 5, 5); }).find("TFIMSH"), std::string::npos);
}

TEST(BlockMesh, NodesOutsideTheArrayStop) {
    std::vector<double> X(3 * 50, 0.0);
    struct Case {
        const char* routine;
        std::function<void()> call;
        const char* node;
    };
    const Case cases[] = {
        {"TFIBLK", [&] { TFIBLK(X, 5, 5, 20); }, "NODE 56"},  // the set-up reaches F + 35
        {"TFISHR", [&] { TFISHR(X, 2, 2, 10); }, "NODE -20"}, // the corner F - 31 is before node 1
        {"TFISHR", [&] { TFISHR(X, 5, 5, 40); }, "NODE 75"},  // node(N, M)
        {"TFILAY", [&] { TFILAY(X, 2, 2, 10); }, "NODE"},     // layers beyond the array
        {"TFIFIX", [&] { TFIFIX(X); }, "NODE 72"},            // 1836 nodes needed
    };
    for (const Case& c : cases) {
        std::string m = stop_message(c.call);
        EXPECT_NE(m.find(c.routine), std::string::npos) << m;
        EXPECT_NE(m.find(c.node), std::string::npos) << m;
    }
}

} // namespace
} // namespace vykf

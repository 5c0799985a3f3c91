#include "solver/base/numeric_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

namespace vykf {
namespace {

// Product of two column-major n x n matrices.
std::vector<double> multiply(const std::vector<double>& a, const std::vector<double>& b, int n) {
    std::vector<double> c(n * n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < n; ++i)
                c[j * n + i] += a[k * n + i] * b[j * n + k];
    return c;
}

TEST(MINV, InverseAndDeterminantOfKnownMatrices) {
    struct Case {
        int n;
        std::vector<double> a; // column by column
        double det;
    };
    const Case cases[] = {
        {3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1.0},
        {2, {0, 1, 1, 0}, -1.0},
        {3, {2, -1, 0, -1, 2, -1, 0, -1, 2}, 4.0},                  // second-difference matrix
        {4, {4, 1, 2, 0, 1, 5, 0, 1, 2, 0, 6, 3, 0, 1, 3, 7}, 0.0}, // determinant checked below
        {3, {0, 0, 3, 0, 2, 0, 1, 0, 0}, -6.0}, // anti-diagonal: pivots met off the diagonal
    };
    for (const Case& c : cases) {
        std::vector<double> a = c.a;
        std::vector<std::int32_t> l(c.n), m(c.n);
        double d = 0;
        MINV(a, c.n, d, l, m);
        auto prod = multiply(c.a, a, c.n);
        for (int i = 0; i < c.n; ++i)
            for (int j = 0; j < c.n; ++j)
                EXPECT_NEAR(prod[j * c.n + i], i == j ? 1.0 : 0.0, 1e-12) << "order " << c.n;
        if (c.det != 0.0) {
            EXPECT_NEAR(d, c.det, 1e-12);
        }
    }
    // The 4 x 4 case (diagonally dominant): its determinant is the product of the pivots of a plain
    // elimination without interchanges.
    std::vector<double> a = cases[3].a;
    double det = 1;
    for (int k = 0; k < 4; ++k) {
        det *= a[k * 4 + k];
        for (int i = k + 1; i < 4; ++i) {
            double f = a[k * 4 + i] / a[k * 4 + k];
            for (int j = k; j < 4; ++j)
                a[j * 4 + i] -= f * a[j * 4 + k];
        }
    }
    std::vector<double> b = cases[3].a;
    std::vector<std::int32_t> l(4), m(4);
    double d;
    MINV(b, 4, d, l, m);
    EXPECT_NEAR(d, det, 1e-9);
}

TEST(MINV, SwapMatrixPicksFirstLargestInColumnOrder) {
    std::vector<double> a{0, 1, 1, 0};
    std::vector<std::int32_t> l(2), m(2);
    double d;
    MINV(a, 2, d, l, m);
    EXPECT_EQ(l[0], 2);
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(a, (std::vector<double>{0, 1, 1, 0}));
    EXPECT_EQ(d, -1.0);
}

TEST(MINV, ZeroPivotAndEmptyMatrix) {
    std::vector<double> a{1, 2, 3, 0, 0, 0, 4, 5, 7}; // second column zero
    std::vector<std::int32_t> l(3), m(3);
    double d = 5;
    MINV(a, 3, d, l, m);
    EXPECT_EQ(d, 0.0);
    std::vector<double> none{42.0};
    d = 5;
    MINV(std::span<double>(none).first(0), 0, d, l, m);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(none[0], 42.0);
}

TEST(Utilities, ClearCopyDotDivtst) {
    std::vector<double> a{1, 2, 3}, b{4, 5, 6};
    EXPECT_EQ(DOT(a, b, 3), 32.0);
    EXPECT_EQ(DOT(a, b, 0), 0.0);
    EXPECT_EQ(DOT(a, b, -2), 0.0);
    CLEAR(a, 0);
    CLEAR(a, -1);
    EXPECT_EQ(a, (std::vector<double>{1, 2, 3}));
    CLEAR(a, 2);
    EXPECT_EQ(a, (std::vector<double>{0, 0, 3}));
    JEDNA1(a, b, 3);
    EXPECT_EQ(a, b);
    std::vector<std::int32_t> w{7, 8, 9};
    CLEARW(w, -3);
    EXPECT_EQ(w, (std::vector<std::int32_t>{7, 8, 9}));
    CLEARW(w, 3);
    EXPECT_EQ(w, (std::vector<std::int32_t>{0, 0, 0}));
    std::int32_t flag = -1;
    DIVTST(7, 2, flag);
    EXPECT_EQ(flag, 1);
    DIVTST(8, 2, flag);
    EXPECT_EQ(flag, 0);
    DIVTST(-9, 3, flag);
    EXPECT_EQ(flag, 0);
}

TEST(Utilities, TraceWritesRoutineNamesWhenDebugIsOn) {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(10, in, out, err);
    std::vector<double> a(2);
    CLEAR(run, a, 2);
    EXPECT_EQ(out.str(), "");
    run.IDEBUG = 1;
    CLEAR(run, a, 2);
    JEDNA1(run, a, a, 2);
    std::array<std::int32_t, 1> l{}, m{};
    double d;
    std::vector<double> one{2.0};
    MINV(run, one, 1, d, l, m);
    EXPECT_EQ(out.str(), "  CLEAR\n  JEDNA1\n  MINV\n");
    EXPECT_EQ(one[0], 0.5);
    EXPECT_EQ(d, 2.0);
}

} // namespace
} // namespace vykf

// The row-by-row assembly with its element routine against the live pass: the same terms as the
// skyline G2IMPL assembles, the same right-hand side, the prescribed equations with the diagonal
// 1e35, and the solution of the coordinate system equal to the live solve of the reduced system.
// With the Casson law the element routine takes the law's viscosity.
#include "solver/elements/flow2d/older/row_element.h"

#include "solver/elements/flow2d/g2impl.h"
#include "solver/linalg/older/row_assembly.h"
#include "solver/linalg/older/skyline_dumps.h"
#include "solver/linalg/skyline_unsym.h"
#include "tests/solver/elements/flow2d/flow2d_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace vykf {
namespace {

using testing_support::Model2D;
using testing_support::QuietRun;

// Penalty Couette flow on 3 x 3 four-node elements, the velocities prescribed on the boundary. With
// `records` the prescribed velocities keep their equations and are named by prescribed-value
// records (node, dof, time function), as the row assembly takes them.
Model2D couette(std::vector<int>* records) {
    Model2D m = Model2D::rect(4, 3, 3, 0.0, 2.0, 0.0, 1.0);
    m.free_all(4, false);
    m.free_all(5, false);
    m.each_node([&](int k, double x, double y) {
        if (y == 0.0 || y == 1.0 || x == 0.0) {
            m.fix(k, 1, y);
            m.fix(k, 2, 0.0);
            if (records) {
                m.c(1, k) = m.c(2, k) = 0;
                records->insert(records->end(), {k, 1, 1, k, 2, 1});
            }
        }
    });
    m.L.AMI = 0.1;
    m.L.PENALT = 1.0e4;
    m.finish();
    return m;
}

// Gaussian elimination with partial pivoting of the dense matrix of a coordinate system.
std::vector<double> dense_solve(const CoordinateSystem& cs, int n) {
    std::vector<double> a(static_cast<std::size_t>(n) * n, 0.0), b = cs.rhs;
    for (std::int64_t k = 0; k < cs.NZ; ++k)
        a[static_cast<std::size_t>(cs.row[k] - 1) * n + cs.col[k] - 1] += cs.value[k];
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r * n + c]) > std::fabs(a[p * n + c]))
                p = r;
        for (int j = 0; j < n; ++j)
            std::swap(a[c * n + j], a[p * n + j]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r * n + c] / a[c * n + c];
            for (int j = c; j < n; ++j)
                a[r * n + j] -= f * a[c * n + j];
            b[r] -= f * b[c];
        }
    }
    for (int c = n - 1; c >= 0; --c) {
        for (int j = c + 1; j < n; ++j)
            b[c] -= a[c * n + j] * b[j];
        b[c] /= a[c * n + c];
    }
    return b;
}

TEST(ROWASMWithELMROW, SameSystemAsTheLivePassAndTheSameSolution) {
    QuietRun q;
    std::vector<int> NZAD;
    Model2D all = couette(&NZAD);
    // The live pass on the same numbering (every velocity numbered): the skyline of ADDSTF.
    G2IMPL(q.run, all.L, all.T);
    std::map<std::pair<int, int>, double> sky;
    for (const SkylineTerm& t : skyline_terms(all.SKYUP, all.SKYLO, all.MAXA, all.NEQ, 1e-12, false, "test"))
        sky[{t.row, t.col}] = t.value;

    std::vector<std::int32_t> table(9 * all.NEQ);
    EQELEM(table, all.NEQ, all.ID, all.NP, all.NEL, all.NET, 4);
    RowElementGroup group(q.run, all.L, all.T);
    CoordinateSystem cs;
    ROWASM(
        q.run, all.NEQ, table, [&](int e) { return ELMCAL(q.run, group, all.NP, 4, all.NET, all.NEQ, e); },
        NZAD, static_cast<int>(NZAD.size() / 3), all.ID, cs);

    auto prescribed = [&](int eq) { return cs.value[cs.diagonal[eq - 1]] == 1e35; };
    int fixed = 0;
    ASSERT_EQ(cs.NZ, static_cast<std::int64_t>(sky.size()));
    for (std::int64_t k = 0; k < cs.NZ; ++k) {
        const int r = cs.row[k], c = cs.col[k];
        ASSERT_TRUE(sky.count({r, c})) << r << " " << c;
        if (r == c && prescribed(r))
            ++fixed;
        else
            EXPECT_NEAR(cs.value[k], sky.at({r, c}), 1e-9 * std::fabs(sky.at({r, c}))) << r << " " << c;
    }
    EXPECT_EQ(fixed, static_cast<int>(NZAD.size() / 3));
    for (int e = 1; e <= all.NEQ; ++e)
        EXPECT_NEAR(cs.rhs[e - 1], all.RHS[e - 1], 1e-12) << e;

    // The solution: no increment at the prescribed values, at the others that of the live solve of
    // the system without them.
    const std::vector<double> du = dense_solve(cs, all.NEQ);
    Model2D live = couette(nullptr);
    G2IMPL(q.run, live.L, live.T);
    UACTCL(live.SKYUP, live.SKYLO, live.RHS, live.MAXA, live.NEQ, 1);
    UACTCL(live.SKYUP, live.SKYLO, live.RHS, live.MAXA, live.NEQ, 2);
    for (int k = 1; k <= all.NP; ++k)
        for (int d : {1, 2}) {
            const double got = du[all.eq(d, k) - 1];
            const double want = live.eq(d, k) ? live.RHS[live.eq(d, k) - 1] : 0.0;
            EXPECT_NEAR(got, want, 1e-9) << "node " << k << " dof " << d;
        }
}

// A uniform shear u = y (shear rate 1) on one element: with the Casson law the element routine's
// viscous residual is that of the constant viscosity times mu_Casson / AMI, mu_Casson =
// (0.6125 + 0.174)^2; the live pass keeps AMI.
TEST(ELMROW, CassonViscosityEntersTheViscousBlocks) {
    QuietRun q;
    Model2D m = Model2D::rect(4, 1, 1, 0.0, 1.0, 0.0, 1.0);
    m.free_all(1, true);
    m.L.AMI = 0.05;
    m.L.INDAMI = 1;
    m.finish(true);
    m.each_node([&](int k, double, double y) { m.g(1, 1, k) = m.g(2, 1, k) = y; });
    G2IMPL(q.run, m.L, m.T);
    RowElementGroup group(q.run, m.L, m.T);
    const ElementArrays a = ELMROW(q.run, group, 1);
    const double ratio = (0.6125 + 0.174) * (0.6125 + 0.174) / 0.05;
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(std::fabs(m.RHS[i]), 1e-3);
        EXPECT_NEAR(a.FE[i], ratio * m.RHS[i], 1e-6 * std::fabs(ratio * m.RHS[i])) << i;
        EXPECT_EQ(a.LM[i], i + 1);
    }
    EXPECT_EQ(a.N, 16);
    EXPECT_EQ(m.L.NBREL, 1);
}

} // namespace
} // namespace vykf

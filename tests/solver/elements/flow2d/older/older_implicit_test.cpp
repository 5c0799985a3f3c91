// The older 2D element routines: the older implicit builds against the live pass (the same
// converged solution where the formulation is the same, the described differences where it is not),
// the material table with its Joule heating source against the exact conduction profile, the lumped
// momentum diagonals against the element matrices of a square, and the older relaxed update.
#include "solver/elements/flow2d/g2impl.h"
#include "solver/elements/flow2d/older/lumped_diagonals.h"
#include "solver/elements/flow2d/older/older_implicit.h"
#include "solver/elements/flow2d/older/older_update.h"

#include "solver/base/run_stop.h"
#include "solver/elements/library/quad_shape.h"
#include "tests/solver/elements/flow2d/flow2d_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vykf {
namespace {

using testing_support::Model2D;
using testing_support::QuietRun;

void older_pass(Model2D& m, bool materials) {
    m.pass = [&m, materials](Run& run, Flow2DList& L) {
        if (materials)
            G2IMPM(run, L, m.T);
        else
            G2IMP0(run, L, m.T);
    };
}

// The converged nodal values of a model under the live pass and under G2IMP0.
void expect_same_solution(Model2D live, Model2D older, double tol) {
    QuietRun q1, q2;
    live.finish();
    older.finish();
    older_pass(older, false);
    ASSERT_GE(live.step(q1.run, 20, 1e-12), 0);
    ASSERT_GE(older.step(q2.run, 20, 1e-12), 0);
    for (std::size_t i = 0; i < live.GNODE.size(); ++i)
        EXPECT_NEAR(older.GNODE[i], live.GNODE[i], tol * std::max(1.0, std::fabs(live.GNODE[i]))) << i;
}

// Nine-node elements on rectangles: the coupling blocks are exact on either rule and SFQUAD2 equals
// SFQUAD inside the element, so G2IMP0 converges to the solution of G2IMPL, to the round-off that
// the skyline solve of these saddle-point systems leaves (the live pass itself meets the exact
// Poiseuille values to about 1e-7).
TEST(G2IMP0, PoiseuilleChannelAndCavityConvergeToTheLivePassSolution) {
    Model2D channel = Model2D::channel(9, 4, 2, 4.0, 1.0, 1.0);
    channel.L.GUSM = 1.0;
    channel.L.AMI = 0.05;
    expect_same_solution(channel, channel, 1e-6);

    Model2D cavity = Model2D::cavity(9, 4, 1.0);
    cavity.L.GUSM = 1.0;
    cavity.L.AMI = 0.05; // Re = 20
    expect_same_solution(cavity, cavity, 1e-6);
}

// A four-node element: G2IMP0 takes the pressure functions (1, N2, N3, N4) of SFQUAD2 on the 2 x 2
// rule, G2IMPL the bilinear functions at the centre. With the velocities at rest the momentum rows
// of the residual are -Bx p, -By p; here checked against the integrals of the described functions.
TEST(G2IMP0, FourNodeCouplingUsesTheSecondBuildPressureFunctionsOnTheMainRule) {
    QuietRun q;
    Model2D m = Model2D::rect(4, 1, 1, 0.0, 2.0, 0.0, 1.0);
    for (int d : {1, 2, 4})
        m.free_all(d, true);
    m.finish(true);
    const double p[4] = {1.0, -2.0, 0.5, 3.0};
    for (int k = 0; k < 4; ++k)
        m.g(2, 4, m.NEL[k]) = p[k];
    older_pass(m, false);
    m.pass(q.run, m.L);
    const std::vector<double> older = m.RHS;
    std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
    G2IMPL(q.run, m.L, m.T);
    const std::vector<double> live = m.RHS;

    // Bx(i, k) = -integral of dNi/dx Pk over the element, by a 3 x 3 rule (exact here).
    const double a = 0.7745966692414834, w3[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0}, x3[3] = {-a, 0.0, a};
    double rx[4] = {}, ry[4] = {}, cx[4] = {}, cy[4] = {};
    for (int ir = 0; ir < 3; ++ir)
        for (int is = 0; is < 3; ++is) {
            double N[9], P[4], dr[9], ds[9];
            quad_functions(x3[ir], x3[is], 4, N, P, dr, ds);
            const double jx = 1.0, jy = 0.5, det = jx * jy; // x = 1 + r, y = (1 + s) / 2
            const double ph = p[0] * 1.0 + p[1] * P[1] + p[2] * P[2] + p[3] * P[3];
            for (int i = 0; i < 4; ++i) {
                rx[i] += w3[ir] * w3[is] * det * (dr[i] / jx) * ph;
                ry[i] += w3[ir] * w3[is] * det * (ds[i] / jy) * ph;
            }
        }
    // The live pass: the bilinear pressure at the centre, weight 4.
    double N[9], P[4], dr[9], ds[9];
    quad_functions(0.0, 0.0, 4, N, P, dr, ds);
    const double pc = 0.25 * (p[0] + p[1] + p[2] + p[3]);
    for (int i = 0; i < 4; ++i) {
        cx[i] = 4.0 * 0.5 * (dr[i] / 1.0) * pc;
        cy[i] = 4.0 * 0.5 * (ds[i] / 0.5) * pc;
    }
    // The pass's 2-point abscissae are single-precision values: exact to about 1e-8.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(older[i], rx[i], 1e-7) << i;
        EXPECT_NEAR(older[4 + i], ry[i], 1e-7) << i;
        EXPECT_NEAR(live[i], cx[i], 1e-12) << i;
        EXPECT_NEAR(live[4 + i], cy[i], 1e-12) << i;
    }
    EXPECT_GT(std::fabs(older[0] - live[0]), 0.1);
}

// Boundary records act as tractions of the current field on the momentum rows: u = x, v = 0, p = 0
// gives the traction (mu, 0) on the edge x = 2, weighted by the record's fourth and fifth integers;
// a record whose fourth integer is 3 adds nothing, and no heat flux enters the energy rows.
TEST(G2IMP0, BoundaryRecordsAreWeightedTractions) {
    struct Case {
        int i4, i5;
        double fx; // traction factor on the x rows of the edge nodes
    };
    for (const Case c : {Case{1, 1, 1.0}, Case{2, 0, 2.0}, Case{3, 1, 0.0}}) {
        QuietRun q;
        Model2D m = Model2D::rect(4, 1, 1, 0.0, 2.0, 0.0, 1.0);
        for (int d : {1, 2, 4, 5})
            m.free_all(d, true);
        const double mu = 0.3;
        m.L.AMI = mu;
        m.L.AKT = 1.0;
        m.NGPSI = {1, m.NEL[3], m.NEL[0], c.i4, c.i5, 0, 0, 0}; // corners 4 and 1: the edge x = 2
        m.finish(true);
        m.each_node([&](int k, double x, double) { m.g(2, 1, k) = x; });
        older_pass(m, false);
        m.pass(q.run, m.L);
        const std::vector<double> with = m.RHS;
        m.NGPSI.clear();
        m.L.NGPSI = {};
        m.L.MAXSIL = 0;
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        m.pass(q.run, m.L);
        for (int i = 0; i < 4; ++i) {
            const bool on_edge = i == 0 || i == 3;
            EXPECT_NEAR(with[i] - m.RHS[i], on_edge ? c.fx * mu * 0.5 : 0.0, 1e-13) << c.i4 << " " << i;
            EXPECT_NEAR(with[4 + i] - m.RHS[4 + i], 0.0, 1e-13) << c.i4 << " " << i;
            EXPECT_NEAR(with[12 + i] - m.RHS[12 + i], 0.0, 1e-13) << c.i4 << " " << i;
        }
        EXPECT_EQ(q.listing(), ""); // the multipliers are no time functions: nothing is reported
    }
}

TEST(MATTAB, RowsByElementNumber) {
    struct Case {
        int e, limit;
        double first, second, third, fourth;
    };
    const double keep = -1.0;
    for (const Case c :
         {Case{1, 700, 2.15e-05, 132.0, 0.071, 4000.0}, Case{360, 700, 2.15e-05, 132.0, 0.071, 4000.0},
          Case{361, 700, 1.2e-06, 3200.0, 0.0007, 0.00061}, Case{570, 700, 1.2e-06, 3200.0, 0.0007, 0.00061},
          Case{571, 700, 9.8e-07, 4184.0, 0.000628, 0.00135},
          Case{600, 700, 9.8e-07, 4184.0, 0.000628, 0.00135},
          Case{601, 700, 1.2e-06, 3200.0, 0.0007, 0.00061}, Case{700, 700, 1.2e-06, 3200.0, 0.0007, 0.00061},
          Case{701, 700, keep, keep, keep, keep}, Case{0, 700, keep, keep, keep, keep},
          Case{-3, 700, keep, keep, keep, keep}, Case{400, 399, keep, keep, keep, keep}}) {
        double a = keep, b = keep, d = keep, s = keep;
        MATTAB(a, b, d, s, c.e, c.limit);
        EXPECT_EQ(a, c.first) << c.e;
        EXPECT_EQ(b, c.second) << c.e;
        EXPECT_EQ(d, c.third) << c.e;
        EXPECT_EQ(s, c.fourth) << c.e;
    }
}

// A bar at rest with the fixed temperature 0 at both ends and a linear fourth field phi = E x:
// G2IMPM takes the conductivity k = 0.071 and s = 4000 of the first table row, so the Joule source
// s E^2 gives T = s E^2 x (1 - x) / (2 k), which the 9-node elements hold exactly.
TEST(G2IMPM, TableMaterialAndTheJouleSourceOfTheFourthField) {
    QuietRun q;
    Model2D m = Model2D::rect(9, 4, 1, 0.0, 1.0, 0.0, 0.25);
    m.free_all(5, true);
    m.free_all(4, false);
    const double E = 0.01;
    m.each_node([&](int k, double x, double) {
        m.fix(k, 1, 0.0);
        m.fix(k, 2, 0.0);
        if (x == 0.0 || x == 1.0)
            m.fix(k, 5, 0.0);
        m.g(1, 6, k) = m.g(2, 6, k) = E * x;
    });
    m.L.GUSM = 1.0; // overwritten by the table
    m.L.CC = 1.0;
    m.L.AKT = 5.0;
    m.finish();
    older_pass(m, true);
    ASSERT_GE(m.step(q.run, 10, 1e-12), 0);
    EXPECT_EQ(m.L.GUSM, 2.15e-05);
    EXPECT_EQ(m.L.CC, 132.0);
    EXPECT_EQ(m.L.AKT, 0.071);
    const double a = 4000.0 * E * E / (2.0 * 0.071);
    // Exact up to the single-precision rule constants.
    m.each_node(
        [&](int k, double x, double) { EXPECT_NEAR(m.g(2, 5, k), a * x * (1.0 - x), 1e-7 * a) << k; });
    // G2IMP0 forms no source: the temperature stays 0.
    Model2D plain = m;
    plain.each_node([&](int k, double, double) { plain.g(2, 5, k) = 0.0; });
    plain.finish();
    older_pass(plain, false);
    ASSERT_GE(plain.step(q.run, 10, 1e-12), 0);
    plain.each_node([&](int k, double, double) { EXPECT_EQ(plain.g(2, 5, k), 0.0) << k; });
}

// The unit square with rho / DT = 1 and mu = 1 at rest: each row of M / DT + Kv is
// (28, -4, -11, -4) / 36 (itself, the two neighbours, the opposite corner), so D = 47 / 36.
TEST(G2DIAG, AbsoluteRowSumsOfMassAndViscousBlocks) {
    QuietRun q;
    Model2D m = Model2D::rect(4, 2, 1, 0.0, 2.0, 0.0, 1.0);
    m.L.GUSM = 2.0;
    m.L.DT = 2.0;
    m.L.AMI = 1.0;
    m.finish();
    std::vector<double> diag(8, 99.0);
    G2DIAG(q.run, m.L, m.T, diag);
    for (double d : diag)
        EXPECT_NEAR(d, 47.0 / 36.0, 1e-7); // the 2-point rule's abscissae are single-precision values
    EXPECT_EQ(m.L.NBREL, 3);
    // Convection adds its row terms: u = 1 gives C(i, j) = rho integral of Ni dNj/dx.
    m.each_node([&](int k, double, double) { m.g(2, 1, k) = m.g(1, 1, k) = 1.0; });
    G2DIAG(q.run, m.L, m.T, diag);
    EXPECT_GT(diag[0], 47.0 / 36.0);

    m.L.DT = 0.0;
    EXPECT_THROW(G2DIAG(q.run, m.L, m.T, diag), RunStop);
    std::vector<double> short_diag(7);
    m.L.DT = 1.0;
    EXPECT_THROW(G2DIAG(q.run, m.L, m.T, short_diag), RunStop);
}

TEST(UPDRL0, FixedFactorsByMode) {
    // One node, all five degrees of freedom free (equations 1..5), the sixth numbered but untouched.
    const std::vector<int> ID = {1, 2, 3, 4, 5, 6};
    const std::vector<double> X = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    const double f = 0.010000000000000009;
    struct Case {
        int mode;
        double v[6]; // current values after the update, dof 1..6
    };
    const double g0 = 10.0;
    for (const Case c : {Case{0,
                              {0.99 * g0 + f * 1, 0.99 * g0 + f * 2, 0.99 * g0 + f * 3, 0.99 * g0 + f * 4,
                               0.99 * g0 + f * 5, g0}},
                         Case{4, {g0, g0, g0, g0 + f * 1 + f * 2 + f * 3 + f * 4 + f * 5, f * 5, g0}},
                         Case{2, {1, 2, 3, 4, 5, g0}}}) {
        vykf::Run run;
        std::vector<double> G(12, g0);
        UPDRL0(run, G, X, ID, 1, c.mode);
        EXPECT_EQ(run.RELAX, 0.99);
        for (int d = 0; d < 6; ++d) {
            EXPECT_DOUBLE_EQ(G[2 * d + 1], c.v[d]) << c.mode << " dof " << d + 1;
            EXPECT_EQ(G[2 * d], g0) << "previous level";
        }
    }
    EXPECT_EQ(1.0 - 0.99, f);
    vykf::Run run;
    std::vector<double> G(12, 0.0);
    const std::vector<int> far = {7, 0, 0, 0, 0, 0};
    EXPECT_THROW(UPDRL0(run, G, X, far, 1, 0), RunStop);
}

} // namespace
} // namespace vykf

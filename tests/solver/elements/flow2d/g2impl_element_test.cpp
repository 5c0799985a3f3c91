// Element matrices and vectors of the implicit and post-convergence passes against mathematics:
// the residual of exact solutions, the tangent against finite differences of the residual, the
// boundary flux, and the reactions of the post-convergence pass.
#include "solver/elements/flow2d/g2corr.h"
#include "solver/elements/flow2d/g2impl.h"

#include "solver/base/run_stop.h"
#include "tests/solver/elements/flow2d/flow2d_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace vykf {
namespace {

using testing_support::Model2D;
using testing_support::QuietRun;

// One element, every degree of freedom free and numbered in element order, so that after a pass
// RHS is the element vector and SKE the element matrix.
Model2D single(int n, double x0, double x1, double y0, double y1) {
    Model2D m = Model2D::rect(n, 1, 1, x0, x1, y0, y1);
    for (int d : {1, 2, 4, 5})
        m.free_all(d, true);
    return m;
}

void set_material(Model2D& m, double rho, double mu) {
    m.L.GUSM = rho;
    m.L.AMI = mu;
    m.L.KKORAK = 2;
}

std::vector<double> residual(QuietRun& q, Model2D& m) {
    std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
    std::fill(m.SKYUP.begin(), m.SKYUP.end(), 0.0);
    std::fill(m.SKYLO.begin(), m.SKYLO.end(), 0.0);
    G2IMPL(q.run, m.L, m.T);
    return m.RHS;
}

TEST(G2IMPLResidual, PoiseuilleFieldSatisfiesTheInteriorAndContinuityEquations) {
    // u = 4 U y (H - y) / H^2, p = 8 mu U (Lx - x) / H^2 on a distorted-free 9-node element;
    // Navier-Stokes with convection (u . grad u = 0 for this field).
    for (double rho : {0.0, 3.0}) {
        QuietRun q;
        const double U = 1.5, H = 1.0, Lx = 2.0, mu = 0.7;
        Model2D m = single(9, 0.0, Lx, 0.0, H);
        set_material(m, rho, mu);
        m.finish(true);
        m.each_node([&](int k, double x, double y) {
            m.g(2, 1, k) = 4.0 * U * y * (H - y) / (H * H);
            m.g(2, 4, k) = 8.0 * mu * U * (Lx - x) / (H * H);
        });
        const std::vector<double> R = residual(q, m);
        const int n = 9;
        double scale = 8.0 * mu * U * Lx / H;
        EXPECT_NEAR(R[8], 0.0, 1e-7 * scale) << "centre node, x momentum";
        EXPECT_NEAR(R[n + 8], 0.0, 1e-7 * scale) << "centre node, y momentum";
        double sx = 0.0, sy = 0.0;
        for (int i = 0; i < n; ++i)
            sx += R[i], sy += R[n + i];
        EXPECT_NEAR(sx, 0.0, 1e-7 * scale) << "total x force of the boundary tractions";
        EXPECT_NEAR(sy, 0.0, 1e-7 * scale);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(R[2 * n + k], 0.0, 1e-13) << "continuity " << k;
    }
}

TEST(G2IMPLResidual, AxisymmetricPipeFieldSatisfiesTheInteriorEquations) {
    // x is the radius: v = U (1 - r^2 / R^2), u = 0, p = -4 mu U y / R^2.
    QuietRun q;
    const double U = 2.0, Rr = 1.0, mu = 0.3;
    Model2D m = single(9, 0.0, Rr, 0.0, 2.0);
    set_material(m, 1.0, mu);
    m.L.INDAX = 1;
    m.finish(true);
    m.each_node([&](int k, double x, double y) {
        m.g(2, 2, k) = U * (1.0 - x * x / (Rr * Rr));
        m.g(2, 4, k) = -4.0 * mu * U * y / (Rr * Rr);
    });
    const std::vector<double> R = residual(q, m);
    // The Gauss abscissae are single-precision values: the quadrature is exact to about 1e-7.
    EXPECT_NEAR(R[8], 0.0, 1e-6);
    EXPECT_NEAR(R[9 + 8], 0.0, 1e-6);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(R[18 + k], 0.0, 1e-13);
}

struct TangentCase {
    const char* name;
    int n;
    int indax;
    double penalt;
    int nstac;
};

class G2IMPLTangent : public ::testing::TestWithParam<TangentCase> {};

// The tangent is the exact derivative of minus the residual (ALFA 1): every column against a
// central difference of the residual, on a distorted element with convection, buoyancy, heat
// transfer and inertia.
TEST_P(G2IMPLTangent, IsMinusTheDerivativeOfTheResidual) {
    const TangentCase& tc = GetParam();
    QuietRun q;
    Model2D m = single(tc.n, 0.5, 1.5, 0.0, 1.2);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> d(-0.1, 0.1);
    for (int k = 1; k <= m.NP; ++k) {
        m.CORD[3 * (k - 1)] += d(gen);
        m.CORD[3 * (k - 1) + 1] += d(gen);
    }
    if (tc.penalt >= 1.0)
        m.free_all(4, false);
    set_material(m, 1.3, 0.8);
    m.L.CC = 2.0;
    m.L.AKT = 0.6;
    m.L.BETA = 0.01;
    m.L.TETAO = 20.0;
    m.L.FB2 = 1.0;
    m.L.FB3 = -9.81;
    m.L.INDAX = tc.indax;
    m.L.PENALT = tc.penalt;
    m.L.NSTAC = tc.nstac;
    m.L.DT = 0.1;
    m.finish(true);
    std::uniform_real_distribution<double> v(-1.0, 1.0);
    for (int k = 1; k <= m.NP; ++k)
        for (int dof : {1, 2, 4, 5})
            for (int lev : {1, 2})
                m.g(lev, dof, k) = v(gen);
    const int nd = m.NEQ;
    residual(q, m);
    const std::vector<double> K = m.SKE;
    const int nde = 3 * tc.n + 4;
    // Equation e of the element-order numbering is element degree of freedom e when every
    // pressure is free; with the penalty the pressures are skipped.
    std::vector<int> local(nd + 1);
    for (int e = 1, a = 0; a < nde; ++a) {
        const bool pressure = a >= 2 * tc.n && a < 2 * tc.n + 4;
        if (!(pressure && tc.penalt >= 1.0))
            local[e++] = a;
    }
    double kmax = 0.0;
    for (double x : K)
        kmax = std::max(kmax, std::fabs(x));
    auto dof_of = [&](int e, int& dof, int& node) {
        for (node = 1; node <= m.NP; ++node)
            for (dof = 1; dof <= 5; ++dof)
                if (m.eq(dof, node) == e)
                    return;
    };
    for (int j = 1; j <= nd; ++j) {
        int dof, node;
        dof_of(j, dof, node);
        const double h = 1e-6, keep = m.g(2, dof, node);
        m.g(2, dof, node) = keep + h;
        const std::vector<double> rp = residual(q, m);
        m.g(2, dof, node) = keep - h;
        const std::vector<double> rm = residual(q, m);
        m.g(2, dof, node) = keep;
        for (int i = 1; i <= nd; ++i) {
            const double fd = -(rp[i - 1] - rm[i - 1]) / (2 * h);
            const double kij = K[static_cast<std::size_t>(local[j]) * nde + local[i]];
            ASSERT_NEAR(kij, fd, 1e-6 * kmax) << tc.name << " row " << i << " column " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, G2IMPLTangent,
                         ::testing::Values(TangentCase{"plane4_mixed", 4, 0, 0.0, 0},
                                           TangentCase{"plane9_mixed", 9, 0, 0.0, 0},
                                           TangentCase{"axi9_mixed", 9, 1, 0.0, 0},
                                           TangentCase{"plane4_penalty", 4, 0, 1.0e3, 1},
                                           TangentCase{"axi9_penalty", 9, 1, 1.0e3, 0},
                                           TangentCase{"axi4_mixed_and_penalty", 4, 1, 0.5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(G2IMPL, AlfaWeightsTheTangentButNotBuoyancyInertiaOrResidual) {
    QuietRun q;
    Model2D m = single(4, 0.0, 1.0, 0.0, 1.0);
    set_material(m, 1.0, 1.0);
    m.L.BETA = 0.5;
    m.L.FB3 = -2.0;
    m.L.NSTAC = 0;
    m.L.DT = 0.5;
    m.L.CC = 1.0;
    m.L.AKT = 1.0;
    m.finish(true);
    m.each_node([&](int k, double x, double y) {
        m.g(2, 1, k) = x + y;
        m.g(2, 5, k) = x * y;
    });
    const std::vector<double> r1 = residual(q, m);
    const std::vector<double> k1 = m.SKE;
    m.T.ALFA = 0.5;
    const std::vector<double> r2 = residual(q, m);
    const std::vector<double> k2 = m.SKE;
    EXPECT_EQ(r1, r2);
    const int n = 4, nd = 16;
    auto at = [&](const std::vector<double>& K, int row, int col) { return K[col * nd + row]; };
    // VT block (buoyancy) unchanged; UU of a transient model: A (Kv + C + Jux) + M / DT.
    EXPECT_DOUBLE_EQ(at(k2, n + 1, 2 * n + 4 + 1), at(k1, n + 1, 2 * n + 4 + 1));
    EXPECT_NE(at(k1, n + 1, 2 * n + 4 + 1), 0.0);
    EXPECT_DOUBLE_EQ(at(k2, 2 * n + 1, 0), 0.5 * at(k1, 2 * n + 1, 0)); // continuity block halved
}

TEST(G2IMPL, EmptyGroupSetsTheElementCounterOnly) {
    QuietRun q;
    Model2D m = single(4, 0.0, 1.0, 0.0, 1.0);
    m.finish(true);
    m.L.NET = 0;
    m.L.NBREL = 77;
    const std::vector<double> r = residual(q, m);
    EXPECT_EQ(m.L.NBREL, 1);
    for (double x : r)
        EXPECT_EQ(x, 0.0);
}

TEST(G2IMPL, ElementCounterEndsBehindTheLastElement) {
    QuietRun q;
    Model2D m = Model2D::rect(4, 3, 2, 0.0, 3.0, 0.0, 2.0);
    for (int d : {1, 2, 4})
        m.free_all(d, true);
    m.finish();
    m.L.AMI = 1.0;
    G2IMPL(q.run, m.L, m.T);
    EXPECT_EQ(m.L.NBREL, 7);
}

// Heat flux along an edge enters the energy rows as f(t) times the edge integral of N; records
// that name no edge or no time function are skipped with a warning naming them.
TEST(G2IMPLFlux, EdgeFluxAndSkippedRecords) {
    QuietRun q;
    Model2D m = Model2D::rect(4, 1, 1, 0.0, 1.0, 0.0, 2.0);
    m.free_all(5, true);
    m.TABF = {0.0, 2.5}; // one point: the constant 2.5
    m.ITFMA = {1};
    m.L.NTABFT = 1;
    const int c1 = m.NEL[0], c2 = m.NEL[1], c3 = m.NEL[2], c4 = m.NEL[3];
    m.NGPSI = {1, c4, c1, 1, 0, 0, 0, 0,  // right edge x = 1 (nodes in either order)
               1, c1, c3, 1, 0, 0, 0, 0,  // a diagonal: no edge
               1, c2, c3, 5, 0, 0, 0, 0,  // no time function 5
               2, c2, c3, 1, 0, 0, 0, 0}; // no element 2
    m.L.AKT = 1.0;
    m.L.KKORAK = 1;
    m.finish(true);
    G2IMPL(q.run, m.L, m.T);
    // Element-order numbering: T of corner i is equation 12 + i.
    EXPECT_NEAR(m.RHS[12], 2.5 * 1.0, 1e-12); // c1: half of the edge length 2
    EXPECT_NEAR(m.RHS[15], 2.5 * 1.0, 1e-12); // c4
    EXPECT_NEAR(m.RHS[13], 0.0, 1e-14);
    EXPECT_NEAR(m.RHS[14], 0.0, 1e-14);
    const std::string lst = q.listing();
    EXPECT_NE(lst.find("BOUNDARY RECORD     2"), std::string::npos) << lst;
    EXPECT_NE(lst.find("IS NOT AN EDGE OF ITS ELEMENT"), std::string::npos);
    EXPECT_NE(lst.find("BOUNDARY RECORD     3"), std::string::npos);
    EXPECT_NE(lst.find("HAS NO SUCH TIME FUNCTION"), std::string::npos);
    EXPECT_NE(lst.find("BOUNDARY RECORD     4"), std::string::npos);
    EXPECT_EQ(lst.find("BOUNDARY RECORD     1"), std::string::npos);
    // Later iterations skip the same records silently.
    m.L.ITER = 1;
    m.L.KKORAK = 2;
    G2IMPL(q.run, m.L, m.T);
    EXPECT_EQ(q.listing(), lst);
}

TEST(G2IMPLFlux, AxisymmetricEdgeOnTheAxisCarriesNoFlux) {
    QuietRun q;
    Model2D m = Model2D::rect(4, 1, 1, 0.0, 1.0, 0.0, 1.0);
    m.free_all(5, true);
    m.L.INDAX = 1;
    m.L.AKT = 1.0;
    m.NGPSI = {1, m.NEL[1], m.NEL[2], 1, 0, 0, 0, 0}; // x = 0
    m.finish(true);
    G2IMPL(q.run, m.L, m.T);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.RHS[12 + i], 0.0);
}

// G2CORR applies the velocity-pressure operator to the converged values: without body forces its
// reactions are the implicit residual of the velocity rows, inertia included; axisymmetric
// reactions are divided by 2 pi.
TEST(G2CORR, ReactionsAreTheVelocityResidual) {
    for (int indax : {0, 1}) {
        QuietRun q;
        Model2D m = single(9, 0.5, 1.5, 0.0, 1.0);
        set_material(m, 1.2, 0.9);
        m.L.INDAX = indax;
        m.L.NSTAC = 0;
        m.L.DT = 0.25;
        m.finish(true);
        std::mt19937 gen(3);
        std::uniform_real_distribution<double> v(-1.0, 1.0);
        m.each_node([&](int k, double x, double y) {
            m.g(2, 1, k) = x * y;
            m.g(2, 2, k) = x - y * y;
            m.g(1, 1, k) = v(gen);
            m.g(1, 2, k) = v(gen);
            m.g(2, 4, k) = 1.0 + x + 2.0 * y;
        });
        const std::vector<double> R = residual(q, m);
        G2CorrTail t;
        G2CORR(q.run, m.L, t);
        EXPECT_EQ(m.L.NBREL, 2);
        const double f = indax ? 2.0 * 3.141592653589793 : 1.0;
        for (int i = 0; i < 9; ++i) {
            const int k = m.NEL[i];
            // The two passes integrate the pressure coupling on different rules of single-precision
            // abscissae, which agree to about 1e-7.
            EXPECT_NEAR(m.FWALL[2 * (k - 1)], R[i] / f, 1e-6) << indax << " node " << i;
            EXPECT_NEAR(m.FWALL[2 * (k - 1) + 1], R[9 + i] / f, 1e-6);
        }
    }
}

TEST(G2CORR, PenaltyPressureReachesTheReactionsOnlyThroughThePenaltyBlocks) {
    QuietRun q;
    Model2D m = single(4, 0.0, 1.0, 0.0, 1.0);
    m.free_all(4, false);
    set_material(m, 0.0, 0.0);
    m.L.PENALT = 1.0e3;
    m.finish(true);
    // vx = x: div v = 1, p = -lambda at the centre; the reaction is the weak pressure gradient
    // integral of N_x p: Rf(i) = lambda * Nx(i) at the centre * 4 * det.
    m.each_node([&](int k, double x, double) {
        m.g(2, 1, k) = x;
        m.g(2, 4, k) = 99.0; // ignored
    });
    G2CorrTail t;
    G2CORR(q.run, m.L, t);
    for (int i = 0; i < 4; ++i) {
        const int k = m.NEL[i];
        const double nx = m.x(k) > 0.5 ? 0.5 : -0.5; // dN/dx at the centre of the unit square
        EXPECT_NEAR(m.FWALL[2 * (k - 1)], -1.0e3 * nx * 1.0, 1e-9);
    }
}

// A degenerate element (zero Jacobian determinant) cannot be integrated: the determinant message
// names it and the run stops with a non-zero status.
TEST(G2IMPL, DegenerateElementStopsTheRun) {
    QuietRun q;
    Model2D m = single(4, 0.0, 1.0, 0.0, 1.0);
    set_material(m, 1.0, 1.0);
    for (int k = 1; k <= m.NP; ++k)
        m.CORD[3 * (k - 1)] = 0.5; // all nodes on one line
    m.finish(true);
    try {
        G2IMPL(q.run, m.L, m.T);
        FAIL() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_EQ(stop.exit_status(), 1);
    }
    EXPECT_NE(q.listing().find("DETERMINANTE LESS THEN ZERO FOR ELEMENT NUMBER"), std::string::npos);
}

// ISKIPF 1: the first iteration assembles matrix and vector, later iterations the vector alone.
TEST(G2IMPL, KeptFactorsAssembleOnlyTheVectorAfterTheFirstIteration) {
    QuietRun q;
    Model2D m = single(4, 0.0, 1.0, 0.0, 1.0);
    set_material(m, 1.0, 1.0);
    m.finish(true);
    m.each_node([&](int k, double x, double y) { m.g(2, 1, k) = x * y; });
    m.L.assembly = assembly_path(0, 0, 1, m.L.ITER);
    G2IMPL(q.run, m.L, m.T);
    const std::vector<double> up = m.SKYUP, r0 = m.RHS;
    EXPECT_NE(up, std::vector<double>(up.size(), 0.0));
    std::fill(m.SKYUP.begin(), m.SKYUP.end(), 0.0);
    std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
    m.L.ITER = 1;
    m.L.assembly = assembly_path(0, 0, 1, m.L.ITER);
    G2IMPL(q.run, m.L, m.T);
    EXPECT_EQ(m.SKYUP, std::vector<double>(up.size(), 0.0));
    EXPECT_EQ(m.RHS, r0);
}

} // namespace
} // namespace vykf

// Whole steps of the implicit method (assembly by the 2D pass, skyline solve, increment) on small
// models against exact solutions: Poiseuille and Couette flow, axisymmetric pipe flow, penalty
// pressures, conduction (steady, boundary flux, transient) and a buoyant hydrostatic box.
#include "solver/elements/flow2d/g2corr.h"
#include "solver/elements/flow2d/g2impl.h"
#include "solver/elements/flow2d/penup2.h"

#include "tests/solver/elements/flow2d/flow2d_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vykf {
namespace {

using testing_support::Model2D;
using testing_support::QuietRun;

double rel(double a, double b, double scale) {
    return std::fabs(a - b) / scale;
}

TEST(ImplicitSteps, PlanePoiseuilleNineNodeMixedIsExact) {
    QuietRun q;
    const double Lx = 4.0, H = 1.0, U = 1.0, mu = 0.05, rho = 1.0;
    Model2D m = Model2D::channel(9, 4, 2, Lx, H, U, false);
    m.L.GUSM = rho;
    m.L.AMI = mu;
    m.L.KKORAK = 1;
    m.finish();
    const int iters = m.step(q.run);
    ASSERT_GE(iters, 0);
    const double pscale = 8.0 * mu * U * Lx / (H * H);
    for (int k = 1; k <= m.NP; ++k) {
        const double x = m.x(k), y = m.y(k);
        EXPECT_LT(rel(m.g(2, 1, k), 4.0 * U * y * (H - y) / (H * H), U), 1e-6) << k;
        EXPECT_LT(rel(m.g(2, 2, k), 0.0, U), 1e-6) << k;
        if (m.eq(4, k)) {
            EXPECT_LT(rel(m.g(2, 4, k), 8.0 * mu * U * (Lx - x) / (H * H), pscale), 1e-6) << k;
        }
    }
    // Reactions of the converged state: none at the free nodes, and in equilibrium with the
    // traction-free outflow (the wall shear balances the inflow pressure).
    std::fill(m.FWALL.begin(), m.FWALL.end(), 0.0);
    G2CorrTail t;
    G2CORR(q.run, m.L, t);
    double fx = 0.0, fy = 0.0, fwalls = 0.0;
    m.each_node([&](int k, double x, double y) {
        fx += m.FWALL[2 * (k - 1)];
        fy += m.FWALL[2 * (k - 1) + 1];
        if (m.eq(1, k)) {
            EXPECT_NEAR(m.FWALL[2 * (k - 1)], 0.0, 1e-6 * pscale) << k;
        }
        if ((y == 0.0 || y == H) && x > 0.0)
            fwalls += m.FWALL[2 * (k - 1)];
    });
    EXPECT_NEAR(fx, 0.0, 1e-6 * pscale);
    EXPECT_NEAR(fy, 0.0, 1e-6 * pscale);
    EXPECT_GT(fwalls, 0.0); // the fluid drags the walls downstream
}

TEST(ImplicitSteps, AxisymmetricPipeFlowIsParabolicWithLinearPressure) {
    QuietRun q;
    const double R = 1.0, Lz = 3.0, U = 2.0, mu = 0.1;
    Model2D m = Model2D::pipe(9, 2, 3, R, Lz, U, mu);
    m.finish();
    ASSERT_GE(m.step(q.run), 0);
    const double pscale = 4.0 * mu * U * Lz / (R * R);
    for (int k = 1; k <= m.NP; ++k) {
        const double r = m.x(k), z = m.y(k);
        EXPECT_LT(rel(m.g(2, 2, k), U * (1.0 - r * r / (R * R)), U), 1e-6) << k;
        EXPECT_LT(rel(m.g(2, 1, k), 0.0, U), 1e-6) << k;
        if (m.eq(4, k)) {
            EXPECT_LT(rel(m.g(2, 4, k), 4.0 * mu * U * (Lz - z) / (R * R), pscale), 1e-6) << k;
        }
    }
}

// Penalty models: Couette flow on 4-node elements (exact in the bilinear space) and Poiseuille
// flow on 9-node elements, with the element pressures of the penalty update against the exact
// linear pressure.
TEST(ImplicitSteps, PenaltyCouetteFourNode) {
    QuietRun q;
    const double H = 1.0, U = 1.0;
    Model2D m = Model2D::rect(4, 3, 3, 0.0, 2.0, 0.0, H);
    m.free_all(4, false);
    m.free_all(5, false);
    m.each_node([&](int k, double x, double y) {
        if (y == 0.0 || y == H || x == 0.0) {
            m.fix(k, 1, U * y / H);
            m.fix(k, 2, 0.0);
        }
    });
    m.L.GUSM = 1.0;
    m.L.AMI = 0.1;
    m.L.PENALT = 1.0e8;
    m.L.NGAUS = 2;
    m.finish();
    ASSERT_GE(m.step(q.run, 15, 1e-7), 0);
    for (int k = 1; k <= m.NP; ++k) {
        EXPECT_LT(rel(m.g(2, 1, k), U * m.y(k) / H, U), 1e-6) << k;
        EXPECT_LT(rel(m.g(2, 2, k), 0.0, U), 1e-6) << k;
    }
    std::vector<double> prese(m.NET);
    Penup2Args a{m.GNODE, m.NEL, m.CORD, prese, 0, 4, 1, 1.0e8, m.NP, m.NET, 0.1, 56, 0, 1.0, 0.0};
    PENUP2(q.run, a);
    for (double p : prese)
        EXPECT_LT(std::fabs(p), 1e-4); // exact pressure 0
}

TEST(ImplicitSteps, PenaltyPoiseuilleNineNodePressures) {
    QuietRun q;
    const double Lx = 4.0, H = 1.0, U = 1.0, mu = 0.05;
    Model2D m = Model2D::channel(9, 4, 2, Lx, H, U, true);
    m.L.GUSM = 1.0;
    m.L.AMI = mu;
    m.L.PENALT = 1.0e8;
    m.finish();
    ASSERT_GE(m.step(q.run, 15, 1e-7), 0);
    for (int k = 1; k <= m.NP; ++k)
        EXPECT_LT(rel(m.g(2, 1, k), 4.0 * U * m.y(k) * (H - m.y(k)) / (H * H), U), 1e-5) << k;
    std::vector<double> prese(4 * m.NET);
    Penup2Args a{m.GNODE, m.NEL, m.CORD, prese, 0, 9, 4, 1.0e8, m.NP, m.NET, mu, 56, 0, 1.0, 0.0};
    PENUP2(q.run, a);
    const double g = 0.5773502588272095, pscale = 8.0 * mu * U * Lx / (H * H);
    for (int e = 0; e < m.NET; ++e) {
        const int c1 = m.NEL[e * 10], c3 = m.NEL[e * 10 + 2];
        const double xm = 0.5 * (m.x(c1) + m.x(c3)), hx = 0.5 * (m.x(c1) - m.x(c3));
        const double pts[4] = {g, g, -g, -g}; // r of the four points
        for (int k = 0; k < 4; ++k) {
            const double x = xm + pts[k] * hx;
            EXPECT_LT(rel(prese[4 * e + k], 8.0 * mu * U * (Lx - x) / (H * H), pscale), 1e-4)
                << e << " " << k;
        }
    }
}

// Heat transfer only: velocities prescribed 0 everywhere.
Model2D conduction(int n, int nx, double Lx) {
    Model2D m = Model2D::rect(n, nx, 1, 0.0, Lx, 0.0, 1.0);
    m.each_node([&](int k, double, double) {
        m.fix(k, 1, 0.0);
        m.fix(k, 2, 0.0);
        m.c(4, k) = 1;
    });
    m.L.GUSM = 1.0;
    m.L.CC = 1.0;
    m.L.AKT = 2.0;
    return m;
}

TEST(ImplicitSteps, ConductionBetweenTwoPrescribedEndsIsLinear) {
    for (int n : {4, 9}) {
        QuietRun q;
        Model2D m = conduction(n, 3, 3.0);
        m.each_node([&](int k, double x, double) {
            if (x == 0.0)
                m.fix(k, 5, 10.0);
            if (x == 3.0)
                m.fix(k, 5, 40.0);
        });
        m.finish();
        ASSERT_GE(m.step(q.run), 0);
        for (int k = 1; k <= m.NP; ++k)
            EXPECT_LT(rel(m.g(2, 5, k), 10.0 + 10.0 * m.x(k), 40.0), 1e-6) << n << " node " << k;
    }
}

TEST(ImplicitSteps, HeatFluxEdgeGivesTEqualsQxOverK) {
    for (int n : {4, 9}) {
        QuietRun q;
        const double Lx = 2.0, qf = 3.0, kap = 2.0;
        Model2D m = conduction(n, 2, Lx);
        m.L.AKT = kap;
        m.TABF = {0.0, qf}; // time function 1: the constant flux
        m.ITFMA = {1};
        m.L.NTABFT = 1;
        m.each_node([&](int k, double x, double) {
            if (x == 0.0)
                m.fix(k, 5, 0.0);
        });
        // The flux enters through the edge x = Lx of element 2 (corner nodes 1 and 4 of it).
        const int* e2 = &m.NEL[(n + 1) * 1];
        m.NGPSI = {2, e2[0], e2[3], 1, 0, 0, 0, 0};
        m.finish();
        ASSERT_GE(m.step(q.run), 0);
        for (int k = 1; k <= m.NP; ++k)
            EXPECT_LT(rel(m.g(2, 5, k), qf * m.x(k) / kap, qf * Lx / kap), 1e-6) << n << " node " << k;
    }
}

// One 4-node unit element, left nodes held at T = 1 from rest, right nodes free: by symmetry the
// free temperature theta obeys the backward-Euler recursion of the bilinear mass and conduction
// matrices, rho c / (6 dt) (theta' - theta) + k (theta' - 1) / 2 = 0.
TEST(ImplicitSteps, TransientConductionFollowsBackwardEuler) {
    QuietRun q;
    Model2D m = conduction(4, 1, 1.0);
    const double rho = 2.0, c = 3.0, kap = 0.7, dt = 0.05;
    m.L.GUSM = rho;
    m.L.CC = c;
    m.L.AKT = kap;
    m.L.NSTAC = 0;
    m.L.DT = dt;
    m.each_node([&](int k, double x, double) {
        if (x == 0.0)
            m.fix(k, 5, 1.0);
    });
    m.finish();
    double theta = 0.0;
    const double a = rho * c / (6.0 * dt);
    for (int step = 1; step <= 4; ++step) {
        m.L.KKORAK = step;
        m.L.VVREME = step * dt;
        ASSERT_GE(m.step(q.run), 0);
        theta = (a * theta + 0.5 * kap) / (a + 0.5 * kap);
        for (int k = 1; k <= m.NP; ++k)
            if (m.x(k) == 1.0) {
                EXPECT_NEAR(m.g(2, 5, k), theta, 1e-6 * theta) << "step " << step;
            }
    }
}

// A closed box of fluid at a uniform temperature T1 (held on the top and bottom walls, insulated
// sides) under gravity with thermal expansion: no motion, and the hydrostatic pressure of the
// Boussinesq body force rho g (1 - beta (T1 - T0)), with the pressure fixed at the top left.
TEST(ImplicitSteps, BuoyantHydrostaticBox) {
    // Nine-node elements: the mixed 4-node element couples the pressures through its centre only.
    for (int n : {9}) {
        QuietRun q;
        const double H = 1.0, W = 2.0, rho = 1.2, g = -9.81, beta = 0.003, T0 = 20.0, T1 = 50.0;
        Model2D m = Model2D::rect(n, 2, 2, 0.0, W, 0.0, H);
        m.each_node([&](int k, double x, double y) {
            if (x == 0.0 || x == W || y == 0.0 || y == H) {
                m.fix(k, 1, 0.0);
                m.fix(k, 2, 0.0);
            }
            if (y == 0.0 || y == H)
                m.fix(k, 5, T1);
            if (x == 0.0 && y == H)
                m.fix(k, 4, 0.0);
        });
        m.L.GUSM = rho;
        m.L.AMI = 0.01;
        m.L.CC = 1000.0;
        m.L.AKT = 0.6;
        m.L.BETA = beta;
        m.L.TETAO = T0;
        m.L.FB3 = g;
        m.finish();
        ASSERT_GE(m.step(q.run), 0);
        const double grad = rho * g * (1.0 - beta * (T1 - T0));
        for (int k = 1; k <= m.NP; ++k) {
            // Velocity scale of the body force, grad H^2 / mu.
            const double vscale = std::fabs(grad) * H * H / m.L.AMI;
            EXPECT_NEAR(m.g(2, 1, k), 0.0, 1e-8 * vscale) << n << " " << k;
            EXPECT_NEAR(m.g(2, 2, k), 0.0, 1e-8 * vscale);
            EXPECT_NEAR(m.g(2, 5, k), T1, 1e-6 * T1);
            if (m.c(4, k) == 0 || (m.x(k) == 0.0 && m.y(k) == H)) {
                EXPECT_NEAR(m.g(2, 4, k), grad * (m.y(k) - H), 1e-6 * std::fabs(grad)) << n << " " << k;
            }
        }
    }
}

} // namespace
} // namespace vykf

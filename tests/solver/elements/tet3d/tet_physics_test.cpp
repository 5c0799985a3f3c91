// Flows with exact or known solutions on tetrahedral and prism meshes, through the passes and a
// Newton loop that does what the step driver does.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/elements/tet3d/g3splt.h"
#include "solver/elements/tet3d/g3tetp.h"
#include "solver/elements/tet3d/g3tetr.h"
#include "tet_model.h"

namespace vykf {
namespace {

using testing_support::ScratchDir;
using testing_support::TetModel;

// Plane Poiseuille flow between y = 0 and y = H, driven by the pressure gradient: u = 4 U y (H - y)
// / H^2, p = p0 - 8 mu U x / H^2. Quadratic velocity and linear pressure lie in the Taylor-Hood
// spaces, so the 10-node solution is exact up to the quadrature: the 4-point rule holds its
// abscissae to seven digits (0.1381966, 0.5854102), which integrates quadratics to about 1e-8.
struct Poiseuille {
    double H = 1.0, U = 1.0, mu = 1.0, p0 = 3.0;
    double u(double y) const { return 4.0 * U * y * (H - y) / (H * H); }
    double p(double x) const { return p0 - 8.0 * mu * U * x / (H * H); }
};

// The exact velocity on every boundary node of the box [0, lx] x [0, ly] x [0, lz], the exact
// pressure at its first corner node, no temperature.
void fix_box_boundary(TetModel& m, const Poiseuille& ex, double lx, double ly, double lz) {
    const double eps = 1e-12;
    bool pinned = false;
    for (int n = 1; n <= m.NP; ++n) {
        const double x = m.x(n), y = m.y(n), z = m.z(n);
        if (x < eps || x > lx - eps || y < eps || y > ly - eps || z < eps || z > lz - eps) {
            m.fix(n, 1, ex.u(y));
            m.fix(n, 2, 0.0);
            m.fix(n, 3, 0.0);
        }
        if (!pinned && m.corner[n - 1]) {
            m.fix(n, 4, ex.p(x));
            pinned = true;
        }
        m.CODES[6 * (n - 1) + 4] = 1;
    }
}

struct PathCase {
    const char* name;
    int ispars;
};

class TaylorHood : public ::testing::TestWithParam<PathCase> {};

TEST_P(TaylorHood, PoiseuilleIsExactWithTenNodeTetrahedra) {
    ScratchDir scratch;
    TetModel m;
    m.run.ISPARS = GetParam().ispars;
    const Poiseuille ex;
    m.tet_box(3, 2, 1, 2.0, 1.0, 0.5, 10);
    m.AMI = ex.mu;
    m.GUSM = 1.0;
    fix_box_boundary(m, ex, 2.0, 1.0, 0.5);
    m.number();
    const int its = m.step(G3TETR, 1e-13);
    EXPECT_LE(its, 6);
    double eu = 0.0, ep = 0.0;
    for (int n = 1; n <= m.NP; ++n) {
        eu = std::max({eu, std::fabs(m.value(2, 1, n) - ex.u(m.y(n))), std::fabs(m.value(2, 2, n)),
                       std::fabs(m.value(2, 3, n))});
        if (m.corner[n - 1])
            ep = std::max(ep, std::fabs(m.value(2, 4, n) - ex.p(m.x(n))));
    }
    EXPECT_LT(eu, 1e-8);
    EXPECT_LT(ep, 2e-7);
}

INSTANTIATE_TEST_SUITE_P(Paths, TaylorHood, ::testing::Values(PathCase{"skyline", 0}, PathCase{"sparse", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wall shear of the converged Poiseuille flow through the pass: 4 mu U / H in the flow direction
// at the corners on the walls y = 0 and y = H (the quadratic profile is in the element's space), the
// ones on the inflow and outflow ends included: the end faces carry the prescribed profile through
// them, so they are no walls. The side faces z = 0 and z = lz hold the profile along them (no flow
// through), so they are walls with no shear, and a corner on their edge with the walls takes the
// mean with their zeros, between 0 and 4 mu U / H.
TEST(TaylorHood, WallShearOfThePoiseuilleFlowIsExact) {
    ScratchDir scratch;
    TetModel m;
    const Poiseuille ex;
    const double lx = 2.0, lz = 1.0, eps = 1e-12;
    m.tet_box(4, 2, 4, lx, ex.H, lz, 10);
    m.AMI = ex.mu;
    m.GUSM = 1.0;
    fix_box_boundary(m, ex, lx, ex.H, lz);
    m.number();
    ASSERT_LE(m.step(G3TETR, 1e-13), 6);
    const double tau = 4.0 * ex.mu * ex.U / ex.H;
    int inner = 0;
    for (int n = 1; n <= m.NP; ++n) {
        const double y = m.y(n), z = m.z(n);
        if (!m.corner[n - 1] || (y > eps && y < ex.H - eps))
            continue;
        if (z < eps || z > lz - eps) {
            EXPECT_GE(m.V3AUX[3 * (n - 1)], -1e-7) << n;
            EXPECT_LE(m.V3AUX[3 * (n - 1)], tau + 1e-7) << n;
            continue;
        }
        ++inner;
        EXPECT_NEAR(m.V3AUX[3 * (n - 1)], tau, 1e-7) << "node " << n;
        EXPECT_NEAR(m.V3AUX[3 * (n - 1) + 1], 0.0, 1e-7) << "node " << n;
        EXPECT_NEAR(m.V3AUX[3 * (n - 1) + 2], 0.0, 1e-7) << "node " << n;
    }
    EXPECT_EQ(inner, 2 * 5 * 3); // x = 0, 0.5, .., 2 and z = 0.25, 0.5, 0.75 on both walls
}

// A transient step from rest with the same boundary values converges to the backward-Euler state;
// after many steps it is the steady solution (the residual holds the time term of the step).
TEST(TaylorHood, TransientStepsApproachTheSteadyFlow) {
    TetModel m;
    const Poiseuille ex;
    m.tet_box(2, 2, 1, 1.0, 1.0, 0.5, 10);
    m.NSTAC = 0;
    m.DT = 0.2;
    fix_box_boundary(m, ex, 1.0, 1.0, 0.5);
    m.number();
    for (int k = 0; k < 40; ++k)
        m.step(G3TETR, 1e-12);
    double eu = 0.0;
    for (int n = 1; n <= m.NP; ++n)
        eu = std::max(eu, std::fabs(m.value(2, 1, n) - ex.u(m.y(n))));
    EXPECT_LT(eu, 1e-6);
}

} // namespace
} // namespace vykf

namespace vykf {
namespace {

// Plane Poiseuille flow in a duct of prisms between walls y = 0 and y = 1, the parabolic profile
// given at the inlet x = 0, the outlet x = 2 free, vz = 0 on the side planes z = 0 and z = 0.5:
// the profile at mid-length is the parabola within a few percent. The tetrahedra of the cut carry
// linear velocity and pressure alike, so the pressure keeps spurious modes that the iterations do
// not settle; the velocity converges.
TEST(PrismDuct, GivesThePoiseuilleProfile) {
    TetModel m;
    const Poiseuille ex;
    m.prism_box(8, 6, 1, 2.0, 1.0, 0.5);
    const double eps = 1e-12;
    for (int n = 1; n <= m.NP; ++n) {
        const double x = m.x(n), y = m.y(n), z = m.z(n);
        if (y < eps || y > 1.0 - eps) {
            m.fix(n, 1, 0.0);
            m.fix(n, 2, 0.0);
            m.fix(n, 3, 0.0);
        } else if (x < eps) {
            m.fix(n, 1, ex.u(y), true);
            m.fix(n, 2, 0.0);
            m.fix(n, 3, 0.0);
        } else if (z < eps || z > 0.5 - eps) {
            m.fix(n, 3, 0.0);
        }
        m.CODES[6 * (n - 1) + 4] = 1;
    }
    m.number();
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 1; d <= 6; ++d)
            m.value(1, d, n) = m.value(2, d, n);
    std::vector<double> before(m.NP);
    for (m.ITER = 0; m.ITER < 8; ++m.ITER) {
        for (int n = 1; n <= m.NP; ++n)
            before[n - 1] = m.value(2, 1, n);
        m.iterate(G3SPLT);
    }
    double change = 0.0;
    for (int n = 1; n <= m.NP; ++n)
        change = std::max(change, std::fabs(m.value(2, 1, n) - before[n - 1]));
    EXPECT_LT(change, 1e-8);
    double worst = 0.0;
    int seen = 0;
    for (int n = 1; n <= m.NP; ++n)
        if (std::fabs(m.x(n) - 1.0) < eps && m.y(n) > eps && m.y(n) < 1.0 - eps) {
            worst = std::max(worst, std::fabs(m.value(2, 1, n) - ex.u(m.y(n))) / ex.U);
            EXPECT_LT(std::fabs(m.value(2, 2, n)), 0.03);
            ++seen;
        }
    EXPECT_GT(seen, 5);
    EXPECT_LT(worst, 0.03) << "largest deviation from the parabola at x = 1";
    // Every wall node of a prism's wall face gets a shear stress against the flow.
    for (int n = 1; n <= m.NP; ++n) {
        if (m.INDEL[n - 1] > 0 && m.x(n) > 0.5 && m.x(n) < 1.5) {
            EXPECT_NE(m.V3AUX[3 * (n - 1)], 0.0);
        }
    }
}

} // namespace
} // namespace vykf

namespace vykf {
namespace {

// Steady convection and conduction along x through a block moving with u = (1, 0, 0): T = 0 at
// x = 0 and T = 1 at x = 1, so T = (exp(Pe x) - 1) / (exp(Pe) - 1) with Pe = rho c u / k. The energy
// residual holds the convection of the current iterate, so the iterations stop at that state.
TEST(HeatConvection, SteadyProfileBetweenTwoTemperatures) {
    for (const auto pass : {&G3TETR, &G3TETP}) {
        TetModel m;
        m.heat = true;
        m.GUSM = 1.0;
        m.CC = 2.0;
        m.AKT = 1.0;
        if (pass == &G3TETP)
            m.PENALT = 1e3;
        m.tet_box(12, 1, 1, 1.0, 0.25, 0.25, 4);
        for (int n = 1; n <= m.NP; ++n) {
            m.fix(n, 1, 1.0);
            m.fix(n, 2, 0.0);
            m.fix(n, 3, 0.0);
            m.fix(n, 4, 0.0);
            if (m.x(n) < 1e-12)
                m.fix(n, 5, 0.0);
            if (m.x(n) > 1.0 - 1e-12)
                m.fix(n, 5, 1.0);
        }
        m.number();
        EXPECT_LE(m.step(*pass, 1e-12), 3);
        const double pe = 2.0;
        for (int n = 1; n <= m.NP; ++n) {
            const double exact = (std::exp(pe * m.x(n)) - 1.0) / (std::exp(pe) - 1.0);
            EXPECT_NEAR(m.value(2, 5, n), exact, 5e-3) << "x = " << m.x(n);
        }
    }
}

} // namespace
} // namespace vykf

// Brick groups solved step by step as the step driver does it, against analytic solutions: plane
// Poiseuille flow in a slab, conduction between plates, convection-diffusion along the gradient, a
// rigid translation, the wall-force balance of a channel and the pressure of a steady two-step run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/coupling/wall_forces.h"
#include "solver/elements/hex3d/penup3.h"
#include "tests/solver/elements/hex3d/slab_model.h"

namespace vykf {
namespace {

using testing_support::BrickModel;
using testing_support::ScratchDir;

using testing_support::kH;
using testing_support::kL;
using testing_support::kU;
using testing_support::kW;
using testing_support::parabola;
using testing_support::Slab;

constexpr double kG = 8.0 * 1.0 * kU / (kH * kH); // pressure gradient -dp/dx of the parabola

void expect_poiseuille(Slab& s) {
    for (int n = 1; n <= s.m.NP; ++n) {
        // The penalty leaves a compressibility of the order of AMI / PENALT.
        EXPECT_NEAR(s.m.value(2, 1, n), parabola(s.m.y(n)), 5e-6 * kU) << "node " << n;
        EXPECT_NEAR(s.m.value(2, 2, n), 0.0, 5e-6 * kU) << "node " << n;
    }
    s.penup3();
    // p = G (L - x): linear in x with the exact slope, zero at the free outflow.
    for (int e = 0; e < s.m.NET; ++e)
        EXPECT_NEAR(s.m.PRESE[e], kG * (kL - s.xc(e)), 1e-4 * kG * kL) << "element " << e + 1;
}

TEST(BrickPoiseuille, StokesSlabGivesTheParabolaAndALinearPressure) {
    Slab s(0.0);
    EXPECT_LE(s.m.step(1e-7), 2);
    expect_poiseuille(s);
}

TEST(BrickPoiseuille, NavierStokesSlabConvergesToTheSameFlow) {
    Slab s(1.0);
    EXPECT_LE(s.m.step(1e-7), 6);
    expect_poiseuille(s);
}

TEST(BrickPoiseuille, SkylineSymmetricSparseAndKeptMatrixPathsAgree) {
    ScratchDir dir;
    Slab ref(0.0, 0, 0, 0, 1e6);
    ref.m.step(1e-7);
    const std::vector<double> v0 = ref.velocities();
    struct Path {
        int isymm, ispars, iskipf;
    };
    for (const Path p : {Path{1, 0, 0}, Path{0, 1, 0}, Path{0, 0, 1}, Path{1, 0, 1}}) {
        Slab s(0.0, p.isymm, p.ispars, p.iskipf, 1e6);
        s.m.step(1e-7);
        const std::vector<double> v = s.velocities();
        for (std::size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], v0[i], 1e-9 * kU)
                << "ISYMM " << p.isymm << " ISPARS " << p.ispars << " ISKIPF " << p.iskipf << " value " << i;
    }
}

TEST(BrickPoiseuille, SteadyTwoStepRunKeepsItsPressure) {
    Slab s(1.0);
    s.m.step(1e-7);
    s.penup3();
    const std::vector<double> p1 = s.m.PRESE;
    s.m.KKORAK = 2;
    s.m.VVREME = 2.0;
    s.m.step(1e-7);
    s.penup3();
    for (int e = 0; e < s.m.NET; ++e)
        EXPECT_NEAR(s.m.PRESE[e], p1[e], 1e-8 * kG * kL); // round-off of PENALT div v
}

TEST(BrickPoiseuille, WallForcesBalanceThePressureDrop) {
    Slab s(0.0);
    s.m.step(1e-7);
    s.m.INDEL.assign(s.m.NP, 0);
    ElementGroupArgs a = s.m.args();
    WFORCE(s.m.run, a);
    double f[3] = {0, 0, 0}, sh[3] = {0, 0, 0};
    for (int n = 1; n <= s.m.NP; ++n)
        for (int k = 0; k < 3; ++k) {
            f[k] += s.m.FWALL[3 * (n - 1) + k];
            sh[k] += s.m.FSHEAR[3 * (n - 1) + k];
        }
    // Drag on both walls = pressure drop x cross-section, over the length of the wall nodes that
    // carry wall forces (the inflow nodes do not: they have prescribed-value records).
    const double dx = kL / s.m.nx;
    const double drag = kG * (kL - dx / 2.0) * kH * kW;
    EXPECT_NEAR(f[0], drag, 1e-4 * drag);
    // The nodal reaction holds the momentum balance of the wall nodes' share of the volume: its
    // penalty part carries -dp/dx over the half cell layer at each wall, the rest is shear.
    const double dy = kH / s.m.ny;
    EXPECT_NEAR(sh[0], drag - kG * dy * (kL - dx / 2.0) * kW, 1e-4 * drag);
    EXPECT_NEAR(f[1], 0.0, 1e-4 * drag); // the pressures on the two walls cancel
    EXPECT_NEAR(f[2], 0.0, 1e-6 * drag);
    for (int n = 1; n <= s.m.NP; ++n) {
        if (s.m.x(n) == 0.0) {
            EXPECT_EQ(s.m.FWALL[3 * (n - 1)], 0.0);
        }
    }
    for (double v : s.m.VMESH)
        EXPECT_EQ(v, 0.0); // the mesh velocity is left as it is
    EXPECT_NE(s.m.listing().find("total force Fx="), std::string::npos);
    EXPECT_NE(s.m.listing().find("total SHEAR force Fz="), std::string::npos);
}

// Plates at y = 0 (T = 0) and y = h (T = 1), the fluid at rest or moving along the gradient with
// the uniform velocity U.
struct Plates {
    BrickModel m{1, 20, 1, 0.5, kH, 0.5};
    Plates(double U, double rho, double cc, double k) {
        m.heat = true;
        m.run.INDFL = 0;
        m.GUSM = rho;
        m.CC = cc;
        m.AKT = k;
        for (int n = 1; n <= m.NP; ++n) {
            m.fix(n, 1, 0.0);
            m.fix(n, 2, U);
            m.fix(n, 3, 0.0);
            if (m.y(n) == 0.0)
                m.fix(n, 5, 0.0);
            if (m.y(n) == kH)
                m.fix(n, 5, 1.0);
        }
        m.number();
    }
};

TEST(BrickHeat, ConductionBetweenPlatesIsLinear) {
    Plates p(0.0, 1.0, 1.0, 2.0);
    EXPECT_LE(p.m.step(), 2);
    for (int n = 1; n <= p.m.NP; ++n)
        EXPECT_NEAR(p.m.value(2, 5, n), p.m.y(n) / kH, 1e-12);
}

TEST(BrickHeat, ConvectionAlongTheGradientGivesTheExponentialProfile) {
    const double U = 1.0, pe = 5.0;
    Plates p(U, 1.0, 1.0, U * kH / pe);
    EXPECT_LE(p.m.step(), 2);
    // Galerkin bricks reduce to the central scheme in y: T_i = (r^i - 1) / (r^n - 1) with
    // r = (1 + P/2) / (1 - P/2), P the cell Peclet number; it tends to the exponential profile.
    const int ny = p.m.ny;
    const double cell = pe / ny, r = (1.0 + cell / 2.0) / (1.0 - cell / 2.0);
    for (int n = 1; n <= p.m.NP; ++n) {
        const double y = p.m.y(n);
        const int i = static_cast<int>(std::lround(y / kH * ny));
        EXPECT_NEAR(p.m.value(2, 5, n), (std::pow(r, i) - 1.0) / (std::pow(r, ny) - 1.0), 1e-10);
        EXPECT_NEAR(p.m.value(2, 5, n), std::expm1(pe * y / kH) / std::expm1(pe), 2e-3);
    }
}

// The wall shear of the trilinear brick is its first cell's one-sided slope: for the parabola
// 4 mu U / H (1 - h / H) at the wall, an error proportional to the cell height h. Each wall node
// takes the mean over the wall faces at it (the two bricks beside it along the wall, one at the ends),
// so the error halves with h. The inflow face carries the prescribed profile through it, so it is no
// wall: the wall nodes at the inflow edge hold the same value as those along the wall.
TEST(BrickPoiseuille, WallShearConvergesAtFirstOrder) {
    const double tau = 4.0 * 1.0 * kU / kH;
    double err[2] = {};
    const int layers[2] = {4, 8};
    for (int i = 0; i < 2; ++i) {
        BrickModel m{4, layers[i], 1, 2.0, kH, kW};
        m.GUSM = 0.0;
        m.AMI = 1.0;
        for (int n = 1; n <= m.NP; ++n)
            m.fix_channel_node(n, parabola);
        m.number();
        ASSERT_LE(m.step(1e-7), 3);
        // The value at the middle of the bottom wall, x = 1 and z = 0.
        double middle = NAN;
        for (int n = 1; n <= m.NP; ++n)
            if (m.x(n) == 1.0 && m.y(n) == 0.0 && m.z(n) == 0.0)
                middle = m.V3AUX[3 * (n - 1)];
        int walls = 0;
        for (int n = 1; n <= m.NP; ++n) {
            if (m.y(n) != 0.0 && m.y(n) != kH)
                continue;
            ++walls;
            EXPECT_NEAR(m.V3AUX[3 * (n - 1)], middle, 1e-6 * tau) << "node " << n << " x " << m.x(n);
            err[i] = std::max(err[i], std::fabs(m.V3AUX[3 * (n - 1)] - tau) / tau);
            EXPECT_NEAR(m.V3AUX[3 * (n - 1) + 1], 0.0, 1e-6 * tau) << n;
            EXPECT_NEAR(m.V3AUX[3 * (n - 1) + 2], 0.0, 1e-6 * tau) << n;
        }
        EXPECT_EQ(walls, 2 * 5 * 2);
        EXPECT_NEAR(err[i], 1.0 / layers[i], 0.2 / layers[i]) << layers[i] << " layers";
    }
    EXPECT_NEAR(std::log2(err[0] / err[1]), 1.0, 0.1);
}

// Plane Couette flow u = U y / H between the bottom wall at rest and a lid y = H moving at U along
// x, the profile prescribed through the inflow x = 0: the linear profile is in the brick's space, so
// the wall shear is exact, +mu U / H on the bottom and -mu U / H on the lid (the fluid holds it back)
// at every wall node. The lid is a wall (its velocity lies in it), the inflow face none, so the nodes
// on the inflow edge hold the walls' value too.
TEST(BrickCouette, MovingLidIsAWallAndTheInflowFaceIsNone) {
    const double mu = 0.5, H = kH;
    BrickModel m{4, 2, 1, 2.0, H, kW};
    m.GUSM = 0.0;
    m.AMI = mu;
    for (int n = 1; n <= m.NP; ++n) {
        m.fix(n, 3, 0.0);
        if (m.x(n) == 0.0 || m.y(n) == 0.0 || m.y(n) == H) {
            m.fix(n, 1, kU * m.y(n) / H, true);
            m.fix(n, 2, 0.0, true);
        }
    }
    m.number();
    ASSERT_LE(m.step(1e-9), 3);
    const double tau = mu * kU / H;
    int walls = 0;
    for (int n = 1; n <= m.NP; ++n) {
        if (m.y(n) != 0.0 && m.y(n) != H)
            continue;
        ++walls;
        EXPECT_NEAR(m.V3AUX[3 * (n - 1)], m.y(n) == 0.0 ? tau : -tau, 1e-6 * tau) << "node " << n;
        EXPECT_NEAR(m.V3AUX[3 * (n - 1) + 1], 0.0, 1e-6 * tau) << "node " << n;
        EXPECT_NEAR(m.V3AUX[3 * (n - 1) + 2], 0.0, 1e-6 * tau) << "node " << n;
    }
    EXPECT_EQ(walls, 2 * 5 * 2);
    // The nodes of the inflow face off the walls carry no wall face and no shear.
    for (int n = 1; n <= m.NP; ++n) {
        if (m.x(n) == 0.0 && m.y(n) != 0.0 && m.y(n) != H) {
            EXPECT_EQ(m.INDEL[n - 1], 0) << "node " << n;
        }
    }
}

TEST(BrickTranslation, RigidTranslationHasZeroResidualPressureAndShear) {
    BrickModel m{3, 3, 3, 1.0, 1.5, 2.0};
    m.GUSM = 1.0;
    const double v[3] = {1.0, -2.0, 0.5};
    for (int n = 1; n <= m.NP; ++n) {
        const bool boundary = m.x(n) == 0.0 || m.x(n) == 1.0 || m.y(n) == 0.0 || m.y(n) == 1.5 ||
                              m.z(n) == 0.0 || m.z(n) == 2.0;
        for (int d = 1; d <= 3; ++d)
            if (boundary)
                m.fix(n, d, v[d - 1]);
            else
                m.value(1, d, n) = m.value(2, d, n) = v[d - 1];
    }
    m.number();
    ASSERT_EQ(m.NEQ, 24);
    // Zero up to the round-off of PENALT div v (PENALT 1e8).
    EXPECT_EQ(m.step(1e-7), 1);
    for (double r : m.RHS)
        EXPECT_NEAR(r, 0.0, 1e-7);
    for (double s : m.V3AUX)
        EXPECT_NEAR(s, 0.0, 1e-9);
    PENUP3(m.run, m.GNODE, m.NEL, m.CCORD, m.ID, m.PRESE, m.NET, 8, 1, m.PENALT, 56, m.AMI, 1);
    for (double p : m.PRESE)
        EXPECT_NEAR(p, 0.0, 1e-5);
    ElementGroupArgs a = m.args();
    WFORCE(m.run, a);
    for (double f : m.FWALL)
        EXPECT_NEAR(f, 0.0, 1e-5);
}

// A closed box of fluid at rest under gravity in -z: the penalty pressure is hydrostatic,
// dp/dz = GUSM FB3 between the element layers; the fluid moves only by the compressibility the
// penalty leaves, div v = -p / PENALT.
TEST(BrickHydrostatics, ClosedBoxUnderGravityHasTheHydrostaticPressure) {
    BrickModel m{2, 2, 4, 1.0, 1.0, 2.0};
    m.GUSM = 1000.0;
    m.FB3 = -9.81;
    for (int n = 1; n <= m.NP; ++n)
        if (m.x(n) == 0.0 || m.x(n) == 1.0 || m.y(n) == 0.0 || m.y(n) == 1.0 || m.z(n) == 0.0 ||
            m.z(n) == 2.0)
            for (int d = 1; d <= 3; ++d)
                m.fix(n, d, 0.0);
    m.number();
    m.step(1e-7);
    const double pmax = 1000.0 * 9.81 * 1.0; // half the height of the box
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 1; d <= 3; ++d)
            EXPECT_LT(std::abs(m.value(2, d, n)), 2.0 * pmax / m.PENALT);
    PENUP3(m.run, m.GNODE, m.NEL, m.CCORD, m.ID, m.PRESE, m.NET, 8, 1, m.PENALT, 56, m.AMI, 1);
    const double dz = 2.0 / m.nz;
    for (int e = 0; e + 4 < m.NET; ++e) // element e + 4 is the one above e
        EXPECT_NEAR(m.PRESE[e + 4] - m.PRESE[e], 1000.0 * -9.81 * dz, 1e-6 * 9810.0) << "element " << e + 1;
    double mean = 0.0;
    for (double p : m.PRESE)
        mean += p;
    EXPECT_NEAR(mean, 0.0, 1e-6 * 9810.0 * m.NET); // a closed box keeps its volume
}

} // namespace
} // namespace vykf

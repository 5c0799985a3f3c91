// The moving-mesh brick pass: its element system on one affine brick (continuity rows, capacity
// terms, face loads, reactions, body forces), Poiseuille flow in a slab against the penalty brick
// pass and the parabola, through the step driver and through the small Newton driver, a rigid
// translation of the mesh, and the input checks of moving-mesh brick groups.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_dispatch.h"
#include "solver/control/group_checks.h"
#include "solver/control/mainfl.h"
#include "solver/control/time_loop.h"
#include "solver/elements/hex3d/g3ale.h"
#include "solver/elements/hex3d/g3hex8.h"
#include "solver/elements/hex3d/hex3d_steps.h"
#include "solver/elements/tet3d/tet3d_steps.h"
#include "solver/step/step_data.h"
#include "tests/solver/elements/hex3d/slab_card.h"

namespace vykf {
namespace {

namespace fs = std::filesystem;
using testing_support::BrickModel;
using testing_support::ScratchDir;
using testing_support::slab_cards;
using testing_support::slab_nodal_values;

// ---------------------------------------------------------------------------------------------
// One brick, mapped by x -> S x + t (a parallelepiped, so every field below is exact), with all
// degrees of freedom numbered, mixed (pressure equations at the corners) and with heat.

constexpr int kND = 40; // 4 x 8 + 8
constexpr double kS[3][3] = {{1.0, 0.3, 0.1}, {0.2, 1.1, -0.25}, {0.0, 0.15, 0.9}};

double det3(const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

struct OneBrick {
    BrickModel m{1, 1, 1, 1.0, 1.5, 2.0};
    double volume = 0.0;
    OneBrick(double penalt = 0.0, int nstac = 1) {
        m.pass = G3ALE;
        m.heat = true;
        m.run.INDFL = 0;
        m.GUSM = 1.2;
        m.CC = 2.0;
        m.AKT = 0.7;
        m.AMI = 0.3;
        m.PENALT = penalt;
        m.NSTAC = nstac;
        m.DT = 0.25;
        for (int n = 1; n <= m.NP; ++n) {
            double x[3];
            for (int i = 0; i < 3; ++i)
                x[i] = m.CCORD[3 * (n - 1) + i];
            for (int i = 0; i < 3; ++i)
                m.CCORD[3 * (n - 1) + i] = 0.5 + kS[i][0] * x[0] + kS[i][1] * x[1] + kS[i][2] * x[2];
            m.fixed[6 * (n - 1) + 3] = 0; // pressure equations
        }
        m.number();
        volume = det3(kS) * 1.0 * 1.5 * 2.0;
    }
    int node(int i) const { return m.NEL[i]; } // element node i = 0..7
    // Equation of element degree of freedom k (0-based, element order).
    int lm(int k) {
        if (k < 24)
            return m.id(k / 8 + 1, node(k % 8));
        if (k < 32)
            return m.id(4, node(k - 24));
        return m.id(5, node(k - 32));
    }
    // Sets both levels of every node: velocity A x + c, pressure and temperature fields.
    void state(const double A[3][3], const double c[3], int level = 0) {
        for (int n = 1; n <= m.NP; ++n) {
            const double x[3] = {m.x(n), m.y(n), m.z(n)};
            for (int i = 0; i < 3; ++i) {
                const double v = c[i] + A[i][0] * x[0] + A[i][1] * x[1] + A[i][2] * x[2];
                for (int l = 1; l <= 2; ++l)
                    if (level == 0 || level == l)
                        m.value(l, i + 1, n) = v;
            }
            for (int l = 1; l <= 2; ++l)
                if (level == 0 || level == l) {
                    m.value(l, 4, n) = 1.0 + x[0] - 0.5 * x[2];
                    m.value(l, 5, n) = 3.0 + 0.2 * x[1] * x[2];
                }
        }
    }
    void run() {
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        std::fill(m.SKYUP.begin(), m.SKYUP.end(), 0.0);
        std::fill(m.SKYLO.begin(), m.SKYLO.end(), 0.0);
        std::fill(m.FWALL.begin(), m.FWALL.end(), 0.0);
        std::fill(m.V3AUX.begin(), m.V3AUX.end(), 0.0);
        ElementGroupArgs a = m.args();
        G3ALE(m.run, a);
    }
    double ske(int r, int c) const { return m.SKE[static_cast<std::size_t>(c) * kND + r]; }
    std::vector<double> fe() {
        std::vector<double> f(kND);
        for (int k = 0; k < kND; ++k)
            f[k] = m.RHS[lm(k) - 1];
        return f;
    }
    std::vector<double> matrix() const { return {m.SKE.begin(), m.SKE.begin() + kND * kND}; }
};

constexpr double kA[3][3] = {{0.3, -0.2, 0.5}, {0.1, 0.4, -0.3}, {0.2, 0.1, -0.6}};
constexpr double kC[3] = {1.0, -0.5, 0.25};

TEST(G3ALEElement, ContinuityRowsAreTheTransposeOfThePressureColumns) {
    OneBrick b(0.0, 1);
    ASSERT_EQ(b.m.NEQ, kND);
    b.state(kA, kC);
    b.run();
    double largest = 0.0;
    for (int r = 0; r < 24; ++r)
        for (int c = 24; c < 32; ++c) {
            EXPECT_EQ(b.ske(r, c), b.ske(c, r)) << r << " " << c;
            largest = std::max(largest, std::abs(b.ske(r, c)));
        }
    EXPECT_GT(largest, 0.01);
    for (int r = 24; r < 32; ++r)
        for (int c = 24; c < kND; ++c)
            EXPECT_EQ(b.ske(r, c), 0.0) << r << " " << c; // no pressure-pressure or pressure-T terms
    // The continuity rows hold int Np_b div v; the corner functions sum to 1.
    const std::vector<double> f = b.fe();
    double sum = 0.0;
    for (int c = 24; c < 32; ++c)
        sum += f[c];
    const double trace = kA[0][0] + kA[1][1] + kA[2][2];
    EXPECT_NEAR(sum, trace * b.volume, 1e-12);
}

// The penalty term PENALT (div v)(div w) acts beside the pressure terms below 1.0 and in place of
// them from 1.0 on: on v = A x its rows hold -PENALT tr(A) int dN_a/dx_i, whose moments with the
// nodal coordinates give -PENALT tr(A) V.
TEST(G3ALEElement, PenaltyTermsJoinThePressureTermsBelowOneAndReplaceThemAbove) {
    OneBrick mixed(0.0), both(0.5), penalty(1e9);
    for (OneBrick* b : {&mixed, &both, &penalty}) {
        b->state(kA, kC);
        b->run();
    }
    const double trace = kA[0][0] + kA[1][1] + kA[2][2];
    for (int r = 0; r < kND; ++r)
        for (int c = 24; c < 32; ++c) {
            EXPECT_EQ(both.ske(r, c), mixed.ske(r, c)) << r << " " << c;
            EXPECT_EQ(both.ske(c, r), mixed.ske(c, r)) << c << " " << r;
            EXPECT_EQ(penalty.ske(r, c), 0.0) << r << " " << c;
            EXPECT_EQ(penalty.ske(c, r), 0.0) << c << " " << r;
        }
    const std::vector<double> f0 = mixed.fe(), f1 = both.fe(), f2 = penalty.fe();
    for (int i = 0; i < 3; ++i) {
        double m1 = 0.0, m2 = 0.0;
        for (int a = 0; a < 8; ++a) {
            const double x = mixed.m.CCORD[3 * (mixed.node(a) - 1) + i];
            m1 += x * (f1[i * 8 + a] - f0[i * 8 + a]);
            // Without pressure terms: the pressure part -int dN_a/dx_i p goes as well.
            double bp = 0.0;
            for (int c = 0; c < 8; ++c)
                bp += mixed.ske(i * 8 + a, 24 + c) * mixed.m.value(2, 4, mixed.node(c));
            m2 += x * (f2[i * 8 + a] - f0[i * 8 + a] - bp);
        }
        EXPECT_NEAR(m1, -0.5 * trace * mixed.volume, 1e-12) << "component " << i;
        EXPECT_NEAR(m2, -1e9 * trace * mixed.volume, 1e-12 * 1e9) << "component " << i;
    }
}

TEST(G3ALEElement, TransientStepAtRestInTimeHasNoCapacityResidualButKeepsTheMassOnTheDiagonal) {
    OneBrick s(0.0, 1), t(0.0, 0);
    s.state(kA, kC);
    t.state(kA, kC); // U = U0
    s.run();
    t.run();
    const std::vector<double> fs = s.fe(), ft = t.fe();
    for (int k = 0; k < kND; ++k)
        EXPECT_NEAR(ft[k], fs[k], 1e-12 * (1.0 + std::abs(fs[k]))) << k;
    // SKE(transient) - SKE(steady): M / DT on the three velocity diagonal blocks, CC M / DT on the
    // temperature block, nothing elsewhere; the blocks sum to the mass of the brick over DT.
    const double mass = 1.2 * t.volume, tau = 1.0 / 0.25;
    double block[4] = {0, 0, 0, 0};
    for (int r = 0; r < kND; ++r)
        for (int c = 0; c < kND; ++c) {
            const double d = t.ske(r, c) - s.ske(r, c);
            const int br = r < 24 ? r / 8 : (r < 32 ? -1 : 3), bc = c < 24 ? c / 8 : (c < 32 ? -1 : 3);
            if (br >= 0 && br == bc)
                block[br] += d;
            else
                EXPECT_NEAR(d, 0.0, 1e-12) << r << " " << c;
        }
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(block[k], tau * mass, 1e-12 * tau * mass) << "velocity block " << k;
    EXPECT_NEAR(block[3], 2.0 * tau * mass, 1e-12 * tau * mass);
}

TEST(G3ALEElement, TractionFlagsLoadOnlyTheirRowsWithTheFaceAreaVector) {
    struct Case {
        int flags[3];
    };
    for (const Case c : {Case{{1, 0, 0}}, Case{{0, 2, 0}}, Case{{1, 1, 1}}}) {
        OneBrick b(0.0, 1);
        b.m.run.INDFL = 1; // the face values are the unit normal
        b.run();
        const std::vector<double> f0 = b.fe();
        // Face r = +1: element nodes 1, 4, 5, 8.
        const int n1 = b.node(0), n4 = b.node(3), n5 = b.node(4), n8 = b.node(7);
        b.m.NGPSI = {1, n1, n4, n5, n8, c.flags[0], c.flags[1], c.flags[2]};
        b.m.MAXSIL = 1;
        b.run();
        const std::vector<double> f1 = b.fe();
        double es[3], et[3], area[3], sum[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            es[i] = b.m.CCORD[3 * (n1 - 1) + i] - b.m.CCORD[3 * (n4 - 1) + i];
            et[i] = b.m.CCORD[3 * (n1 - 1) + i] - b.m.CCORD[3 * (n5 - 1) + i];
        }
        area[0] = es[1] * et[2] - es[2] * et[1];
        area[1] = es[2] * et[0] - es[0] * et[2];
        area[2] = es[0] * et[1] - es[1] * et[0];
        for (int k = 0; k < kND; ++k) {
            const double d = f1[k] - f0[k];
            if (k < 24 && c.flags[k / 8] != 0) {
                sum[k / 8] += d;
            } else {
                EXPECT_EQ(d, 0.0) << "row " << k;
            }
        }
        for (int i = 0; i < 3; ++i) {
            if (c.flags[i] != 0) {
                EXPECT_NEAR(sum[i], c.flags[i] * area[i], 1e-12) << "component " << i;
            }
        }
        EXPECT_GT(std::abs(sum[0]) + std::abs(sum[1]), 0.1);
    }
}

TEST(G3ALEElement, RecordThatIsNotAFaceOfItsElementAddsNothing) {
    OneBrick b(0.0, 1);
    b.m.run.INDFL = 1;
    b.run();
    const std::vector<double> f0 = b.fe();
    // Nodes 1, 2, 3, 5 lie on no single face; a record of an element that is not in the group.
    b.m.NGPSI = {1, b.node(0), b.node(1), b.node(2), b.node(4), 1, 1, 1,
                 2, b.node(0), b.node(3), b.node(4), b.node(7), 1, 1, 1};
    b.m.MAXSIL = 2;
    b.run();
    EXPECT_EQ(b.fe(), f0);
    EXPECT_NE(b.m.listing().find("SURFACE TRACTION RECORD 1 (ELEMENT 1)"), std::string::npos)
        << b.m.listing();
    EXPECT_NE(b.m.listing().find("ARE NOT A FACE OF THE ELEMENT"), std::string::npos);
}

TEST(G3ALEElement, NoElementsTouchNothing) {
    OneBrick b(0.0, 0);
    b.state(kA, kC);
    b.m.NET = 0;
    for (auto* v : {&b.m.SKYUP, &b.m.SKYLO, &b.m.RHS, &b.m.FWALL, &b.m.V3AUX, &b.m.SKE})
        std::fill(v->begin(), v->end(), 7.0);
    const auto before = std::vector{b.m.SKYUP, b.m.SKYLO, b.m.RHS, b.m.FWALL, b.m.V3AUX, b.m.SKE};
    ElementGroupArgs a = b.m.args();
    G3ALE(b.m.run, a);
    EXPECT_EQ((std::vector{b.m.SKYUP, b.m.SKYLO, b.m.RHS, b.m.FWALL, b.m.V3AUX, b.m.SKE}), before);
}

// A uniform flow accelerated from V0 to V in one step: the momentum rows' reactions hold the force
// that does it, -mass (V - V0) / DT in all; in a steady step a uniform flow takes no force.
TEST(G3ALEElement, ReactionsOfAUniformFlowAreTheForceOfItsAcceleration) {
    const double zero[3][3] = {}, V[3] = {1.0, -2.0, 0.5}, V0[3] = {0.5, 1.0, 0.5};
    for (const int nstac : {0, 1}) {
        OneBrick b(0.0, nstac);
        b.state(zero, V, 2);
        b.state(zero, V0, 1);
        for (int n = 1; n <= b.m.NP; ++n)
            b.m.value(1, 4, n) = b.m.value(2, 4, n) = 0.0;
        b.run();
        double f[3] = {0, 0, 0};
        for (int n = 1; n <= b.m.NP; ++n)
            for (int k = 0; k < 3; ++k)
                f[k] += b.m.FWALL[3 * (n - 1) + k];
        const double mass = 1.2 * b.volume, tau = nstac == 0 ? 4.0 : 0.0;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(f[k], -mass * (V[k] - V0[k]) * tau, 1e-12) << "NSTAC " << nstac << " component " << k;
    }
}

TEST(G3ALEElement, BodyForcesActInTheYAndZRows) {
    OneBrick b(0.0, 1);
    b.m.BETA = 2.0;
    b.m.TETAO = 0.5;
    b.m.FB2 = 3.0;
    b.m.FB3 = -9.81;
    b.run(); // fluid at rest
    const std::vector<double> f = b.fe();
    double sum[3] = {0, 0, 0};
    for (int k = 0; k < 24; ++k)
        sum[k / 8] += f[k];
    const double w = 1.2 * (1.0 + 2.0 * 0.5) * b.volume; // rho (1 + beta theta0) V, as in G3HEX8
    EXPECT_NEAR(sum[0], 0.0, 1e-13);
    EXPECT_NEAR(sum[1], w * 3.0, 1e-12);
    EXPECT_NEAR(sum[2], w * -9.81, 1e-12);
    // Without thermal expansion gravity still acts.
    OneBrick c(0.0, 1);
    c.m.FB3 = -9.81;
    c.run();
    const std::vector<double> g = c.fe();
    double sz = 0.0;
    for (int k = 16; k < 24; ++k)
        sz += g[k];
    EXPECT_NEAR(sz, 1.2 * c.volume * -9.81, 1e-12);
}

// What the input check refuses stops the pass as well, as IALE 2 comes from no card: the symmetric
// skyline, and penalty terms on 21-node bricks.
TEST(G3ALEElement, PassStopsOnWhatItCannotServe) {
    OneBrick b(0.0, 1);
    b.m.run.ISYMM = 1;
    EXPECT_THROW(b.run(), RunStop);
    EXPECT_NE(b.m.listing().find("*** G3ALE: THE NEWTON SYSTEM IS UNSYMMETRIC; ISYMM = 1"), std::string::npos)
        << b.m.listing();
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0, 21};
    m.PENALT = 1e8;
    m.number();
    ElementGroupArgs a = m.args();
    EXPECT_THROW(G3ALE(m.run, a), RunStop);
    EXPECT_NE(m.listing().find("PENALTY TERMS (PENALT > 0) ARE FORMED FOR 8-NODE BRICKS ONLY"),
              std::string::npos)
        << m.listing();
}

// ---------------------------------------------------------------------------------------------
// Poiseuille flow in the slab 0 <= x <= L, 0 <= y <= h, through the step driver (the card file of
// the brick tests, IALE set after the input phase as no card sets it) and through the small
// Newton driver of the brick tests (mixed form).

constexpr double kL = 4.0, kH = 1.0, kG = 8.0; // -dp/dx of the parabola 4 y (1 - y) with AMI 1
constexpr int kNP = 90;

double parabola(double y) {
    return 4.0 * y * (kH - y) / (kH * kH);
}

struct DriverRun {
    RunStop end{StopKind::Fatal, "not run"};
    std::vector<double> v, x, y; // nodal vx, vy, vz; initial coordinates
    int ale = 0, hex = 0;        // calls of the two passes
};

DriverRun run_slab(int iale, int iskipf, int ispars, const std::vector<double>& shift = {}) {
    ScratchDir dir;
    std::ofstream("slab.dat") << slab_cards(iskipf, ispars);
    DriverRun r;
    std::istringstream in("slab.dat\n\n\n");
    std::ostringstream console, err;
    Run run{4'000'000, in, console, err};
    ElementPasses p = default_element_passes();
    p.G3ALE = [&r](Run& rr, StepData& s) {
        ++r.ale;
        G3ALE_step(rr, s);
    };
    p.G3HEX8 = [&r](Run& rr, StepData& s) {
        ++r.hex;
        G3HEX8_step(rr, s);
    };
    if (!shift.empty())
        p.BMOT3D = [&shift](Run&, StepData& s) {
            for (std::size_t k = 0; k < s.CCORD.size(); ++k)
                s.CCORD[k] = s.CORD[k] + shift[k % 3];
        };
    try {
        input_phase(run);
        run.IALE = iale;
        TIMLOP(run, run.NKORP, run.DT, run.NPER, kLMODDIR, run.LMAX, p);
    } catch (const RunStop& s) {
        r.end = s;
    }
    if (r.end.kind() == StopKind::Normal) {
        slab_nodal_values(run, kNP, r.v, r.x, r.y);
    }
    run.units.close_all();
    return r;
}

TEST(G3ALEPoiseuille, MeshAtRestAgreesWithThePenaltyBrickPassThroughTheStepDriver) {
    const DriverRun hex = run_slab(0, 0, 0);
    ASSERT_EQ(hex.end.kind(), StopKind::Normal) << hex.end.message();
    EXPECT_GT(hex.hex, 0);
    EXPECT_EQ(hex.ale, 0);
    struct Path {
        int iskipf, ispars;
    };
    for (const Path path : {Path{0, 0}, Path{0, 1}, Path{1, 0}}) {
        const DriverRun ale = run_slab(2, path.iskipf, path.ispars);
        ASSERT_EQ(ale.end.kind(), StopKind::Normal) << ale.end.message();
        EXPECT_GT(ale.ale, 0);
        EXPECT_EQ(ale.hex, 0);
        ASSERT_EQ(ale.v.size(), 3u * kNP);
        for (int n = 0; n < kNP; ++n) {
            const std::string at = "ISKIPF " + std::to_string(path.iskipf) + " ISPARS " +
                                   std::to_string(path.ispars) + " node " + std::to_string(n + 1);
            EXPECT_NEAR(ale.v[3 * n], parabola(ale.y[n]), 2e-5) << at;
            EXPECT_NEAR(ale.v[3 * n + 1], 0.0, 2e-5) << at;
            for (int d = 0; d < 3; ++d)
                EXPECT_NEAR(ale.v[3 * n + d], hex.v[3 * n + d], 1e-7) << at << " component " << d;
        }
    }
}

TEST(G3ALEPoiseuille, RigidTranslationOfTheMeshLeavesTheSolutionUnchanged) {
    const DriverRun rest = run_slab(2, 0, 0);
    const DriverRun moved = run_slab(2, 0, 0, {10.0, -3.0, 7.5});
    ASSERT_EQ(rest.end.kind(), StopKind::Normal) << rest.end.message();
    ASSERT_EQ(moved.end.kind(), StopKind::Normal) << moved.end.message();
    ASSERT_EQ(moved.v.size(), rest.v.size());
    for (std::size_t i = 0; i < rest.v.size(); ++i)
        EXPECT_NEAR(moved.v[i], rest.v[i], 1e-9) << "value " << i;
}

// The mixed form (corner pressures, PENALT 0) of 21-node bricks in the small Newton driver: the
// parabola and the linear pressure G (L - x) lie in its spaces, so it gives them with and without
// convection up to the error of the Gauss rule's single-precision abscissae and weights (about
// 1e-7); the penalty brick pass on the 8-node mesh of the same nodes agrees within its
// discretisation.
struct Slab {
    BrickModel m;
    Slab(double rho, int nodes) : m(nodes == 21 ? 4 : 8, nodes == 21 ? 2 : 4, 1, kL, kH, 0.25, nodes) {
        m.GUSM = rho;
        m.AMI = 1.0;
        if (nodes == 21) {
            m.pass = G3ALE;
            m.PENALT = 0.0;
            m.pressures_last = true;
        }
        for (int n = 1; n <= m.NP; ++n) {
            if (!m.used(n))
                continue;
            if (nodes == 21 && m.corner(n))
                m.fixed[6 * (n - 1) + 3] = 0;
            m.fix_channel_node(n, parabola);
        }
        m.number();
    }
};

TEST(G3ALEPoiseuille, MixedFormGivesTheParabolaAndTheLinearPressure) {
    for (const double rho : {0.0, 1.0}) {
        Slab hex(rho, 8), ale(rho, 21);
        EXPECT_LE(hex.m.step(1e-7), 8);
        EXPECT_LE(ale.m.step(1e-12), rho == 0.0 ? 2 : 4) << "rho " << rho;
        int corners = 0, shared = 0;
        for (int n = 1; n <= ale.m.NP; ++n) {
            if (!ale.m.used(n))
                continue;
            const std::string at = "rho " + std::to_string(rho) + " node " + std::to_string(n);
            EXPECT_NEAR(ale.m.value(2, 1, n), parabola(ale.m.y(n)), 5e-7) << at;
            EXPECT_NEAR(ale.m.value(2, 2, n), 0.0, 5e-7) << at;
            if (ale.m.corner(n)) {
                ++corners;
                EXPECT_NEAR(ale.m.value(2, 4, n), kG * (kL - ale.m.x(n)), 2e-7 * kG * kL) << at;
            }
            int g[3];
            ale.m.grid(n, g);
            if (g[2] % 2 == 0) {
                const int h = hex.m.node(g[0], g[1], g[2] / 2);
                ASSERT_EQ(hex.m.x(h), ale.m.x(n));
                ASSERT_EQ(hex.m.y(h), ale.m.y(n));
                ++shared;
                for (int d = 1; d <= 3; ++d)
                    EXPECT_NEAR(ale.m.value(2, d, n), hex.m.value(2, d, h), 1e-5) << at << " dof " << d;
            }
        }
        EXPECT_EQ(corners, 5 * 3 * 2);
        EXPECT_EQ(shared, 9 * 5 * 2 - 2 * 4 * 2); // the face centres are no nodes
    }
}

// ---------------------------------------------------------------------------------------------
// Input checks of a moving-mesh brick group.

struct AleGroupCheck : ::testing::Test {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run{1000, in, out, err};
    AleGroupCheck() { run.units.open_memory(56); }
};

TEST_F(AleGroupCheck, CombinationsThePassCannotServeStopAtInput) {
    struct Case {
        int N;
        double PENALT;
        int ISYMM;
        bool tetrahedron;
        int NDES;
        const char* why; // nullptr: accepted
    };
    const Case cases[] = {
        {8, 0.0, 1, false, 45, "ASSEMBLES AN UNSYMMETRIC SYSTEM; ISYMM = 1"},
        {8, 1e8, 1, false, 45, "ISYMM = 1"},
        {21, 1e8, 0, false, 92, "PENALTY TERMS (PENALT > 0) FOR 8-NODE BRICKS ONLY"},
        {21, 0.5, 0, false, 92, "PENALTY TERMS"},
        {4, 0.0, 0, false, 45, "TAKES 8- AND 21-NODE BRICKS ONLY"},
        {10, 1e8, 0, false, 45, "TAKES 8- AND 21-NODE BRICKS ONLY"},
        {8, 0.0, 0, true, 45, "ELEMENT 2 IS A TETRAHEDRON (FIFTH NODE 0); THE MOVING-MESH BRICK PASS"},
        {21, 0.0, 0, false, 45, "MORE THAN NDES = 45"},
        {8, 0.0, 0, false, 45, nullptr},
        {8, 1e8, 0, false, 45, nullptr},
        {21, 0.0, 0, false, 92, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<int> nel(2 * (c.N + 1), 1);
        if (c.tetrahedron)
            nel[(c.N + 1) + 4] = 0;
        run.ISYMM = c.ISYMM;
        out.str("");
        const std::string at = std::to_string(c.N) + " nodes, PENALT " + std::to_string(c.PENALT) +
                               ", ISYMM " + std::to_string(c.ISYMM);
        if (c.why == nullptr) {
            EXPECT_NO_THROW(check_3d_group(run, 56, 2, c.N, nel, c.PENALT, 1, 2, c.NDES)) << at;
            continue;
        }
        try {
            check_3d_group(run, 56, 2, c.N, nel, c.PENALT, 1, 2, c.NDES);
            ADD_FAILURE() << at << ": accepted";
        } catch (const RunStop& s) {
            EXPECT_EQ(s.kind(), StopKind::Fatal) << at;
            EXPECT_NE(s.message().find("*** ELEMENT GROUP 1 (NETIP = 3): " + std::to_string(c.N) + "-NODE"),
                      std::string::npos)
                << at << ": " << s.message();
            EXPECT_NE(s.message().find(c.why), std::string::npos) << at << ": " << s.message();
            EXPECT_NE(out.str().find(c.why), std::string::npos) << at << ": not on the console";
        }
    }
}

} // namespace
} // namespace vykf

// The older brick pass: the penalty slab Poiseuille flow gives the live brick pass's solution on
// every assembly path, the mixed form with one pressure a element gives the parabola and the
// linear pressure, and the element-level cases of its own (prescribed values inside the pass, the
// coupling rows, the conduction term of a loaded face).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/elements/hex3d/g3hex8.h"
#include "solver/elements/hex3d/older/g3hex1.h"
#include "tests/solver/elements/hex3d/slab_model.h"

namespace vykf {
namespace {

using testing_support::BrickModel;
using testing_support::kH;
using testing_support::kL;
using testing_support::kU;
using testing_support::parabola;
using testing_support::ScratchDir;
using testing_support::Slab;

constexpr double kG = 8.0 * kU / (kH * kH); // -dp/dx of the parabola with AMI 1

TEST(G3HEX1Poiseuille, PenaltySlabGivesTheBrickPassSolutionOnEveryPath) {
    ScratchDir dir;
    struct Path {
        int isymm, ispars, iskipf;
        double rho;
    };
    for (const Path p : {Path{0, 0, 0, 1.0}, Path{0, 1, 0, 1.0}, Path{1, 0, 0, 0.0}, Path{0, 0, 1, 0.0}}) {
        Slab live(p.rho, p.isymm, p.ispars, p.iskipf, 1e6);
        live.m.step(1e-10);
        const std::vector<double> v0 = live.velocities();
        Slab s(p.rho, p.isymm, p.ispars, p.iskipf, 1e6, G3HEX1);
        s.m.NDES = kHex1Dofs;
        s.m.step(1e-10);
        const std::vector<double> v = s.velocities();
        const std::string at = "ISYMM " + std::to_string(p.isymm) + " ISPARS " + std::to_string(p.ispars) +
                               " ISKIPF " + std::to_string(p.iskipf);
        for (std::size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], v0[i], 1e-10 * kU) << at << " value " << i;
        // The penalty leaves a compressibility of the order of AMI / PENALT.
        for (int n = 1; n <= s.m.NP; ++n)
            EXPECT_NEAR(s.m.value(2, 1, n), parabola(s.m.y(n)), 5e-4 * kU) << at << " node " << n;
    }
}

// Mixed form (PENALT 0): one pressure a element, at the element's first node (its +x, +y, +z
// corner, a node of no other element's first place), numbered after the velocities.
TEST(G3HEX1Poiseuille, MixedSlabGivesTheParabolaAndTheLinearPressure) {
    for (const int ispars : {0, 1}) {
        ScratchDir dir;
        Slab s(1.0, 0, ispars, 0, 0.0, G3HEX1, false);
        s.m.NDES = kHex1Dofs;
        s.m.pressures_last = true;
        for (int e = 1; e <= s.m.NET; ++e)
            s.m.fixed[6 * (s.m.NEL[9 * (e - 1)] - 1) + 3] = 0;
        s.m.number();
        EXPECT_LE(s.m.step(1e-11), 8);
        for (int n = 1; n <= s.m.NP; ++n) {
            EXPECT_NEAR(s.m.value(2, 1, n), parabola(s.m.y(n)), 1e-9) << "node " << n;
            EXPECT_NEAR(s.m.value(2, 2, n), 0.0, 1e-9) << "node " << n;
        }
        // The element pressure G (L - xc), zero at the free outflow.
        for (int e = 0; e < s.m.NET; ++e)
            EXPECT_NEAR(s.m.value(2, 4, s.m.NEL[9 * e]), kG * (kL - s.xc(e)), 1e-8) << "element " << e + 1;
    }
}

struct OneBrick : ::testing::Test {
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0};
    OneBrick() {
        m.NDES = kHex1Dofs;
        m.SKE.assign(kHex1Dofs * kHex1Dofs, 0.0);
        m.heat = true;
        m.run.INDFL = 0;
        m.AKT = 1.0;
        m.GUSM = 0.0;
        for (int n = 1; n <= m.NP; ++n)
            m.fixed[6 * (n - 1) + 3] = 0; // pressures numbered; the element takes node 1's
        m.number();
    }
    void pass() {
        ElementGroupArgs a = m.args();
        G3HEX1(m.run, a);
    }
    double ske(int r, int c) const { return m.SKE[static_cast<std::size_t>(c) * kHex1Dofs + r]; }
};

TEST_F(OneBrick, PrescribedValuesAreAppliedBeforeTheElementIsGathered) {
    m.NZAD = {3, 1, 1};
    m.ZADVR = {2.0};
    m.NUMZAD = 1;
    m.TABF = {0.0, 0.5, 1e6, 0.5}; // f = 0.5
    pass();
    EXPECT_EQ(m.value(2, 1, 3), 1.0);
    // The residual of the viscous rows sees the prescribed velocity: -K v at node 3's column.
    const int node3 = [&] {
        for (int k = 0; k < 8; ++k)
            if (m.NEL[k] == 3)
                return k;
        return -1;
    }();
    ASSERT_GE(node3, 0);
    double sum = 0.0;
    for (int i = 0; i < 8; ++i)
        sum += m.RHS[m.id(1, m.NEL[i]) - 1];
    EXPECT_NEAR(sum, 0.0, 1e-12); // the viscous rows of a translation-free row sum
    EXPECT_NE(m.RHS[m.id(1, m.NEL[(node3 + 1) % 8]) - 1], 0.0);
}

TEST_F(OneBrick, CouplingRowsOnlyInTheMixedForm) {
    for (const double penalt : {0.5, 1.0, 1e6}) {
        m.PENALT = penalt;
        pass();
        double row = 0.0, col = 0.0;
        for (int c = 0; c < 24; ++c) {
            row += std::fabs(ske(24, c));
            col += std::fabs(ske(c, 24));
        }
        if (penalt < 1.0) {
            // alfa G_x(i) = -dN_i/dx at the centre of the unit cube, times the volume 1: +-1/4.
            for (int i = 0; i < 8; ++i)
                EXPECT_NEAR(std::fabs(ske(i, 24)), 0.25, 1e-12) << i;
            EXPECT_NEAR(row, 6.0, 1e-12);
            EXPECT_NEAR(col, 6.0, 1e-12);
        } else {
            EXPECT_EQ(row + col, 0.0) << penalt;
        }
    }
}

// A loaded face with heat transfer lowers the conduction diagonal of its nodes by 0.995 f N_i dA,
// f the factor of the last prescribed value applied in the call; before any, nothing.
TEST_F(OneBrick, LoadedFaceConductionTermTakesTheLastPrescribedFactor) {
    m.NGPSI = {1, m.NEL[0], m.NEL[1], m.NEL[2], m.NEL[3], 1, 0, 0}; // face t = +1 (entries 1 to 4)
    m.MAXSIL = 1;
    m.PENALT = 1e6;
    pass();
    std::vector<double> plain(m.SKE.begin(), m.SKE.end());
    m.TABF = {0.0, 2.0, 1e6, 2.0}; // f = 2
    m.NZAD = {8, 5, 1};
    m.ZADVR = {0.0};
    m.NUMZAD = 1;
    pass();
    for (int i = 0; i < 8; ++i) {
        const int r = 25 + i;
        // The face centre: N_i = 1/4 at the four face nodes, the weight 4 times the area factor 1/4.
        const double expect = i < 4 ? -0.995 * 2.0 * 0.25 : 0.0;
        EXPECT_NEAR(ske(r, r) - plain[static_cast<std::size_t>(r) * kHex1Dofs + r], expect, 1e-12) << i;
    }
    for (double v : plain)
        EXPECT_TRUE(std::isfinite(v));
}

} // namespace
} // namespace vykf

// The brick pass with element pressures: a uniform flow through a box from rest in one solve, the
// segregated pressure update and velocity correction against the closed forms of the unit cube, the
// start profile of the first step and the cases it refuses or guards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/base/run_stop.h"
#include "solver/elements/hex3d/older/g3hexe.h"

namespace vykf {
namespace {

using testing_support::BrickModel;
using testing_support::ScratchDir;

constexpr int kNE = hexe_element_dofs(8);

void use_g3hexe(BrickModel& m) {
    m.pass = G3HEXE;
    m.NDES = kNE;
    m.IDPRIT = 2;
    m.PRESE.assign(2 * m.NET, 0.0);
}

// A channel 0 <= x <= 3 of 3 x 1 x 1 bricks between slip walls (vy = 0 and vz = 0 everywhere), the
// velocity vx = 1 prescribed (by records) at the inflow x = 0, the outflow x = 3 free; one pressure
// a element, at its first node. (With walls on every side the one-pressure brick has spurious
// pressure modes.)
struct UniformChannel {
    BrickModel m{3, 1, 1, 3.0, 1.0, 1.0};
    UniformChannel(int ispars, int kkorak) {
        use_g3hexe(m);
        m.run.ISPARS = ispars;
        m.KKORAK = kkorak;
        m.METOD = 1;
        m.PASCOD = 1;
        m.PENALT = 0.0;
        m.GUSM = 1.0;
        m.DT = 0.5;
        for (int n = 1; n <= m.NP; ++n) {
            m.fix(n, 2, 0.0);
            m.fix(n, 3, 0.0);
            if (m.x(n) == 0.0) {
                m.fix(n, 1, 1.0, true);
                m.value(1, 1, n) = m.value(2, 1, n) = 0.0; // the pass writes the prescribed values
            }
        }
        for (int e = 1; e <= m.NET; ++e)
            m.fixed[6 * (m.NEL[9 * (e - 1)] - 1) + 3] = 0;
        m.pressures_last = true;
        m.number();
    }
};

// From rest, one solve gives the uniform velocity; the pressure equation's value cancels the
// element pressure the pass takes from PRESE (the start profile 400 in the first step), so the
// pressure it implies is 0.
TEST(G3HEXEUniformFlow, OneSolveFromRestGivesTheUniformFlow) {
    for (const int ispars : {0, 1})
        for (const int kkorak : {1, 2}) {
            ScratchDir dir;
            UniformChannel b(ispars, kkorak);
            b.m.ITER = 0;
            b.m.iterate();
            const std::string at = "ISPARS " + std::to_string(ispars) + " KKORAK " + std::to_string(kkorak);
            for (int n = 1; n <= b.m.NP; ++n)
                EXPECT_NEAR(b.m.value(2, 1, n), 1.0, 1e-12) << at << " node " << n;
            for (int e = 1; e <= b.m.NET; ++e) {
                EXPECT_EQ(b.m.PRESE[2 * (e - 1)], kkorak == 1 ? 400.0 : 0.0) << at;
                EXPECT_NEAR(b.m.value(2, 4, b.m.NEL[9 * (e - 1)]), -b.m.DT * b.m.PRESE[2 * (e - 1)], 1e-9)
                    << at << " element " << e;
            }
        }
}

// The unit cube, Stokes, steady, mu = 1: D(i) = DT sum |K(i, j)| = 2/3 DT, G_x(i) = -/+ 1/4 at the
// corners at x = 1 and x = 0, S = 8 sum G^2 / D = 18 / DT.
struct ElementPressureCube : ::testing::Test {
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0};
    ElementPressureCube() {
        use_g3hexe(m);
        m.METOD = 4;
        m.KKORAK = 2;
        m.PENALT = 0.0;
        m.GUSM = 0.0;
        m.DT = 1.0;
        m.run.ISPARS = 0;
        m.fixed[6 * (m.NEL[0] - 1) + 3] = 0;
        m.number();
    }
    void pass(int pascod) {
        m.PASCOD = pascod;
        ElementGroupArgs a = m.args();
        G3HEXE(m.run, a);
    }
};

// vx = x: the divergence 1 over the volume 1 gives the correction p' = (-1 / DT) / S = -1/18.
TEST_F(ElementPressureCube, PressurePassCorrectsTheElementPressure) {
    for (int n = 1; n <= m.NP; ++n)
        m.value(2, 1, n) = m.x(n);
    m.PRESE = {3.0, 0.0};
    pass(4);
    EXPECT_NEAR(m.PRESE[1], -1.0 / 18.0, 1e-8);
    EXPECT_NEAR(m.PRESE[0], 3.0 - 1.0 / 18.0, 1e-8);
    // The pressure block of the element matrix is S.
    EXPECT_NEAR(m.SKE[static_cast<std::size_t>(24) * kNE + 24], 18.0, 1e-6);
}

// The correction p' = 0.6 moves each velocity with an equation by DT p' G(i) / D(i) = -/+ 0.225.
TEST_F(ElementPressureCube, VelocityCorrectionByThePressureCorrection) {
    m.PRESE = {0.0, 0.6};
    pass(5);
    for (int k = 0; k < 8; ++k) {
        const int n = m.NEL[k];
        EXPECT_NEAR(m.value(2, 1, n), m.x(n) == 1.0 ? -0.225 : 0.225, 1e-8) << "node " << n;
        EXPECT_NEAR(m.value(2, 2, n), m.y(n) == 1.0 ? -0.225 : 0.225, 1e-8) << "node " << n;
    }
}

// In the penalty form there is no pressure coefficient: the pass leaves the element pressure as it
// is, writes a message and divides by nothing.
TEST_F(ElementPressureCube, NoPressureCoefficientLeavesThePressure) {
    m.PENALT = 1e6;
    m.PRESE = {3.0, 5.0};
    for (int n = 1; n <= m.NP; ++n)
        m.value(2, 1, n) = m.x(n);
    for (const int pascod : {0, 4}) {
        pass(pascod);
        EXPECT_EQ(m.PRESE[0], 3.0);
        EXPECT_TRUE(std::isfinite(m.PRESE[1]));
        for (double v : m.SKE)
            ASSERT_TRUE(std::isfinite(v));
    }
    EXPECT_EQ(m.PRESE[1], 0.0); // no correction for the next velocity pass
    EXPECT_NE(m.listing().find(" *** G3HEXE: ELEMENT 1 HAS NO PRESSURE COEFFICIENT"), std::string::npos);
}

TEST_F(ElementPressureCube, PressureCorrectionNeedsTwoValuesAnElement) {
    m.IDPRIT = 1;
    m.PRESE = {0.0};
    for (const int pascod : {4, 5}) {
        try {
            pass(pascod);
            ADD_FAILURE() << "no stop";
        } catch (const RunStop& stop) {
            EXPECT_NE(stop.message().find("G3HEXE: IDPRIT = 1 LEAVES NO PLACE FOR THE PRESSURE CORRECTION"),
                      std::string::npos)
                << stop.message();
        }
    }
    pass(1); // the other pass codes need only the element pressure
}

// Every call of the first step sets the start profile 4 (100 - e / 100), e / 100 the integer quotient.
TEST(G3HEXEStartProfile, FirstStepPressures) {
    BrickModel m{10, 5, 5, 1.0, 1.0, 1.0};
    use_g3hexe(m);
    m.number();
    m.KKORAK = 1;
    m.PRESE.assign(2 * m.NET, -1.0);
    ElementGroupArgs a = m.args();
    G3HEXE(m.run, a);
    ASSERT_EQ(m.NET, 250);
    for (const auto& [e, p] : std::vector<std::pair<int, double>>{
             {1, 400.0}, {99, 400.0}, {100, 396.0}, {199, 396.0}, {200, 392.0}, {250, 392.0}})
        EXPECT_EQ(m.PRESE[2 * (e - 1)], p) << "element " << e;
}

} // namespace
} // namespace vykf

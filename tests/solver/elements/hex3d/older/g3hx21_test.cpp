// The projection brick pass of 8- to 21-node bricks: a uniform flow through its predictor, pressure
// and correction passes; the element blocks against closed forms of the unit cube; the nodal
// correction of the pass with PASCOD 5 takes the corner temperature places.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/elements/hex3d/older/g3hx21.h"
#include "tests/solver/elements/hex3d/segregated_driver.h"

namespace vykf {
namespace {

using testing_support::BrickModel;
using testing_support::ScratchDir;
using testing_support::segregated_pass;

// A box of bricks moving with the uniform velocity U: no velocity is prescribed (the pass moves no
// prescribed value to the right-hand side, and it adds its loads in every pass code, so Dirichlet
// data and loads are outside what its formulation solves), one corner pressure is held at 0. The
// predictor, the pressure equation and the correction keep U and the zero pressure, with the
// penalty term too.
struct UniformBox {
    BrickModel m;
    static constexpr double U[3] = {1.0, -0.5, 0.25};
    UniformBox(int nodes, double penalt, int ispars) : m(2, 2, 1, 1.0, 1.0, 0.5, nodes) {
        m.pass = G3HX21;
        m.run.ISPARS = ispars;
        m.METOD = 4;
        m.NSTAC = 0;
        m.DT = 0.5;
        m.PENALT = penalt;
        m.AMI = 1.0;
        m.GUSM = 1.0;
        bool pinned = false;
        for (int n = 1; n <= m.NP; ++n) {
            if (!m.used(n))
                continue;
            for (int d = 1; d <= 3; ++d)
                m.value(1, d, n) = m.value(2, d, n) = U[d - 1];
            if (m.corner(n)) {
                m.fixed[6 * (n - 1) + 3] = pinned ? 0 : 1;
                pinned = true;
            }
        }
    }
    double error() {
        double e = 0.0;
        for (int n = 1; n <= m.NP; ++n)
            if (m.used(n)) {
                for (int d = 1; d <= 3; ++d)
                    e = std::max(e, std::fabs(m.value(2, d, n) - U[d - 1]));
                if (m.corner(n))
                    e = std::max(e, std::fabs(m.value(2, 4, n)));
            }
        return e;
    }
};

TEST(G3HX21UniformFlow, PredictorPressureAndCorrectionKeepTheUniformFlow) {
    struct Case {
        int nodes;
        double penalt;
        int ispars;
    };
    for (const Case c : {Case{8, 0.0, 0}, Case{21, 0.0, 0}, Case{21, 0.5, 0}, Case{21, 0.0, 1}}) {
        ScratchDir dir;
        UniformBox b(c.nodes, c.penalt, c.ispars);
        const std::string at = std::to_string(c.nodes) + " nodes, PENALT " + std::to_string(c.penalt) +
                               ", ISPARS " + std::to_string(c.ispars);
        for (const int pascod : {1, 0, 2}) {
            if (pascod == 0)
                segregated_pass(b.m, 0, {4});
            else
                segregated_pass(b.m, pascod, {1, 2, 3});
            EXPECT_LT(b.error(), 1e-12) << at << ", after the pass with PASCOD " << pascod;
        }
    }
}

struct UnitBrick : ::testing::Test {
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0, 21};
    UnitBrick() {
        m.pass = G3HX21;
        m.METOD = 4;
        m.PENALT = 0.0;
        for (int n = 1; n <= m.NP; ++n)
            for (int d = 0; d < 6; ++d)
                m.fixed[6 * (n - 1) + d] = 1;
        m.number();
    }
    void pass(int pascod) {
        m.PASCOD = pascod;
        ElementGroupArgs a = m.args();
        G3HX21(m.run, a);
    }
    // The element's node at natural position p (entries 1 to 21).
    int node(int k) const { return m.NEL[22 * 0 + k - 1]; }
};

// PASCOD 5 adds sum_j G(i, j) tau_j, tau the values in the temperature place of the corners, to the
// velocities: with tau = 1 at the corners and any value elsewhere, the corner pressures' sum is the
// constant 1, so node i gets the integral of dN_i/dx: on the unit cube minus 1/12 at a corner of the
// face x = +1 and 1/3 at a mid-edge node of it, 0 at the centre node.
TEST_F(UnitBrick, VelocityCorrectionTakesTheCornerTemperaturePlaces) {
    for (int n = 1; n <= m.NP; ++n)
        m.value(2, 5, n) = 7.0; // every temperature place, the mid-side and centre nodes too
    for (int k = 1; k <= 8; ++k)
        m.value(2, 5, node(k)) = 1.0;
    pass(5);
    // Corner 1 (+1, +1, +1) at x = 1, mid-edge node 12 (between 4 and 1, r = +1) at x = 1, centre 21.
    EXPECT_NEAR(m.value(2, 1, node(1)), -1.0 / 12.0, 1e-6);
    EXPECT_NEAR(m.value(2, 1, node(2)), 1.0 / 12.0, 1e-6);
    EXPECT_NEAR(m.value(2, 1, node(12)), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(m.value(2, 1, node(21)), 0.0, 1e-7);
    EXPECT_NEAR(m.value(2, 2, node(21)), 0.0, 1e-7);
}

// The mass block of the predictor sums to rho V; the pressure block of the pressure equation is
// the Laplacian of the first eight velocity functions (which for 21 nodes are not the trilinear
// pressure functions, so its rows do not sum to 0).
TEST_F(UnitBrick, MassAndPressureBlocks) {
    m.GUSM = 2.0;
    m.NSTAC = 0;
    pass(1);
    const int nd = hx21_element_dofs(21);
    auto ske = [&](int r, int c) { return m.SKE[static_cast<std::size_t>(c) * nd + r]; };
    double mass = 0.0;
    for (int i = 0; i < 21; ++i)
        for (int j = 0; j < 21; ++j)
            mass += ske(i, j);
    EXPECT_NEAR(mass, 2.0, 1e-6);
    EXPECT_EQ(ske(63, 63), 0.0); // no pressure block in the predictor
    pass(0);
    for (int i = 0; i < 8; ++i)
        EXPECT_GT(ske(63 + i, 63 + i), 0.0);
    EXPECT_EQ(ske(0, 0), 0.0); // no mass with PASCOD 0
}

} // namespace
} // namespace vykf

// Wall shear stresses, penalty element pressures and the small element-to-node routines.
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/flow2d/penup2.h"

#include "tests/solver/elements/flow2d/flow2d_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <vector>

namespace vykf {
namespace {

using flow2d::Element2D;
using flow2d::gather_element;
using flow2d::WallSides;
using testing_support::Model2D;
using testing_support::QuietRun;

Penup2Args penup_args(Model2D& m, std::vector<double>& prese, int idprit, double penalt, int indax) {
    prese.assign(m.NET * idprit, -1.0);
    Penup2Args a;
    a.GNODE = m.GNODE;
    a.NEL = m.NEL;
    a.CCORD = m.CORD;
    a.PRESE = prese;
    a.INDAX = indax;
    a.NDIM = m.n;
    a.IDPRIT = idprit;
    a.PENALT = penalt;
    a.NP = m.NP;
    a.NET = m.NET;
    return a;
}

// The wall sides of the model and the wall shear stresses of its element 1 (in V3AUX), with the
// mesh velocities `mesh` in a moving-mesh run.
WallSides element_wall_shear(QuietRun& q, Model2D& m, std::span<const double> mesh = {}) {
    const WallSides sides = wall_side_counts(m.L, mesh);
    Element2D el;
    gather_element(q.run, m.L, 1, el, {});
    OPNED2(q.run, m.L, el, sides);
    return sides;
}

TEST(PENUP2, PlaneFourNodeExpansionGivesMinusPenalty) {
    QuietRun q;
    Model2D m = Model2D::rect(4, 2, 1, 0.0, 2.0, 0.0, 1.0);
    m.each_node([&](int k, double x, double) { m.g(2, 1, k) = x; });
    std::vector<double> prese;
    PENUP2(q.run, penup_args(m, prese, 1, 1.0e6, 0));
    EXPECT_NEAR(prese[0], -1.0e6, 1e-6);
    EXPECT_NEAR(prese[1], -1.0e6, 1e-6);
}

TEST(PENUP2, AxisymmetricRadialExpansionCountsTheHoopStrain) {
    QuietRun q;
    Model2D m = Model2D::rect(4, 1, 1, 1.0, 2.0, 0.0, 1.0);
    m.each_node([&](int k, double x, double) { m.g(2, 1, k) = x; });
    std::vector<double> prese;
    PENUP2(q.run, penup_args(m, prese, 1, 1.0e3, 1));
    EXPECT_NEAR(prese[0], -2.0e3, 1e-9);
}

TEST(PENUP2, NineNodeElementStoresFourPointsInOrder) {
    QuietRun q;
    // vx = x y on [-1, 1]^2: div v = y, so p = -lambda s at (r, s) = (a, a), (a, -a), (-a, a), (-a, -a).
    Model2D m = Model2D::rect(9, 1, 1, -1.0, 1.0, -1.0, 1.0);
    m.each_node([&](int k, double x, double y) { m.g(2, 1, k) = x * y; });
    std::vector<double> prese;
    PENUP2(q.run, penup_args(m, prese, 4, 10.0, 0));
    const double a = 0.5773502588272095;
    const double want[4] = {-10.0 * a, 10.0 * a, -10.0 * a, 10.0 * a};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(prese[k], want[k], 1e-12) << k;
}

// Shear flow u = g y, one element whose nodes are all prescribed: the fluid drags the bottom wall
// forward (+mu g) and the top wall, a lid moving with g, backward. The fluid passes through the two
// sides x = const, so they are no walls, and every node of the top and bottom takes its side's mean.
TEST(OPNED2, ShearFlowWallStressesOnAllFourSides) {
    for (int n : {4, 9})
        for (double penalt : {0.0, 1.0e4}) {
            QuietRun q;
            Model2D m = Model2D::rect(n, 1, 1, 0.0, 1.0, 0.0, 1.0);
            const double g = 3.0, mu = 0.5;
            m.each_node([&](int k, double, double y) {
                m.fix(k, 1, g * y);
                m.fix(k, 2, 0.0);
            });
            m.L.AMI = mu;
            m.L.PENALT = penalt;
            m.finish();
            m.L.NBREL = 1;
            const WallSides sides = element_wall_shear(q, m);
            for (int k = 1; k <= m.NP; ++k) {
                const double x = m.x(k), y = m.y(k);
                EXPECT_EQ(sides.count[k - 1], y == 0.0 || y == 1.0 ? 1 : 0) << "node " << k << " x " << x;
                const double want = y == 0.0 ? mu * g : y == 1.0 ? -mu * g : 0.0;
                EXPECT_NEAR(m.V3AUX[3 * (k - 1)], want, 1e-12)
                    << "n " << n << " node " << k << " penalty " << penalt;
                EXPECT_NEAR(m.V3AUX[3 * (k - 1) + 1], 0.0, 1e-12);
            }
            EXPECT_EQ(m.L.NGAUS, n == 4 ? 2 : 3);
        }
}

TEST(OPNED2, SideWithOneFreeCornerContributesNothing) {
    QuietRun q;
    Model2D m = Model2D::rect(4, 1, 1, 0.0, 1.0, 0.0, 1.0);
    m.each_node([&](int k, double, double y) {
        m.g(2, 1, k) = y;
        if (y == 0.0) {
            m.fix(k, 1, 0.0);
            m.fix(k, 2, 0.0);
        }
    });
    m.fix(m.NEL[0], 1, 1.0); // one top corner with vx prescribed, vy free
    m.L.AMI = 1.0;
    m.finish();
    const WallSides sides = element_wall_shear(q, m);
    for (int k = 1; k <= 4; ++k) {
        // Bottom side only, the only wall side at its two nodes: mu g.
        EXPECT_EQ(sides.count[k - 1], m.y(k) == 0.0 ? 1 : 0) << k;
        EXPECT_NEAR(m.V3AUX[3 * (k - 1)], m.y(k) == 0.0 ? 1.0 : 0.0, 1e-12) << k;
    }
}

// A wall shared by elements of different lengths: each node takes the mean of its own sides, so a
// node between a short and a long side gets the average of the two sides' means.
TEST(OPNED2, WallNodeBetweenTwoElementsTakesTheMeanOfTheirSides) {
    QuietRun q;
    Model2D m = Model2D::rect(9, 2, 1, 0.0, 2.0, 0.0, 1.0);
    m.CORD[3 * 1] = 0.25; // the first element's bottom mid-side node stays between its corners
    m.CORD[3 * 2] = 0.5;  // bottom corner between the elements moved left (and the column above)
    m.CORD[3 * (m.gx + 2)] = 0.5;
    m.CORD[3 * (2 * m.gx + 2)] = 0.5;
    m.CORD[3 * 3] = 1.25;
    m.CORD[3 * (m.gx + 1)] = 0.25;
    m.CORD[3 * (2 * m.gx + 1)] = 0.25;
    m.CORD[3 * (m.gx + 3)] = 1.25;
    m.CORD[3 * (2 * m.gx + 3)] = 1.25;
    const double mu = 2.0;
    // u = x y on the bottom wall y = 0 (at rest there): -mu du/dn = mu x, linear along the wall.
    m.each_node([&](int k, double x, double y) {
        m.g(2, 1, k) = x * y;
        if (y == 0.0) {
            m.fix(k, 1, 0.0);
            m.fix(k, 2, 0.0);
        }
    });
    m.L.AMI = mu;
    m.finish();
    const WallSides sides = wall_side_counts(m.L);
    for (int e = 1; e <= 2; ++e) {
        Element2D el;
        gather_element(q.run, m.L, e, el, {});
        OPNED2(q.run, m.L, el, sides);
    }
    // Side means: mu x at the side's centre, 0.25 on [0, 0.5] and 1.25 on [0.5, 2].
    const double left = mu * 0.25, right = mu * 1.25;
    EXPECT_NEAR(m.V3AUX[0], left, 1e-12);
    EXPECT_NEAR(m.V3AUX[3 * 1], left, 1e-12);
    EXPECT_NEAR(m.V3AUX[3 * 2], 0.5 * (left + right), 1e-12);
    EXPECT_NEAR(m.V3AUX[3 * 3], right, 1e-12);
    EXPECT_NEAR(m.V3AUX[3 * 4], right, 1e-12);
    EXPECT_EQ(sides.count[2], 2);
}

// Which sides of one element are walls: those whose nodes all have both velocities prescribed and
// where the prescribed velocity does not pass through the side (its normal part negligible against
// the largest prescribed speed). Each case runs on the unit square (x along the bottom side, y up;
// with `radius`, the bottom side bulges down on a circle of that radius through its corners) and
// again turned by 30 degrees with the velocities turned alike. Sides: bottom, right, top, left.
TEST(OPNED2, WallSidesAreTheSidesTheFluidDoesNotPassThrough) {
    using Velocity = std::function<void(double x, double y, double& u, double& v)>;
    struct Case {
        const char* name;
        int n;
        Velocity velocity;
        bool wall[4];
        double radius = 0.0;
        std::function<bool(double x, double y)> free = [](double, double) { return false; };
    };
    auto rest = [](double, double, double& u, double& v) { u = v = 0.0; };
    auto lid = [](double x, double y, double& u, double& v) { // corners at rest, as in a cavity
        u = y == 1.0 && x > 0.0 && x < 1.0 ? 1.0 : 0.0, v = 0.0;
    };
    auto moving_top = [](double, double y, double& u, double& v) { u = y == 1.0 ? 1.0 : 0.0, v = 0.0; };
    auto inflow = [](double x, double y, double& u, double& v) {
        u = x == 0.0 ? 4.0 * y * (1.0 - y) : 0.0, v = 0.0;
    };
    auto uniform = [](double, double, double& u, double& v) { u = 1.0, v = 0.0; };
    auto rounded = [](double, double, double& u, double& v) { u = 1.0, v = 5.0e-4; };
    auto seepage = [&](double x, double y, double& u, double& v) {
        lid(x, y, u, v);
        v = y == 0.0 ? -0.01 : 0.0; // 1 % of the lid's speed out through the bottom
    };
    const double R = 5.0, yc = std::sqrt(R * R - 0.25);
    auto rotating = [&](double x, double y, double& u, double& v) {
        const bool bottom = y <= 0.0; // rigid rotation of the curved bottom about its centre
        u = bottom ? -(y - yc) : 0.0, v = bottom ? x - 0.5 : 0.0;
    };
    const std::vector<Case> cases = {
        {"at rest", 4, rest, {true, true, true, true}},
        {"at rest", 9, rest, {true, true, true, true}},
        {"moving lid", 9, lid, {true, true, true, true}},
        // The top corners move with the lid, and so through the sides x = const.
        {"moving top side", 4, moving_top, {true, false, true, false}},
        {"parabolic inflow through the left side", 9, inflow, {true, true, true, false}},
        // Both nodes of a 4-node side hold 0, so nothing passes through the element's side.
        {"parabolic inflow, zero at the nodes", 4, inflow, {true, true, true, true}},
        {"uniform flow through left and right", 4, uniform, {true, false, true, false}},
        {"uniform flow through left and right", 9, uniform, {true, false, true, false}},
        {"normal part 5e-4 of the speed on top and bottom", 9, rounded, {true, false, true, false}},
        {"seepage through the bottom under a lid", 9, seepage, {false, true, true, true}},
        {"rotating curved bottom", 9, rotating, {true, false, true, false}, R},
        {"left mid-side node free",
         9,
         rest,
         {true, true, true, false},
         0.0,
         [](double x, double y) { return x == 0.0 && y == 0.5; }},
        {"top left corner free",
         4,
         rest,
         {true, true, false, false},
         0.0,
         [](double x, double y) { return x == 0.0 && y == 1.0; }},
    };
    for (const Case& c : cases)
        for (double turn : {0.0, std::numbers::pi / 6.0}) {
            QuietRun q;
            Model2D m = Model2D::rect(c.n, 1, 1, 0.0, 1.0, 0.0, 1.0);
            const double cs = std::cos(turn), sn = std::sin(turn);
            std::vector<int> want(static_cast<std::size_t>(m.NP), 0);
            m.each_node([&](int k, double x, double y) {
                const int i = (k - 1) % m.gx, j = (k - 1) / m.gx;
                const bool on[4] = {j == 0, i == m.gx - 1, j == m.gy - 1, i == 0};
                for (int side = 0; side < 4; ++side)
                    want[k - 1] += on[side] && c.wall[side];
                if (c.radius > 0.0 && j == 0)
                    y = yc - std::sqrt(R * R - (x - 0.5) * (x - 0.5));
                const bool boundary = m.on_boundary(k);
                double u = 0.0, v = 0.0;
                c.velocity(x, y, u, v);
                m.CORD[3 * (k - 1)] = cs * x - sn * y;
                m.CORD[3 * (k - 1) + 1] = sn * x + cs * y;
                if (boundary && !c.free(x, y)) {
                    m.fix(k, 1, cs * u - sn * v);
                    m.fix(k, 2, sn * u + cs * v);
                }
            });
            m.L.AMI = 1.0;
            m.finish();
            const WallSides sides = element_wall_shear(q, m);
            for (int k = 1; k <= m.NP; ++k) {
                EXPECT_EQ(sides.count[k - 1], want[k - 1])
                    << c.name << ", n " << c.n << ", turned " << turn << ": node " << k;
                if (want[k - 1] == 0) {
                    EXPECT_EQ(m.V3AUX[3 * (k - 1)], 0.0) << c.name << ": node " << k;
                    EXPECT_EQ(m.V3AUX[3 * (k - 1) + 1], 0.0) << c.name << ": node " << k;
                }
            }
        }
}

// A moving-mesh run: the element rises with the mesh (velocity 1 upwards) while the fluid in it
// shears (u = g y). Against the mesh no fluid passes through the bottom and top, which are walls
// with +mu g and -mu g; measured against the fixed frame the fluid would pass through all four.
TEST(OPNED2, WallsMovingWithTheMeshAreWalls) {
    for (bool moving : {true, false}) {
        QuietRun q;
        Model2D m = Model2D::rect(9, 1, 1, 0.0, 1.0, 0.0, 1.0);
        const double g = 3.0, mu = 0.5;
        m.each_node([&](int k, double, double y) {
            m.fix(k, 1, g * y);
            m.fix(k, 2, 1.0);
        });
        m.L.AMI = mu;
        m.finish();
        for (int k = 1; k <= m.NP; ++k)
            m.VMESH[3 * (k - 1) + 1] = 1.0;
        const WallSides sides =
            element_wall_shear(q, m, moving ? std::span<const double>(m.VMESH) : std::span<const double>());
        for (int k = 1; k <= m.NP; ++k) {
            const double y = m.y(k);
            const bool wall = moving && (y == 0.0 || y == 1.0);
            EXPECT_EQ(sides.count[k - 1], wall ? 1 : 0) << "moving " << moving << " node " << k;
            const double want = !wall ? 0.0 : y == 0.0 ? mu * g : -mu * g;
            EXPECT_NEAR(m.V3AUX[3 * (k - 1)], want, 1e-12) << "moving " << moving << " node " << k;
            EXPECT_NEAR(m.V3AUX[3 * (k - 1) + 1], 0.0, 1e-12);
        }
    }
}

TEST(Flow2DAux, VelocityDifferenceAtAPoint) {
    const std::vector<double> a = {1, 2, 3, 10, 20, 30}, b = {0.5, 0.5, 0.5, 1, 1, 1}, h = {0.2, 0.3, 0.5};
    double u = 0, v = 0;
    VDIF2D(a, b, u, v, 3, h);
    EXPECT_NEAR(u, 0.2 * 0.5 + 0.3 * 1.5 + 0.5 * 2.5, 1e-15);
    EXPECT_NEAR(v, 0.2 * 9 + 0.3 * 19 + 0.5 * 29, 1e-13);
}

TEST(Flow2DAux, LumpedCorrectionFromEitherLevel) {
    std::vector<double> g(24, 0.0); // two nodes
    auto G = [&](int l, int d, int k) -> double& { return g[((k - 1) * 6 + d - 1) * 2 + l - 1]; };
    for (int k = 1; k <= 2; ++k)
        for (int d = 1; d <= 3; ++d)
            G(1, d, k) = 10.0 * k + d, G(2, d, k) = 100.0;
    const std::vector<double> f = {1, 2, 3, 4, 5, 6}, m = {2.0, 4.0};
    VCORLM(g, f, m, 2, 1);
    EXPECT_DOUBLE_EQ(G(2, 2, 1), 12.0 + 1.0);
    EXPECT_DOUBLE_EQ(G(2, 3, 2), 23.0 + 1.5);
    VCORLM(g, f, m, 2, 2);
    VCORLM(g, f, m, 2, 2);
    EXPECT_DOUBLE_EQ(G(2, 1, 2), 21.0 + 1.0 + 2.0);
}

TEST(Flow2DAux, ElementPressureSpreadsOnlyForQuadrilateralsAndBricks) {
    std::vector<double> p(9, 0.0);
    const std::vector<int> quad = {1, 2, 3, 4, 0}, brick = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    ELPNOD(p, 8.0, quad, 4, 1, 2);
    EXPECT_EQ(p[0], 2.0);
    EXPECT_EQ(p[3], 2.0);
    ELPNOD(p, 8.0, brick, 8, 1, 3);
    EXPECT_EQ(p[0], 3.0);
    EXPECT_EQ(p[7], 1.0);
    const std::vector<double> before = p;
    const std::vector<int> nine = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    ELPNOD(p, 8.0, nine, 9, 1, 2);
    ELPNOD(p, 8.0, quad, 4, 1, 3);
    EXPECT_EQ(p, before);
}

TEST(Flow2DAux, ElementVectorGoesOnlyToFreeComponents) {
    std::vector<double> v(6, 0.0);
    const std::vector<int> nel = {2, 1, 0};
    std::vector<int> id(12, 1);
    id[6 * 1 + 1] = 0; // node 2 has no vy equation
    const std::vector<double> ve = {1, 2, 3, 4, 5, 6};
    ELVNOD(v, ve, nel, 1, 2, id);
    EXPECT_EQ(v[3 + 0], 1.0); // node 2 vx
    EXPECT_EQ(v[3 + 1], 0.0); // node 2 vy stays
    EXPECT_EQ(v[3 + 2], 5.0);
    EXPECT_EQ(v[0], 2.0);
    EXPECT_EQ(v[1], 4.0);
    EXPECT_EQ(v[2], 6.0);
}

} // namespace
} // namespace vykf

// The nodal wall shear stress of converged steps against exact solutions: plane Poiseuille flow
// (exact in the 9-node space, first-order convergent on 4-node elements) and Hagen-Poiseuille flow
// in an axisymmetric pipe.
#include "tests/solver/elements/flow2d/card_run.h"
#include "tests/solver/elements/flow2d/flow2d_model.h"
#include "tests/solver/unv_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vykf {
namespace {

using flow2d::WallSides;
using testing_support::Model2D;
using testing_support::QuietRun;

double shear_x(const Model2D& m, int k) {
    return m.V3AUX[3 * (k - 1)];
}
double shear_y(const Model2D& m, int k) {
    return m.V3AUX[3 * (k - 1) + 1];
}

// Exact wall shear 4 mu U / H, in the flow direction on both walls (the fluid drags them along).
// The inflow x = 0 carries the prescribed parabola through it, so it is no wall side: its nodes off
// the walls get no shear, and the inflow corners hold the walls' value like every other wall node.
TEST(WallShear, PlanePoiseuilleNineNodeIsExactAtEveryWallNode) {
    QuietRun q;
    const double Lx = 4.0, H = 1.0, U = 1.0, mu = 0.01;
    Model2D m = Model2D::channel(9, 8, 4, Lx, H, U);
    m.L.GUSM = 1.0;
    m.L.AMI = mu;
    m.L.KKORAK = 1;
    m.finish();
    ASSERT_GE(m.step(q.run), 0);
    const WallSides sides = wall_side_counts(m.L);
    const double tau = 4.0 * mu * U / H;
    int walls = 0;
    m.each_node([&](int k, double x, double y) {
        if (y != 0.0 && y != H) {
            EXPECT_EQ(sides.count[k - 1], 0) << "node " << k << " x " << x << " y " << y;
            EXPECT_EQ(shear_x(m, k), 0.0) << k;
            EXPECT_EQ(shear_y(m, k), 0.0) << k;
            return;
        }
        ++walls;
        // One wall side at the ends of the walls, two at the corners between wall sides.
        const bool end = x == 0.0 || x == Lx, corner = std::fmod(x, Lx / 8.0) == 0.0;
        EXPECT_EQ(sides.count[k - 1], end || !corner ? 1 : 2) << "node " << k << " x " << x;
        EXPECT_NEAR(shear_x(m, k), tau, 1e-9) << "node " << k << " x " << x << " y " << y;
        EXPECT_NEAR(shear_y(m, k), 0.0, 1e-9) << k;
    });
    EXPECT_EQ(walls, 2 * 17);
}

// A whole run of the 9-node channel card (H = 1, U = 1, mu = 0.05): the dataset " SHEAR STRESSES"
// of the universal file holds 4 mu U / H at every wall node, the inflow corners included.
TEST(WallShear, UniversalFileOfTheNineNodeChannelHoldsTheExactWallShear) {
    const auto s = testing_support::run_card_text(testing_support::flow2d_cards("poiseuille9_mixed"));
    ASSERT_EQ(s->kind, StopKind::Normal) << s->message;
    const double tau = 4.0 * 0.05;
    const auto sets = testing_support::datasets(s->unv);
    const testing_support::Lines* shear = nullptr;
    for (const auto& d : sets)
        if (d.size() > 2 && d[2] == " SHEAR STRESSES")
            shear = &d;
    ASSERT_NE(shear, nullptr);
    int walls = 0;
    for (std::size_t i = 9; i + 1 < shear->size(); i += 2) {
        const int k = static_cast<int>(testing_support::reals((*shear)[i])[0]);
        const std::vector<double> v = testing_support::reals((*shear)[i + 1]);
        ASSERT_EQ(v.size(), 3u);
        const double y = s->y(k);
        if (y == 0.0 || y == 1.0) {
            ++walls;
            EXPECT_NEAR(v[0], tau, 1e-6) << "node " << k;
            EXPECT_NEAR(v[1], 0.0, 1e-6) << "node " << k;
        }
    }
    EXPECT_EQ(walls, 18);
}

// Bilinear velocities: the normal derivative at the wall is the first cell's slope, whose error
// is proportional to the cell height; the error halves when the mesh is refined.
TEST(WallShear, PlanePoiseuilleFourNodeConvergesAtFirstOrder) {
    const double Lx = 1.0, H = 1.0, U = 1.0, mu = 0.01;
    const double tau = 4.0 * mu * U / H;
    std::vector<double> err;
    for (int ny : {4, 8, 16}) {
        QuietRun q;
        Model2D m = Model2D::channel(4, 4, ny, Lx, H, U);
        m.L.GUSM = 1.0;
        m.L.AMI = mu;
        m.L.KKORAK = 1;
        m.finish();
        ASSERT_GE(m.step(q.run), 0);
        double e = 0.0;
        m.each_node([&](int k, double, double y) {
            if (y == 0.0 || y == H)
                e = std::max(e, std::fabs(shear_x(m, k) - tau));
        });
        err.push_back(e / tau);
    }
    for (std::size_t i = 1; i < err.size(); ++i) {
        const double order = std::log2(err[i - 1] / err[i]);
        EXPECT_GT(order, 0.9) << "refinement " << i << ": " << err[i - 1] << " -> " << err[i];
        EXPECT_LT(order, 1.1) << "refinement " << i << ": " << err[i - 1] << " -> " << err[i];
    }
    EXPECT_LT(err.back(), 0.1);
}

// Plane Couette flow u = U y / H between the bottom wall at rest and the top wall moving with U,
// with the profile prescribed through the ends x = 0 and x = Lx: exact on 4- and 9-node elements.
// The moving wall is a wall (the fluid holds it back, -mu U / H), the ends are none, so every node
// of both walls, the four corners included, holds the exact value.
TEST(WallShear, PlaneCouetteIsExactOnTheMovingWallAndAtTheCorners) {
    for (int n : {4, 9}) {
        QuietRun q;
        const double Lx = 2.0, H = 1.0, U = 1.5, mu = 0.2;
        Model2D m = Model2D::rect(n, 4, 2, 0.0, Lx, 0.0, H);
        m.free_all(5, false);
        m.L.GUSM = 1.0;
        m.L.AMI = mu;
        m.L.KKORAK = 1;
        m.each_node([&](int k, double x, double y) {
            if (y == 0.0 || y == H || x == 0.0 || x == Lx) {
                m.fix(k, 1, U * y / H);
                m.fix(k, 2, 0.0);
            }
            if (x == 0.0 && y == 0.0)
                m.fix(k, 4, 0.0); // the velocities are prescribed all round: a pressure datum
        });
        m.finish();
        ASSERT_GE(m.step(q.run), 0);
        const WallSides sides = wall_side_counts(m.L);
        m.each_node([&](int k, double x, double y) {
            const bool wall = y == 0.0 || y == H;
            EXPECT_EQ(sides.count[k - 1] > 0, wall) << "n " << n << " node " << k << " x " << x << " y " << y;
            const double want = y == 0.0 ? mu * U / H : y == H ? -mu * U / H : 0.0;
            EXPECT_NEAR(shear_x(m, k), want, 1e-9) << "n " << n << " node " << k << " x " << x << " y " << y;
            EXPECT_NEAR(shear_y(m, k), 0.0, 1e-9) << "n " << n << " node " << k;
        });
    }
}

// The lid of the driven cavity (its corners at rest) and the three walls at rest are all wall
// sides: a mid-side node of the boundary has one, an element corner on it two (two elements along
// a wall, or the two walls at a corner of the cavity); the fluid holds the lid back.
TEST(WallShear, DrivenCavityLidIsAWall) {
    QuietRun q;
    Model2D m = Model2D::cavity(9, 4, 1.0);
    m.L.GUSM = 1.0;
    m.L.AMI = 0.05;
    m.finish();
    ASSERT_GE(m.step(q.run), 0);
    const WallSides sides = wall_side_counts(m.L);
    m.each_node([&](int k, double x, double y) {
        const bool element_corner = std::fmod(x, 0.25) == 0.0 && std::fmod(y, 0.25) == 0.0;
        const int want = !m.on_boundary(k) ? 0 : element_corner ? 2 : 1;
        EXPECT_EQ(sides.count[k - 1], want) << "node " << k << " x " << x << " y " << y;
        if (y == 1.0 && x > 0.0 && x < 1.0) {
            EXPECT_LT(shear_x(m, k), 0.0) << "lid node " << k << " x " << x;
        }
    });
}

// u_z = U (1 - r^2 / R^2): the wall shear 2 mu U / R in the axial direction along the pipe wall.
TEST(WallShear, AxisymmetricPipeGivesTheHagenPoiseuilleWallShear) {
    QuietRun q;
    const double R = 1.0, Lz = 3.0, U = 2.0, mu = 0.1;
    Model2D m = Model2D::pipe(9, 2, 3, R, Lz, U, mu);
    m.finish();
    ASSERT_GE(m.step(q.run), 0);
    const double tau = 2.0 * mu * U / R;
    int walls = 0;
    m.each_node([&](int k, double r, double z) {
        if (r != R)
            return;
        ++walls;
        EXPECT_NEAR(shear_y(m, k), tau, 1e-9) << "node " << k << " z " << z;
        EXPECT_NEAR(shear_x(m, k), 0.0, 1e-9) << k;
    });
    EXPECT_EQ(walls, 7);
}

} // namespace
} // namespace vykf

#include "gui/math/trackball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using Math3d::M3d;
using Math3d::M4x4;
using Math3d::MQuat;

namespace {

// Eye coordinates of a world vector under the trackball matrix, read as OpenGL reads it.
M3d Eye(const HTrackball& tb, const M3d& v) {
    const double* m = tb.GetMatrix();
    return M3d(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
               m[2] * v.x + m[6] * v.y + m[10] * v.z);
}

void ExpectNear(const M3d& a, const M3d& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectQuatNear(const MQuat& a, const MQuat& b, double tol) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], tol) << "component " << i;
}

double Norm2(const MQuat& q) {
    return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
}

} // namespace

TEST(HTrackball, StartsAtIdentity) {
    HTrackball tb;
    EXPECT_EQ(tb.GetQuat(), MQuat(0, 0, 0, 1));
    EXPECT_EQ(tb.GetMatrix4x4(), M4x4());
}

TEST(HTrackball, DragWithoutMovementOrWithoutClientSizeChangesNothing) {
    HTrackball tb;
    tb.SetQuat(MQuat(0.1, 0.2, 0.3, 0.9));
    const MQuat before = tb.GetQuat();
    tb.Drag({40, 50}, {40, 50}, 200, 100);
    EXPECT_EQ(tb.GetQuat(), before);
    tb.Drag({40, 50}, {10, 20}, 0, 100);
    EXPECT_EQ(tb.GetQuat(), before);
}

TEST(HTrackball, HorizontalAndVerticalDragsTurnAboutTheScreenAxes) {
    // A drag of 20 pixels through the centre of a 200 x 200 client: from -0.1 to 0.1 on the sphere.
    const double t = 0.2 / 1.399999976158142;
    struct Case {
        HPixel from, to;
        MQuat expect;
        M3d frontMovesTo; // sign of where the front point (0, 0, 1) goes
    } cases[] = {
        {{90, 100}, {110, 100}, MQuat(0, -t, 0, std::sqrt(1 - t * t)), M3d(1, 0, 0)},
        {{110, 100}, {90, 100}, MQuat(0, t, 0, std::sqrt(1 - t * t)), M3d(-1, 0, 0)},
        {{100, 110}, {100, 90}, MQuat(t, 0, 0, std::sqrt(1 - t * t)), M3d(0, 1, 0)},
    };
    for (const auto& c : cases) {
        HTrackball tb;
        tb.Drag(c.to, c.from, 200, 200);
        ExpectQuatNear(tb.GetQuat(), c.expect, 1e-15);
        const M3d front = Eye(tb, M3d(0, 0, 1));
        const double angle = 2 * std::asin(t);
        ExpectNear(front, c.frontMovesTo * std::sin(angle) + M3d(0, 0, std::cos(angle)), 1e-14);
    }
}

TEST(HTrackball, DragAcrossTheWholeWindowTurnsByAtMostHalfATurn) {
    HTrackball tb;
    tb.Drag({200, 100}, {0, 100}, 200, 200);
    const MQuat q = tb.GetQuat();
    EXPECT_NEAR(Norm2(q), 1.0, 1e-15);
    EXPECT_NEAR(q.w, 0.0, 1e-15); // cos(pi / 2)
    EXPECT_NEAR(std::fabs(q.y), 1.0, 1e-15);
}

TEST(HTrackball, SpinIsContinuousAcrossTheEdgeOfTheSphere) {
    // Two points a hair apart on either side of the radius where the sheet takes over.
    const double r = 0.49497472993008174;
    const MQuat q = HTrackball::Spin(r - 1e-9, 0, r + 1e-9, 0);
    EXPECT_NEAR(Norm2(q), 1.0, 1e-15);
    EXPECT_NEAR(q.w, 1.0, 1e-8);
    // A drag wholly on the sheet still gives a unit rotation of a small angle.
    const MQuat s = HTrackball::Spin(0.8, 0.1, 0.82, 0.12);
    EXPECT_NEAR(Norm2(s), 1.0, 1e-15);
    EXPECT_GT(s.w, 0.999);
    EXPECT_LT(s.w, 1.0);
    EXPECT_EQ(HTrackball::Spin(0.3, 0.3, 0.3, 0.3), MQuat(0, 0, 0, 1));
}

TEST(HTrackball, SuccessiveDragsComposeLikeQuaternions) {
    HTrackball tb;
    tb.Drag({120, 90}, {100, 100}, 200, 160);
    const MQuat q1 = tb.GetQuat();
    const M4x4 m1 = tb.GetMatrix4x4();
    HTrackball second;
    second.Drag({20, 150}, {35, 120}, 200, 160);
    const MQuat q2 = second.GetQuat();
    const M4x4 m2 = second.GetMatrix4x4();

    tb.Drag({20, 150}, {35, 120}, 200, 160);
    ExpectQuatNear(tb.GetQuat(), HTrackball::MultQuat(q1, q2), 1e-15);
    // The matrix of q1 (x) q2 applies the matrix of q1 first, then that of q2.
    M4x4 prod;
    m2.Multiply(prod, m1);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(tb.GetMatrix()[i], prod[i], 1e-15);
}

TEST(HTrackball, MatrixIsTheRotationOfTheConjugate) {
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int n = 0; n < 20; ++n) {
        MQuat q(u(gen), u(gen), u(gen), u(gen));
        const double len = std::sqrt(Norm2(q));
        q = MQuat(q.x / len, q.y / len, q.z / len, q.w / len);
        HTrackball tb;
        tb.SetQuat(q);
        M4x4 r;
        r.SetRotation(MQuat(-q.x, -q.y, -q.z, q.w));
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(tb.GetMatrix()[i], r[i], 1e-15);
    }
}

TEST(HTrackball, AxisToQuatNormalisesTheAxis) {
    M3d axis(0, 3, 4);
    const MQuat q = HTrackball::AxisToQuat(axis, std::numbers::pi / 3);
    ExpectNear(axis, M3d(0, 0.6, 0.8), 1e-16);
    ExpectQuatNear(q, MQuat(0, 0.3, 0.4, std::sqrt(3.0) / 2), 1e-15);
    M3d zero(0, 0, 0);
    EXPECT_EQ(HTrackball::AxisToQuat(zero, 1.0), MQuat(0, 0, 0, 1));
    // AddQuats divides by the squared norm of the product.
    const MQuat a = HTrackball::AddQuats(MQuat(0, 0, 0, 2), MQuat(0, 0, 0, 1));
    ExpectQuatNear(a, MQuat(0, 0, 0, 0.5), 0.0);
}

TEST(HTrackball, PresetViews) {
    struct Case {
        void (HTrackball::*set)();
        M3d right, up, along; // world directions shown to the right, upwards, and looked along
    } cases[] = {
        {&HTrackball::SetViewXY, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {&HTrackball::SetViewXZ, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {&HTrackball::SetViewYZ, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        HTrackball tb;
        (tb.*c.set)();
        ExpectNear(Eye(tb, c.right), M3d(1, 0, 0), 1e-7);
        ExpectNear(Eye(tb, c.up), M3d(0, 1, 0), 1e-7);
        ExpectNear(Eye(tb, c.along), M3d(0, 0, -1), 1e-7);
    }
    HTrackball tb;
    tb.SetViewXZ();
    EXPECT_EQ(tb.GetQuat(), MQuat(0.70710676908493042, 0, 0, 0.70710676908493042));
}

TEST(HTrackball, AlignToKnownDirections) {
    HTrackball tb;
    tb.Drag({5, 5}, {50, 70}, 100, 100);
    tb.AlignTo(M3d(0, 0, -1));
    EXPECT_EQ(tb.GetQuat(), MQuat(0, 0, 0, 1));

    tb.AlignTo(M3d(0, 0, 2));
    ExpectQuatNear(tb.GetQuat(), MQuat(1, 0, 0, std::cos(std::numbers::pi / 2)), 0.0);
    ExpectNear(Eye(tb, M3d(0, 1, 0)), M3d(0, -1, 0), 1e-15); // Y downwards

    tb.AlignTo(M3d(1, 0, 0));
    ExpectQuatNear(tb.GetQuat(), MQuat(0.5, -0.5, -0.5, 0.5), 1e-16);
    ExpectNear(Eye(tb, M3d(0, 0, 1)), M3d(0, 1, 0), 1e-15);  // Z up
    ExpectNear(Eye(tb, M3d(0, 1, 0)), M3d(-1, 0, 0), 1e-15); // Y to the left

    // A zero direction stays finite: the XY view.
    tb.AlignTo(M3d(0, 0, 0));
    EXPECT_EQ(tb.GetQuat(), MQuat(0, 0, 0, 1));
}

TEST(HTrackball, AlignToLooksAlongAnyDirectionWithZUp) {
    std::mt19937 gen(9);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int n = 0; n < 50; ++n) {
        M3d d(u(gen), u(gen), u(gen));
        HTrackball tb;
        tb.AlignTo(d);
        EXPECT_NEAR(Norm2(tb.GetQuat()), 1.0, 1e-14);
        M3d unit = d;
        unit.Normalize();
        ExpectNear(Eye(tb, unit), M3d(0, 0, -1), 1e-12);
        // The world Z axis points up on the screen (no roll).
        const M3d z = Eye(tb, M3d(0, 0, 1));
        EXPECT_NEAR(z.x, 0.0, 1e-12);
        EXPECT_GE(z.y, 0.0);
    }
}

#include "gui/math/math3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

using namespace Math3d;

namespace {

constexpr double pi = std::numbers::pi;

void ExpectNear(const M3d& a, const M3d& b, double tol = 1e-14) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectIdentity(const M4x4& m, double tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m[4 * r + c], r == c ? 1.0 : 0.0, tol) << "element (" << r << ", " << c << ")";
}

M4x4 Diagonal(double a, double b, double c, double d) {
    M4x4 m;
    m.m.fill(0.0);
    m[0] = a;
    m[5] = b;
    m[10] = c;
    m[15] = d;
    return m;
}

MQuat RandomQuat(std::mt19937& gen) {
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    return MQuat(u(gen), u(gen), u(gen), u(gen));
}

double Det3(const M4x4& m) {
    return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
           m[2] * (m[4] * m[9] - m[5] * m[8]);
}

} // namespace

TEST(M3d, NormalizeScalesToUnitOrZeroesTinyVectors) {
    struct Case {
        M3d in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-23, 0, 0}, {0, 0, 0}},
        {{3, 0, 4}, {0.6, 0, 0.8}},
        {{0, -2, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        M3d v = c.in;
        v.Normalize();
        ExpectNear(v, c.out, 1e-16);
    }
}

TEST(M3d, CrossDotLengthAndAliasing) {
    M3d x(1, 0, 0), y(0, 1, 0);
    M3d c;
    c.Cross(x, y);
    EXPECT_EQ(c, M3d(0, 0, 1));
    // The result may be one of the operands.
    M3d a(1, 2, 3), b(-4, 5, 0.5);
    M3d expect = Cross(a, b);
    a.Cross(a, b);
    EXPECT_EQ(a, expect);
    // a x b is perpendicular to both, with |a x b|^2 = |a|^2 |b|^2 - (a.b)^2.
    M3d p(1, 2, 3), q(-4, 5, 0.5);
    M3d n = Cross(p, q);
    EXPECT_NEAR(n.Dot(p), 0.0, 1e-13);
    EXPECT_NEAR(n.Dot(q), 0.0, 1e-13);
    EXPECT_NEAR(n.Dot(n), p.Dot(p) * q.Dot(q) - p.Dot(q) * p.Dot(q), 1e-12);
    EXPECT_DOUBLE_EQ(M3d(3, 4, 12).Length(), 13.0);
}

TEST(M3d, ArithmeticAndMinMax) {
    M3d a(1, 5, -2), b(2, 3, -2);
    M3d r;
    EXPECT_EQ(r.SetSum(a, b), M3d(3, 8, -4));
    EXPECT_EQ(r.SetDifference(a, b), M3d(-1, 2, 0));
    EXPECT_EQ(a.Negate(r), M3d(-1, -5, 2));
    EXPECT_EQ(a * 2.0, M3d(2, 10, -4));
    M3d m = a;
    m.Min(b);
    EXPECT_EQ(m, M3d(1, 3, -2));
    m = a;
    m.Max(b);
    EXPECT_EQ(m, M3d(2, 5, -2));
    M2d p(1, 4), q(2, -1);
    p.Min(q);
    EXPECT_EQ(p, M2d(1, -1));
    EXPECT_EQ(M2d(1, 4) + M2d(2, -1), M2d(3, 3));
    EXPECT_DOUBLE_EQ(Distance(M2d(0, 0), M2d(3, 4)), 5.0);
}

TEST(M3Box, BuiltFromTwoPointsAndGrown) {
    M3Box box(M3d(1, 5, 0), M3d(2, 3, -1));
    EXPECT_EQ(box.min, M3d(1, 3, -1));
    EXPECT_EQ(box.max, M3d(2, 5, 0));
    M3d c;
    EXPECT_EQ(box.GetCenter(c), M3d(1.5, 4, -0.5));
    box.Extend(M3d(0, 4, 3));
    EXPECT_EQ(box.min, M3d(0, 3, -1));
    EXPECT_EQ(box.max, M3d(2, 5, 3));
    box.ExtendBox(M3Box(M3d(-1, -1, -1), M3d(1, 1, 1)));
    EXPECT_EQ(box.GetSize(), M3d(3, 6, 4));
}

TEST(MQuat, AxisAngleAndComponentAccess) {
    MQuat q;
    q.SetAxisAngle(M3d(0, 0, 0), 1.0);
    EXPECT_EQ(q, MQuat(0, 0, 0, 1));
    q.SetAxisAngle(M3d(0, 0, 4), pi / 2);
    // Half-angle -angle/2 about the normalised axis.
    EXPECT_NEAR(q[2], -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(q[3], std::sqrt(0.5), 1e-15);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_THROW(q[4], std::out_of_range);
    EXPECT_THROW(q[-1], std::out_of_range);
}

TEST(M4x4, AxisRotationTurnsClockwiseSeenFromTheAxisTip) {
    struct Case {
        M3d axis;
        double angle;
        M3d p, image;
    } cases[] = {
        {{0, 0, 1}, pi / 2, {1, 0, 0}, {0, -1, 0}}, {{0, 0, 1}, -pi / 2, {1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, pi / 2, {0, 1, 0}, {0, 0, -1}}, {{0, 1, 0}, pi / 2, {0, 0, 1}, {-1, 0, 0}},
        {{0, 0, 3}, pi, {1, 2, 5}, {-1, -2, 5}},    {{0, 0, 0}, 1.0, {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        M4x4 r;
        r.SetAxisRotation(c.axis, c.angle);
        ExpectNear(r.TransformPoint(c.p), c.image);
    }
    M4x4 id;
    id.SetAxisRotation(M3d(0, 0, 0), 2.0);
    ExpectIdentity(id, 0.0);
}

TEST(M4x4, RotationOfAnyQuaternionIsOrthonormalAndScaleFree) {
    M4x4 r;
    r.SetRotation(MQuat(0, 0, 0, 2));
    ExpectIdentity(r, 0.0);

    std::mt19937 gen(7);
    for (int n = 0; n < 50; ++n) {
        MQuat q = RandomQuat(gen);
        r.SetRotation(q);
        // R R^T = I and det R = +1.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double s = 0;
                for (int k = 0; k < 3; ++k)
                    s += r[4 * i + k] * r[4 * j + k];
                EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
            }
        EXPECT_NEAR(Det3(r), 1.0, 1e-14);
        EXPECT_EQ(r[3], 0.0);
        EXPECT_EQ(r[12], 0.0);
        EXPECT_EQ(r[15], 1.0);
        // The quaternion's vector part is the axis: it is left fixed.
        M3d axis(q.x, q.y, q.z);
        ExpectNear(r.TransformPoint(axis), axis, 1e-13);
    }
}

TEST(M4x4, RotationsAboutOneAxisComposeByAddingAngles) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (int n = 0; n < 20; ++n) {
        M3d axis(u(gen), u(gen), u(gen));
        double a = u(gen), b = u(gen);
        M4x4 ra, rb, rab, prod;
        ra.SetAxisRotation(axis, a);
        rb.SetAxisRotation(axis, b);
        rab.SetAxisRotation(axis, a + b);
        ra.Multiply(prod, rb);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(prod[i], rab[i], 1e-14);
    }
}

TEST(M4x4, MultiplyAppliesTheArgumentFirst) {
    M4x4 t, r, res;
    t.SetTranslation(1, 0, 0);
    r.SetAxisRotation(M3d(0, 0, 1), -pi / 2);
    t.Multiply(res, r);
    ExpectNear(res.TransformPoint(M3d(1, 0, 0)), M3d(1, 1, 0));
    // Aliased result.
    t.Multiply(t, r);
    EXPECT_EQ(t, res);
}

TEST(M4x4, TranslateActsBeforeTheMatrix) {
    M4x4 r;
    r.SetAxisRotation(M3d(1, 1, 0), 0.7);
    M4x4 moved = r;
    moved.Translate(1, -2, 3);
    M3d p(0.5, 0.25, -1);
    ExpectNear(moved.TransformPoint(p), r.TransformPoint(p + M3d(1, -2, 3)));
    M3d q = p;
    moved.TransformInPlace(q);
    EXPECT_EQ(q, moved.TransformPoint(p));
    // Direction vectors (w = 0) ignore the translation.
    auto v = moved.Transform4({1, 0, 0, 0});
    auto vr = r.Transform4({1, 0, 0, 0});
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(v[i], vr[i]);
    EXPECT_DOUBLE_EQ(moved.Transform4({0, 0, 0, 1})[3], 1.0);
}

TEST(M4x4, SetColumnWritesThreeRowsAndTheFourth) {
    M4x4 m;
    m.m.fill(7.0);
    m.SetColumn(1, M3d(1, 2, 3));
    EXPECT_EQ(m[1], 1.0);
    EXPECT_EQ(m[5], 2.0);
    EXPECT_EQ(m[9], 3.0);
    EXPECT_EQ(m[13], 0.0);
    m.SetColumn(3, M3d(4, 5, 6));
    EXPECT_EQ(m[15], 1.0);
    EXPECT_THROW(m.SetColumn(4, M3d()), std::out_of_range);
}

TEST(M4x4Invert, ThresholdIsOnTheProductOfPivots) {
    M4x4 small = Diagonal(0.001, 0.001, 0.001, 1);
    EXPECT_FALSE(small.Invert());
    M4x4 ok = Diagonal(0.01, 0.01, 0.01, 1);
    ASSERT_TRUE(ok.Invert());
    M4x4 expect = Diagonal(100, 100, 100, 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(ok[i], expect[i], 1e-12);
    M4x4 singular = Diagonal(1, 1, 0, 1);
    EXPECT_FALSE(singular.Invert());
}

TEST(M4x4Invert, RotationGivesTransposeAndTranslationItsNegative) {
    M4x4 r;
    r.SetAxisRotation(M3d(1, -2, 0.5), 1.1);
    M4x4 inv = r;
    ASSERT_TRUE(inv.Invert());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(inv[4 * i + j], r[4 * j + i], 1e-15);

    M4x4 t;
    t.SetTranslation(1, 2, 3);
    ASSERT_TRUE(t.Invert());
    M4x4 expect;
    expect.SetTranslation(-1, -2, -3);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(t[i], expect[i], 1e-15);
}

TEST(M4x4Invert, InverseTimesMatrixIsIdentity) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    int tried = 0;
    for (int n = 0; n < 200; ++n) {
        M4x4 a;
        for (int i = 0; i < 16; ++i)
            a[i] = u(gen);
        M4x4 inv = a;
        if (!inv.Invert())
            continue;
        ++tried;
        M4x4 p1, p2;
        inv.Multiply(p1, a);
        a.Multiply(p2, inv);
        ExpectIdentity(p1, 1e-9);
        ExpectIdentity(p2, 1e-9);
    }
    EXPECT_GT(tried, 150);

    // Zero diagonal: every step must interchange rows or columns.
    M4x4 perm;
    perm.m = {0, 0, 3, 0, 2, 0, 0, 0, 0, 0, 0, 5, 0, 4, 0, 0};
    M4x4 inv = perm;
    ASSERT_TRUE(inv.Invert());
    M4x4 prod;
    inv.Multiply(prod, perm);
    ExpectIdentity(prod, 1e-15);
}

TEST(M3Frame, TransformGivesFrameCoordinates) {
    M3Frame f;
    f.SetOrigin(M3d(1, 2, 3));
    M4x4 m;
    f.GetTransform(m);
    ExpectNear(m.TransformPoint(M3d(1, 2, 3)), M3d(0, 0, 0), 0.0);

    // Axes turned 90 degrees about Z: X' = (0, 1, 0), Y' = (-1, 0, 0).
    f.SetAxes(M3d(0, 1, 0), M3d(-1, 0, 0), M3d(0, 0, 1));
    f.GetTransform(m);
    M3d p(4, -1, 7);
    M3d d = p - f.GetOrigin();
    ExpectNear(m.TransformPoint(p), M3d(d.Dot(f.GetAxisX()), d.Dot(f.GetAxisY()), d.Dot(f.GetAxisZ())));
    // Inverting gives frame-to-world.
    M4x4 back = m;
    ASSERT_TRUE(back.Invert());
    ExpectNear(back.TransformPoint(m.TransformPoint(p)), p);
}

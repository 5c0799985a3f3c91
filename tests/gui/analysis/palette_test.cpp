#include "gui/analysis/palette.h"

#include "platform/core/exceptions.h"

#include <gtest/gtest.h>

namespace {

struct Rgb {
    double r = -1, g = -1, b = -1;
};

void AddPoint(CColorPalette& p, double x, double y) {
    Math3d::M2d point(x, y);
    p.m_Curve.m_points.Add(point);
}

Rgb Color(const CColorPalette& p, double v) {
    Rgb c;
    p.GetColor(v, c.r, c.g, c.b);
    return c;
}

TEST(CColorPalette, LinearBetweenBlackAndWhite) {
    CColorPalette p;
    p.AddKeyPoint(255, 1, 1, 1);
    p.AddKeyPoint(0, 0, 0, 0);
    ASSERT_EQ(p.GetKeyPointCount(), 2);
    EXPECT_EQ(p.GetKeyPoint(0).position, 0u);
    struct Case {
        double v, expected;
    } cases[] = {{127.5, 0.5}, {-3, 0.0}, {300, 1.0}, {0, 0.0}, {255, 1.0}, {51, 0.2}};
    for (const Case& c : cases) {
        Rgb rgb = Color(p, c.v);
        EXPECT_DOUBLE_EQ(rgb.r, c.expected) << c.v;
        EXPECT_DOUBLE_EQ(rgb.g, c.expected) << c.v;
        EXPECT_DOUBLE_EQ(rgb.b, c.expected) << c.v;
    }
}

TEST(CColorPalette, EqualPositionsKeepInsertionOrder) {
    CColorPalette p;
    p.AddKeyPoint(0, 0, 0, 0);
    p.AddKeyPoint(100, 1, 0, 0); // first at 100
    p.AddKeyPoint(100, 0, 1, 0); // second at 100
    p.AddKeyPoint(200, 0, 0, 1);
    p.AddKeyPoint(200, 1, 1, 1);
    EXPECT_EQ(p.GetKeyPoint(1).red, 1.0);
    EXPECT_EQ(p.GetKeyPoint(2).green, 1.0);
    // Inner position: the first key of the pair; highest position: the last key.
    EXPECT_EQ(Color(p, 100).r, 1.0);
    EXPECT_EQ(Color(p, 200).g, 1.0);
    EXPECT_EQ(Color(p, 200).r, 1.0);
    // Between the pairs the interpolation runs from the second key at 100 to the first at 200.
    Rgb mid = Color(p, 150);
    EXPECT_DOUBLE_EQ(mid.g, 0.5);
    EXPECT_DOUBLE_EQ(mid.b, 0.5);
}

TEST(CColorPalette, EditAndReset) {
    CColorPalette p;
    for (unsigned pos : {0u, 50u, 100u, 150u, 255u})
        p.AddKeyPoint(pos, pos / 255.0, 0, 0);
    p.SetKeyPointColor(50, 0, 1, 0);
    EXPECT_EQ(p.GetKeyPoint(1).green, 1.0);
    p.SetKeyPointColor(51, 0, 0, 1); // no key there: nothing
    p.RemoveKeyPoint(100);
    EXPECT_EQ(p.GetKeyPointCount(), 4);
    EXPECT_THROW(p.RemoveKeyPoint(100), CInvalidArgException);
    EXPECT_THROW(p.GetKeyPoint(4), CInvalidArgException);
    EXPECT_THROW(p.GetKeyPoint(-1), CInvalidArgException);
    p.AddKeyPoint(100, 0, 0, 0);
    p.Reset(true);
    ASSERT_EQ(p.GetKeyPointCount(), 2);
    EXPECT_EQ(p.GetKeyPoint(0).position, 0u);
    EXPECT_EQ(p.GetKeyPoint(1).position, 255u);
    p.Reset(true); // two keys: nothing
    EXPECT_EQ(p.GetKeyPointCount(), 2);
    p.Reset(false);
    EXPECT_EQ(p.GetKeyPointCount(), 0);
    EXPECT_THROW(p.Reset(true), CInvalidArgException);
    double r, g, b;
    EXPECT_THROW(p.GetColor(1, r, g, b), CInvalidArgException);
    EXPECT_THROW(p.GetColorSmooth(1, r, g, b), CInvalidArgException);
}

TEST(CColorPalette, SmoothLookupThroughTransferCurve) {
    CColorPalette p;
    p.AddKeyPoint(0, 0, 0, 0);
    p.AddKeyPoint(200, 1, 0.5, 0.25);
    // The identity curve gives the linear lookup.
    AddPoint(p, 0, 0);
    AddPoint(p, 1, 1);
    for (double v : {-5.0, 0.0, 37.0, 100.0, 199.0, 200.0, 250.0}) {
        Rgb a = Color(p, v), s;
        p.GetColorSmooth(v, s.r, s.g, s.b);
        EXPECT_DOUBLE_EQ(s.r, a.r) << v;
        EXPECT_DOUBLE_EQ(s.b, a.b) << v;
    }
    // A curve that squares the lower half: 0.25 -> 0.0625 of the range (via (0.5, 0.25)).
    CColorPalette q = p;
    q.m_Curve.m_points.RemoveAll();
    AddPoint(q, 0, 0);
    AddPoint(q, 0.5, 0.25);
    AddPoint(q, 1, 1);
    Rgb s;
    q.GetColorSmooth(50, s.r, s.g, s.b); // x = 0.25 -> y = 0.125 -> value 25
    EXPECT_DOUBLE_EQ(s.r, 25.0 / 200.0);
    // A curve that does not reach the value leaves the outputs alone.
    CColorPalette short_curve = p;
    short_curve.m_Curve.m_points.RemoveAll();
    AddPoint(short_curve, 0, 0);
    AddPoint(short_curve, 0.5, 0.5);
    Rgb untouched;
    short_curve.GetColorSmooth(150, untouched.r, untouched.g, untouched.b);
    EXPECT_EQ(untouched.r, -1.0);
    // Assignment copies the keys and the curve.
    EXPECT_EQ(q.GetKeyPointCount(), 2);
    EXPECT_EQ(p.m_Curve.m_points.GetSize(), 2);
}

} // namespace

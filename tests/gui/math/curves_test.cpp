#include "gui/math/arc.h"
#include "gui/math/bezier_spline.h"
#include "gui/math/polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

using Math3d::M2d;
using Math3d::M3d;
using Math3d::M4x4;

namespace {

constexpr double pi = std::numbers::pi;

void ExpectNear(const M3d& a, const M3d& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

bool Finite(const M3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

C3DPolyLine MakePolyline(std::initializer_list<M3d> points, int closed) {
    C3DPolyLine p;
    for (M3d q : points)
        p.m_points.Add(q);
    p.m_closed = closed;
    p.UpdateLengths();
    return p;
}

C3DBezierSpline MakeSpline(std::initializer_list<M3d> points, int closed = 0) {
    C3DBezierSpline s;
    s.SetClosed(closed);
    for (const M3d& q : points)
        s.AddPoint(q);
    return s;
}

// The cubic by de Casteljau's construction, independent of the Bernstein sum.
M3d DeCasteljau(const M3d& p0, const M3d& c1, const M3d& c2, const M3d& p1, double u) {
    auto lerp = [u](const M3d& a, const M3d& b) { return a + (b - a) * u; };
    const M3d a = lerp(p0, c1), b = lerp(c1, c2), c = lerp(c2, p1);
    const M3d d = lerp(a, b), e = lerp(b, c);
    return lerp(d, e);
}

// Arc length of a segment's cubic by composite Simpson on |B'(u)|.
double SegmentLengthByQuadrature(const M3d& p0, const M3d& c1, const M3d& c2, const M3d& p1) {
    auto speed = [&](double u) {
        const double w = 1 - u;
        const M3d d = (c1 - p0) * (3 * w * w) + (c2 - c1) * (6 * u * w) + (p1 - c2) * (3 * u * u);
        return d.Length();
    };
    const int n = 2000;
    double s = speed(0) + speed(1);
    for (int i = 1; i < n; ++i)
        s += speed(double(i) / n) * (i % 2 ? 4 : 2);
    return s / (3.0 * n);
}

} // namespace

// ---------------------------------------------------------------- polylines

TEST(CPolyLine, OpenTableAndPoints) {
    C3DPolyLine p = MakePolyline({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 0);
    ASSERT_EQ(p.m_lengths.GetSize(), 3);
    EXPECT_EQ(p.m_lengths[0], 0.0);
    EXPECT_EQ(p.m_lengths[1], 0.25);
    EXPECT_EQ(p.m_lengths[2], 1.0);
    M3d r;
    p.GetPointAt(0.5, r);
    ExpectNear(r, M3d(1, 1, 0), 1e-15);
    p.GetPointAt(0.0, r);
    EXPECT_EQ(r, M3d(0, 0, 0));
    p.GetPointAt(1.0, r);
    EXPECT_EQ(r, M3d(1, 3, 0));
    // Below 0 the first segment is extrapolated.
    p.GetPointAt(-0.25, r);
    ExpectNear(r, M3d(-1, 0, 0), 1e-15);
    // Beyond the table the result is left as it was.
    r = M3d(7, 7, 7);
    p.GetPointAt(1.5, r);
    EXPECT_EQ(r, M3d(7, 7, 7));
    INT_PTR seg = -1;
    double frac = -1;
    EXPECT_FALSE(p.GetSegmentPointAt(1.5, r, seg, frac));
    EXPECT_EQ(seg, -1);
}

TEST(CPolyLine, ClosedTableReturnsToTheStart) {
    C3DPolyLine p = MakePolyline({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 1);
    const double total = 4 + std::sqrt(10.0);
    ASSERT_EQ(p.m_lengths.GetSize(), 4);
    EXPECT_EQ(p.m_lengths[0], 0.0);
    EXPECT_NEAR(p.m_lengths[1], 1 / total, 1e-16);
    EXPECT_NEAR(p.m_lengths[2], 4 / total, 1e-16);
    EXPECT_EQ(p.m_lengths[3], 1.0);
    M3d r;
    p.GetPointAt(1.0, r);
    ExpectNear(r, M3d(0, 0, 0), 1e-15);
    // Half way along the closing segment.
    INT_PTR seg;
    double frac;
    ASSERT_TRUE(p.GetSegmentPointAt((4 + std::sqrt(10.0) / 2) / total, r, seg, frac));
    EXPECT_EQ(seg, 2);
    EXPECT_NEAR(frac, 0.5, 1e-15);
    ExpectNear(r, M3d(0.5, 1.5, 0), 1e-15);
}

TEST(CPolyLine, ParameterIsTheFractionOfTheLength) {
    std::mt19937 gen(1);
    std::uniform_real_distribution<double> u(-5, 5);
    C3DPolyLine p;
    for (int i = 0; i < 12; ++i) {
        M3d q(u(gen), u(gen), u(gen));
        p.m_points.Add(q);
    }
    p.UpdateLengths();
    double total = 0;
    for (int i = 1; i < 12; ++i)
        total += Math3d::Distance(p.m_points[i - 1], p.m_points[i]);
    // Each vertex sits at its share of the length ...
    double run = 0;
    for (int i = 1; i < 12; ++i) {
        run += Math3d::Distance(p.m_points[i - 1], p.m_points[i]);
        M3d r;
        p.GetPointAt(run / total, r);
        ExpectNear(r, p.m_points[i], 1e-12);
    }
    // ... and the path up to any point is t times the whole.
    for (double t : {0.05, 0.3, 0.61, 0.99}) {
        M3d r;
        INT_PTR seg;
        double frac;
        ASSERT_TRUE(p.GetSegmentPointAt(t, r, seg, frac));
        double along = 0;
        for (INT_PTR i = 0; i < seg; ++i)
            along += Math3d::Distance(p.m_points[i], p.m_points[i + 1]);
        along += Math3d::Distance(p.m_points[seg], r);
        EXPECT_NEAR(along, t * total, 1e-12);
    }
}

TEST(CPolyLine, TwoDimensionalSquare) {
    C2DPolyLine sq;
    for (M2d q : {M2d(0, 0), M2d(1, 0), M2d(1, 1), M2d(0, 1)})
        sq.m_points.Add(q);
    sq.m_closed = 1;
    sq.UpdateLengths();
    ASSERT_EQ(sq.m_lengths.GetSize(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(sq.m_lengths[k], k * 0.25);
    M2d r;
    sq.GetPointAt(0.625, r);
    EXPECT_DOUBLE_EQ(r.x, 0.5);
    EXPECT_DOUBLE_EQ(r.y, 1.0);
    // Assignment replaces both lists and the flag.
    C2DPolyLine other;
    M2d nine(9, 9);
    other.m_points.Add(nine);
    other.m_lengths.Add(3.0);
    other = sq;
    EXPECT_EQ(other.m_points.GetSize(), 4);
    EXPECT_EQ(other.m_lengths.GetSize(), 5);
    EXPECT_EQ(other.m_closed, 1);
    EXPECT_EQ(other.m_points[2], M2d(1, 1));
}

TEST(CPolyLine, DegenerateLengthsStayFinite) {
    // All points coincide: a table of zeros and the first point for every t.
    C3DPolyLine same = MakePolyline({{2, 1, 0}, {2, 1, 0}, {2, 1, 0}}, 0);
    for (INT_PTR k = 0; k < same.m_lengths.GetSize(); ++k)
        EXPECT_EQ(same.m_lengths[k], 0.0);
    for (double t : {-1.0, 0.0, 0.5, 1.0, 2.0}) {
        M3d r(9, 9, 9);
        same.GetPointAt(t, r);
        EXPECT_EQ(r, M3d(2, 1, 0));
    }
    // A repeated first point gives a segment of length 0 at the start.
    C3DPolyLine rep = MakePolyline({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, 0);
    EXPECT_EQ(rep.m_lengths[1], 0.0);
    M3d r;
    rep.GetPointAt(0.0, r);
    EXPECT_EQ(r, M3d(0, 0, 0));
    rep.GetPointAt(-0.5, r);
    EXPECT_TRUE(Finite(r));
    rep.GetPointAt(0.5, r);
    ExpectNear(r, M3d(1, 0, 0), 1e-15);
}

TEST(CPolyLine, FewerThanTwoPointsIsAnInvalidArgument) {
    C3DPolyLine empty;
    empty.UpdateLengths();
    M3d r;
    EXPECT_THROW(empty.GetPointAt(0.5, r), CInvalidArgException);
    C3DPolyLine one = MakePolyline({{1, 2, 3}}, 1);
    EXPECT_EQ(one.m_lengths.GetSize(), 2);
    EXPECT_THROW(one.GetPointAt(0.0, r), CInvalidArgException);
}

// ---------------------------------------------------------------- Bezier splines

TEST(CBezierSpline, TwoPointsMakeAStraightSegment) {
    C3DBezierSpline s = MakeSpline({{0, 0, 0}, {3, 0, 0}});
    ASSERT_EQ(s.m_segments.GetSize(), 1);
    EXPECT_EQ(s.m_segments[0].m_c1, M3d(1, 0, 0));
    EXPECT_EQ(s.m_segments[0].m_c2, M3d(2, 0, 0));
    EXPECT_EQ(s.m_segments[0].m_length, 3.0);
    EXPECT_EQ(s.GetTotalLength(), 3.0);
    EXPECT_EQ(s.m_segments[0].m_end, 1.0);
    M3d r;
    s.GetPointAt(0.5, r);
    ExpectNear(r, M3d(1.5, 0, 0), 1e-15);
}

TEST(CBezierSpline, ThreePointSplineIsSymmetric) {
    C3DBezierSpline s = MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    ASSERT_EQ(s.m_segments.GetSize(), 2);
    const M3d c2(1 - std::sqrt(2.0) / 3, 1, 0);
    ExpectNear(s.m_segments[0].m_c2, c2, 1e-15);
    ExpectNear(s.m_segments[0].m_c1, c2 * 0.5, 1e-15);
    ExpectNear(s.m_segments[1].m_c1, M3d(1 + std::sqrt(2.0) / 3, 1, 0), 1e-15);
    EXPECT_NEAR(s.m_segments[0].m_length, s.m_segments[1].m_length, 1e-15);
    M3d r;
    s.GetPointAt(0.5, r);
    ExpectNear(r, M3d(1, 1, 0), 1e-14);
    for (double t : {0.1, 0.27, 0.4}) {
        M3d a, b;
        s.GetPointAt(t, a);
        s.GetPointAt(1 - t, b);
        EXPECT_NEAR(a.x, 2 - b.x, 1e-12);
        EXPECT_NEAR(a.y, b.y, 1e-12);
    }
}

TEST(CBezierSpline, CubicMatchesTheBernsteinForm) {
    std::mt19937 gen(2);
    std::uniform_real_distribution<double> u(-3, 3);
    for (int n = 0; n < 20; ++n) {
        C3DBezierSpline::CSegment seg;
        const M3d p0(u(gen), u(gen), u(gen)), p1(u(gen), u(gen), u(gen));
        seg.m_c1 = M3d(u(gen), u(gen), u(gen));
        seg.m_c2 = M3d(u(gen), u(gen), u(gen));
        for (double t : {0.0, 0.2, 0.5, 0.83, 1.0}) {
            M3d r;
            seg.Evaluate(p0, p1, t, r);
            ExpectNear(r, DeCasteljau(p0, seg.m_c1, seg.m_c2, p1, t), 1e-13);
        }
        M3d r;
        seg.Evaluate(p0, p1, 0.0, r);
        EXPECT_EQ(r, p0);
        seg.Evaluate(p0, p1, 1.0, r);
        EXPECT_EQ(r, p1);
    }
}

TEST(CBezierSpline, InterpolatesItsPointsWithContinuousTangents) {
    for (int closed : {0, 1}) {
        C3DBezierSpline s;
        s.SetClosed(closed);
        for (int i = 0; i < 9; ++i)
            s.AddPoint(M3d(std::cos(i * 0.6) * 2, std::sin(i * 0.6) * 2, 0.3 * i));
        ASSERT_EQ(s.m_segments.GetSize(), closed ? 9 : 8);
        M3d r;
        s.GetPointAt(0.0, r);
        ExpectNear(r, s.m_points[0], 1e-14);
        s.GetPointAt(1.0, r);
        ExpectNear(r, s.m_points[closed ? 0 : 8], 1e-13);
        for (INT_PTR i = 0; i + 1 < s.m_segments.GetSize(); ++i) {
            s.GetPointAt(s.m_segments[i].m_end, r);
            ExpectNear(r, s.m_points[i + 1], 1e-13);
            // The incoming and outgoing control points are on one line through the point.
            const M3d in = s.m_points[i + 1] - s.m_segments[i].m_c2;
            const M3d out = s.m_segments[i + 1].m_c1 - s.m_points[i + 1];
            EXPECT_NEAR(Math3d::Cross(in, out).Length(), 0.0, 1e-14);
            EXPECT_GT(in.Dot(out), 0.0);
        }
        // End parameters rise to 1.
        for (INT_PTR i = 1; i < s.m_segments.GetSize(); ++i)
            EXPECT_GT(s.m_segments[i].m_end, s.m_segments[i - 1].m_end);
        EXPECT_EQ(s.m_segments[s.m_segments.GetSize() - 1].m_end, 1.0);
    }
}

TEST(CBezierSpline, SegmentLengthsMatchTheArcLength) {
    C3DBezierSpline s = MakeSpline({{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 1}, {6, 1, -1}});
    std::vector<double> exact;
    for (INT_PTR i = 0; i < s.m_segments.GetSize(); ++i) {
        const auto& seg = s.m_segments[i];
        exact.push_back(SegmentLengthByQuadrature(s.m_points[i], seg.m_c1, seg.m_c2, s.m_points[i + 1]));
        // Every accepted chord falls short of its arc by about the tolerance; a few dozen chords
        // make up a segment of this size.
        EXPECT_NEAR(seg.m_length, exact[i], 3e-4) << "segment " << i;
        EXPECT_LE(seg.m_length, exact[i] + 1e-12); // chords never exceed the arc
    }
    // A finer tolerance converges on the arc length.
    s.UpdateLengths(1e-10);
    for (INT_PTR i = 0; i < s.m_segments.GetSize(); ++i)
        EXPECT_NEAR(s.m_segments[i].m_length, exact[i], 1e-6) << "segment " << i;
}

TEST(CBezierSpline, ClosingAndBuildingByCopyGiveTheSameFit) {
    const M3d pts[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 0}};
    C3DBezierSpline added;
    for (const M3d& p : pts)
        added.AddPoint(p);
    added.SetClosed(1);
    EXPECT_EQ(added.m_segments.GetSize(), 4);
    // The way the document's spline entity builds its spline.
    C3DBezierSpline built;
    built.SetClosed(1);
    built.SetPointCount(4);
    EXPECT_EQ(built.m_segments.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        built.m_points[i] = pts[i];
    built.Rebuild();
    for (INT_PTR i = 0; i < 4; ++i) {
        EXPECT_EQ(built.m_segments[i].m_c1, added.m_segments[i].m_c1);
        EXPECT_EQ(built.m_segments[i].m_c2, added.m_segments[i].m_c2);
        EXPECT_EQ(built.m_segments[i].m_end, added.m_segments[i].m_end);
        EXPECT_EQ(built.m_segments[i].m_length, added.m_segments[i].m_length);
    }
    added.SetClosed(0);
    EXPECT_EQ(added.m_segments.GetSize(), 3);
    EXPECT_EQ(added.m_closed, 0);
}

TEST(CBezierSpline, CopyKeepsEndParametersButNotLengths) {
    C3DBezierSpline s = MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 2, 0}});
    C3DBezierSpline c;
    c = s;
    ASSERT_EQ(c.m_segments.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i) {
        EXPECT_EQ(c.m_segments[i].m_length, 0.0);
        EXPECT_EQ(c.m_segments[i].m_end, s.m_segments[i].m_end);
        EXPECT_EQ(c.m_segments[i].m_c1, s.m_segments[i].m_c1);
    }
    EXPECT_EQ(c.GetTotalLength(), 0.0);
    M3d a, b;
    s.GetPointAt(0.7, a);
    c.GetPointAt(0.7, b);
    EXPECT_EQ(a, b);
    c.Rebuild();
    EXPECT_EQ(c.GetTotalLength(), s.GetTotalLength());
}

TEST(CBezierSpline, DegeneratePointsStayFinite) {
    // All points coincide.
    C3DBezierSpline same = MakeSpline({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    for (double t : {-0.5, 0.0, 0.5, 1.0, 1.5}) {
        M3d r(9, 9, 9);
        same.GetPointAt(t, r);
        EXPECT_EQ(r, M3d(1, 1, 1));
    }
    // A repeated point inside and at the start, as a centre line joined from pieces has.
    for (auto s : {MakeSpline({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}}),
                   MakeSpline({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}}),
                   MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 1, 0}})}) {
        for (int i = -2; i <= 12; ++i) {
            M3d r;
            s.GetPointAt(i / 10.0, r);
            EXPECT_TRUE(Finite(r)) << "t = " << i / 10.0;
        }
        M3d r;
        s.GetPointAt(0.0, r);
        EXPECT_EQ(r, M3d(0, 0, 0));
        s.GetPointAt(1.0, r);
        ExpectNear(r, M3d(2, 1, 0), 1e-14);
    }
    // Non-finite input ends the length recursion.
    C3DBezierSpline bad =
        MakeSpline({{0, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0, 0}, {2, 0, 0}});
    EXPECT_EQ(bad.m_segments.GetSize(), 2);
    C3DBezierSpline huge = MakeSpline({{-1e300, 0, 0}, {0, 1e300, 0}, {1e300, 0, 0}});
    EXPECT_EQ(huge.m_segments.GetSize(), 2);
}

TEST(CBezierSpline, FewerThanTwoPointsIsAnInvalidArgument) {
    C3DBezierSpline s;
    M3d r;
    EXPECT_THROW(s.GetPointAt(0.5, r), CInvalidArgException);
    s.AddPoint(M3d(1, 2, 3));
    EXPECT_EQ(s.m_segments.GetSize(), 0);
    EXPECT_THROW(s.GetPointAt(0.5, r), CInvalidArgException);
    EXPECT_THROW(s.SetPointCount(-1), CInvalidArgException);
}

TEST(CBezierSpline, BuildingALongCentreLinePointByPointStaysFast) {
    // About as many points as the canal example adds, each addition refitting the whole spline.
    C3DBezierSpline s;
    for (int i = 0; i < 1050; ++i) {
        const double a = i * 0.006;
        s.AddPoint(M3d(std::cos(a), std::sin(a), 0.01 * a));
    }
    EXPECT_EQ(s.m_segments.GetSize(), 1049);
    EXPECT_NEAR(s.GetTotalLength(), 1049 * 0.006 * std::sqrt(1 + 1e-4), 1e-3);
}

// ---------------------------------------------------------------- arcs

TEST(C3DArc, FromThreePoints) {
    struct Case {
        M3d s, r, e;
        M3d centre, u, v;
        double sweep;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, pi},
        {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}, pi},
        {{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 3 * pi / 2},
        {{3, 1, 2}, {1, 3, 2}, {1, -1, 2}, {1, 1, 2}, {2, 0, 0}, {0, 2, 0}, 3 * pi / 2},
    };
    for (const auto& c : cases) {
        C3DArc arc;
        ASSERT_TRUE(arc.SetFromThreePoints(c.s, c.e, c.r));
        ExpectNear(arc.m_centre, c.centre, 1e-15);
        ExpectNear(arc.m_u, c.u, 1e-15);
        ExpectNear(arc.m_v, c.v, 1e-15);
        EXPECT_EQ(arc.m_a0, 0.0);
        EXPECT_NEAR(arc.m_a1, c.sweep, 1e-15);
        M3d mid;
        arc.GetPointAt(0.5, mid);
        EXPECT_NEAR(Math3d::Distance(mid, c.centre), c.u.Length(), 1e-14);
    }
    // The half circle through (0, -1, 0) passes through it half way.
    C3DArc arc;
    ASSERT_TRUE(arc.SetFromThreePoints(M3d(1, 0, 0), M3d(-1, 0, 0), M3d(0, -1, 0)));
    M3d p;
    arc.GetPointAt(0.5, p);
    ExpectNear(p, M3d(0, -1, 0), 1e-15);
}

TEST(C3DArc, PointsLieOnTheCircleThroughTheThreePoints) {
    std::mt19937 gen(4);
    std::uniform_real_distribution<double> u(-4, 4);
    for (int n = 0; n < 30; ++n) {
        const M3d s(u(gen), u(gen), u(gen)), r(u(gen), u(gen), u(gen)), e(u(gen), u(gen), u(gen));
        C3DArc arc;
        ASSERT_TRUE(arc.SetFromThreePoints(s, e, r));
        const double radius = arc.m_u.Length();
        const double scale = radius + 1.0;
        EXPECT_NEAR(Math3d::Distance(arc.m_centre, r), radius, 1e-10 * scale);
        EXPECT_NEAR(Math3d::Distance(arc.m_centre, e), radius, 1e-10 * scale);
        EXPECT_NEAR(arc.m_v.Length(), radius, 1e-10 * scale);
        EXPECT_NEAR(arc.m_u.Dot(arc.m_v), 0.0, 1e-10 * scale * scale);
        M3d normal = Math3d::Cross(arc.m_u, arc.m_v);
        normal.Normalize();
        M3d p;
        arc.GetPointAt(0.0, p);
        ExpectNear(p, s, 1e-10 * scale);
        arc.GetPointAt(1.0, p);
        ExpectNear(p, e, 1e-9 * scale);
        for (double t : {0.15, 0.5, 0.77}) {
            arc.GetPointAt(t, p);
            EXPECT_NEAR(Math3d::Distance(p, arc.m_centre), radius, 1e-10 * scale);
            EXPECT_NEAR((p - arc.m_centre).Dot(normal), 0.0, 1e-10 * scale);
        }
        // The through point is passed on the way: at its own angle.
        const M3d rr = r - arc.m_centre;
        double ang = std::atan2(rr.Dot(arc.m_v) / radius, rr.Dot(arc.m_u) / radius);
        if (ang < 0)
            ang += 2 * pi;
        EXPECT_LE(ang, arc.m_a1 + 1e-9);
        arc.GetPointAt(ang / arc.m_a1, p);
        ExpectNear(p, r, 1e-9 * scale);
    }
}

TEST(C3DArc, CollinearOrCoincidentPointsAreRefused) {
    C3DArc arc;
    arc.SetFromCentre(M3d(0, 0, 0), M3d(1, 0, 0), 1.0, M3d(0, 0, 1));
    const C3DArc before = arc;
    struct Case {
        M3d s, e, r;
    } cases[] = {
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {2, 2, 2}, {5, 5, 5}},
        {{1, 1, 1}, {1, 1, 1}, {3, 0, 0}}, {{1, 1, 1}, {3, 0, 0}, {1, 1, 1}},
        {{4, 4, 4}, {4, 4, 4}, {4, 4, 4}}, {{0, 0, 0}, {1e8, 0, 0}, {0.5e8, 1e-9, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(arc.SetFromThreePoints(c.s, c.e, c.r));
        EXPECT_EQ(arc.m_centre, before.m_centre);
        EXPECT_EQ(arc.m_u, before.m_u);
        EXPECT_EQ(arc.m_v, before.m_v);
        EXPECT_EQ(arc.m_a1, before.m_a1);
    }
}

TEST(C3DArc, FromCentreTurnsRightHanded) {
    C3DArc arc;
    arc.SetFromCentre(M3d(0, 0, 0), M3d(2, 0, 0), pi / 2, M3d(0, 0, 1));
    EXPECT_EQ(arc.m_u, M3d(2, 0, 0));
    ExpectNear(arc.m_v, M3d(0, 2, 0), 0.0);
    M3d p;
    arc.GetPointAt(1.0, p);
    ExpectNear(p, M3d(0, 2, 0), 1e-15);
    arc.GetPointAt(0.5, p);
    ExpectNear(p, M3d(std::sqrt(2.0), std::sqrt(2.0), 0), 1e-15);
    // About -X the turn from +Z runs towards +Y.
    arc.SetFromCentre(M3d(1, 1, 1), M3d(1, 1, 3), pi, M3d(-1, 0, 0));
    arc.GetPointAt(0.5, p);
    ExpectNear(p, M3d(1, 3, 1), 1e-15);
}

TEST(C3DArc, TransformMovesTheCentreAndTurnsTheVectors) {
    C3DArc arc;
    ASSERT_TRUE(arc.SetFromThreePoints(M3d(1, 0, 0), M3d(0, -1, 0), M3d(0, 1, 0)));
    M4x4 rot, move, m;
    rot.SetAxisRotation(M3d(1, 2, 0.5), 0.8);
    move.SetTranslation(3, -1, 2);
    move.Multiply(m, rot);
    C3DArc moved = arc;
    moved.Transform(m);
    EXPECT_EQ(moved.m_a1, arc.m_a1);
    for (double t : {0.0, 0.3, 1.0}) {
        M3d a, b;
        arc.GetPointAt(t, a);
        moved.GetPointAt(t, b);
        ExpectNear(b, m.TransformPoint(a), 1e-14);
    }
}

#include "gui/model/geo_entities.h"

#include "archive_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace model_test;
using Math3d::M3d;

namespace {

const int kEnds12[2] = {1, 2};

void ExpectNear(const M3d& a, const M3d& b, double tol = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

TEST(GeoEntities, NamesAndSurfaceDefaults) {
    const int curves[4] = {1, 2, 3, 4};
    const int flags[4] = {1, 1, 1, 1};
    EXPECT_EQ(CGeoPoint(12, 1, 255, M3d()).GetName(), "GPOINT_12");
    EXPECT_EQ(CGeoLine(3, 1, 1, kEnds12, 3, 1.0).GetName(), "GLINE_3");
    EXPECT_EQ(CGeoArc(7, 1, 1, kEnds12, 3, 1.0).GetName(), "GARC_7");
    EXPECT_EQ(CGeoSplineBezier().GetName(), "GSPLINE_0");
    const CGeoSurf s(9, 1, 1, curves, flags);
    EXPECT_EQ(s.GetName(), "GSURF_9");
    EXPECT_EQ(s.m_nDivU, 3);
    EXPECT_EQ(s.m_nDivV, 4);
    EXPECT_EQ(s.m_dRatioU, 1.0);
    EXPECT_EQ(s.m_dRatioV, 1.0);
    CUIntArray ids;
    ids.Add(99);
    s.GetCurveIds(ids);
    EXPECT_EQ(std::vector<UINT>(ids.begin(), ids.end()), (std::vector<UINT>{1, 2, 3, 4}));
    CGeoLine line(3, 1, 1, kEnds12, 3, 1.0);
    line.GetEndPoints(ids);
    EXPECT_EQ(std::vector<UINT>(ids.begin(), ids.end()), (std::vector<UINT>{1, 2}));
}

TEST(GeoEntities, GradedParameter) {
    struct Case {
        int k, n;
        double ratio, expected;
    };
    const Case cases[] = {
        {0, 3, 2.0, 0.0},        {1, 3, 2.0, 1.0 / 7},    {2, 3, 2.0, 3.0 / 7}, {3, 3, 2.0, 1.0},
        {1, 4, 1.0000005, 0.25}, {3, 4, 1.0, 0.75},       {0, 5, 0.5, 0.0},     {5, 5, 0.5, 1.0},
        {1, 2, 0.5, 2.0 / 3}, // intervals 2/3 then 1/3: shrinking from the start
        {0, 0, 2.0, 0.0},        {1, 0, 2.0, 1.0},        {1, 0, 1.0, 1.0},   // no intervals counts as one
        {1, -3, 1.0, 1.0},       {1, 4, 0.0, 0.25},       {1, 4, -2.0, 0.25}, // no ratio above 0: uniform
        {1, 2000, 1e10, 0.0},    {2000, 2000, 1e10, 1.0}, // powers overflow: finite, never not-a-number
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GradedParameter(c.k, c.n, c.ratio), c.expected, 1e-15)
            << "k " << c.k << " n " << c.n << " ratio " << c.ratio;
    // Interval m has length proportional to r^m.
    const double r = 1.3;
    for (int m = 0; m + 1 < 6; ++m) {
        const double a = GradedParameter(m + 1, 6, r) - GradedParameter(m, 6, r);
        const double b = GradedParameter(m + 2, 6, r) - GradedParameter(m + 1, 6, r);
        EXPECT_NEAR(b / a, r, 1e-12);
    }
}

TEST(GeoEntities, DivisionPointsOfALine) {
    CGeoLine line(1, 1, 1, kEnds12, 3, 2.0);
    const M3d ends[2] = {M3d(1, 0, 0), M3d(8, 0, 0)};
    M3d p;
    line.GetDivisionPoint(p, 1, ends); // own count 3 and ratio 2: 1/7 of the way
    ExpectNear(p, M3d(2, 0, 0));
    line.GetDivisionPoint(p, 0, ends, 5, 3.0);
    ExpectNear(p, ends[0]);
    line.GetDivisionPoint(p, 2, ends, 4, 1.0); // given ratio 1 and count 4
    ExpectNear(p, M3d(4.5, 0, 0));
    line.GetDivisionPoint(p, 1, ends, 7, -1.0); // ratio not above 0: the curve's own ratio 2
    ExpectNear(p, M3d(1 + 7.0 / 127, 0, 0));
    // A curve whose own count is 0 still gives finite points.
    line.SetDivisions(0, 1.5);
    line.GetDivisionPoint(p, 1, ends);
    ExpectNear(p, ends[1]);
}

TEST(GeoEntities, ArcFromCentreAndThroughThreePoints) {
    CGeoArc arc(4, 1, 1, kEnds12, 3, 1.0);
    M3d end;
    arc.SetCentreAngle(M3d(1, 1, 0), M3d(3, 1, 0), 10, std::numbers::pi / 2, M3d(0, 0, 1), end);
    EXPECT_EQ(arc.m_nStart, 10);
    EXPECT_EQ(arc.m_nEnd, 2);
    ExpectNear(end, M3d(1, 3, 0));
    EXPECT_EQ(arc.m_Arc.m_a0, 0.0);
    EXPECT_EQ(arc.m_Arc.m_a1, std::numbers::pi / 2);
    M3d p;
    const M3d unused[2];
    arc.PointAt(p, 1.0, unused);
    ExpectNear(p, end);
    arc.PointAt(p, 0.5, unused);
    ExpectNear(p, M3d(1 + std::sqrt(2.0), 1 + std::sqrt(2.0), 0));

    CGeoArc three(5, 1, 1, kEnds12, 3, 1.0);
    EXPECT_EQ(three.SetThreePoints(M3d(1, 0, 0), 7, M3d(-1, 0, 0), 8, M3d(0, 1, 0)), 1);
    EXPECT_EQ(three.m_nStart, 7);
    EXPECT_EQ(three.m_nEnd, 8);
    three.PointAt(p, 0.5, unused);
    ExpectNear(p, M3d(0, 1, 0));
    // Collinear points give no arc: the ids are kept and the arc is left as it was.
    const C3DArc before = three.m_Arc;
    EXPECT_EQ(three.SetThreePoints(M3d(0, 0, 0), 1, M3d(2, 0, 0), 2, M3d(1, 0, 0)), 0);
    EXPECT_EQ(three.m_Arc.m_centre, before.m_centre);
}

TEST(GeoEntities, SplineSegmentsAndCopy) {
    CArray<M3d> pts;
    for (M3d p : {M3d(0, 0, 0), M3d(1, 1, 0), M3d(2, 0, 0), M3d(3, 1, 1)})
        pts.Add(p);
    const CGeoSplineBezier open(1, 1, 1, kEnds12, pts, 0, 3, 1.0);
    const CGeoSplineBezier closed(2, 1, 1, kEnds12, pts, 1, 3, 1.0);
    EXPECT_EQ(open.m_Spline.m_segments.GetSize(), 3);
    EXPECT_EQ(closed.m_Spline.m_segments.GetSize(), 4);
    const M3d unused[2];
    M3d p;
    open.PointAt(p, 0.0, unused);
    ExpectNear(p, pts[0]);
    open.PointAt(p, 1.0, unused);
    ExpectNear(p, pts[3]);

    // A copy keeps everything the source archives, segment lengths included.
    CGeoSplineBezier copy(open);
    EXPECT_GT(open.m_Spline.m_segments[0].m_length, 0.0);
    EXPECT_EQ(StoreObject(copy), StoreObject(const_cast<CGeoSplineBezier&>(open)));

    // One point is that point; no points is the chord of the ends.
    CArray<M3d> one;
    one.Add(M3d(5, 5, 5));
    const CGeoSplineBezier single(3, 1, 1, kEnds12, one, 0, 3, 1.0);
    single.PointAt(p, 0.7, unused);
    ExpectNear(p, M3d(5, 5, 5));
    const M3d ends[2] = {M3d(0, 0, 0), M3d(2, 0, 0)};
    CGeoSplineBezier().PointAt(p, 0.25, ends);
    ExpectNear(p, M3d(0.5, 0, 0));
}

namespace {

// A quadrilateral with corners c0..c3 and straight bounding lines, each stored either from corner k
// to corner k+1 (flag 1) or reversed (flag 0).
struct Patch {
    M3d corners[4];
    CGeoLine lines[4];
    CGeoCurve* curves[4];
    CGeoSurf surf;

    explicit Patch(const int flags[4], int nU = 2, int nV = 4) {
        corners[0] = M3d(0, 0, 0);
        corners[1] = M3d(2, 0, 0);
        corners[2] = M3d(3, 2, 1);
        corners[3] = M3d(-1, 1, 0);
        const int ids[4] = {1, 2, 3, 4};
        for (int k = 0; k < 4; ++k) {
            curves[k] = &lines[k];
        }
        surf = CGeoSurf(1, 1, 1, ids, flags);
        surf.SetDivisions(nU, 1.0, nV, 1.0);
    }
    M3d Bilinear(double u, double v) const {
        return corners[0] * ((1 - u) * (1 - v)) + corners[1] * (u * (1 - v)) + corners[2] * (u * v) +
               corners[3] * ((1 - u) * v);
    }
};

} // namespace

TEST(GeoEntities, GridOfAStraightSidedSurfaceIsBilinearWhateverTheFlags) {
    const int forward[4] = {1, 1, 1, 1};
    const int mixed[4] = {0, 1, 0, 0};
    Patch a(forward), b(mixed);
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 4; ++j) {
            M3d pa, pb;
            a.surf.GetGridPoint(pa, i, j, a.curves, a.corners);
            b.surf.GetGridPoint(pb, i, j, b.curves, b.corners);
            ExpectNear(pa, a.Bilinear(i / 2.0, j / 4.0));
            ExpectNear(pb, pa);
        }
    }
    M3d p;
    a.surf.GetGridPoint(p, 0, 0, a.curves, a.corners);
    ExpectNear(p, a.corners[0]);
    a.surf.GetGridPoint(p, 5, 3, a.curves, a.corners, 5, 3, 2.0, 0.5);
    ExpectNear(p, a.corners[2]);
    // Given counts and ratios replace the surface's own.
    a.surf.GetGridPoint(p, 1, 1, a.curves, a.corners, 3, 2, 2.0, 1.0);
    ExpectNear(p, a.Bilinear(1.0 / 7, 0.5));
    // Counts of 0 on the surface itself give finite points (one interval each way).
    a.surf.SetDivisions(0, 1.0, 0, 1.0);
    a.surf.GetGridPoint(p, 1, 1, a.curves, a.corners);
    ExpectNear(p, a.corners[2]);
}

TEST(GeoEntities, GridOfAnArcSidedSurfaceFollowsTheArc) {
    // Quarter annulus: curve 0 the inner arc of radius 1 from (1,0) to (0,1), curve 1 the straight
    // side out to radius 2, curve 2 the outer arc stored from (2,0) to (0,2) (flag 0: it runs
    // against the circulation), curve 3 the straight side back along the x axis.
    const M3d corners[4] = {M3d(1, 0, 0), M3d(0, 1, 0), M3d(0, 2, 0), M3d(2, 0, 0)};
    CGeoArc inner(1, 1, 1, kEnds12, 3, 1.0), outer(3, 1, 1, kEnds12, 3, 1.0);
    M3d end;
    inner.SetCentreAngle(M3d(0, 0, 0), corners[0], 1, std::numbers::pi / 2, M3d(0, 0, 1), end);
    outer.SetCentreAngle(M3d(0, 0, 0), corners[3], 4, std::numbers::pi / 2, M3d(0, 0, 1), end);
    CGeoLine side1(2, 1, 1, kEnds12, 3, 1.0), side3(4, 1, 1, kEnds12, 3, 1.0);
    CGeoCurve* curves[4] = {&inner, &side1, &outer, &side3};
    const int ids[4] = {1, 2, 3, 4};
    const int flags[4] = {1, 1, 0, 1};
    CGeoSurf s(1, 1, 1, ids, flags);
    s.SetDivisions(6, 1.0, 3, 1.5);
    for (int i = 0; i <= 6; ++i) {
        M3d bottom, top;
        s.GetGridPoint(bottom, i, 0, curves, corners);
        s.GetGridPoint(top, i, 3, curves, corners);
        // The boundary rows lie on the arcs, at the angle of their fraction.
        const double angle = std::numbers::pi / 2 * i / 6;
        ExpectNear(bottom, M3d(std::cos(angle), std::sin(angle), 0), 1e-12);
        ExpectNear(top, M3d(2 * std::cos(angle), 2 * std::sin(angle), 0), 1e-12);
    }
    // Corners are fixed; interior points lie between the arcs on the radial line.
    M3d p;
    const int cornerIndex[4][2] = {{0, 0}, {6, 0}, {6, 3}, {0, 3}};
    for (int k = 0; k < 4; ++k) {
        s.GetGridPoint(p, cornerIndex[k][0], cornerIndex[k][1], curves, corners);
        ExpectNear(p, corners[k]);
    }
    s.GetGridPoint(p, 3, 1, curves, corners);
    const double radius = 1 + GradedParameter(1, 3, 1.5);
    ExpectNear(p, M3d(radius * std::cos(std::numbers::pi / 4), radius * std::sin(std::numbers::pi / 4), 0),
               0.02);
}

TEST(GeoEntities, ArchiveImages) {
    CGeoPoint point(12, 1, 255, M3d(1.5, -2, 3));
    point.m_Curves.Add(4);
    point.m_Curves.Add(9);
    EXPECT_EQ(StoreObject(point),
              Image().i32(12).i32(1).i32(255).p3(M3d(1.5, -2, 3)).u8(0).u16(2).u32(4).u32(9).b);
    // A point made without a position archives a defined flag byte as well.
    CGeoPoint blank;
    EXPECT_EQ(StoreObject(blank), Image().i32(0).i32(0).i32(0).p3(M3d()).u8(0).u16(0).b);

    CGeoLine line(3, 2, 7, kEnds12, 5, 1.25);
    line.m_Surfaces.Add(6);
    const Bytes curvePart = Image().i32(3).i32(2).i32(7).i32(1).i32(2).i32(5).d(1.25).u16(1).u32(6).b;
    EXPECT_EQ(StoreObject(line), curvePart);

    CGeoArc arc(3, 2, 7, kEnds12, 5, 1.25);
    arc.m_Surfaces.Add(6);
    M3d end;
    arc.SetCentreAngle(M3d(0, 0, 1), M3d(1, 0, 1), 1, 2.0, M3d(0, 0, 1), end);
    EXPECT_EQ(StoreObject(arc),
              Image().bytes(curvePart).d(0.0).d(2.0).p3(M3d(0, 0, 1)).p3(M3d(1, 0, 0)).p3(arc.m_Arc.m_v).b);

    const int ids[4] = {5, 6, 7, 8};
    const int flags[4] = {1, 0, 1, 0};
    CGeoSurf surf(2, 1, 3, ids, flags);
    surf.SetDivisions(10, 1.5, 20, 0.5);
    EXPECT_EQ(StoreObject(surf), Image()
                                     .i32(2)
                                     .i32(1)
                                     .i32(3)
                                     .i32(5)
                                     .i32(1)
                                     .i32(6)
                                     .i32(0)
                                     .i32(7)
                                     .i32(1)
                                     .i32(8)
                                     .i32(0)
                                     .i32(10)
                                     .i32(20)
                                     .d(1.5)
                                     .d(0.5)
                                     .b);
}

TEST(GeoEntities, ArchiveRoundTripsAreByteExact) {
    CArray<M3d> pts;
    for (M3d p : {M3d(0, 0, 0), M3d(1, 2, 0), M3d(2, 0, 3)})
        pts.Add(p);
    CGeoSplineBezier spline(8, 1, 2, kEnds12, pts, 1, 4, 0.8);
    spline.m_Surfaces.Add(1);
    const Bytes image = StoreObject(spline);
    CGeoSplineBezier back;
    LoadObject(image, back);
    EXPECT_EQ(StoreObject(back), image);
    EXPECT_EQ(back.m_Spline.m_closed, 1);
    EXPECT_EQ(back.m_Spline.m_points.GetSize(), 3);
    EXPECT_EQ(back.m_nDivisions, 4);

    CGeoArc arc(3, 2, 7, kEnds12, 5, 1.25);
    arc.SetThreePoints(M3d(1, 0, 0), 1, M3d(0, 1, 0), 2, M3d(0.6, 0.8, 0));
    const Bytes arcImage = StoreObject(arc);
    CGeoArc arcBack;
    LoadObject(arcImage, arcBack);
    EXPECT_EQ(StoreObject(arcBack), arcImage);

    // Truncated records raise the archive's exception.
    const Bytes cut(image.begin(), image.end() - 1);
    CGeoSplineBezier damaged;
    EXPECT_THROW(LoadObject(cut, damaged), CArchiveException);
}

TEST(GeoEntities, CopiesCarryEveryMember) {
    CGeoPoint a(3, 2, 1, M3d(1, 2, 3));
    a.m_cFlag = 7;
    a.m_nMark = 5;
    a.SetSelected(1);
    a.m_Curves.Add(11);
    CGeoPoint b(9, 9, 9, M3d());
    b.m_Curves.Add(1);
    b.m_Curves.Add(2);
    b = a;
    EXPECT_EQ(b.m_nID, 3);
    EXPECT_EQ(b.m_nMark, 5);
    EXPECT_EQ(b.GetSelected(), 1);
    EXPECT_EQ(b.m_cFlag, 7);
    EXPECT_EQ(std::vector<UINT>(b.m_Curves.begin(), b.m_Curves.end()), std::vector<UINT>{11});
    std::unique_ptr<CGeoEntity> clone(a.Clone());
    EXPECT_TRUE(clone->IsKindOf(RUNTIME_CLASS(CGeoPoint)));
    EXPECT_EQ(static_cast<CGeoPoint*>(clone.get())->m_Position, M3d(1, 2, 3));
    EXPECT_EQ(CRuntimeClass::FromName("CGeoSurf"), RUNTIME_CLASS(CGeoSurf));
    EXPECT_EQ(CRuntimeClass::FromName("CGeoCurve"), nullptr);
}

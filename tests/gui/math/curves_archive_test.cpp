#include "gui/math/arc.h"
#include "gui/math/bezier_spline.h"
#include "gui/math/polyline.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/gui/model/archive_util.h"

#include <gtest/gtest.h>

#include <vector>

using Math3d::M2d;
using Math3d::M3d;

namespace {

using namespace model_test;

C3DBezierSpline Spline() {
    C3DBezierSpline s;
    for (M3d p : {M3d(0, 0, 0), M3d(1, 1, 0), M3d(2, 0, 0.5)})
        s.AddPoint(p);
    return s;
}

} // namespace

TEST(CurveArchive, VectorsAreTheirDoubles) {
    M3d p(1.5, -2, 1e-300);
    M2d q(3, 0.25);
    const Bytes bytes = Store([&](CArchive& ar) {
        p.Serialize(ar);
        q.Serialize(ar);
    });
    EXPECT_EQ(bytes, Image().p3(p).p2(q).b);
    M3d p2;
    M2d q2;
    Load(bytes, [&](CArchive& ar) {
        p2.Serialize(ar);
        q2.Serialize(ar);
    });
    EXPECT_EQ(p2, p);
    EXPECT_EQ(q2, q);
}

TEST(CurveArchive, PolylineFlagPointsAndLengthTable) {
    C3DPolyLine p;
    for (M3d q : {M3d(0, 0, 0), M3d(1, 0, 0), M3d(1, 3, 0)})
        p.m_points.Add(q);
    p.m_closed = 1;
    p.UpdateLengths();
    const Bytes bytes = StoreObject(p);
    Image expect;
    expect.i32(1).i32(3).p3({0, 0, 0}).p3({1, 0, 0}).p3({1, 3, 0}).u16(4);
    for (INT_PTR k = 0; k < 4; ++k)
        expect.d(p.m_lengths[k]);
    EXPECT_EQ(bytes, expect.b);

    C3DPolyLine back = LoadObject<C3DPolyLine>(bytes);
    EXPECT_EQ(back.m_closed, 1);
    ASSERT_EQ(back.m_points.GetSize(), 3);
    ASSERT_EQ(back.m_lengths.GetSize(), 4);
    for (INT_PTR k = 0; k < 4; ++k)
        EXPECT_EQ(back.m_lengths[k], p.m_lengths[k]);
    EXPECT_EQ(StoreObject(back), bytes);

    C2DPolyLine flat;
    for (M2d q : {M2d(0, 0), M2d(2, 0)})
        flat.m_points.Add(q);
    flat.UpdateLengths();
    const Bytes flatBytes = StoreObject(flat);
    EXPECT_EQ(flatBytes, Image().i32(0).i32(2).p2({0, 0}).p2({2, 0}).u16(2).d(0).d(1).b);
    C2DPolyLine flatBack = LoadObject<C2DPolyLine>(flatBytes);
    EXPECT_EQ(StoreObject(flatBack), flatBytes);
}

TEST(CurveArchive, LengthTableCountEscapesAt0xFFFF) {
    // An open polyline of n points has n table entries, a closed one n + 1; the 16-bit count holds up
    // to 0xFFFE.
    const std::uint32_t n = 0xFFFE;
    for (int closed : {0, 1}) {
        const std::uint32_t entries = n + closed;
        C2DPolyLine p;
        p.m_points.SetSize(n);
        for (std::uint32_t i = 0; i < n; ++i)
            p.m_points[i] = M2d(i, 0);
        p.m_closed = closed;
        p.UpdateLengths();
        const Bytes bytes = StoreObject(p);
        const std::size_t at = 4 + 4 + std::size_t(n) * 16;
        Image head;
        if (entries < 0xFFFF)
            head.u16(static_cast<std::uint16_t>(entries));
        else
            head.u16(0xFFFF).u32(entries);
        ASSERT_EQ(bytes.size(), at + head.b.size() + std::size_t(entries) * 8) << entries;
        EXPECT_TRUE(std::equal(head.b.begin(), head.b.end(), bytes.begin() + at)) << entries;
        C2DPolyLine back = LoadObject<C2DPolyLine>(bytes);
        EXPECT_EQ(back.m_lengths.GetSize(), INT_PTR(entries));
        EXPECT_EQ(back.m_lengths[n / 2], p.m_lengths[n / 2]);
        EXPECT_EQ(StoreObject(back), bytes) << entries;
    }
}

TEST(CurveArchive, SplineSegmentsThenPoints) {
    C3DBezierSpline s = Spline();
    const Bytes bytes = StoreObject(s);
    Image expect;
    expect.i32(0).i32(2);
    for (INT_PTR i = 0; i < 2; ++i) {
        const auto& seg = s.m_segments[i];
        expect.d(seg.m_end).d(seg.m_length).p3(seg.m_c1).p3(seg.m_c2);
    }
    expect.i32(3).p3({0, 0, 0}).p3({1, 1, 0}).p3({2, 0, 0.5});
    EXPECT_EQ(bytes, expect.b);

    C3DBezierSpline back = LoadObject<C3DBezierSpline>(bytes);
    EXPECT_EQ(StoreObject(back), bytes);
    M3d a, b;
    s.GetPointAt(0.3, a);
    back.GetPointAt(0.3, b);
    EXPECT_EQ(a, b);
}

TEST(CurveArchive, LoadedSplineIsNotRefitted) {
    // A copy has segment lengths 0 (as the document's spline entities do); loading keeps them, and
    // keeps a control point that no fit would give.
    C3DBezierSpline copy;
    copy = Spline();
    copy.m_segments[1].m_c2 = M3d(10, 20, 30);
    const Bytes bytes = StoreObject(copy);
    C3DBezierSpline back = LoadObject<C3DBezierSpline>(bytes);
    EXPECT_EQ(back.m_segments[0].m_length, 0.0);
    EXPECT_EQ(back.m_segments[1].m_length, 0.0);
    EXPECT_EQ(back.m_segments[1].m_c2, M3d(10, 20, 30));
    EXPECT_EQ(back.m_segments[0].m_end, copy.m_segments[0].m_end);
    EXPECT_EQ(StoreObject(back), bytes);
}

TEST(CurveArchive, ArcAnglesThenCentreAndVectors) {
    C3DArc arc;
    ASSERT_TRUE(arc.SetFromThreePoints(M3d(1, 0, 0), M3d(0, -1, 0), M3d(0, 1, 0)));
    const Bytes bytes = StoreObject(arc);
    EXPECT_EQ(bytes, Image().d(arc.m_a0).d(arc.m_a1).p3(arc.m_centre).p3(arc.m_u).p3(arc.m_v).b);
    C3DArc back = LoadObject<C3DArc>(bytes);
    EXPECT_EQ(back.m_a1, arc.m_a1);
    EXPECT_EQ(back.m_v, arc.m_v);
    EXPECT_EQ(StoreObject(back), bytes);
}

TEST(CurveArchive, TruncatedStreamsRaiseTheArchiveException) {
    C3DBezierSpline s = Spline();
    C3DPolyLine p;
    for (M3d q : {M3d(0, 0, 0), M3d(1, 0, 0)})
        p.m_points.Add(q);
    p.UpdateLengths();
    C3DArc arc;
    arc.SetFromCentre(M3d(0, 0, 0), M3d(1, 0, 0), 1.0, M3d(0, 0, 1));
    const Bytes images[] = {StoreObject(s), StoreObject(p), StoreObject(arc)};
    for (int which = 0; which < 3; ++which) {
        const Bytes& full = images[which];
        for (std::size_t len = 0; len < full.size(); ++len) {
            const Bytes cut(full.begin(), full.begin() + len);
            auto load = [&] {
                if (which == 0)
                    LoadObject<C3DBezierSpline>(cut);
                else if (which == 1)
                    LoadObject<C3DPolyLine>(cut);
                else
                    LoadObject<C3DArc>(cut);
            };
            EXPECT_THROW(load(), CArchiveException) << which << " cut at " << len;
        }
    }
}

TEST(CurveArchive, InconsistentStoredCurvesFailCleanly) {
    // A table without points, and more segments than points.
    C3DPolyLine p = LoadObject<C3DPolyLine>(Image().i32(0).i32(0).u16(3).d(0).d(0.5).d(1).b);
    M3d r;
    EXPECT_THROW(p.GetPointAt(0.5, r), CInvalidArgException);

    C3DBezierSpline s = Spline();
    C3DBezierSpline::CSegment extra;
    extra.m_end = 0.75;
    s.m_segments.Add(extra);
    extra.m_end = 2.0;
    s.m_segments.Add(extra);
    s.m_segments[1].m_end = 0.5;
    C3DBezierSpline back = LoadObject<C3DBezierSpline>(StoreObject(s));
    EXPECT_NO_THROW(back.GetPointAt(0.2, r));
    EXPECT_THROW(back.GetPointAt(1.5, r), CInvalidArgException);
}

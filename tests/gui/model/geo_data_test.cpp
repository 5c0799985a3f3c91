#include "gui/model/geo_data.h"

#include "archive_util.h"

#include <gtest/gtest.h>

#include <vector>

using namespace model_test;
using Math3d::M3d;

namespace {

std::vector<SelItem> Items(const CSelection& s) {
    return {s.m_Items.begin(), s.m_Items.end()};
}

CSelection Make(std::initializer_list<SelItem> items) {
    CSelection s;
    for (const SelItem& i : items)
        s.Add(i);
    return s;
}

void AddPoint(CGeoData& g, int id, M3d p) {
    g.AddPoint(CGeoPoint(id, 1, 255, p));
}

void AddLine(CGeoData& g, int id, int a, int b) {
    const int ends[2] = {a, b};
    g.AddCurve(CGeoLine(id, 1, 255, ends, 3, 1.0));
}

// The unit square: points 1..4 counter-clockwise, lines 1..4 from point k to point k+1, surface 1.
struct Square : ::testing::Test {
    CGeoData g;
    void SetUp() override {
        AddPoint(g, 1, M3d(0, 0, 0));
        AddPoint(g, 2, M3d(1, 0, 0));
        AddPoint(g, 3, M3d(1, 1, 0));
        AddPoint(g, 4, M3d(0, 1, 0));
        AddLine(g, 1, 1, 2);
        AddLine(g, 2, 2, 3);
        AddLine(g, 3, 3, 4);
        AddLine(g, 4, 4, 1);
    }
    void AddSurface(int id, const int curves[4]) {
        int flags[4] = {};
        ASSERT_EQ(g.ChainCurves(curves, flags, 1e-6), 1);
        g.AddSurface(CGeoSurf(id, 1, 255, curves, flags));
    }
};

} // namespace

TEST_F(Square, AddingMapsAndLinks) {
    EXPECT_EQ(g.GetSize(), 8);
    EXPECT_EQ(g.GetPointCount(), 4);
    EXPECT_EQ(g.m_nMaxPointID, 4);
    EXPECT_EQ(g.m_nMaxCurveID, 4);
    EXPECT_TRUE(g.HasPoint(3) && g.HasCurve(3) && !g.HasSurface(3) && !g.HasPoint(5));
    const int curves[4] = {1, 2, 3, 4};
    AddSurface(7, curves);
    EXPECT_EQ(g.m_nMaxSurfaceID, 7);
    // Each point lists the two lines ending at it, each line the surface.
    const CGeoPoint* p2 = g.GetPointById(2);
    EXPECT_EQ(std::vector<UINT>(p2->m_Curves.begin(), p2->m_Curves.end()), (std::vector<UINT>{1, 2}));
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(g.GetCurveById(c)->m_Surfaces.GetSize(), 1);
    EXPECT_TRUE(g.GetCurveById(2)->IsKindOf(RUNTIME_CLASS(CGeoLine)));
    int corners[4];
    g.GetSurfaceCorners(7, corners);
    EXPECT_EQ(std::vector<int>(corners, corners + 4), (std::vector<int>{1, 2, 3, 4}));

    EXPECT_THROW(g.GetPointById(99), CInvalidArgException);
    // A map entry naming an entity of another kind is refused, not misread.
    g.m_PointMap[50] = 5; // index 5 holds a line
    EXPECT_THROW(g.GetPointById(50), CInvalidArgException);
    // An entity of no known kind is not mapped.
    struct Other : CGeoEntity {
        CGeoEntity* Clone() const override { return new Other(*this); }
    } other;
    EXPECT_EQ(g.MapEntity(&other, 0), 1);
    EXPECT_EQ(g.MapEntity(g.GetAt(0), 0), 0);
}

TEST_F(Square, ChainCurves) {
    const int loop[4] = {1, 2, 3, 4};
    int flags[4] = {9, 9, 9, 9};
    EXPECT_EQ(g.ChainCurves(loop, flags, 1e-6), 1);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{1, 1, 1, 1}));

    AddLine(g, 5, 3, 2); // curve 1 of the loop reversed
    const int reversed[4] = {1, 5, 3, 4};
    EXPECT_EQ(g.ChainCurves(reversed, flags, 1e-6), 1);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{1, 0, 1, 1}));

    // The loop taken in the other circulation: every curve runs against it.
    const int backwards[4] = {4, 3, 2, 1};
    EXPECT_EQ(g.ChainCurves(backwards, flags, 1e-6), 1);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 0, 0, 0}));
    AddLine(g, 8, 2, 1);

    // Two lines sharing both ends make a degenerate loop of two junctions.
    const int degenerate[4] = {1, 8, 1, 8};
    EXPECT_EQ(g.ChainCurves(degenerate, flags, 1e-6), 0);
    // Curves that do not meet, and curves that do not exist.
    const int open[4] = {1, 3, 2, 4};
    EXPECT_EQ(g.ChainCurves(open, flags, 1e-6), 0);
    const int missing[4] = {1, 2, 3, 40};
    EXPECT_EQ(g.ChainCurves(missing, flags, 1e-6), 0);
}

TEST(GeoData, ChainCurvesAgainstTheTolerance) {
    struct Case {
        double gap;
        int expected;
    };
    for (const Case c : {Case{1e-7, 1}, Case{2e-6, 0}}) {
        CGeoData g;
        AddPoint(g, 1, M3d(0, 0, 0));
        AddPoint(g, 2, M3d(1, 0, 0));
        AddPoint(g, 3, M3d(1, 1, 0));
        AddPoint(g, 4, M3d(1, 1, c.gap)); // where curve 3 starts, next to the end of curve 2
        AddPoint(g, 5, M3d(0, 1, 0));
        AddLine(g, 1, 1, 2);
        AddLine(g, 2, 2, 3);
        AddLine(g, 3, 4, 5);
        AddLine(g, 4, 5, 1);
        const int loop[4] = {1, 2, 3, 4};
        int flags[4];
        EXPECT_EQ(g.ChainCurves(loop, flags, 1e-6), c.expected) << "gap " << c.gap;
    }
}

TEST_F(Square, SelectByType) {
    const int curves[4] = {1, 2, 3, 4};
    AddSurface(1, curves);
    AddPoint(g, 9, M3d(5, 5, 5)); // not reached from the surface
    CSelection out;
    const CSelection surface = Make({{4, 1}});
    g.SelectByType(out, surface, SEL_POINT);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{2, 1}, {2, 2}, {2, 3}, {2, 4}}));
    g.SelectByType(out, surface, SEL_CURVE3);
    EXPECT_EQ(out.GetSize(), 0);
    g.SelectByType(out, surface, SEL_CURVE7);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{5, 1}, {5, 2}, {5, 3}, {5, 4}}));
    // Array order, not the order asked in; codes 3, 6 and 7 are read as curves; unknown ids pass.
    const CSelection mixed = Make({{3, 3}, {2, 9}, {6, 1}, {5, 77}, {8, 1}});
    g.SelectByType(out, mixed, SEL_ANY);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {5, 1}, {5, 3}, {2, 9}}));
    // Into the input itself; and every mark is cleared afterwards.
    CSelection same = surface;
    g.SelectByType(same, same, SEL_ANY);
    EXPECT_EQ(same.GetSize(), 9);
    for (INT_PTR i = 0; i < g.GetSize(); ++i)
        EXPECT_EQ(g.GetAt(i)->GetSelected(), 0);
}

TEST_F(Square, SetDivisions) {
    const int curves[4] = {1, 2, 3, 4};
    AddSurface(1, curves);
    g.SetDivisions(Make({{5, 2}, {4, 1}}), 7, 1.5, 9, 0.5);
    EXPECT_EQ(g.GetCurveById(2)->m_nDivisions, 7);
    EXPECT_EQ(g.GetCurveById(2)->m_dRatio, 1.5);
    EXPECT_EQ(g.GetCurveById(1)->m_nDivisions, 3); // not selected, and not reached: no recursion
    const CGeoSurf* s = g.GetSurfaceById(1);
    EXPECT_EQ(s->m_nDivU, 7);
    EXPECT_EQ(s->m_nDivV, 9);
    EXPECT_EQ(s->m_dRatioU, 1.5);
    EXPECT_EQ(s->m_dRatioV, 0.5);
    EXPECT_EQ(g.GetCurveById(2)->GetSelected(), 0);
}

TEST_F(Square, MergePointsKeepsTheFirstAndRedirectsTheCurves) {
    AddPoint(g, 5, M3d(1, 0, 4e-7)); // three points near point 2
    AddPoint(g, 6, M3d(1, 3e-7, 0));
    AddPoint(g, 7, M3d(2, 0, 0));
    AddLine(g, 5, 5, 7);
    AddLine(g, 6, 7, 6);
    g.MergePoints(Make({{2, 2}, {2, 5}, {2, 6}, {2, 7}}), 1e-6);
    EXPECT_TRUE(g.HasPoint(2));
    EXPECT_FALSE(g.HasPoint(5));
    EXPECT_FALSE(g.HasPoint(6));
    EXPECT_TRUE(g.HasPoint(7));
    EXPECT_EQ(g.GetPointCount(), 5);
    EXPECT_EQ(g.GetCurveById(5)->m_nStart, 2);
    EXPECT_EQ(g.GetCurveById(6)->m_nEnd, 2);
    EXPECT_EQ(g.GetCurveById(1)->m_nEnd, 2);
    // The kept point lists the curves of the points merged into it.
    const CGeoPoint* kept = g.GetPointById(2);
    EXPECT_EQ(std::vector<UINT>(kept->m_Curves.begin(), kept->m_Curves.end()),
              (std::vector<UINT>{1, 2, 5, 6}));
    // Maps follow the shortened array; marks are cleared.
    for (INT_PTR i = 0; i < g.GetSize(); ++i) {
        EXPECT_EQ(g.GetAt(i)->GetSelected(), 0);
        const CGeoEntity* e = g.GetAt(i);
        if (e->IsKindOf(RUNTIME_CLASS(CGeoPoint)))
            EXPECT_EQ(g.GetPointById(e->m_nID), e);
        else
            EXPECT_EQ(g.GetCurveById(e->m_nID), e);
    }
    // Unselected points are never merged, whatever their distance.
    AddPoint(g, 8, M3d(0, 0, 0));
    g.MergePoints(Make({{2, 8}}), 1.0);
    EXPECT_TRUE(g.HasPoint(1) && g.HasPoint(8));
}

TEST(GeoData, BoxRemovalAndLargestIds) {
    CGeoData g;
    EXPECT_EQ(g.GetPointsBox(), Math3d::M3Box(M3d(0, 0, 0), M3d(0, 0, 0)));
    AddPoint(g, 4, M3d(5, 5.5, 6));
    AddPoint(g, 2, M3d(6, 5, 5));
    EXPECT_EQ(g.GetPointsBox(), Math3d::M3Box(M3d(0, 0, 0), M3d(6, 5.5, 6)));
    EXPECT_EQ(g.m_nMaxPointID, 4);
    AddLine(g, 1, 4, 2);
    AddPoint(g, 3, M3d(1, 1, 1));

    // Removal with remap keeps the maps right; without, they wait for a rebuild.
    g.RemoveAt(0, 1);
    EXPECT_FALSE(g.HasPoint(4));
    EXPECT_EQ(g.GetPointById(3)->m_nID, 3);
    EXPECT_EQ(g.GetCurveById(1)->m_nID, 1);
    g.RemoveAt(0, 0);
    g.RebuildMaps();
    EXPECT_FALSE(g.HasPoint(2));
    EXPECT_EQ(g.GetPointById(3), g.GetAt(1));

    g.RemoveAll();
    EXPECT_EQ(g.GetSize(), 0);
    EXPECT_FALSE(g.HasPoint(3));
    AddPoint(g, 1, M3d());
    EXPECT_EQ(g.m_nMaxPointID, 4);
    EXPECT_EQ(g.m_nMaxCurveID, 1);
    g.ResetMaxIds();
    EXPECT_EQ(g.m_nMaxPointID, 0);
}

TEST_F(Square, ArchiveRoundTripIsByteExact) {
    const int curves[4] = {1, 2, 3, 4};
    AddSurface(1, curves);
    const int ends[2] = {1, 3};
    CGeoArc arc(5, 2, 3, ends, 4, 1.0);
    arc.SetThreePoints(M3d(0, 0, 0), 1, M3d(1, 1, 0), 3, M3d(0.8, 0.2, 0));
    g.AddCurve(arc);
    CArray<M3d> pts;
    pts.Add(M3d(0, 1, 0));
    pts.Add(M3d(0.5, 2, 0));
    pts.Add(M3d(1, 1, 0));
    const int splineEnds[2] = {4, 3};
    g.AddCurve(CGeoSplineBezier(6, 1, 1, splineEnds, pts, 0, 3, 1.0));

    const Bytes image = StoreObject(g);
    // The first point carries the whole class header, the second only the class's index (1).
    const Bytes head = Image()
                           .u16(11)
                           .newClass("CGeoPoint")
                           .i32(1)
                           .i32(1)
                           .i32(255)
                           .p3(M3d())
                           .u8(0)
                           .u16(3)
                           .u32(1)
                           .u32(4)
                           .u32(5)
                           .b;
    ASSERT_GT(image.size(), head.size() + 2);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(image[head.size()], 0x01);
    EXPECT_EQ(image[head.size() + 1], 0x80);

    CGeoData back;
    AddPoint(back, 99, M3d()); // emptied by the load
    LoadObject(image, back);
    EXPECT_EQ(StoreObject(back), image);
    EXPECT_FALSE(back.HasPoint(99));
    EXPECT_EQ(back.GetSize(), 11);
    EXPECT_TRUE(back.GetCurveById(5)->IsKindOf(RUNTIME_CLASS(CGeoArc)));
    EXPECT_TRUE(back.GetCurveById(6)->IsKindOf(RUNTIME_CLASS(CGeoSplineBezier)));
    EXPECT_EQ(back.GetSurfaceById(1)->m_nFlags[2], 1);
    EXPECT_EQ(back.m_nMaxCurveID, 6);

    // Damage anywhere raises the archive's exception and leaves what was read owned (no leak).
    for (std::size_t cut : {std::size_t(1), image.size() / 3, image.size() - 1}) {
        CGeoData damaged;
        EXPECT_THROW(LoadObject(Bytes(image.begin(), image.begin() + static_cast<long>(cut)), damaged),
                     CArchiveException);
    }
}

TEST(GeoData, ArchiveOfEmptyContainerAndForeignEntities) {
    CGeoData g;
    EXPECT_EQ(StoreObject(g), Image().u16(0).u16(0).u16(0).u16(0).i32(0).i32(0).i32(0).b);

    // An entity list holding an object that is not a geometry entity is a damaged file.
    const Bytes foreign =
        Image().u16(1).newClass("CGeoData").bytes(StoreObject(g)).u16(0).u16(0).u16(0).i32(0).i32(0).i32(0).b;
    CGeoData back;
    EXPECT_THROW(LoadObject(foreign, back), CArchiveException);

    // A null entry and a second reference to an entity already read are not entities of their own.
    const Bytes point = Image().newClass("CGeoPoint").i32(1).i32(1).i32(1).p3(M3d(1, 2, 3)).u8(0).u16(0).b;
    const Bytes repeats =
        Image().u16(3).bytes(point).u16(0).u16(2).u16(1).u32(1).u32(0).u16(0).u16(0).i32(1).i32(0).i32(0).b;
    LoadObject(repeats, back);
    EXPECT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back.GetPointById(1)->m_Position, M3d(1, 2, 3));
}

TEST_F(Square, DamagedImagesNeverBreakTheContainer) {
    const int curves[4] = {1, 2, 3, 4};
    AddSurface(1, curves);
    CArray<M3d> pts;
    pts.Add(M3d(0, 1, 0));
    pts.Add(M3d(0.5, 2, 0));
    const int ends[2] = {4, 3};
    g.AddCurve(CGeoSplineBezier(6, 1, 1, ends, pts, 1, 3, 1.0));
    const Bytes image = StoreObject(g);
    // Every cut and every flipped byte either loads or raises the class library's exception; what
    // loads can be walked, selected from and stored again.
    for (std::size_t i = 0; i < image.size(); ++i) {
        for (int variant = 0; variant < 3; ++variant) {
            Bytes damaged = image;
            if (variant == 0)
                damaged.resize(i);
            else
                damaged[i] = static_cast<BYTE>(variant == 1 ? damaged[i] ^ 0xFF : damaged[i] + 1);
            CGeoData back;
            try {
                LoadObject(damaged, back);
                CSelection all, out;
                for (INT_PTR k = 0; k < back.GetSize(); ++k) {
                    const CGeoEntity* e = back.GetAt(k);
                    all.Add({e->IsKindOf(RUNTIME_CLASS(CGeoPoint))  ? 2
                             : e->IsKindOf(RUNTIME_CLASS(CGeoSurf)) ? 4
                                                                    : 5,
                             e->m_nID});
                }
                back.GetPointsBox();
                back.SelectByType(out, all, SEL_ANY);
                back.MergePoints(all, 1e-6);
                StoreObject(back);
            } catch (const CException&) {
            }
        }
    }
}

// The display settings of a new document, the entity lookup and the entities' archive form, and the
// workplane's frame.
#include "gui/document/custom_view.h"
#include "gui/document/display_options.h"

#include "../model/archive_util.h"
#include "../model/doc_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using model_test::Image;

TEST(ViewOptions, DefaultsHoldFourteenEntitiesAndOnlyOrientationIsHidden) {
    const CViewOptions options;
    EXPECT_EQ(options.m_nBackground, 0);
    EXPECT_EQ(options.m_fLineWidth, 1.0f);
    EXPECT_STREQ(options.m_LabelFont.lfFaceName, "Arial");
    EXPECT_EQ(options.m_LabelFont.lfHeight, -12); // 9 points on a 96-pixel-per-inch screen
    ASSERT_EQ(options.m_Entities.GetSize(), 14);
    const struct {
        const char* name;
        int colour;
    } order[] = {{"Points", 255},           {"Curves", 128},
                 {"Surfaces", 64},          {"Nodes", 255},
                 {"Elements", 64},          {"Elements -> Orientation", 64},
                 {"Constraints", 180},      {"Load -> Force", 100},
                 {"Load -> Moment", 100},   {"Load -> Displacement", 100},
                 {"Load -> Rotation", 100}, {"Load -> Pressure", 100},
                 {"Workplane", 1},          {"Coordinate axes", 1}};
    for (int i = 0; i < 14; ++i) {
        const auto& e = options.m_Entities.GetAt(i);
        SCOPED_TRACE(order[i].name);
        EXPECT_STREQ(e.m_strName, order[i].name);
        EXPECT_EQ(e.m_nColor, order[i].colour);
        const int shown = std::string(order[i].name) == "Elements -> Orientation" ? 0 : 1;
        EXPECT_EQ(e.m_bVisible, shown);
        EXPECT_EQ(e.m_bLabel, shown);
    }
}

TEST(ViewOptions, GetEntityMatchesTheExactNameAndRaisesForAnyOther) {
    CViewOptions options;
    options.m_Entities.GetEntity("Nodes").m_nColor = 7;
    EXPECT_EQ(options.m_Entities.GetAt(3).m_nColor, 7);
    for (const char* name : {"nodes", "Node", "", "Nodes "})
        EXPECT_THROW(options.m_Entities.GetEntity(name), CInvalidArgException) << name;
}

TEST(ViewOptions, EntityListArchivesCountThenEachEntity) {
    CViewOptions::CEntities list;
    CViewOptions::CEntity a("Points", 1, 0, 255), b("Load -> Force", 0, 1, 100);
    list.Add(a);
    list.Add(b);
    const auto bytes = model_test::StoreObject(list);
    EXPECT_EQ(
        bytes,
        Image().i32(2).str("Points").i32(1).i32(0).i32(255).str("Load -> Force").i32(0).i32(1).i32(100).b);
    CViewOptions::CEntities back;
    model_test::LoadObject(bytes, back);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back.GetEntity("Load -> Force").m_nColor, 100);
    EXPECT_EQ(back.GetEntity("Points").m_bLabel, 0);
    // Nothing of the option sets themselves is archived.
    CViewOptions options;
    CResultOptions results;
    CWorkplane plane;
    EXPECT_TRUE(model_test::StoreObject(options).empty());
    EXPECT_TRUE(model_test::StoreObject(results).empty());
    EXPECT_TRUE(model_test::StoreObject(plane).empty());
}

TEST(ResultOptions, ResetGivesTheDefaultsOfEveryRecord) {
    CResultOptions o;
    o.m_Vectors.m_bEnabled = 1;
    o.m_Isolines.m_nQuantity = 9;
    o.m_Misc.m_nColors = 16;
    o.m_Misc.m_nSymmetryPlane[6] = 3;
    o.m_nCurrentStep = 12;
    o.m_GraphXYvsTime.m_nValues[2] = 5;
    o.Reset();
    EXPECT_EQ(o.m_nCurrentStep, 1u);
    const auto& c = o.m_ContourPlot;
    EXPECT_EQ((std::vector<int>{c.m_bEnabled, c.m_nQuantity, c.m_nComponent, c.m_nCustomVariable,
                                c.m_bAutoRange, c.m_nShellSide, c.m_nOption}),
              (std::vector<int>{1, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(c.m_dMin, 0.0);
    EXPECT_EQ(c.m_dMax, 1.0);
    const auto& v = o.m_Vectors;
    EXPECT_EQ((std::vector<int>{v.m_bEnabled, v.m_nQuantity, v.m_nComponent, v.m_bAutoRange, v.m_nOption}),
              (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(v.m_dMax, 1.0);
    const auto& i = o.m_Isolines;
    EXPECT_EQ((std::vector<int>{i.m_bEnabled, i.m_nQuantity, i.m_nComponent, i.m_bAutoStep, i.m_nOption}),
              (std::vector<int>{1, 4, 0, 1, 1}));
    EXPECT_EQ(i.m_dStep, 1.0);
    const auto& d = o.m_Deformed;
    EXPECT_EQ(
        (std::vector<int>{d.m_bEnabled, d.m_nQuantity, d.m_nComponent, d.m_bAutoScale, d.m_bShowUndeformed}),
        (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(d.m_dScale, 1.0);
    const auto& m = o.m_Misc;
    EXPECT_EQ((std::vector<int>{m.m_nElementResultsAt, m.m_nSymmetry, m.m_nPalette, m.m_nColors,
                                m.m_bInversePalette, m.m_bShowMesh}),
              (std::vector<int>{1, 0, 0, 256, 0, 1}));
    for (int plane : m.m_nSymmetryPlane)
        EXPECT_EQ(plane, 0);
    for (int value : o.m_GraphXYvsTime.m_nValues)
        EXPECT_EQ(value, 0);
}

TEST(Workplane, DefaultsAndFrameFromTwoDirections) {
    CWorkplane plane;
    EXPECT_EQ(plane.m_dMinX, -1.0);
    EXPECT_EQ(plane.m_dMaxY, 1.0);
    EXPECT_EQ(plane.m_dStepX, 0.1);
    EXPECT_EQ(plane.m_dStepY, 0.1);
    EXPECT_EQ(plane.m_bSnapX + plane.m_bSnapY, 0);

    EXPECT_EQ(plane.SetFromPoints({1, 2, 3}, {2, 0, 0}, {1, 1, 0}), 0);
    EXPECT_EQ(plane.m_Frame.GetAxisX(), Math3d::M3d(1, 0, 0));
    EXPECT_EQ(plane.m_Frame.GetAxisY(), Math3d::M3d(0, 1, 0));
    EXPECT_EQ(plane.m_Frame.GetAxisZ(), Math3d::M3d(0, 0, 1));
    // World to workplane and back.
    const Math3d::M3d local = plane.m_Transform.TransformPoint({1, 2, 3});
    EXPECT_NEAR(local.Length(), 0.0, 1e-12);
    const Math3d::M3d world = plane.m_InvTransform.TransformPoint({1, 1, 1});
    EXPECT_NEAR(world.x, 2.0, 1e-12);
    EXPECT_NEAR(world.y, 3.0, 1e-12);
    EXPECT_NEAR(world.z, 4.0, 1e-12);

    // A tilted plane: X along (1, 1, 0), Y towards +z.
    EXPECT_EQ(plane.SetFromPoints({0, 0, 0}, {1, 1, 0}, {0, 0, 5}), 0);
    const Math3d::M3d p = plane.m_Transform.TransformPoint({1, 1, 2});
    EXPECT_NEAR(p.x, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(p.y, 2.0, 1e-12);
    EXPECT_NEAR(p.z, 0.0, 1e-12);
}

TEST(Workplane, ParallelDirectionsAreReportedSingular) {
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CWorkplane plane;
    EXPECT_EQ(plane.SetFromPoints({0, 0, 0}, {1, 1, 0}, {1, 1, 0}), 1);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Workplane transform matrix is singular!");
    EXPECT_EQ(sink.messages[0].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(plane.m_Frame.GetAxisZ(), Math3d::M3d(0, 0, 0));
}

TEST(CustomViews, ArchiveScaleBeforeCentreAndMatchNamesExactly) {
    CCustomViewCollection views;
    EXPECT_EQ(model_test::StoreObject(views), Image().i32(0).b);
    EXPECT_FALSE(views.Find("Top"));
    CCustomView top;
    top.m_strName = "Top";
    top.m_Quaternion = Math3d::MQuat(0.1, 0.2, 0.3, 0.9);
    top.m_Center = Math3d::M2d(4, 5);
    top.m_dScale = 0.25;
    views.Add(top);
    CCustomView lower = top;
    lower.m_strName = "top";
    views.Add(lower);
    EXPECT_TRUE(views.Find("top"));
    EXPECT_FALSE(views.Find("TOP"));
    EXPECT_THROW(views.Get("TOP"), CInvalidArgException);

    const auto bytes = model_test::StoreObject(views);
    Image one;
    one.str("Top").d(0.1).d(0.2).d(0.3).d(0.9).d(0.25).d(4).d(5);
    EXPECT_EQ(bytes, Image()
                         .i32(2)
                         .bytes(one.b)
                         .str("top")
                         .bytes(Image().d(0.1).d(0.2).d(0.3).d(0.9).d(0.25).d(4).d(5).b)
                         .b);
    CCustomViewCollection back;
    model_test::LoadObject(bytes, back);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back.Get("Top").m_Center, Math3d::M2d(4, 5));
    EXPECT_EQ(back.Get("Top").m_dScale, 0.25);
}

} // namespace

#include "gui/app/render/scene_results.h"
#include "gui/app/render/scene_sections.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using Math3d::M3d;
using namespace scene_test;

// A 4 x 2 grid of unit quadrilaterals with a pressure that rises linearly from 10 to 50 along x.
struct PressureModel {
    CTeskDoc doc;
    PressureModel() {
        NewDocument(doc);
        AddQuadGrid(doc, 4, 2);
        COutSet set;
        set.m_nStep = 1;
        AddNodalScalar(set, doc, 501, "Nodal Pressure", 13, [](const M3d& p) { return 10 + 10 * p.x; });
        doc.m_ModelData.m_OutSets.Add(set);
        doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 10;
    }
};

TEST(SceneResults, NodeColoursFollowTheRangeFromIndex256To511) {
    PressureModel m;
    CSceneResults r;
    r.Prepare(m.doc, true);
    ASSERT_TRUE(r.HasContour());
    EXPECT_EQ(r.m_strContourTitle, "Nodal Pressure");
    EXPECT_EQ(r.m_dMin, 10.0);
    EXPECT_EQ(r.m_dMax, 50.0);
    // Nodes 1 .. 5 lie at x = 0 .. 4.
    EXPECT_EQ(r.NodeColour(1), 256);
    EXPECT_EQ(r.NodeColour(3), 384); // floor(0.5 x 255 + 256.5)
    EXPECT_EQ(r.NodeColour(5), 511);
    // A node without a value takes the minimum's colour.
    EXPECT_EQ(r.NodeColour(999), 256);
    // A fixed range clamps the colours at its ends.
    m.doc.m_ResultOptions.m_ContourPlot.m_bAutoRange = 0;
    m.doc.m_ResultOptions.m_ContourPlot.m_dMin = 20;
    m.doc.m_ResultOptions.m_ContourPlot.m_dMax = 40;
    r.Prepare(m.doc, true);
    EXPECT_EQ(r.NodeColour(1), 256);
    EXPECT_EQ(r.NodeColour(2), 256);
    EXPECT_EQ(r.NodeColour(3), 384);
    EXPECT_EQ(r.NodeColour(4), 511);
    EXPECT_EQ(r.NodeColour(5), 511);
    EXPECT_DOUBLE_EQ(r.SectionValue(5), 1.5); // not clamped: the fraction itself
}

TEST(SceneResults, EqualValuesGiveTheTopColourAndOneLabel) {
    CTeskDoc doc;
    NewDocument(doc);
    AddQuadGrid(doc, 2, 2);
    COutSet set;
    AddNodalScalar(set, doc, 501, "Nodal Pressure", 13, [](const M3d&) { return 2.5; });
    doc.m_ModelData.m_OutSets.Add(set);
    doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 10;
    CSceneResults r;
    r.Prepare(doc, true);
    EXPECT_EQ(r.m_dRange, 0.0);
    for (int id = 1; id <= 9; ++id)
        EXPECT_EQ(r.NodeColour(id), 511);
    std::vector<CSceneResults::SLegendLabel> labels;
    r.GetLegendLabels(256, 600, labels);
    EXPECT_EQ(labels.size(), 17u);
    std::set<std::string> texts;
    for (const auto& label : labels)
        texts.insert(label.text.GetString());
    EXPECT_EQ(texts, std::set<std::string>{" 2.50e+00"});
}

TEST(SceneResults, AutomaticRangeCollapsesBelowAMillionth) {
    struct Case {
        double low, high, min, max;
    };
    for (const Case& c : {Case{1.0, 1.0000001, 1.0, 1.0}, Case{1.0, 1.00001, 1.0, 1.00001},
                          Case{-1.0000001, -1.0, -1.0000001, -1.0000001}, Case{1e-21, 5e-21, 0.0, 0.0},
                          Case{0.0, 1e-7, 0.0, 1e-7}, Case{-2.0, 3.0, -2.0, 3.0}}) {
        CTeskDoc doc;
        NewDocument(doc);
        AddQuadGrid(doc, 1, 1);
        COutSet set;
        AddNodalScalar(set, doc, 501, "Nodal Pressure", 13,
                       [&](const M3d& p) { return p.x == 0 ? c.low : c.high; });
        doc.m_ModelData.m_OutSets.Add(set);
        doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 10;
        CSceneResults r;
        r.Prepare(doc, true);
        EXPECT_EQ(r.m_dMin, c.min) << c.low << " " << c.high;
        EXPECT_EQ(r.m_dMax, c.max) << c.low << " " << c.high;
        EXPECT_EQ(r.m_dRange, c.max - c.min);
    }
}

TEST(SceneResults, LegendLabelsEveryStepFromMinimumAtTheBottomToMaximumAtTheTop) {
    PressureModel m;
    CSceneResults r;
    r.Prepare(m.doc, true);
    struct Case {
        int colours, step, labels;
    };
    for (const Case& c :
         {Case{256, 16, 17}, Case{10, 1, 11}, Case{2, 1, 3}, Case{24, 2, 13}, Case{128, 8, 17}}) {
        EXPECT_EQ(CSceneResults::LegendLabelStep(c.colours), c.step) << c.colours;
        std::vector<CSceneResults::SLegendLabel> labels;
        r.GetLegendLabels(c.colours, 500, labels);
        ASSERT_EQ(static_cast<int>(labels.size()), c.labels) << c.colours;
        EXPECT_EQ(labels.front().value, 10.0);
        EXPECT_EQ(labels.front().y, 300.0);
        EXPECT_EQ(labels.back().value, 50.0);
        EXPECT_EQ(labels.back().y, 10.0);
        EXPECT_EQ(labels.back().text, " 5.00e+01");
        // Linear in value and in height between the ends.
        for (const auto& label : labels) {
            EXPECT_DOUBLE_EQ(label.value, 10 + 40.0 * label.position / c.colours);
            EXPECT_DOUBLE_EQ(label.y, 300 - 290.0 * label.position / c.colours);
        }
    }
}

// The displacement of step s is s times (0.1 x, 0, 0): largest 0.2 on a model of diagonal sqrt(2).
struct DisplacedModel {
    CTeskDoc doc;
    DisplacedModel() {
        NewDocument(doc);
        AddQuadGrid(doc, 1, 1);
        for (int step = 1; step <= 2; ++step) {
            COutSet set;
            set.m_nStep = step;
            AddNodalVector(set, doc, 1, "Nodal Displacement", 8,
                           [&](const M3d& p) { return M3d(0.1 * step * p.x, 0, 0); });
            doc.m_ModelData.m_OutSets.Add(set);
        }
        COutSet empty;
        empty.m_nStep = 3;
        doc.m_ModelData.m_OutSets.Add(empty);
        doc.m_ResultOptions.m_Deformed.m_bAutoScale = 1;
    }
};

TEST(SceneResults, AutomaticDeformationScaleIsTheSameForEveryStep) {
    DisplacedModel m;
    CSceneResults r;
    const double expected = 0.2 * std::sqrt(2.0) / 0.2;
    for (unsigned step : {1u, 2u}) {
        m.doc.m_ResultOptions.m_nCurrentStep = step;
        r.Prepare(m.doc, true);
        EXPECT_DOUBLE_EQ(r.m_dDeformScale, expected) << step;
        ASSERT_TRUE(r.IsDeformationActive());
        M3d p(1, 1, 0);
        r.DeformPoint(2, p); // node 2 at (1, 0, 0)
        EXPECT_DOUBLE_EQ(p.x, 1 + expected * 0.1 * step);
        EXPECT_EQ(p.y, 1.0);
    }
    EXPECT_DOUBLE_EQ(CSceneResults::GetLargestDisplacement(m.doc.m_ModelData), 0.2);
    // A step without displacements: scale 1 and no deformation.
    m.doc.m_ResultOptions.m_nCurrentStep = 3;
    r.Prepare(m.doc, true);
    EXPECT_EQ(r.m_dDeformScale, 1.0);
    EXPECT_FALSE(r.IsDeformationActive());
    // A step past the last set keeps the scale and the title.
    m.doc.m_ResultOptions.m_nCurrentStep = 1;
    r.Prepare(m.doc, true);
    const CString title = r.m_strContourTitle;
    m.doc.m_ResultOptions.m_nCurrentStep = 9;
    r.Prepare(m.doc, true);
    EXPECT_DOUBLE_EQ(r.m_dDeformScale, expected);
    EXPECT_EQ(r.m_strContourTitle, title);
    EXPECT_FALSE(r.HasContour());
    // The given factor without "Auto"; nothing moves while results are hidden.
    m.doc.m_ResultOptions.m_nCurrentStep = 2;
    m.doc.m_ResultOptions.m_Deformed.m_bAutoScale = 0;
    m.doc.m_ResultOptions.m_Deformed.m_dScale = 3.0;
    r.Prepare(m.doc, true);
    EXPECT_EQ(r.m_dDeformScale, 3.0);
    r.Prepare(m.doc, false);
    M3d p(1, 0, 0);
    r.DeformPoint(2, p);
    EXPECT_EQ(p, M3d(1, 0, 0));
}

TEST(SceneResults, TitlesOfTheModelAndOfTheResults) {
    DisplacedModel m;
    m.doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 0;
    CSceneResults r;
    std::vector<CSceneResults::STextLine> lines;
    r.Prepare(m.doc, false);
    r.GetTitles(m.doc.m_ResultOptions, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Finite element model");
    EXPECT_EQ(lines[0].y, 20.0);
    r.Prepare(m.doc, true);
    r.GetTitles(m.doc.m_ResultOptions, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Contour plot:  Nodal Displacement");
    EXPECT_EQ(lines[1].text, "Deformed ( Scale factor = 1.41 )");
    EXPECT_EQ(lines[1].y, 40.0);
    m.doc.m_ResultOptions.m_ContourPlot.m_nComponent = 1;
    r.Prepare(m.doc, true);
    EXPECT_EQ(r.m_strContourTitle, "Nodal Displacement X");
}

// A velocity (x, 2y, 0) on a 2 x 2 grid of side 0.5: magnitudes from 0 at the origin to sqrt(5).
TEST(SceneResults, VectorArrowsAreAsLongAsTheValueTimesTheBaseOverTheLargest) {
    CTeskDoc doc;
    NewDocument(doc);
    AddQuadGrid(doc, 2, 2, 0.5);
    COutSet set;
    AddNodalVector(set, doc, 201, "Nodal Velocity", 11, [](const M3d& p) { return M3d(p.x, 2 * p.y, 0); });
    doc.m_ModelData.m_OutSets.Add(set);
    doc.m_ResultOptions.m_Vectors.m_bEnabled = 1;
    doc.m_ResultOptions.m_Vectors.m_nQuantity = 5;
    CSceneResults r;
    r.Prepare(doc, true);
    ASSERT_TRUE(r.HasVectorPlot());
    std::vector<CSceneResults::SVectorArrow> arrows;
    r.GetVectorArrows(doc, arrows);
    ASSERT_EQ(arrows.size(), 9u);
    const double base = std::sqrt(2.0) / (2 * std::sqrt(4.0));
    const double largest = std::sqrt(5.0);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        const M3d p = doc.m_MeshData.GetNode(static_cast<INT_PTR>(i))->m_Position;
        const M3d v(p.x, 2 * p.y, 0);
        EXPECT_EQ(arrows[i].start, p);
        EXPECT_NEAR(Math3d::Distance(arrows[i].start, arrows[i].tip), v.Length() * base / largest, 1e-15);
        EXPECT_NEAR(arrows[i].index, v.Length() / largest * 255 + 256, 1e-12);
    }
    // A uniform field: every arrow is the base length, in the top colour.
    COutSet uniform;
    AddNodalVector(uniform, doc, 201, "Nodal Velocity", 11, [](const M3d&) { return M3d(0, -3, 4); });
    doc.m_ModelData.m_OutSets[0] = uniform;
    r.Prepare(doc, true);
    r.GetVectorArrows(doc, arrows);
    for (const auto& arrow : arrows) {
        EXPECT_NEAR(Math3d::Distance(arrow.start, arrow.tip), base, 1e-15);
        EXPECT_EQ(arrow.index, 511.0);
    }
    // A field at rest: zero-length arrows, no infinite scale.
    COutSet rest;
    AddNodalVector(rest, doc, 201, "Nodal Velocity", 11, [](const M3d&) { return M3d(); });
    doc.m_ModelData.m_OutSets[0] = rest;
    r.Prepare(doc, true);
    r.GetVectorArrows(doc, arrows);
    for (const auto& arrow : arrows)
        EXPECT_EQ(arrow.tip, arrow.start);
    // Quantities without a vector plot.
    doc.m_ResultOptions.m_Vectors.m_nQuantity = 0;
    r.Prepare(doc, true);
    EXPECT_FALSE(r.HasVectorPlot());
}

// Two quadrilaterals side by side with element stresses 2 (element 1) and 4 (element 2) at every
// element node: the two nodes they share average to 3.
struct StressModel {
    CTeskDoc doc;
    explicit StressModel(int positions = 4, int propertyType = 11) {
        NewDocument(doc);
        HProperties property;
        property.m_nID = 1;
        property.m_nType = propertyType;
        doc.AddProperty(property);
        AddQuadGrid(doc, 2, 1);
        static const CString names[6] = {"XX", "YY", "ZZ", "XY", "YZ", "ZX"};
        COutSet set;
        set.AddMultiVector(6001, "Element Stress", names, 2, 7, 100, static_cast<unsigned>(positions), 6);
        const COutVector top = *set.GetVector(6001);
        for (int m = 0; m < positions; ++m) {
            const int id = top.m_nComponentIDs[m];
            for (int element = 1; element <= 2; ++element) {
                set.GetVector(id)->SetValue(element, 2.0 * element);
                set.GetVector(id + 1)->SetValue(element, 20.0 * element);
            }
        }
        doc.m_ModelData.m_OutSets.Add(set);
        doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 2;
    }
};

TEST(SceneResults, ElementNodeValuesAverageAtSharedNodes) {
    StressModel m;
    CSceneResults r;
    r.Prepare(m.doc, true);
    ASSERT_TRUE(r.HasContour());
    EXPECT_EQ(r.m_bContourNodal, 0);
    EXPECT_EQ(r.m_nPositionCount, 4);
    EXPECT_EQ(r.m_strContourTitle, "Element Stress (equivalent Von Mises)");
    EXPECT_EQ(r.m_dMin, 2.0);
    EXPECT_EQ(r.m_dMax, 4.0);
    r.AverageElementResults(m.doc);
    // Nodes 1, 4 only in element 1; 3, 6 only in element 2; 2 and 5 in both.
    const double expected[7] = {0, 2, 3, 4, 2, 3, 4};
    for (int id = 1; id <= 6; ++id)
        EXPECT_DOUBLE_EQ(r.NodeValue(id), expected[id]) << id;
    EXPECT_EQ(r.NodeColour(2), 384);
    // Component 1 takes the XX vectors of every position, titled by the component.
    m.doc.m_ResultOptions.m_ContourPlot.m_nComponent = 1;
    r.Prepare(m.doc, true);
    EXPECT_EQ(r.m_strContourTitle, "Element Stress XX");
    r.AverageElementResults(m.doc);
    EXPECT_DOUBLE_EQ(r.NodeValue(2), 30.0);
}

TEST(SceneResults, MissingPositionsAndComponentsAreMissingValuesWithoutMessages) {
    RecordingSink sink;
    platform::ScopedMessageSink scope(sink);
    {
        // Shells show their bottom side from positions 4 to 7, which a four-position quantity lacks.
        StressModel m(4, 15);
        m.doc.m_ResultOptions.m_ContourPlot.m_nShellSide = 1;
        CSceneResults r;
        r.Prepare(m.doc, true);
        r.AverageElementResults(m.doc);
        for (int id = 1; id <= 6; ++id)
            EXPECT_EQ(r.NodeValue(id), 0.0);
        // The top side has them.
        m.doc.m_ResultOptions.m_ContourPlot.m_nShellSide = 0;
        r.Prepare(m.doc, true);
        r.AverageElementResults(m.doc);
        EXPECT_DOUBLE_EQ(r.NodeValue(2), 3.0);
    }
    {
        // Two positions for four-node elements: nodes 3 and 4 of each element have no value.
        StressModel m(2);
        CSceneResults r;
        r.Prepare(m.doc, true);
        r.AverageElementResults(m.doc);
        EXPECT_DOUBLE_EQ(r.NodeValue(1), 2.0);
        EXPECT_DOUBLE_EQ(r.NodeValue(2), 3.0);
        EXPECT_DOUBLE_EQ(r.NodeValue(3), 4.0);
        EXPECT_EQ(r.NodeValue(4), 0.0); // element 1's fourth node
        // A component beyond the six of each position.
        m.doc.m_ResultOptions.m_ContourPlot.m_nComponent = 7;
        r.Prepare(m.doc, true);
        EXPECT_EQ(r.m_strContourTitle, "No results");
        r.AverageElementResults(m.doc);
        EXPECT_EQ(r.NodeValue(2), 0.0);
    }
    {
        // A nodal component beyond those present, and a quantity absent from the step.
        DisplacedModel m;
        m.doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 0;
        m.doc.m_ResultOptions.m_ContourPlot.m_nComponent = 9;
        CSceneResults r;
        r.Prepare(m.doc, true);
        EXPECT_FALSE(r.HasContour());
        EXPECT_EQ(r.m_strContourTitle, "No results");
        m.doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 10;
        r.Prepare(m.doc, true);
        EXPECT_FALSE(r.HasContour());
        EXPECT_EQ(r.m_dRange, 0.0);
    }
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
}

TEST(SceneSections, MirrorPlanesAreTheImagesOfTheClipPlane) {
    CPlane3D plane;
    plane.m_Normal = M3d(1, 2, 3);
    plane.m_Normal.Normalize();
    plane.m_dOffset = -0.7;
    // Three points of the plane.
    M3d u = Math3d::Cross(plane.m_Normal, M3d(1, 0, 0));
    const M3d w = Math3d::Cross(plane.m_Normal, u);
    const M3d p0 = plane.m_Normal * -plane.m_dOffset;
    for (int k = 0; k < MirrorCount; ++k) {
        const int* s = kMirrors[k].signs;
        // The mirror reflects exactly the coordinates of the bits of its flag's combination.
        const int bits = kMirrors[k].flag + 1;
        EXPECT_EQ(s[0] < 0, (bits & 1) != 0) << kMirrors[k].name;
        EXPECT_EQ(s[1] < 0, (bits & 2) != 0) << kMirrors[k].name;
        EXPECT_EQ(s[2] < 0, (bits & 4) != 0) << kMirrors[k].name;
        const CPlane3D image = CSceneSections::MirrorPlane(plane, k);
        EXPECT_NEAR(image.m_Normal.Length(), 1.0, 1e-15);
        for (const M3d& p : {p0, p0 + u, p0 + w * 2.5}) {
            const M3d reflected(p.x * s[0], p.y * s[1], p.z * s[2]);
            EXPECT_NEAR(image.Value(reflected), 0.0, 1e-14) << kMirrors[k].name;
        }
        // The side that stays visible is mirrored too.
        const M3d kept = p0 + plane.m_Normal;
        EXPECT_GT(image.Value(M3d(kept.x * s[0], kept.y * s[1], kept.z * s[2])), 0.0);
    }
}

// The section of a brick block carries the contour's fraction of the range, interpolated along the
// cut edges, at the deformed positions.
TEST(SceneSections, SectionOfTheElementsCarriesTheContourFraction) {
    CTeskDoc doc;
    NewDocument(doc);
    AddBrickBlock(doc, 2, 2, 2);
    const auto pressure = [](const M3d& p) { return 1 + p.x + 2 * p.y + 3 * p.z; }; // 1 .. 13
    COutSet set;
    AddNodalScalar(set, doc, 501, "Nodal Pressure", 13, pressure);
    AddNodalVector(set, doc, 1, "Nodal Displacement", 8, [](const M3d&) { return M3d(0, 0, 0.5); });
    doc.m_ModelData.m_OutSets.Add(set);
    doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 10;
    doc.m_ResultOptions.m_Deformed.m_dScale = 2.0;
    CSceneResults results;
    CSceneSections sections;
    CPlane3D plane;
    plane.m_Normal = M3d(-1, 0, 0);
    plane.m_dOffset = 0.5; // x = 0.5, keeping x < 0.5
    sections.Build(doc, results, true, true, plane);
    EXPECT_EQ(sections.m_ElementMesh.m_Polyhedra.GetCount(), 8);
    EXPECT_EQ(sections.m_ElementMesh.m_Points.GetCount(), 27);
    EXPECT_EQ(sections.m_Section.m_Polygons.GetCount(), 4);
    for (CPolygon3D* polygon : sections.m_Section.m_Polygons) {
        for (int i = 0; i < polygon->GetSize(); ++i) {
            const CPoint3D& v = *polygon->GetVertex(i);
            EXPECT_NEAR(v.m_Position.x, 0.5, 1e-15);
            // Lifted by twice the displacement; the value is that of the undeformed place.
            const M3d undeformed = v.m_Position - M3d(0, 0, 1.0);
            EXPECT_NEAR(v.m_dValue, (pressure(undeformed) - 1) / 12, 1e-12);
        }
    }
    // The mirror in x cuts the block at x = -0.5: nothing there.
    EXPECT_EQ(sections.m_Mirrored[0].m_Polygons.GetCount(), 0);
    // The mirror in y cuts by x = 0.5 as well.
    EXPECT_EQ(sections.m_Mirrored[1].m_Polygons.GetCount(), 4);
    // Without the clip plane nothing is built.
    sections.Build(doc, results, true, false, plane);
    EXPECT_EQ(sections.m_ElementMesh.m_Polyhedra.GetCount(), 0);
    EXPECT_EQ(sections.m_Section.m_Polygons.GetCount(), 0);
}

} // namespace

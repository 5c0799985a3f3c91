// The canal example: its defaults, the geometry of its cross sections and centre line, the swept
// hexahedral mesh against the volume of the tube, the attributes and analysis settings, and the card
// file it gives as the flow solver reads it.
#include "gui/examples/canal.h"
#include "tests/gui/analysis/flow_test_models.h"
#include "tests/gui/examples/empty_example.h"
#include "tests/gui/model/mesh_test_util.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <set>
#include <string>

namespace {

using Math3d::M3d;
constexpr double kPi = std::numbers::pi;

struct QuietDoc {
    QuietDoc() {
        previous = platform::SetMessageSink(&sink);
        doc.OnNewDocument();
    }
    ~QuietDoc() { platform::SetMessageSink(previous); }
    mesh_test::RecordingSink sink;
    platform::MessageSink* previous = nullptr;
    CTeskDoc doc;
};

M3d At(CFEMDoc& doc, const CCrossSection& s, int k) {
    return doc.m_GeoData.GetPointById(s.m_nPoints[k])->m_Position;
}

int CountOf(CFEMDoc& doc, const CRuntimeClass* cls) {
    int n = 0;
    for (INT_PTR i = 0; i < doc.m_GeoData.GetSize(); ++i)
        n += doc.m_GeoData.GetAt(i)->IsKindOf(cls) ? 1 : 0;
    return n;
}

M3d CurveMid(CFEMDoc& doc, int curveId) {
    CGeoCurve* c = doc.m_GeoData.GetCurveById(curveId);
    const M3d ends[2] = {doc.m_GeoData.GetPointById(c->m_nStart)->m_Position,
                         doc.m_GeoData.GetPointById(c->m_nEnd)->m_Position};
    M3d p;
    c->PointAt(p, 0.5, ends);
    return p;
}

// The smallest ratio of a corner's Jacobian determinant to the centre's over every hexahedron: above
// 0 when no element is folded at a corner.
double SmallestCornerRatio(const CFEMDoc& doc, int& folded) {
    double smallest = 1e300;
    folded = 0;
    for (INT_PTR i = 0; i < doc.m_MeshData.GetElementCount(); ++i) {
        const mesh_test::Corners c = mesh_test::ElementCorners(doc.m_MeshData, *doc.m_MeshData.GetElement(i));
        const double centre = mesh_test::Jacobian(c, 0, 0, 0);
        bool bad = !(centre > 0.0);
        for (int a : {-1, 1})
            for (int b : {-1, 1})
                for (int d : {-1, 1}) {
                    const double j = mesh_test::Jacobian(c, a, b, d);
                    bad = bad || !(j > 0.0);
                    smallest = std::min(smallest, j / centre);
                }
        folded += bad ? 1 : 0;
    }
    return smallest;
}

std::set<int> NodeIds(const CSelection& sel) {
    std::set<int> ids;
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        if (sel[i].type == SEL_NODE)
            ids.insert(sel[i].id);
    return ids;
}

TEST(CanalExample, AttachingSetsTheDefaults) {
    QuietDoc q;
    q.doc.m_FEGeneral.m_TimeSteps.Add(7, 0.1);
    CSCC canal;
    canal.AttachDocument(&q.doc);
    EXPECT_STREQ(canal.GetName(), "Quorelle - Semicircular canal");
    EXPECT_TRUE(canal.GetTutorialName().IsEmpty());
    const double lengths[6] = {canal.m_dL1, canal.m_dL2, canal.m_dL3, canal.m_dR1, canal.m_dR2, canal.m_dR3};
    const double expected[6] = {0.5, 1.5, 2.0, 0.2, 0.06, 1.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(lengths[i], expected[i]) << i;
    EXPECT_EQ(canal.m_nDivUV, 5);
    EXPECT_EQ(canal.m_nDivUV2, 5);
    EXPECT_EQ(canal.m_nTaper, 10);
    EXPECT_EQ(canal.m_nDivW, 100);
    EXPECT_EQ(canal.m_nJunction, 9);
    // The document's periods are replaced by one period of 2 steps of 0.5.
    const CTimeSteps& periods = q.doc.m_FEGeneral.m_TimeSteps;
    ASSERT_EQ(periods.GetCount(), 1);
    EXPECT_EQ(periods.GetSteps(0), 2);
    EXPECT_DOUBLE_EQ(periods.GetStep(0), 0.5);
    ASSERT_EQ(canal.m_TimeFunction.m_Points.GetSize(), 2);
    EXPECT_EQ(canal.m_TimeFunction.m_nID, 1);
    EXPECT_DOUBLE_EQ(canal.m_TimeFunction.m_Points[1].m_dX, 1.0);
    EXPECT_DOUBLE_EQ(canal.m_TimeFunction.m_Points[1].m_dY, 1.0);
    const HMaterial& m = canal.m_FluidMaterial;
    EXPECT_EQ(m.m_nID, 1);
    EXPECT_STREQ(m.m_strName, "Fluid Material");
    EXPECT_EQ(m.m_nModel, 1001);
    EXPECT_EQ(m.m_nModelFamily, 6);
    EXPECT_DOUBLE_EQ(m.GetDensity(), 0.00105);
    EXPECT_DOUBLE_EQ(m.GetViscosity(), 0.003675);
}

// A semicircle section: 8 points, 11 curves, 4 surfaces; its arcs on the circle of radius r about
// the origin, its straight edge on the plane x = 0, the half disc on the +x side; placed by turning
// +z onto the direction.
TEST(CanalExample, SemicircleSectionLiesOnItsCircle) {
    struct Case {
        M3d origin, direction;
        double r, a, b;
    };
    const Case cases[] = {{M3d(0, 0, 0.3), M3d(0, 0, 1), 0.11, kPi / 4, kPi / 4},
                          {M3d(0, 1, 2), M3d(0, 1, 0), 0.2, 0.3, kPi / 4},
                          {M3d(0, 0.5, 1), M3d(0, 1, 1), 0.05, kPi / 4, kPi / 4}};
    for (const Case& c : cases) {
        QuietDoc q;
        CSemiCirce s;
        s.Build(&q.doc, c.origin, c.direction, c.r, c.a, c.b);
        EXPECT_EQ(q.doc.m_GeoData.GetPointCount(), 8);
        EXPECT_EQ(CountOf(q.doc, RUNTIME_CLASS(CGeoArc)), 3);
        EXPECT_EQ(CountOf(q.doc, RUNTIME_CLASS(CGeoLine)), 8);
        EXPECT_EQ(CountOf(q.doc, RUNTIME_CLASS(CGeoSurf)), 4);
        EXPECT_TRUE(q.sink.texts.empty());
        M3d d = c.direction;
        d.Normalize();
        for (int k = 0; k < 8; ++k) {
            const M3d p = At(q.doc, s, k) - c.origin;
            EXPECT_NEAR(p.Dot(d), 0.0, 1e-12) << "point " << k + 1 << " off the section plane";
            EXPECT_NEAR(p.x, k == 0 || k == 3 || k == 4 || k == 7 ? 0.0 : p.x, 1e-12);
            EXPECT_GE(p.x, -1e-12);
            if (k < 4) {
                EXPECT_NEAR(p.Length(), c.r, 1e-12) << "point " << k + 1;
            }
        }
        for (int arc = 0; arc < 3; ++arc) {
            const M3d m = CurveMid(q.doc, s.m_nCurves[arc]) - c.origin;
            EXPECT_NEAR(m.Length(), c.r, 1e-9);
            EXPECT_GT(m.x, 0.0);
        }
        // The local +x stays +x: P2 = (r sin a, ...), P3 = (r sin b, ...).
        EXPECT_NEAR(At(q.doc, s, 1).x, c.r * std::sin(c.a), 1e-12);
        EXPECT_NEAR(At(q.doc, s, 2).x, c.r * std::sin(c.b), 1e-12);
    }
    // With direction +y the local +z turns to +y: P1 = (0, r, 0) goes to -z.
    QuietDoc q;
    CSemiCirce s;
    s.Build(&q.doc, M3d(), M3d(0, 1, 0), 0.1, kPi / 4, kPi / 4);
    const M3d p1 = At(q.doc, s, 0);
    EXPECT_NEAR(std::fabs(p1.z), 0.1, 1e-12);
    EXPECT_NEAR(p1.y, 0.0, 1e-12);
}

// The junction section with the default values of section 0 and of the last section.
TEST(CanalExample, JunctionSectionMeetsOnBothCircles) {
    struct Case {
        double a, b, tilt, dz;
        M3d q;
    };
    const double w = 0.52;
    const Case cases[] = {{0.206, 0.06, kPi / 4, 0.0, M3d(0.03232, 0.20345, 0)},
                          {0.249199, 0.219999, kPi / 20, -0.16, M3d(0.19084, 0.16024, 0)}};
    for (const Case& c : cases) {
        QuietDoc q;
        CSemiCircleDoubleAngled s;
        s.Build(&q.doc, w, c.a, c.b, M3d(0, 0, c.dz), c.tilt);
        EXPECT_EQ(q.doc.m_GeoData.GetPointCount(), 14);
        EXPECT_EQ(CountOf(q.doc, RUNTIME_CLASS(CGeoArc)), 4);
        EXPECT_EQ(CountOf(q.doc, RUNTIME_CLASS(CGeoLine)), 17);
        EXPECT_EQ(CountOf(q.doc, RUNTIME_CLASS(CGeoSurf)), 8);
        EXPECT_TRUE(q.sink.texts.empty());
        const M3d shift(0, 0, c.dz);
        const M3d p3 = At(q.doc, s, 2) - shift;
        EXPECT_NEAR(p3.x, c.q.x, 1e-5);
        EXPECT_NEAR(p3.y, c.q.y, 1e-5);
        EXPECT_NEAR(p3.z, 0.0, 1e-12);
        // Lower block on the circle of radius A about the origin.
        for (int k : {0, 1, 2})
            EXPECT_NEAR((At(q.doc, s, k) - shift).Length(), c.a, 1e-12) << "point " << k + 1;
        for (int arc : {0, 1})
            EXPECT_NEAR((CurveMid(q.doc, s.m_nCurves[arc]) - shift).Length(), c.a, 1e-9);
        // Upper block on the circle of radius B about the centre (0, h0, 0) tilted about P8.
        const double h0 = w - c.a - c.b;
        const double qy = (h0 * h0 + c.a * c.a - c.b * c.b) / (2 * h0);
        const double d = h0 - qy;
        const M3d upper = M3d(0, qy + d * std::cos(c.tilt), -d * std::sin(c.tilt)) + shift;
        for (int k : {2, 8, 9})
            EXPECT_NEAR((At(q.doc, s, k) - upper).Length(), c.b, 1e-12) << "point " << k + 1;
        for (int arc : {2, 3})
            EXPECT_NEAR((CurveMid(q.doc, s.m_nCurves[arc]) - upper).Length(), c.b, 1e-9);
        // The symmetry edge on x = 0, everything else on the +x side.
        for (int k : {0, 3, 5, 7, 8, 10, 12})
            EXPECT_NEAR(At(q.doc, s, k).x, 0.0, 1e-12) << "point " << k + 1;
        for (int k = 0; k < 14; ++k)
            EXPECT_GE(At(q.doc, s, k).x, -1e-12);
        EXPECT_NEAR(s.GetJunctionWidth(), c.q.x, 1e-5);
    }
    // Section 0: arc 0 ends at (0.14566, -0.14566, 0); the junction centre is S of the centre line.
    QuietDoc q;
    CSemiCircleDoubleAngled s;
    s.Build(&q.doc, w, 0.206, 0.06, M3d(), kPi / 4);
    EXPECT_NEAR(At(q.doc, s, 1).x, 0.14566, 1e-5);
    EXPECT_NEAR(At(q.doc, s, 1).y, -0.14566, 1e-5);
    const M3d centre = s.GetJunctionCentre();
    EXPECT_NEAR(centre.y, 0.242535, 1e-6);
    EXPECT_NEAR(centre.z, -0.039086, 1e-6);
}

// The canal with its defaults: 9 junction, 9 taper and 100 duct sections; four chains of 127
// surfaces with 126 layers of 5 x 5 hexahedra.
TEST(CanalExample, DefaultsGiveTheFullCanal) {
    QuietDoc q;
    CSCC canal;
    canal.AttachDocument(&q.doc);
    canal.Generate();
    EXPECT_TRUE(q.sink.texts.empty());
    ASSERT_EQ(canal.m_CrossSections.size(), 118u);
    EXPECT_EQ(q.doc.m_MeshData.GetElementCount(), 12600);
    // Duct radii: 0.11 up to the first section past z = L2, then 0.09, 0.07 and 0.05.
    for (int j = 0; j < 100; ++j) {
        auto* s = dynamic_cast<CSemiCirce*>(canal.m_CrossSections[static_cast<std::size_t>(18 + j)].get());
        ASSERT_NE(s, nullptr);
        const double r = j <= 14 ? 0.11 : j == 15 ? 0.09 : j == 16 ? 0.07 : 0.05;
        EXPECT_NEAR(s->m_dR, r, 1e-12) << "duct section " << j;
        if (s->m_Origin.z > canal.m_dL3) {
            EXPECT_NEAR((s->m_Origin - canal.m_Centre).Length(), canal.m_dR3, 1e-3) << "duct section " << j;
        }
    }
    auto* first = dynamic_cast<CSemiCirce*>(canal.m_CrossSections[18].get());
    EXPECT_NEAR(first->m_Origin.z, 0.5, 1e-3);
    auto* last = dynamic_cast<CSemiCirce*>(canal.m_CrossSections.back().get());
    EXPECT_NEAR(last->m_Origin.y, 0.2974, 1e-3);
    EXPECT_NEAR(last->m_Origin.z, 0.0107, 1e-3);
    // No hexahedron is folded at a corner (the upper junction blocks were, where P12 lay at Q.x / 2).
    int folded = 0;
    EXPECT_GT(SmallestCornerRatio(q.doc, folded), 0.2);
    EXPECT_EQ(folded, 0);
    // One snapshot of the generated model, and nothing to save.
    ASSERT_EQ(q.doc.GetUndoList().size(), 1u);
    EXPECT_EQ(q.doc.GetUndoList().front()->GetDescription(), "FEM");
    EXPECT_FALSE(q.doc.IsModified());
}

// The corners stay unfolded whatever the divisions, so the placement is not tuned to the defaults.
TEST(CanalExample, EveryHexahedronHasPositiveCornerJacobians) {
    const struct { int divUV, divW; } cases[] = {{1, 10}, {2, 10}, {3, 15}, {8, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.divUV) + " x " + std::to_string(c.divW));
        QuietDoc q;
        CSCC canal;
        canal.AttachDocument(&q.doc);
        canal.m_nDivUV = canal.m_nDivUV2 = c.divUV;
        canal.m_nDivW = c.divW;
        ASSERT_EQ(canal.Generate(), 0);
        int folded = 0;
        EXPECT_GT(SmallestCornerRatio(q.doc, folded), 0.15);
        EXPECT_EQ(folded, 0);
    }
}

// Parameters that give no canal are refused before anything is built: the message names the
// parameter and the document keeps its model, its snapshots and its modified flag.
TEST(CanalExample, BadParametersKeepTheModelAndNameTheParameter) {
    QuietDoc q;
    CSCC canal;
    canal.AttachDocument(&q.doc);
    canal.m_nDivUV = canal.m_nDivUV2 = 2;
    canal.m_nDivW = 10;
    ASSERT_EQ(canal.Generate(), 0);
    const INT_PTR elements = q.doc.m_MeshData.GetElementCount();
    q.doc.SetModifiedFlag(TRUE);
    const struct {
        const char* what;
        std::function<void(CSCC&)> change;
        const char* message;
    } cases[] = {
        {"R1 0", [](CSCC& c) { c.m_dR1 = 0.0; }, "R1 must be greater than 0."},
        {"R2 negative", [](CSCC& c) { c.m_dR2 = -0.01; }, "R2 must be greater than 0."},
        {"R3 0", [](CSCC& c) { c.m_dR3 = 0.0; }, "R3 must be greater than 0."},
        {"R3 not a number", [](CSCC& c) { c.m_dR3 = std::nan(""); }, "R3 must be greater than 0."},
        {"L1 0", [](CSCC& c) { c.m_dL1 = 0.0; }, "L1 must be greater than 0."},
        {"L2 below L1", [](CSCC& c) { c.m_dL2 = 0.4; }, "L2 must be greater than L1 (0.5)."},
        {"L3 below L2", [](CSCC& c) { c.m_dL3 = 1.0; },
         "L3 must be greater than L2 (1.5): the centre line would fold back."},
        // Sections that would be inverted or cut into each other.
        {"R2 not below R1", [](CSCC& c) { c.m_dR2 = 0.2; },
         "R2 must be smaller than R1 (0.2): the duct narrows from R1 to R2."},
        {"R3 within R1", [](CSCC& c) { c.m_dR3 = 0.15; },
         "R3 must be greater than R1 (0.2): the sections would overlap on the inner side of the loop."},
        {"R3 past L3", [](CSCC& c) { c.m_dR3 = 2.5; },
         "R3 must be smaller than L3 (2): the loop would reach below the canal's start."},
        {"Div UV 0", [](CSCC& c) { c.m_nDivUV = c.m_nDivUV2 = 0; }, "Div UV must be at least 1."},
        {"DivW 0", [](CSCC& c) { c.m_nDivW = 0; }, "DivW must be at least 1."},
        // Radii below the construction's own offsets: the circles of a junction section no longer
        // cross.
        {"R1 and R2 below 1e-6", [](CSCC& c) { c.m_dR1 = 2e-7, c.m_dR2 = 1e-7; },
         "R1 and R2 give no junction section 1: its two circles do not cross."},
        {"R2 below the narrowing step", [](CSCC& c) { c.m_dR2 = 0.01, c.m_dR1 = 0.03; },
         "R2 must be greater than 0.02: the duct would narrow to a radius of 0 or less."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSCC bad;
        bad.AttachDocument(&q.doc);
        bad.m_nDivUV = bad.m_nDivUV2 = 2;
        bad.m_nDivW = 10;
        c.change(bad);
        const std::size_t snapshots = q.doc.GetUndoList().size();
        q.sink.texts.clear();
        EXPECT_EQ(bad.Generate(), -1);
        ASSERT_EQ(q.sink.texts.size(), 1u);
        EXPECT_EQ(q.sink.texts[0], c.message);
        EXPECT_EQ(q.doc.m_MeshData.GetElementCount(), elements);
        EXPECT_EQ(q.doc.GetUndoList().size(), snapshots);
        EXPECT_TRUE(q.doc.IsModified());
    }
}

// The canal's display preset, set once when it is attached, and the contour quantity "Shear
// Stress" of its analysis settings; the flow kind's own preset for other flow examples.
TEST(CanalExample, DisplayPresets) {
    QuietDoc q;
    CViewOptions::CEntities& entities = q.doc.m_ViewOptions.m_Entities;
    entities.GetEntity("Curves").m_bLabel = 1;
    CSCC canal;
    canal.AttachDocument(&q.doc);
    const struct {
        const char* name;
        int visible, label;
    } expected[] = {{"Points", 0, 1},      {"Curves", 1, 0},    {"Surfaces", 1, 0},
                    {"Constraints", 0, 1}, {"Workplane", 0, 1}, {"Nodes", 1, 1}};
    for (const auto& e : expected) {
        EXPECT_EQ(entities.GetEntity(e.name).m_bVisible, e.visible) << e.name;
        EXPECT_EQ(entities.GetEntity(e.name).m_bLabel, e.label) << e.name;
    }
    canal.m_nDivUV = canal.m_nDivUV2 = 1;
    canal.m_nDivW = 5;
    ASSERT_EQ(canal.Generate(), 0);
    EXPECT_EQ(q.doc.m_ResultOptions.m_ContourPlot.m_nQuantity, 14);
    EXPECT_EQ(q.doc.m_Workplane.m_dMinX, -1.0);
    EXPECT_EQ(q.doc.m_Workplane.m_dMaxY, 1.0);

    EmptyExample<CExampleF> flow;
    q.doc.m_ResultOptions.m_nCurrentStep = 3;
    flow.AttachDocument(&q.doc);
    for (const char* hidden : {"Constraints", "Points", "Curves", "Surfaces"})
        EXPECT_EQ(entities.GetEntity(hidden).m_bVisible, 0) << hidden;
    EXPECT_EQ(entities.GetEntity("Nodes").m_bVisible, 1);
    EXPECT_EQ(entities.GetEntity("Elements").m_bLabel, 1);
    EXPECT_EQ(q.doc.m_ResultOptions.m_nCurrentStep, 1u);
    EXPECT_EQ(q.doc.m_ResultOptions.m_Deformed.m_bAutoScale, 1);
    EXPECT_EQ(q.doc.m_ResultOptions.m_ContourPlot.m_nQuantity, 5);
}

// A small canal: DivUV 4 and 20 duct sections.
class SmallCanal : public ::testing::Test {
protected:
    void SetUp() override {
        previous = platform::SetMessageSink(&sink);
        doc.OnNewDocument();
        canal.AttachDocument(&doc);
        canal.m_nDivUV = canal.m_nDivUV2 = 4;
        canal.m_nDivW = 20;
        canal.Generate();
    }
    void TearDown() override { platform::SetMessageSink(previous); }
    CSelection Nodes(int section, int kind) {
        CSelection sel;
        canal.m_CrossSections[static_cast<std::size_t>(section)]->Collect(sel, kind);
        return sel;
    }
    mesh_test::RecordingSink sink;
    platform::MessageSink* previous = nullptr;
    CTeskDoc doc;
    CSCC canal;
};

TEST_F(SmallCanal, SectionsAndCentreLine) {
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
    ASSERT_EQ(canal.m_CrossSections.size(), 9u + 9u + 20u);
    EXPECT_EQ(CountOf(doc, RUNTIME_CLASS(CGeoSurf)), 9 * 8 + 29 * 4);
    EXPECT_EQ(CountOf(doc, RUNTIME_CLASS(CGeoSplineBezier)), 1);
    // The displayed centre line: the start, (0, 0, L3), the upper half of the loop, its lower part up
    // to j = 47 and the junction centre S.
    const CGeoSplineBezier* line = nullptr;
    for (INT_PTR i = 0; i < doc.m_GeoData.GetSize(); ++i)
        if (auto* c = dynamic_cast<const CGeoSplineBezier*>(doc.m_GeoData.GetAt(i)))
            line = c;
    ASSERT_NE(line, nullptr);
    const auto& points = line->m_Spline.m_points;
    ASSERT_EQ(points.GetSize(), 1051);
    EXPECT_EQ(points[0], M3d(0, 0, 0));
    EXPECT_EQ(points[1], M3d(0, 0, canal.m_dL3));
    for (INT_PTR i = 2; i + 1 < points.GetSize(); ++i)
        ASSERT_NEAR((points[i] - canal.m_Centre).Length(), canal.m_dR3, 1e-12) << i;
    const M3d s = points[points.GetSize() - 1];
    EXPECT_NEAR(s.x, 0.0, 1e-12);
    EXPECT_NEAR(s.y, 0.242535, 1e-6);
    EXPECT_NEAR(s.z, -0.039086, 1e-6);
    // Taper section 1 at z = 0.05 with radius 0.19; the first duct section at z = L1 with 0.11.
    auto* taper = dynamic_cast<CSemiCirce*>(canal.m_CrossSections[9].get());
    ASSERT_NE(taper, nullptr);
    EXPECT_NEAR(taper->m_Origin.z, 0.05, 1e-6);
    EXPECT_NEAR(taper->m_dR, 0.19, 1e-12);
    auto* duct = dynamic_cast<CSemiCirce*>(canal.m_CrossSections[18].get());
    ASSERT_NE(duct, nullptr);
    EXPECT_NEAR(duct->m_Origin.z, 0.5, 1e-6);
    EXPECT_NEAR(duct->m_dR, 0.11, 1e-12);
    // Every section origin past the straight part lies on the loop of radius R3 about C.
    for (std::size_t i = 18; i < canal.m_CrossSections.size(); ++i) {
        auto* s = dynamic_cast<CSemiCirce*>(canal.m_CrossSections[i].get());
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->m_Origin.x, 0.0, 1e-12);
        if (s->m_Origin.z > canal.m_dL3 + 1e-3) {
            EXPECT_NEAR((s->m_Origin - canal.m_Centre).Length(), canal.m_dR3, 2e-3) << i;
        }
        // The duct narrows by 0.02 a section past L2 down to the duct radius.
        const double before = dynamic_cast<CSemiCirce*>(canal.m_CrossSections[i - 1].get())->m_dR;
        EXPECT_TRUE(s->m_dR == before || std::fabs(before - s->m_dR - 0.02) < 1e-12) << i;
        EXPECT_GT(s->m_dR, canal.m_dR2 - 0.02);
    }
    EXPECT_NEAR(dynamic_cast<CSemiCirce*>(canal.m_CrossSections.back().get())->m_dR, 0.05, 1e-12);
    // The last junction section at z = -0.16.
    EXPECT_NEAR(At(doc, *canal.m_CrossSections[8], 0).z, -0.16, 1e-12);
}

TEST_F(SmallCanal, MeshFillsTheTube) {
    // Four chains of 9 + 29 + 9 surfaces, one layer of 4 x 4 hexahedra between neighbours.
    ASSERT_EQ(doc.m_MeshData.GetElementCount(), 4 * 46 * 16);
    double volume = 0.0;
    for (INT_PTR i = 0; i < doc.m_MeshData.GetElementCount(); ++i) {
        const CMeshElem& e = *doc.m_MeshData.GetElement(i);
        ASSERT_EQ(e.m_nProperty, canal.m_nPropertyId);
        const mesh_test::Corners c = mesh_test::ElementCorners(doc.m_MeshData, e);
        ASSERT_GT(mesh_test::Jacobian(c, 0, 0, 0), 0.0) << "element " << e.m_nID;
        ASSERT_GT(mesh_test::Volume(c), 0.0) << "element " << e.m_nID;
        volume += mesh_test::Volume(c);
    }
    EXPECT_GT(volume, 0.0);
    // Between neighbouring semicircle sections the mesh is a frustum of the half disc (the polygon
    // of 24 chords keeps 98.4 % of its area): its volume against the tube's.
    double tube = 0.0, mesh = 0.0;
    for (std::size_t i = 9; i + 1 < canal.m_CrossSections.size(); ++i) {
        auto* s0 = dynamic_cast<CSemiCirce*>(canal.m_CrossSections[i].get());
        auto* s1 = dynamic_cast<CSemiCirce*>(canal.m_CrossSections[i + 1].get());
        const double r0 = s0->m_dR, r1 = s1->m_dR;
        tube += kPi / 2 * (r0 * r0 + r0 * r1 + r1 * r1) / 3 * (s1->m_Origin - s0->m_Origin).Length();
        const std::set<int> a = NodeIds(Nodes(static_cast<int>(i), 0));
        const std::set<int> b = NodeIds(Nodes(static_cast<int>(i + 1), 0));
        ASSERT_FALSE(a.empty());
        for (INT_PTR k = 0; k < doc.m_MeshData.GetElementCount(); ++k) {
            const CMeshElem& e = *doc.m_MeshData.GetElement(k);
            int nodes[CMeshData::MaxElementNodes];
            int count = 0;
            doc.m_MeshData.GetElementNodes(e, nodes, &count);
            bool inA = false, inB = false, all = true;
            for (int n = 0; n < 8; ++n) {
                inA = inA || a.count(nodes[n]);
                inB = inB || b.count(nodes[n]);
                all = all && (a.count(nodes[n]) || b.count(nodes[n]));
            }
            if (all && inA && inB)
                mesh += mesh_test::Volume(mesh_test::ElementCorners(doc.m_MeshData, e));
        }
    }
    EXPECT_NEAR(mesh / tube, 0.984, 0.015);
}

TEST_F(SmallCanal, NodesAreMergedAndCodedByWhereTheyLie) {
    // The coincident nodes of neighbouring chains and sections are joined.
    std::set<std::array<long long, 3>> positions;
    const CMeshData& mesh = doc.m_MeshData;
    for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i) {
        const M3d& p = mesh.GetNode(i)->m_Position;
        positions.insert({std::llround(p.x * 1e5), std::llround(p.y * 1e5), std::llround(p.z * 1e5)});
    }
    EXPECT_EQ(positions.size(), static_cast<std::size_t>(mesh.GetNodeCount()));

    const int count = static_cast<int>(canal.m_CrossSections.size());
    std::set<int> wall, closed;
    for (int i = 0; i < count; ++i)
        for (int id : NodeIds(Nodes(i, 1)))
            wall.insert(id);
    closed = wall;
    for (int id : NodeIds(Nodes(8, CCrossSection::KindLowerBlock)))
        closed.insert(id);
    for (int id : NodeIds(Nodes(0, 3)))
        closed.insert(id);
    int symmetric = 0, free = 0;
    for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i) {
        const CMeshNode& n = *mesh.GetNode(i);
        const int* c = n.m_nDofCodes;
        SCOPED_TRACE(n.m_nID);
        EXPECT_EQ(c[3], 1);
        EXPECT_EQ(c[4], 1);
        if (closed.count(n.m_nID)) {
            // Wall, inflow face and the line between the blocks: no velocity (arc ends included).
            EXPECT_EQ(c[0] + c[1] + c[2], 3);
        } else if (std::fabs(n.m_Position.x) < 1e-9) {
            // The symmetry plane: only the normal velocity is prescribed.
            EXPECT_EQ(c[0], 1);
            EXPECT_EQ(c[1] + c[2], 0);
            ++symmetric;
        } else {
            EXPECT_EQ(c[0] + c[1] + c[2], 0);
            ++free;
        }
    }
    EXPECT_GT(symmetric, 0);
    EXPECT_GT(free, 0);
}

// The inflow is the lower block's face of the last junction section; the upper block's face there
// is the outflow, with no velocity prescribed off the wall and the symmetry plane.
TEST_F(SmallCanal, TheInflowFaceCarriesTheVelocityOffTheWallAndTheOutflowFaceIsFree) {
    const std::set<int> faces = NodeIds(Nodes(8, CCrossSection::KindLowerBlock));
    const std::set<int> wall = NodeIds(Nodes(8, 1));
    std::set<int> expected;
    for (int id : faces)
        if (!wall.count(id))
            expected.insert(id);
    std::set<int> loaded;
    for (int i = 0; i < doc.m_LoadData.GetStructLoadCount(); ++i) {
        const StructLoad& load = doc.m_LoadData.GetStructLoad(i);
        EXPECT_TRUE(loaded.insert(load.m_nEntity).second) << "node " << load.m_nEntity << " loaded twice";
        EXPECT_EQ(load.m_nType, 7);
        EXPECT_EQ(load.m_nFunction, 1);
        EXPECT_EQ(load.m_nFlags[0] + load.m_nFlags[1], 0);
        EXPECT_EQ(load.m_nFlags[2], 1);
        EXPECT_DOUBLE_EQ(load.m_dForce[2], 1.0);
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(loaded, expected);

    int outflow = 0;
    for (int id : NodeIds(Nodes(8, CCrossSection::KindSurfaces))) {
        if (faces.count(id) || wall.count(id))
            continue;
        const CMeshNode& n = *doc.m_MeshData.GetNodeById(id);
        const bool symmetric = std::fabs(n.m_Position.x) < 1e-9;
        EXPECT_EQ(n.m_nDofCodes[0], symmetric ? 1 : 0) << "node " << id;
        EXPECT_EQ(n.m_nDofCodes[1] + n.m_nDofCodes[2], 0) << "node " << id;
        ++outflow;
    }
    EXPECT_GT(outflow, 0);
}

TEST_F(SmallCanal, AttributesAndAnalysisSettings) {
    EXPECT_STREQ(doc.GetTitle(), "Quorelle - Semicircular canal");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_nNotify, 1);
    ASSERT_EQ(doc.m_FuncData.GetSize(), 1);
    const HFunctions& f = doc.m_FuncData.GetFunctionById(1);
    ASSERT_EQ(f.m_Points.GetSize(), 2);
    EXPECT_DOUBLE_EQ(f.m_Points[0].m_dY, 0.0);
    EXPECT_DOUBLE_EQ(f.m_Points[1].m_dY, 1.0);
    ASSERT_EQ(doc.m_MatData.GetSize(), 1);
    const HMaterial& m = doc.m_MatData.GetMaterialById(1);
    EXPECT_EQ(m.m_nModel, 1001);
    EXPECT_DOUBLE_EQ(m.GetDensity(), 0.00105);
    ASSERT_EQ(doc.m_PropData.GetSize(), 1);
    EXPECT_EQ(canal.m_nPropertyId, 1);
    const HProperties& p = doc.m_PropData.GetPropertyById(1);
    EXPECT_EQ(p.m_nType, 25);
    EXPECT_EQ(p.m_nMaterial, 1);
    EXPECT_EQ(p.m_nSixth, 0);
    const CFEGeneral& g = doc.m_FEGeneral;
    EXPECT_EQ(g.m_nAnalysisType, 1);
    EXPECT_EQ(g.m_nProblemType, 1);
    EXPECT_EQ(g.m_nPenalty, 1);
    EXPECT_EQ(g.m_IterParams.nMethod, 1);
    const CVykGeneral& v = doc.m_ModelData.m_General;
    EXPECT_STREQ(v.NASLOV, "SSC Quorelle");
    EXPECT_EQ(v.NDIN, 0);
    EXPECT_EQ(v.m_nSparseSolver, 1);
    EXPECT_EQ(v.NPRINT, 0);
}

TEST_F(SmallCanal, RegenerationKeepsEditedPeriodsAndRebuildsTheRest) {
    const INT_PTR elements = doc.m_MeshData.GetElementCount();
    const INT_PTR nodes = doc.m_MeshData.GetNodeCount();
    doc.m_FEGeneral.m_TimeSteps.Add(3, 0.25);
    doc.SetModifiedFlag(TRUE);
    canal.Generate();
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
    ASSERT_EQ(doc.m_FEGeneral.m_TimeSteps.GetCount(), 2);
    EXPECT_EQ(doc.m_FEGeneral.m_TimeSteps.GetSteps(1), 3);
    EXPECT_EQ(doc.m_MeshData.GetElementCount(), elements);
    EXPECT_EQ(doc.m_MeshData.GetNodeCount(), nodes);
    EXPECT_EQ(doc.m_FuncData.GetSize(), 1);
    EXPECT_EQ(doc.m_FuncData.GetFunctionById(1).m_Points.GetSize(), 2);
    EXPECT_EQ(doc.m_MatData.GetSize(), 1);
    EXPECT_FALSE(doc.IsModified());
}

// The canal's card file as the flow solver reads it: a data-check run ends normally.
TEST_F(SmallCanal, FlowSolverAcceptsTheCardFile) {
    flowtest::TempDir dir("canal_cards");
    const std::filesystem::path path = dir.path() / "Vyk.dat";
    ASSERT_EQ(doc.ExportFluidInput(path.c_str()), -1);
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
    const std::string cards = flowtest::read_file(path);
    EXPECT_NE(cards.find("SSC Quorelle"), std::string::npos);
#ifdef VYKF_EXE
    flowtest::make_data_check(path);
    ASSERT_EQ(flowtest::run_vykf(dir.path()), 0) << flowtest::read_file(dir.path() / "console.txt");
#endif
}

} // namespace

// The canal example: its defaults, the geometry of its cross sections and centre line, the swept
// hexahedral mesh against the volume of the tube, the attributes and analysis settings, and the card
// file it gives as the flow solver reads it.
#include "gui/examples/canal.h"
#include "tests/gui/analysis/flow_test_models.h"
#include "tests/gui/model/mesh_test_util.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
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
    CFEMDoc doc;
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
    CFEMDoc doc;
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
    for (int id : NodeIds(Nodes(8, 0)))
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
            // Wall, end faces and the line between the blocks: no velocity (arc ends included).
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

TEST_F(SmallCanal, EndFacesCarryTheVelocityOffTheWall) {
    const std::set<int> faces = NodeIds(Nodes(8, 0));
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

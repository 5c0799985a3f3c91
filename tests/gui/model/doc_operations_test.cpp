// The document's model-building operations: their checks and messages, bulk mode and the id-check
// flag, the entities the element operations generate and share, and the change descriptions; and a
// model of every kind of entity and attribute that saves, loads and saves again to the same bytes.
#include "doc_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace doc_test;
using Math3d::M3d;

namespace {

// A document that records the descriptions its change hook receives, and hands each refusal to the
// sink as the interface's document shows it.
class RecordingDoc : public CFEMDoc {
public:
    int DocumentChanged(const char* description) override {
        changes.emplace_back(description);
        return CFEMDoc::DocumentChanged(description);
    }
    void RefusalNoted() override {
        if (floor)
            floor->TakeNotices(m_ModelData.m_Notices);
    }
    std::vector<std::string> changes;
    RecordingSink* floor = nullptr;
};

class DocOperations : public ::testing::Test {
protected:
    void SetUp() override {
        doc.OnNewDocument();
        doc.floor = &sink;
        scoped = std::make_unique<platform::ScopedMessageSink>(sink);
    }
    // Nodes 1..n on a unit grid of the xy plane, row by row with the given row length.
    void Grid(int columns, int rows, double z = 0.0) {
        int id = doc.m_MeshData.m_nMaxNodeID;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                doc.AddNode(++id, 1, 255, M3d(c, r, z));
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Message& m : sink.messages)
            out.push_back(m.text);
        return out;
    }
    RecordingDoc doc;
    RecordingSink sink;
    std::unique_ptr<platform::ScopedMessageSink> scoped;
};

// The model document shows no message box: a refusal waits in the notices for the floor above.
TEST(DocRefusals, AreNoticesNotMessageBoxes) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CFEMDoc doc;
    doc.OnNewDocument();
    doc.AddPoint(1, 1, 255, M3d(0, 0, 0));
    EXPECT_EQ(doc.AddPoint(1, 1, 255, M3d(1, 0, 0)), DOC_REFUSED);
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(doc.m_ModelData.m_Notices.size(), 1u);
    EXPECT_EQ(doc.m_ModelData.m_Notices[0].type, UINT(MB_OK | MB_ICONERROR));
}

TEST_F(DocOperations, GeometryRefusalsShowTheirMessagesAndChangeNothing) {
    doc.AddPoint(1, 1, 255, M3d(0, 0, 0));
    doc.AddPoint(2, 1, 255, M3d(1, 0, 0));
    doc.AddLine(1, 1, 255, 1, 2);
    sink.messages.clear();
    const INT_PTR entities = doc.m_GeoData.GetSize();
    const size_t changes = doc.changes.size();

    struct Case {
        const char* name;
        std::function<int()> op;
        const char* message;
    };
    const Case cases[] = {
        {"point taken", [&] { return doc.AddPoint(2, 1, 255, M3d(5, 5, 5)); }, "Point 2 already exists."},
        {"line start", [&] { return doc.AddLine(5, 1, 255, 9, 2); }, "Point 9 does not exist."},
        {"line end", [&] { return doc.AddLine(5, 1, 255, 1, 8); }, "Point 8 does not exist."},
        {"line id", [&] { return doc.AddLine(1, 1, 255, 1, 2); }, "Curve 1 already exist."},
        {"arc id", [&] { return doc.AddArc(1, 1, 255, 1, 2, M3d(0.5, 0.5, 0)); }, "Curve 1 already exists."},
        {"arc start", [&] { return doc.AddArc(4, 1, 255, 7, 2, M3d(0.5, 0.5, 0)); },
         "Point 7 does not exist."},
        {"arc by angle", [&] { return doc.AddArcByAngle(4, 1, 255, M3d(0, 0, 0), 6, 1.0, M3d(0, 0, 1)); },
         "Point 6 does not exist."},
        {"spline id",
         [&] {
             CArray<M3d> pts;
             pts.Add(M3d(0, 0, 0));
             return doc.AddSpline(1, 1, 255, pts, 0);
         },
         "Curve 1 already exists."},
        {"surface curve", [&] { return doc.AddSurface(1, 1, 255, 1, 2, 3, 4); }, "Curve 2 does not exist."},
        {"node taken",
         [&] {
             doc.AddNode(1, 1, 255, M3d(0, 0, 0));
             sink.messages.clear();
             return doc.AddNode(1, 1, 255, M3d(1, 1, 1));
         },
         "Node 1 already exists."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        EXPECT_EQ(c.op(), 1);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, c.message);
        EXPECT_EQ(sink.messages[0].type, UINT(MB_OK | MB_ICONERROR));
    }
    EXPECT_EQ(doc.m_GeoData.GetSize(), entities);
    // Only the one node addition of the last case was a change.
    EXPECT_EQ(doc.changes.size(), changes + 1);
}

TEST_F(DocOperations, PointsExtendTheBoxAndNameTheirChanges) {
    doc.AddPoint(1, 1, 255, M3d(-1, 2, 3));
    doc.AddNode(1, 1, 255, M3d(4, -5, 0));
    Math3d::M3Box box;
    doc.GetModelBox(box);
    EXPECT_EQ(box.min, M3d(-1, -5, 0));
    EXPECT_EQ(box.max, M3d(4, 2, 3));
    EXPECT_EQ(doc.changes, (std::vector<std::string>{"Dodavanje tacke", "Dodavanje cvora"}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocOperations, BulkModeTrustsPointsButArcsStillReportTheirChange) {
    doc.AddPoint(1, 1, 255, M3d(1, 0, 0));
    doc.AddPoint(2, 1, 255, M3d(0, 1, 0));
    doc.changes.clear();
    doc.m_nBulk = 1;
    EXPECT_EQ(doc.AddPoint(1, 1, 255, M3d(50, 50, 50)), 0);
    EXPECT_TRUE(sink.messages.empty());
    Math3d::M3Box box;
    doc.GetModelBox(box);
    EXPECT_EQ(box.max, M3d(1, 1, 0));
    EXPECT_TRUE(doc.changes.empty());
    EXPECT_EQ(doc.AddArc(1, 1, 255, 1, 2, M3d(std::sqrt(0.5), std::sqrt(0.5), 0)), 0);
    EXPECT_EQ(doc.changes, (std::vector<std::string>{"Dodavanje luka"}));
}

TEST_F(DocOperations, SplineOfOnePointHasTwoEndPointsAtThatPosition) {
    CArray<M3d> pts;
    pts.Add(M3d(2, 3, 4));
    EXPECT_EQ(doc.AddSpline(1, 3, 77, pts, 0), 0);
    ASSERT_EQ(doc.m_GeoData.GetPointCount(), 2);
    const CGeoCurve* curve = doc.m_GeoData.GetCurveById(1);
    EXPECT_NE(curve->m_nStart, curve->m_nEnd);
    EXPECT_EQ(doc.m_GeoData.GetPointById(curve->m_nStart)->m_Position, M3d(2, 3, 4));
    EXPECT_EQ(doc.m_GeoData.GetPointById(curve->m_nEnd)->m_Position, M3d(2, 3, 4));
    EXPECT_EQ(doc.m_GeoData.GetPointById(curve->m_nEnd)->m_nColor, 77);
    EXPECT_EQ(doc.changes.back(), "Dodavanje spline-a");

    CArray<M3d> none;
    EXPECT_THROW(doc.AddSpline(2, 1, 255, none, 0), CInvalidArgException);
    EXPECT_EQ(doc.m_GeoData.GetPointCount(), 2);
}

TEST_F(DocOperations, SurfaceOrdersItsCurvesAndRefusesAnOpenChain) {
    const M3d corners[4] = {M3d(0, 0, 0), M3d(1, 0, 0), M3d(1, 1, 0), M3d(0, 1, 0)};
    for (int i = 0; i < 4; ++i)
        doc.AddPoint(i + 1, 1, 255, corners[i]);
    doc.AddLine(1, 1, 255, 1, 2);
    doc.AddLine(2, 1, 255, 3, 2); // reversed
    doc.AddLine(3, 1, 255, 3, 4);
    doc.AddLine(4, 1, 255, 4, 1);
    doc.AddLine(5, 1, 255, 1, 3); // a diagonal
    // Given out of order: 1, 3, 2, 4.
    EXPECT_EQ(doc.AddSurface(1, 1, 255, 1, 3, 2, 4), 0);
    const CGeoSurf* surf = doc.m_GeoData.GetSurfaceById(1);
    EXPECT_EQ(surf->m_nCurves[0], 1);
    EXPECT_EQ(surf->m_nCurves[1], 2);
    EXPECT_EQ(surf->m_nCurves[2], 3);
    EXPECT_EQ(surf->m_nCurves[3], 4);
    EXPECT_EQ(doc.changes.back(), "Dodavanje povrsine");

    EXPECT_EQ(doc.AddSurface(2, 1, 255, 1, 2, 3, 5), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Can not add surface 2. Lines are not correct!"}));
    EXPECT_FALSE(doc.m_GeoData.HasSurface(2));
    sink.messages.clear();
    EXPECT_EQ(doc.AddSurface(1, 1, 255, 1, 2, 3, 4), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Surface 1 already exists."}));
}

TEST_F(DocOperations, ElementChecksAndTheIdCheckFlag) {
    Grid(3, 3);
    const int quad[9] = {1, 3, 9, 7, 2, 6, 8, 4, 5};
    const int line[3] = {1, 2, 3};
    EXPECT_EQ(doc.AddElement1D(1, 1, 255, line, 2, 0, M3d(0, 0, 1)), 0);
    sink.messages.clear();

    struct Case {
        const char* name;
        std::function<int()> op;
        const char* message;
    };
    const int missingCorner[4] = {1, 3, 99, 7};
    const int missingMid[8] = {1, 3, 9, 7, 2, 6, 98, 4};
    const int missingCentre[9] = {1, 3, 9, 7, 2, 6, 8, 4, 97};
    const int hexMissing[8] = {1, 2, 5, 4, 10, 11, 12, 13};
    const Case cases[] = {
        {"1D node", [&] { return doc.AddElement1D(2, 1, 255, missingCorner, 3, 0, M3d()); },
         "Node 99 does not exist."},
        {"1D id", [&] { return doc.AddElement1D(1, 1, 255, line, 2, 0, M3d()); },
         "Element 1 already exists."},
        {"1D one node", [&] { return doc.AddElement1D(2, 1, 255, line, 1, 0, M3d()); },
         "Element 2: a 1D element has 2 or 3 nodes."},
        {"1D four nodes", [&] { return doc.AddElement1D(2, 1, 255, quad, 4, 0, M3d()); },
         "Element 2: a 1D element has 2 or 3 nodes."},
        {"2D corner", [&] { return doc.AddElement2D(2, 1, 255, missingCorner, 4, 4, 0); },
         "Node 99 does not exist."},
        {"2D mid-side", [&] { return doc.AddElement2D(2, 1, 255, missingMid, 8, 5, 0); },
         "Node 98 does not exist."},
        {"2D centre", [&] { return doc.AddElement2D(2, 1, 255, missingCentre, 9, 51, 0); },
         "Node 97 does not exist."},
        {"2D id", [&] { return doc.AddElement2D(1, 1, 255, quad, 4, 4, 0); }, "Element 1 already exists."},
        {"2D count", [&] { return doc.AddElement2D(2, 1, 255, quad, 6, 5, 0); },
         "Element 2: a 2D element is given 4, 8 or 9 nodes."},
        {"3D node", [&] { return doc.AddElement3D(2, 1, 255, hexMissing, 0); }, "Node 10 does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        EXPECT_EQ(c.op(), 1);
        EXPECT_EQ(Texts(), (std::vector<std::string>{c.message}));
    }
    EXPECT_EQ(doc.m_MeshData.GetElementCount(), 1);
    EXPECT_EQ(doc.m_MeshData.GetNodeCount(), 9);
    EXPECT_EQ(doc.m_MeshData.GetEdgeCount(), 0);

    // With the id-check flag 0 a taken element id is trusted; the change is still reported.
    doc.m_nIdCheck = 0;
    doc.changes.clear();
    sink.messages.clear();
    EXPECT_EQ(doc.AddElement1D(1, 1, 255, line, 2, 0, M3d()), 0);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(doc.changes, (std::vector<std::string>{"Dodavanje 1D elementa"}));
}

TEST_F(DocOperations, BulkModeRaisesTheInvalidArgumentErrorForAMissingNode) {
    Grid(2, 2);
    doc.m_nBulk = 1;
    const int mid[8] = {1, 2, 4, 3, 50, 51, 52, 53};
    EXPECT_THROW(doc.AddElement2D(1, 1, 255, mid, 8, 5, 0), CInvalidArgException);
    const int hex[8] = {1, 2, 4, 3, 5, 6, 7, 8};
    EXPECT_THROW(doc.AddElement3D(1, 1, 255, hex, 0), CInvalidArgException);
    const int line[2] = {1, 9};
    EXPECT_THROW(doc.AddElement1D(1, 1, 255, line, 2, 0, M3d()), CInvalidArgException);
    EXPECT_EQ(doc.m_MeshData.GetElementCount(), 0);
    EXPECT_EQ(doc.m_MeshData.GetEdgeCount(), 0);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DocOperations, EightNodeQuadGivenFourCornersGetsMidSideNodesAndThreeNodeEdges) {
    Grid(2, 2); // 1 (0,0), 2 (1,0), 3 (0,1), 4 (1,1)
    const int corners[4] = {1, 2, 4, 3};
    doc.changes.clear();
    EXPECT_EQ(doc.AddElement2D(1, 2, 30, corners, 4, 5, 0), 0);
    ASSERT_EQ(doc.m_MeshData.GetNodeCount(), 8);
    const M3d mids[4] = {M3d(0.5, 0, 0), M3d(1, 0.5, 0), M3d(0.5, 1, 0), M3d(0, 0.5, 0)};
    for (int i = 0; i < 4; ++i) {
        const CMeshNode* n = doc.m_MeshData.GetNodeById(5 + i);
        EXPECT_EQ(n->m_Position, mids[i]);
        EXPECT_EQ(n->m_nLayer, 1);
        EXPECT_EQ(n->m_nColor, 255);
    }
    ASSERT_EQ(doc.m_MeshData.GetEdgeCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const CMeshEdge* e = doc.m_MeshData.GetEdge(i);
        EXPECT_EQ(e->m_nNodeCount, 3);
        EXPECT_EQ(e->m_nNodes[2], 5 + i);
        EXPECT_EQ(e->m_nColor, 255);
    }
    const auto* el = static_cast<CMeshElem2D*>(doc.m_MeshData.GetElementById(1));
    EXPECT_EQ(el->GetShapeCode(), 5);
    EXPECT_EQ(el->m_nLayer, 2);
    EXPECT_EQ(el->m_nExtraNode, 0);
    EXPECT_EQ(doc.changes, (std::vector<std::string>{"Dodavanje cvora", "Dodavanje cvora", "Dodavanje cvora",
                                                     "Dodavanje cvora", "Dodavanje 2D elementa"}));
}

TEST_F(DocOperations, NineNodeQuadsShareTheirCommonEdge) {
    Grid(5, 3);
    const int left[9] = {1, 3, 13, 11, 2, 8, 12, 6, 7};
    const int right[9] = {3, 5, 15, 13, 4, 10, 14, 8, 9};
    EXPECT_EQ(doc.AddElement2D(1, 1, 255, left, 9, 51, 0), 0);
    EXPECT_EQ(doc.AddElement2D(2, 1, 255, right, 9, 51, 0), 0);
    EXPECT_EQ(doc.m_MeshData.GetEdgeCount(), 7);
    const auto* a = static_cast<CMeshElem2D*>(doc.m_MeshData.GetElementById(1));
    const auto* b = static_cast<CMeshElem2D*>(doc.m_MeshData.GetElementById(2));
    EXPECT_EQ(a->m_nExtraNode, 7);
    EXPECT_EQ(a->m_nEdges[1], b->m_nEdges[3]);
    EXPECT_NE(a->m_nFlags[1], b->m_nFlags[3]);
}

TEST_F(DocOperations, TwoBricksShareTheirCommonFace) {
    Grid(3, 2, 0.0);
    Grid(3, 2, 1.0);
    const int first[8] = {1, 2, 5, 4, 7, 8, 11, 10};
    const int second[8] = {2, 3, 6, 5, 8, 9, 12, 11};
    doc.changes.clear();
    EXPECT_EQ(doc.AddElement3D(1, 4, 40, first, 0), 0);
    EXPECT_EQ(doc.m_MeshData.GetEdgeCount(), 12);
    EXPECT_EQ(doc.m_MeshData.GetFaceCount(), 6);
    EXPECT_EQ(doc.AddElement3D(2, 4, 40, second, 0), 0);
    EXPECT_EQ(doc.m_MeshData.GetEdgeCount(), 20);
    EXPECT_EQ(doc.m_MeshData.GetFaceCount(), 11);
    EXPECT_EQ(doc.m_MeshData.m_nMaxEdgeID, 20);
    EXPECT_EQ(doc.m_MeshData.m_nMaxFaceID, 11);
    const auto* a = static_cast<CMeshElem3D*>(doc.m_MeshData.GetElementById(1));
    const auto* b = static_cast<CMeshElem3D*>(doc.m_MeshData.GetElementById(2));
    EXPECT_EQ(a->m_nFaceCount, 6);
    EXPECT_EQ(a->GetShapeCode(), 8);
    // Side face 1 of the first brick (x = 1) is side face 3 of the second, seen the other way.
    EXPECT_EQ(a->m_nFaces[2 + 1], b->m_nFaces[2 + 3]);
    EXPECT_NE(a->m_nFlags[2 + 1], b->m_nFlags[2 + 3]);
    // A new bottom face is reported the same way round as created, then negated.
    EXPECT_EQ(a->m_nFlags[0], 0);
    EXPECT_EQ(a->m_nFlags[1], 1);
    EXPECT_EQ(doc.m_MeshData.GetEdge(0)->m_nLayer, 4);
    EXPECT_EQ(doc.m_MeshData.GetFace(0)->m_nColor, 40);
    EXPECT_EQ(doc.changes, (std::vector<std::string>{"Dodavanje 3D elementa", "Dodavanje 3D elementa"}));
}

TEST_F(DocOperations, AttributeOperationsRefuseTakenIds) {
    HProperties p;
    p.m_nID = 3;
    EXPECT_EQ(doc.AddProperty(p), 0);
    EXPECT_EQ(doc.AddProperty(p), 1);
    HFunctions f;
    f.m_nID = 2;
    EXPECT_EQ(doc.AddFunction(f), 0);
    EXPECT_EQ(doc.AddFunction(f), 1);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Property 3 already exists.", "Function 2 already exists."}));
    EXPECT_EQ(doc.changes, (std::vector<std::string>{"Dodavanje karakteristike", "Dodavanje funkcije"}));
    EXPECT_EQ(doc.m_PropData.GetSize(), 1);
    EXPECT_EQ(doc.m_FuncData.GetSize(), 1);
}

TEST_F(DocOperations, LoadsConstraintsAndRenumbering) {
    Grid(2, 2);
    const int quad[4] = {1, 2, 4, 3};
    doc.AddElement2D(1, 1, 255, quad, 4, 4, 0);
    CSelection sel;
    sel.Add(SelItem(SEL_NODE, 2));
    sel.Add(SelItem(SEL_ELEM2D, 1));
    StructLoad load;
    load.m_nType = 7;
    doc.AddLoad(sel, load);
    StructLoad face;
    face.m_nType = 11;
    doc.AddLoad(sel, face);
    HLoads& set = doc.m_LoadData.GetLoadSetById(1);
    ASSERT_EQ(set.m_Loads.GetSize(), 2);
    EXPECT_EQ(set.m_Loads[0].m_nEntity, 2);
    EXPECT_EQ(set.m_Loads[1].m_nEntity, 1);

    const int codes[CMeshNode::DofCount] = {1, 1, 0, 0, 1};
    CSelection nodes;
    nodes.Add(SelItem(SEL_NODE, 1));
    doc.SetConstraints(nodes, codes, 0);
    EXPECT_EQ(doc.m_MeshData.GetNodeById(1)->m_nDofCodes[0], 1);
    EXPECT_EQ(doc.m_MeshData.GetNodeById(1)->m_nDofCodes[4], 1);

    // Sorted on x first: node 2 at (1, 0) becomes node 3, and its load follows it.
    const int order[3] = {0, 1, 2};
    doc.RenumberNodes(order);
    EXPECT_EQ(set.m_Loads[0].m_nEntity, 3);
    EXPECT_EQ(doc.m_MeshData.GetNodeById(3)->m_Position, M3d(1, 0, 0));
    EXPECT_EQ(set.m_Loads[1].m_nEntity, 1);
    EXPECT_EQ(doc.changes.back(), "Renumeracija cvorova");
}

// A model of every kind of entity and attribute, built through the operations.
void BuildFullModel(CFEMDoc& doc) {
    doc.AddPoint(1, 1, 255, M3d(0, 0, 0));
    doc.AddPoint(2, 1, 255, M3d(2, 0, 0));
    doc.AddPoint(3, 1, 255, M3d(2, 2, 0));
    doc.AddPoint(4, 1, 255, M3d(0, 2, 0));
    doc.AddLine(1, 1, 255, 1, 2);
    doc.AddLine(2, 1, 255, 2, 3);
    doc.AddLine(3, 1, 255, 3, 4);
    doc.AddArc(4, 2, 12, 4, 1, M3d(-0.3, 1, 0));
    doc.AddSurface(1, 1, 255, 1, 2, 3, 4);
    doc.AddArcByAngle(5, 1, 255, M3d(0, 0, 0), 2, 0.5, M3d(0, 0, 1));
    CArray<M3d> pts;
    pts.Add(M3d(0, 0, 1));
    pts.Add(M3d(1, 0.5, 1));
    pts.Add(M3d(2, 0, 1.5));
    doc.AddSpline(6, 1, 255, pts, 0);

    int id = 0;
    for (int k = 0; k < 2; ++k)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                doc.AddNode(++id, 1, 255, M3d(c, r, k));
    const int hex[8] = {1, 2, 5, 4, 10, 11, 14, 13};
    doc.AddElement3D(1, 1, 255, hex, 1);
    const int quad9[9] = {1, 3, 9, 7, 2, 6, 8, 4, 5};
    doc.AddElement2D(2, 1, 255, quad9, 9, 51, 2);
    const int quad4[4] = {10, 12, 18, 16};
    doc.AddElement2D(3, 3, 33, quad4, 4, 5, 2);
    const int line[2] = {16, 17};
    doc.AddElement1D(4, 1, 255, line, 2, 3, M3d(0, 0, 1));
    CMeshRigidBody rigid;
    rigid.m_nID = 5;
    rigid.m_nMaster = 1;
    rigid.m_Slaves.Add(2);
    rigid.m_Slaves.Add(3);
    doc.m_MeshData.m_Elements.Add(new CMeshRigidBody(rigid));
    doc.m_MeshData.MapElement(rigid, 1);

    for (int pid = 1; pid <= 3; ++pid) {
        HProperties p;
        p.m_nID = pid;
        p.m_nType = pid == 1 ? 25 : 11;
        p.m_nMaterial = 1;
        p.m_strName = "prop";
        doc.AddProperty(p);
    }
    HMaterial m;
    m.m_nID = 1;
    m.m_nModel = HMaterial::ModelFluid;
    doc.m_MatData.AddMaterial(m);
    HFunctions f;
    f.m_nID = 1;
    f.AddPoint(1, 0.0, 0.0);
    f.AddPoint(2, 1.0, 2.0);
    doc.AddFunction(f);
    CSelection sel;
    sel.Add(SelItem(SEL_NODE, 3));
    StructLoad load;
    load.m_nType = 7;
    load.m_nFunction = 1;
    load.m_dForce[0] = 1.5;
    doc.AddLoad(sel, load);
    const int codes[CMeshNode::DofCount] = {1, 1, 1};
    doc.SetConstraints(sel, codes, 0);
    HConstraints cs;
    cs.m_nID = 2;
    cs.m_strName = "Second";
    doc.m_ConstData.AddConstraintSet(cs);
    HLoads ls;
    ls.m_nID = 2;
    ls.m_strName = "Second";
    doc.m_LoadData.AddLoadSet(ls);
    doc.m_FEGeneral.m_TimeSteps.Add(10, 0.1);
    doc.m_FEGeneral.m_TimeSteps.Add(5, 0.2);
    doc.m_FEGeneral.m_nInitialValues = 1;
    doc.m_FEGeneral.m_IterParams.nInt2 = 30;
    doc.m_nSolidColor = 77;
}

TEST(DocArchiveFull, ModelOfEveryKindSavesLoadsAndSavesToTheSameBytes) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CFEMDoc doc;
    doc.OnNewDocument();
    BuildFullModel(doc);
    ASSERT_TRUE(sink.messages.empty()) << sink.messages[0].text;
    ASSERT_EQ(doc.m_GeoData.GetSize(), 4 + 1 + 6 + 1 + 2);
    const Bytes first = StoreDocument(doc);

    const std::string path =
        (std::filesystem::temp_directory_path() / ("doc_full_" + std::to_string(::getpid()) + ".fem"))
            .string();
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    CFEMDoc loaded;
    loaded.OnNewDocument();
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str()));
    EXPECT_EQ(StoreDocument(loaded), first);
    std::filesystem::remove(path);

    // The loaded tables hold what the original held.
    EXPECT_EQ(loaded.m_GeoData.GetSize(), doc.m_GeoData.GetSize());
    for (INT_PTR i = 0; i < doc.m_GeoData.GetSize(); ++i) {
        EXPECT_EQ(loaded.m_GeoData.GetAt(i)->GetRuntimeClass(), doc.m_GeoData.GetAt(i)->GetRuntimeClass());
        EXPECT_EQ(loaded.m_GeoData.GetAt(i)->m_nID, doc.m_GeoData.GetAt(i)->m_nID);
    }
    ASSERT_EQ(loaded.m_MeshData.GetEntityCount(), doc.m_MeshData.GetEntityCount());
    for (int i = 0; i < doc.m_MeshData.GetEntityCount(); ++i) {
        const CMeshEntity* a = doc.m_MeshData.GetEntityAt(i);
        const CMeshEntity* b = loaded.m_MeshData.GetEntityAt(i);
        EXPECT_EQ(a->GetRuntimeClass(), b->GetRuntimeClass());
        EXPECT_EQ(a->m_nID, b->m_nID);
        EXPECT_EQ(a->m_nLayer, b->m_nLayer);
        EXPECT_EQ(a->m_nColor, b->m_nColor);
    }
    EXPECT_TRUE(loaded.m_MeshData.HasElement(5));
    EXPECT_EQ(loaded.m_MeshData.GetNodeById(3)->m_nDofCodes[2], 1);
    EXPECT_EQ(loaded.m_PropData.GetSize(), 3);
    EXPECT_EQ(loaded.m_MatData.GetMaterialById(1).m_nModel, HMaterial::ModelFluid);
    EXPECT_EQ(loaded.m_FuncData.GetFunctionById(1).m_nID, 1);
    EXPECT_EQ(loaded.m_LoadData.GetLoadSetById(1).m_Loads.GetSize(), 1);
    EXPECT_EQ(loaded.m_LoadData.GetLoadSetById(1).m_Loads[0].m_dForce[0], 1.5);
    EXPECT_STREQ(loaded.m_ConstData.GetConstraintSetById(2).m_strName, "Second");
    EXPECT_EQ(loaded.m_FEGeneral.m_TimeSteps.GetCount(), 2);
    EXPECT_EQ(loaded.m_FEGeneral.m_IterParams.nInt2, 30);
    EXPECT_EQ(loaded.m_nSolidColor, 77);
    EXPECT_EQ(loaded.m_GeoData.m_nMaxPointID, doc.m_GeoData.m_nMaxPointID);
    EXPECT_EQ(loaded.m_MeshData.m_nMaxEdgeID, doc.m_MeshData.m_nMaxEdgeID);
}

} // namespace

// What the scene compiles and draws, read from the recording OpenGL facade: the lists each category
// fills, what a frame replays with results shown or hidden, the clip plane and the mirrors, the
// vertex orders of faces, curves as segments, hidden lines, constraints, loads and the legend.
#include "gl_calls.h"
#include "scene_fixture.h"
#include "scene_test_util.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace scene_test;
using Math3d::M3d;
using platform::GLCall;
using namespace gl_calls;

class SceneDrawing : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        doc.m_bUndoEnabled = 0;
    }
    CModelScene& Scene() { return scene; }
    unsigned List(int offset) const { return scene.GetList(offset); }
    std::vector<GLCall> Compiled(int offset) const { return gl.ListCalls(List(offset)); }
    void Rebuild() { Scene().BuildDisplayLists(); }
    std::vector<GLCall> Frame() {
        gl.ClearCalls();
        DrawFrame();
        return gl.Calls();
    }
    CViewOptions::CEntity& Entity(const char* name) { return doc.m_ViewOptions.m_Entities.GetEntity(name); }
    // The pressure p = 10 + 10 x of a quadrilateral grid as the step's result.
    void AddPressure() {
        COutSet set;
        set.m_nStep = 1;
        scene_test::AddNodalScalar(set, doc, 501, "Nodal Pressure", 13,
                                   [](const M3d& p) { return 10 + 10 * p.x; });
        doc.m_ModelData.m_OutSets.Add(set);
        doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 10;
    }
    // Every list the scene compiles.
    static constexpr int kLists[] = {
        CModelScene::PointList,      CModelScene::CurveList,        CModelScene::SurfaceList,
        CModelScene::PointLabelList, CModelScene::CurveLabelList,   CModelScene::NodeList,
        CModelScene::MeshEdgeList,   CModelScene::ElementList,      CModelScene::SurfaceLabelList,
        CModelScene::NodeLabelList,  CModelScene::ElementLabelList, CModelScene::BeamOrientationList,
        CModelScene::VectorList,     CModelScene::SectionList};
};

TEST_F(SceneDrawing, AnEmptyDocumentCompilesEmptyListsAndDrawsOnlyTheWorkplaneAndTheAxes) {
    Rebuild();
    for (int offset : kLists)
        EXPECT_EQ(Count(Compiled(offset), "glVertex3d"), 0) << offset;
    const auto calls = Frame();
    // Directly drawn: the workplane's outline and grid, and two triads of three arrows.
    EXPECT_EQ(Blocks(calls, GL_LINE_LOOP).size(), 1u);
    EXPECT_EQ(Blocks(calls, GL_POINTS).size(), 1u);
    EXPECT_EQ(Blocks(calls, GL_LINES).size(), 6u);
    EXPECT_EQ(Blocks(calls, GL_LINE_STRIP).size(), 12u);
    for (GLenum filled : {GL_TRIANGLES, GL_TRIANGLE_FAN, GL_POLYGON, GL_QUADS})
        EXPECT_EQ(Blocks(calls, filled).size(), 0u);
    EXPECT_EQ(Texts(calls),
              (std::vector<std::string>{" U", " V", " W", " X", " Y", " Z", "Finite element model"}));
}

TEST_F(SceneDrawing, ResultsShownDrawTheElementsEvenWhenHiddenAndNoModelLists) {
    scene_test::AddQuadGrid(doc, 2, 1);
    doc.AddPoint(1, 1, 255, M3d(0, 0, 1));
    AddPressure();
    Scene().m_bResultsShown = 1;
    Entity("Elements").m_bVisible = 0;
    Rebuild();
    const auto elements = Compiled(CModelScene::ElementList); // a frame clears the recording
    auto calls = Frame();
    EXPECT_EQ(CountCall(calls, "glCallList", List(CModelScene::ElementList)), 1);
    EXPECT_EQ(CountCall(calls, "glCallList", List(CModelScene::VectorList)), 1);
    for (int offset : kLists)
        if (offset != CModelScene::ElementList && offset != CModelScene::VectorList) {
            EXPECT_EQ(CountCall(calls, "glCallList", List(offset)), 0) << offset;
        }
    // Visible elements are replayed a second time.
    Entity("Elements").m_bVisible = 1;
    calls = Frame();
    EXPECT_EQ(CountCall(calls, "glCallList", List(CModelScene::ElementList)), 2);
    // The fills are fans from the centre, each vertex at its node's colour: 256 at x = 0 .. 511 at x = 2.
    const auto fans = Blocks(elements, GL_TRIANGLE_FAN);
    ASSERT_EQ(fans.size(), 2u);
    for (const auto& fan : fans) {
        ASSERT_EQ(fan.size(), 12u); // centre and four corners and the first again, each with its index
        for (std::size_t i = 0; i < fan.size(); i += 2) {
            ASSERT_EQ(fan[i].name, "glIndex");
            const double x = fan[i + 1].args[0];
            if (i > 0) {
                EXPECT_EQ(fan[i].args[0], std::floor(x / 2 * 255 + 256.5));
            }
        }
        // The centre takes the whole-number mean of the corners' indices.
        EXPECT_EQ(fan[0].args[0],
                  std::trunc((fan[2].args[0] + fan[4].args[0] + fan[6].args[0] + fan[8].args[0]) / 4));
    }
    // Without results the model lists come back and the elements are outlines only.
    Scene().m_bResultsShown = 0;
    Rebuild();
    EXPECT_EQ(Blocks(Compiled(CModelScene::ElementList), GL_TRIANGLE_FAN).size(), 0u);
    EXPECT_EQ(Blocks(Compiled(CModelScene::ElementList), GL_LINE_LOOP).size(), 2u);
    calls = Frame();
    EXPECT_EQ(CountCall(calls, "glCallList", List(CModelScene::ElementList)), 1);
    EXPECT_EQ(CountCall(calls, "glCallList", List(CModelScene::PointList)), 1);
}

TEST_F(SceneDrawing, TheClipPlaneCutsModelLoadsAndConstraintsButNeverTheWorkplaneOrTheAxes) {
    scene_test::AddQuadGrid(doc, 1, 1);
    CMeshNode* node = doc.m_MeshData.GetNodeById(1);
    node->m_nDofCodes[0] = 1;
    Scene().m_bClipPlane = 1;
    Scene().m_ClipPlane[0] = 1;
    Scene().m_ClipPlane[2] = 0;
    Scene().m_ClipPlane[3] = -0.5;
    Rebuild();
    const auto calls = Frame();
    const int enable = Find(calls, "glEnable", GL_CLIP_PLANE0);
    const int plane = Find(calls, "glClipPlane", GL_CLIP_PLANE0);
    const int elements = Find(calls, "glCallList", List(CModelScene::ElementList));
    const int support = Find(calls, "glBegin", GL_TRIANGLES);
    const int disable = Find(calls, "glDisable", GL_CLIP_PLANE0, support);
    const int workplane = Find(calls, "glBegin", GL_LINE_LOOP, disable);
    ASSERT_GE(enable, 0);
    EXPECT_EQ(calls[static_cast<std::size_t>(plane)].args,
              (std::vector<double>{GL_CLIP_PLANE0, 1, 0, 0, -0.5}));
    EXPECT_LT(plane, elements);
    EXPECT_LT(elements, support);
    ASSERT_GT(disable, support);
    EXPECT_GT(workplane, disable);
    // Nothing enables the plane again after the model.
    EXPECT_EQ(Find(calls, "glEnable", GL_CLIP_PLANE0, disable), -1);
}

TEST_F(SceneDrawing, OnlyAPlanarSymmetryDrawsMirroredCopies) {
    scene_test::AddQuadGrid(doc, 1, 1);
    AddPressure();
    Scene().m_bResultsShown = 1;
    CResultOptions::CMisc& misc = doc.m_ResultOptions.m_Misc;
    misc.m_nSymmetryPlane[0] = 1; // x
    misc.m_nSymmetryPlane[2] = 1; // xy
    misc.m_nSymmetryPlane[3] = 1; // z
    Rebuild();
    for (int symmetry : {0, 1}) {
        misc.m_nSymmetry = symmetry;
        const auto calls = Frame();
        EXPECT_EQ(Count(calls, "glScaled"), 1) << symmetry; // the camera's own model scale
        EXPECT_EQ(CountCall(calls, "glCallList", List(CModelScene::ElementList)), 2) << symmetry;
    }
    misc.m_nSymmetry = 2;
    const auto calls = Frame();
    std::vector<std::vector<double>> scales;
    for (const GLCall& c : gl.CallsNamed("glScaled"))
        scales.push_back(c.args);
    // In the scene's order x, y, z, xy ...: x, z, xy.
    EXPECT_EQ(scales, (std::vector<std::vector<double>>{{1, 1, 1}, {-1, 1, 1}, {1, 1, -1}, {-1, -1, 1}}));
    EXPECT_EQ(CountCall(calls, "glCallList", List(CModelScene::ElementList)), 2 + 3);
    EXPECT_EQ(CountCall(calls, "glCallList", List(CModelScene::VectorList)), 1 + 3);
    // Without results or shading there are no copies.
    Scene().m_bResultsShown = 0;
    Rebuild();
    EXPECT_EQ(Count(Frame(), "glScaled"), 1);
}

TEST_F(SceneDrawing, FacesOfNineAndFiveNodesAreDrawnThroughTheirOuterNodes) {
    // A 9-node quadrilateral: corners 1..4, mid-sides 5..8, centre 9.
    const M3d at[9] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 0, 0},
                       {2, 1, 0}, {1, 2, 0}, {0, 1, 0}, {1, 1, 0}};
    for (int k = 0; k < 9; ++k)
        doc.AddNode(k + 1, 1, 255, at[k]);
    const int nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(doc.AddElement2D(1, 1, 64, nine, 9, 51, 1), 0);
    // A 5-node one (shape 41: straight edges and a centre node), beside it.
    for (int k = 0; k < 5; ++k)
        doc.AddNode(11 + k, 1, 255, at[k == 4 ? 8 : k] + M3d(3, 0, 0));
    int edges[4], flags[4];
    for (int k = 0; k < 4; ++k) {
        const int ends[2] = {11 + k, 11 + (k + 1) % 4};
        doc.m_MeshData.FindOrAddEdge(CMeshEdge(doc.m_MeshData.m_nMaxEdgeID + 1, 1, 255, ends, 2), &edges[k],
                                     &flags[k], 1);
    }
    doc.m_MeshData.AddElement2D(CMeshElem2D(2, 1, 64, edges, flags, 4, 41, 1, 15), 1);
    Rebuild();
    const auto loops = Blocks(Compiled(CModelScene::ElementList), GL_LINE_LOOP);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(Vertices(loops[0]), (std::vector<M3d>{at[0], at[4], at[1], at[5], at[2], at[6], at[3], at[7]}));
    const M3d shift(3, 0, 0);
    EXPECT_EQ(Vertices(loops[1]),
              (std::vector<M3d>{at[0] + shift, at[1] + shift, at[2] + shift, at[3] + shift}));
    // The fills go through the same vertices.
    Scene().m_bShading = 1;
    Rebuild();
    const auto polygons = Blocks(Compiled(CModelScene::ElementList), GL_POLYGON);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(Vertices(polygons[0]), Vertices(loops[0]));
}

// Faces of three edges: their three corners, or with mid-side nodes the six nodes round the loop.
TEST_F(SceneDrawing, TriangularFacesDrawTheirNodeLoop) {
    CMeshData& mesh = doc.m_MeshData;
    const M3d at[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}};
    for (int shift : {0, 10}) {
        for (int k = 0; k < 6; ++k)
            doc.AddNode(shift + k + 1, 1, 255, at[k] + M3d(0, 0, shift));
        int edges[3], flags[3];
        for (int k = 0; k < 3; ++k) {
            const int ends[3] = {shift + k + 1, shift + (k + 1) % 3 + 1, shift + k + 4};
            mesh.FindOrAddEdge(CMeshEdge(mesh.m_nMaxEdgeID + 1, 1, 255, ends, shift ? 3 : 2), &edges[k],
                               &flags[k], 1);
        }
        const int face = mesh.m_nMaxFaceID + 1;
        mesh.AddFace(CMeshFace(face, 1, 255, edges, flags, 3, 0), 1);
        const int faces[1] = {face}, faceFlags[1] = {1};
        mesh.AddElement3D(CMeshElem3D(shift + 1, 1, 64, faces, faceFlags, 1, 0, 1, 0), 1);
    }
    Rebuild();
    const auto loops = Blocks(Compiled(CModelScene::ElementList), GL_LINE_LOOP);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(Vertices(loops[0]), (std::vector<M3d>{at[0], at[1], at[2]}));
    const M3d up(0, 0, 10);
    EXPECT_EQ(Vertices(loops[1]),
              (std::vector<M3d>{at[0] + up, at[3] + up, at[1] + up, at[4] + up, at[2] + up, at[5] + up}));
}

TEST_F(SceneDrawing, ArcsAndSplinesAreTenSegmentsADivision) {
    doc.AddPoint(1, 1, 255, M3d(1, 0, 0));
    doc.AddPoint(2, 1, 255, M3d(-1, 0, 0));
    doc.AddPoint(3, 1, 255, M3d(0, 3, 0));
    ASSERT_EQ(doc.AddArc(1, 1, 128, 1, 2, M3d(0, 1, 0)), 0);
    ASSERT_EQ(doc.AddLine(2, 1, 128, 2, 3), 0);
    CSelection arc;
    arc.Add(SelItem(SEL_CURVE, 1));
    doc.SetDivisions(arc, 4, 1.0, 4, 1.0);
    Rebuild();
    const auto lines = Blocks(Compiled(CModelScene::CurveList), GL_LINES);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<M3d> a = Vertices(lines[0]);
    ASSERT_EQ(a.size(), 80u);
    EXPECT_EQ(a.front(), M3d(1, 0, 0));
    EXPECT_NEAR(Math3d::Distance(a.back(), M3d(-1, 0, 0)), 0, 1e-12);
    for (std::size_t i = 0; i < a.size(); i += 2) {
        EXPECT_NEAR(a[i].Length(), 1.0, 1e-12);
        if (i > 0) {
            EXPECT_EQ(a[i], a[i - 1]) << "a polyline";
        }
        // Evenly in the parameter: each segment a fortieth of the half circle's chord angle.
        EXPECT_NEAR(Math3d::Distance(a[i], a[i + 1]), 2 * std::sin(std::acos(-1.0) / 80), 1e-12);
    }
    EXPECT_EQ(Vertices(lines[1]), (std::vector<M3d>{M3d(-1, 0, 0), M3d(0, 3, 0)}));
}

// A surface of four lines divided 2 by 3: its curves in colour 5, the interior lines of its grid, one
// column and two rows, in colour 50, and with shading a quad through its corners.
TEST_F(SceneDrawing, SurfacesShowTheirCurvesAndTheirInteriorGridLines) {
    const M3d corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
    for (int k = 0; k < 4; ++k)
        doc.AddPoint(k + 1, 1, 255, corners[k]);
    for (int k = 0; k < 4; ++k)
        doc.AddLine(k + 1, 1, 128, k + 1, (k + 1) % 4 + 1);
    ASSERT_EQ(doc.AddSurface(1, 1, 64, 1, 2, 3, 4), 0);
    CSelection surface;
    surface.Add(SelItem(SEL_SURFACE, 1));
    doc.SetDivisions(surface, 2, 1.0, 3, 1.0);
    Rebuild();
    const auto list = Compiled(CModelScene::SurfaceList);
    const auto lines = Blocks(list, GL_LINES);
    ASSERT_EQ(lines.size(), 5u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Vertices(lines[static_cast<std::size_t>(k)]),
                  (std::vector<M3d>{corners[k], corners[(k + 1) % 4]}));
    std::vector<std::pair<M3d, M3d>> grid;
    const std::vector<M3d> g = Vertices(lines[4]);
    for (std::size_t i = 0; i < g.size(); i += 2)
        grid.emplace_back(g[i], g[i + 1]);
    EXPECT_EQ(grid, (std::vector<std::pair<M3d, M3d>>{{{1, 0, 0}, {1, 1, 0}},
                                                      {{1, 1, 0}, {1, 2, 0}},
                                                      {{1, 2, 0}, {1, 3, 0}},
                                                      {{0, 1, 0}, {1, 1, 0}},
                                                      {{1, 1, 0}, {2, 1, 0}},
                                                      {{0, 2, 0}, {1, 2, 0}},
                                                      {{1, 2, 0}, {2, 2, 0}}}));
    EXPECT_EQ(CountCall(list, "glIndex", 5), 4);
    EXPECT_EQ(CountCall(list, "glIndex", 50), 1);
    EXPECT_EQ(Blocks(list, GL_QUADS).size(), 0u);
    Scene().m_bShading = 1;
    Rebuild();
    const auto quads = Blocks(Compiled(CModelScene::SurfaceList), GL_QUADS);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(Vertices(quads[0]), (std::vector<M3d>(corners, corners + 4)));
    // Its label at the middle of its first and third curves.
    const auto labels = Compiled(CModelScene::SurfaceLabelList);
    const int at = Find(labels, "glRasterPos3d", 1);
    ASSERT_GE(at, 0);
    EXPECT_EQ(labels[static_cast<std::size_t>(at)].args, (std::vector<double>{1, 1.5, 0}));
}

TEST_F(SceneDrawing, HiddenLinesLeaveOnlyTheBoundaryFaces) {
    scene_test::AddBrickBlock(doc, 2, 2, 2);
    Rebuild();
    // 8 bricks of 6 faces; 24 faces lie on the block's surface.
    EXPECT_EQ(Blocks(Compiled(CModelScene::ElementList), GL_LINE_LOOP).size(), 24u);
    for (const auto& loop : Blocks(Compiled(CModelScene::ElementList), GL_LINE_LOOP)) {
        const std::vector<M3d> v = Vertices(loop);
        ASSERT_EQ(v.size(), 4u);
        const bool outer = std::all_of(v.begin(), v.end(), [](const M3d& p) { return p.x == 0; }) ||
                           std::all_of(v.begin(), v.end(), [](const M3d& p) { return p.x == 2; }) ||
                           std::all_of(v.begin(), v.end(), [](const M3d& p) { return p.y == 0; }) ||
                           std::all_of(v.begin(), v.end(), [](const M3d& p) { return p.y == 2; }) ||
                           std::all_of(v.begin(), v.end(), [](const M3d& p) { return p.z == 0; }) ||
                           std::all_of(v.begin(), v.end(), [](const M3d& p) { return p.z == 2; });
        EXPECT_TRUE(outer);
    }
    Scene().m_bBoundaryFacesOnly = 0;
    Rebuild();
    EXPECT_EQ(Blocks(Compiled(CModelScene::ElementList), GL_LINE_LOOP).size(), 48u);
}

TEST_F(SceneDrawing, ConstraintsShowFilledTrianglesAndTheNumbersOfTheirCodes) {
    scene_test::AddQuadGrid(doc, 1, 1);
    CMeshNode* node = doc.m_MeshData.GetNodeById(4); // at (1, 1)
    node->m_nDofCodes[0] = node->m_nDofCodes[1] = node->m_nDofCodes[10] = 1;
    node->m_nDofCodes[4] = 2;                          // set, but not 1: no number
    doc.m_MeshData.GetNodeById(3)->m_nDofCodes[7] = 1; // beyond the first six: no triangle
    Rebuild();
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const auto calls = Frame();
    const auto triangles = Blocks(calls, GL_TRIANGLES);
    ASSERT_EQ(triangles.size(), 1u);
    const int begin = Find(calls, "glBegin", GL_TRIANGLES);
    // Filled, whatever mode was set before.
    int mode = -1;
    for (int i = begin; i >= 0; --i)
        if (calls[static_cast<std::size_t>(i)].name == "glPolygonMode") {
            mode = static_cast<int>(calls[static_cast<std::size_t>(i)].args[1]);
            break;
        }
    EXPECT_EQ(mode, GL_FILL);
    // The apex on the node, the base 10 pixels below it and 20 wide.
    const std::vector<M3d> t = Vertices(triangles[0]);
    const double pixel = Camera().m_currentScale;
    EXPECT_NEAR(t[2].x, 1, pixel);
    EXPECT_NEAR(t[2].y, 1, pixel);
    EXPECT_NEAR(t[1].x - t[0].x, 20 * pixel, 1e-9);
    EXPECT_NEAR(t[2].y - t[0].y, 10 * pixel, 1e-9);
    const auto texts = Texts(calls);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1211"), texts.end());
}

TEST_F(SceneDrawing, LoadArrowsFollowTheirFlagsAndPressureSidesOutsideOneToSixDrawNothing) {
    scene_test::AddQuadGrid(doc, 1, 1);
    StructLoad force;
    force.m_nType = 1;
    force.m_nEntity = 1;
    force.m_dForce[0] = 5;
    force.m_dForce[1] = 2;
    force.m_dForce[2] = 7;
    force.m_nFlags[1] = 1;
    doc.m_LoadData.AddStructLoad(force);
    Rebuild();
    auto calls = Frame();
    // The shaft is the first segment in colour 9, along y, one fiftieth of the view's diagonal long.
    const int shaft = Find(calls, "glIndex", 9);
    ASSERT_GE(shaft, 0);
    const auto lines = Blocks(std::vector<GLCall>(calls.begin() + shaft, calls.end()), GL_LINES);
    const std::vector<M3d> s = Vertices(lines[0]);
    EXPECT_EQ(s[0], M3d(0, 0, 0));
    EXPECT_NEAR(s[1].x, 0, 1e-12);
    EXPECT_NEAR(s[1].z, 0, 1e-12);
    EXPECT_GT(s[1].y, 0);
    // The load's label comes after the model's own labels.
    EXPECT_EQ(Texts(std::vector<GLCall>(calls.begin() + shaft, calls.end())).front(), "2");

    // Pressure on each side of the quadrilateral: sides 1 to 6 draw an arrow, 0, 7 and -1 none.
    doc.m_LoadData.GetCurrentLoadSet().m_Loads.RemoveAll();
    for (int side : {0, 1, 2, 3, 4, 5, 6, 7, -1}) {
        StructLoad pressure;
        pressure.m_nType = StructLoad::TypeElementFace;
        pressure.m_nEntity = 1;
        pressure.m_nFlags[0] = side;
        pressure.m_dForce[0] = -3;
        doc.m_LoadData.GetCurrentLoadSet().m_Loads.RemoveAll();
        doc.m_LoadData.AddStructLoad(pressure);
        calls = Frame();
        EXPECT_EQ(CountCall(calls, "glIndex", 9) > 0, side >= 1 && side <= 6) << side;
    }
    // Hiding the four node-load categories hides pressure arrows as well.
    doc.m_LoadData.GetCurrentLoadSet().m_Loads[0].m_nFlags[0] = 1;
    EXPECT_GT(CountCall(Frame(), "glIndex", 9), 0);
    for (const char* name : {"Load -> Force", "Load -> Moment", "Load -> Displacement", "Load -> Rotation"})
        Entity(name).m_bVisible = 0;
    EXPECT_EQ(CountCall(Frame(), "glIndex", 9), 0);
}

// Each kind of node load is an arrow with its own heads: a cone drawn filled and then outlined, four
// facets for forces and moments, eight for prescribed motions; a temperature is a triangle in colour 7.
TEST_F(SceneDrawing, NodeLoadsHaveTheirHeadsAndTemperaturesTheirMarks) {
    scene_test::AddQuadGrid(doc, 1, 1);
    struct Case {
        int type;
        bool moment;
        int heads, ringPoints;
    };
    for (const Case& c :
         {Case{1, false, 1, 5}, Case{1, true, 2, 5}, Case{2, false, 1, 9}, Case{2, true, 3, 9}}) {
        doc.m_LoadData.GetCurrentLoadSet().m_Loads.RemoveAll();
        StructLoad load;
        load.m_nType = c.type;
        load.m_nEntity = 2;
        (c.moment ? load.m_dMoment : load.m_dForce)[2] = 4;
        load.m_nFlags[c.moment ? 5 : 2] = 1;
        doc.m_LoadData.AddStructLoad(load);
        const auto fans = Blocks(Frame(), GL_TRIANGLE_FAN);
        ASSERT_EQ(fans.size(), 2u * c.heads) << c.type << c.moment;
        for (const auto& fan : fans)
            EXPECT_EQ(Vertices(fan).size(), 1u + c.ringPoints);
        // The first head's tip is the arrow's tip, straight up from the node at (1, 0).
        const M3d tip = Vertices(fans[0])[0];
        EXPECT_EQ(tip.x, 1.0);
        EXPECT_EQ(tip.y, 0.0);
        EXPECT_GT(tip.z, 0.0);
    }
    doc.m_LoadData.GetCurrentLoadSet().m_Loads.RemoveAll();
    NodalTemp temperature;
    temperature.m_nID = 3;
    doc.m_LoadData.GetCurrentLoadSet().m_NodalTemps.Add(temperature);
    const auto calls = Frame();
    const auto marks = Blocks(calls, GL_TRIANGLES);
    ASSERT_EQ(marks.size(), 1u);
    const std::vector<M3d> t = Vertices(marks[0]);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(calls[static_cast<std::size_t>(Find(calls, "glBegin", GL_TRIANGLES) - 1)].args[0], 7);
    // Centred on node 3 at (0, 1), apex up, 20 pixels wide.
    const double pixel = Camera().m_currentScale;
    EXPECT_NEAR(t[0].x, 0, pixel);
    EXPECT_NEAR(t[0].y - 1, 10 * pixel, pixel);
    EXPECT_NEAR(t[2].x - t[1].x, 20 * pixel, 1e-9);
}

TEST_F(SceneDrawing, TheLegendRunsTheScaleAndLabelsItsRange) {
    scene_test::AddQuadGrid(doc, 4, 1);
    AddPressure();
    Scene().m_bResultsShown = 1;
    Rebuild();
    const auto calls = Frame();
    const auto quads = Blocks(calls, GL_QUADS);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0][0].args[0], 511);
    EXPECT_EQ(quads[0][3].args[0], 256);
    // 256 colours: 17 labels from the minimum 10 at the bottom to the maximum 50 at the top.
    std::vector<std::string> labels;
    for (const std::string& t : Texts(calls))
        if (t.find('e') != std::string::npos && t.size() == 9)
            labels.push_back(t);
    ASSERT_EQ(labels.size(), 17u);
    EXPECT_EQ(labels.front(), " 1.00e+01");
    EXPECT_EQ(labels[8], " 3.00e+01");
    EXPECT_EQ(labels.back(), " 5.00e+01");
    const auto texts = Texts(calls);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Contour plot:  Nodal Pressure"), texts.end());
}

TEST_F(SceneDrawing, VectorsOfNodesAtRestDrawNothing) {
    scene_test::AddQuadGrid(doc, 2, 1);
    COutSet set;
    scene_test::AddNodalVector(set, doc, 201, "Nodal Velocity", 11,
                               [](const M3d& p) { return M3d(p.x == 0 ? 0 : 1, 0, 0); });
    doc.m_ModelData.m_OutSets.Add(set);
    doc.m_ResultOptions.m_Vectors.m_bEnabled = 1;
    doc.m_ResultOptions.m_Vectors.m_nQuantity = 5;
    Scene().m_bResultsShown = 1;
    Rebuild();
    // Nodes 1 and 4 (x = 0) are at rest; the other four each draw a shaft and four head strokes, in
    // one block, each arrow after its colour.
    const auto lines = Blocks(Compiled(CModelScene::VectorList), GL_LINES);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 4u * 11);
    for (std::size_t a = 0; a < 4; ++a) {
        EXPECT_EQ(lines[0][11 * a].name, "glIndex");
        EXPECT_EQ(lines[0][11 * a].args[0], 511.0);
        const std::vector<GLCall> arrow(lines[0].begin() + 11 * a + 1, lines[0].begin() + 11 * (a + 1));
        const std::vector<M3d> v = Vertices(arrow);
        ASSERT_EQ(v.size(), 10u);
        // The base length of two elements on a diagonal of sqrt(5), for the largest value.
        EXPECT_NEAR(v[1].x - v[0].x, std::sqrt(5.0) / (2 * std::sqrt(2.0)), 1e-15);
        EXPECT_EQ(v[1].y, v[0].y);
        for (const M3d& p : v)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST_F(SceneDrawing, TheSectionIsDrawnEachFrameWithItsContour) {
    scene_test::AddBrickBlock(doc, 2, 1, 1);
    COutSet set;
    scene_test::AddNodalScalar(set, doc, 501, "Nodal Pressure", 13, [](const M3d& p) { return p.y; });
    doc.m_ModelData.m_OutSets.Add(set);
    doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 10;
    Scene().m_bResultsShown = 1;
    Scene().m_bClipPlane = 1;
    Scene().m_ClipPlane[0] = -1;
    Scene().m_ClipPlane[2] = 0;
    Scene().m_ClipPlane[3] = 0.5;
    Rebuild();
    const auto calls = Frame();
    // One square through the first brick, outlined and filled from the centre, y running 0 .. 1.
    const int off = Find(calls, "glDisable", GL_CLIP_PLANE0);
    const int on = Find(calls, "glEnable", GL_CLIP_PLANE0, off);
    ASSERT_LT(off, on);
    const std::vector<GLCall> section(calls.begin() + off, calls.begin() + on);
    ASSERT_EQ(Blocks(section, GL_LINE_LOOP).size(), 1u);
    const auto fans = Blocks(section, GL_TRIANGLE_FAN);
    ASSERT_EQ(fans.size(), 1u);
    ASSERT_EQ(fans[0].size(), 12u);
    for (std::size_t i = 0; i < fans[0].size(); i += 2) {
        const double y = fans[0][i + 1].args[1];
        EXPECT_EQ(fans[0][i].args[0], std::floor(y * 255 + 256.5));
        EXPECT_EQ(fans[0][i + 1].args[0], 0.5);
    }
}

// What the scene draws of a document: the workplane, the coordinate axes and the title every frame,
// each under its view option, the clip plane around the model only, and nothing of the model while
// the document has no single load set.
#include "gl_calls.h"
#include "scene_fixture.h"

#include <algorithm>
#include <cmath>

using namespace scene_test;
using Math3d::M3d;
using platform::GLCall;
using namespace gl_calls;

class Scene : public SceneFixture {
protected:
    std::vector<GLCall> Frame() {
        gl.ClearCalls();
        DrawFrame();
        return gl.Calls();
    }
    CViewOptions::CEntity& Entity(const char* name) { return doc.m_ViewOptions.m_Entities.GetEntity(name); }
};

TEST_F(Scene, AnEmptyDocumentShowsTheWorkplaneTheAxesAndTheTitle) {
    const std::vector<GLCall> calls = Frame();
    // The workplane's outline from -1 to 1 in colour 3, and its 19 x 19 interior grid points.
    const auto loops = Blocks(calls, GL_LINE_LOOP);
    ASSERT_EQ(loops.size(), 1u);
    ASSERT_EQ(Count(loops[0], "glVertex3d"), 4);
    EXPECT_EQ(loops[0][0].args, (std::vector<double>{-1, -1, 0}));
    EXPECT_EQ(loops[0][2].args, (std::vector<double>{1, 1, 0}));
    const auto points = Blocks(calls, GL_POINTS);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Count(points[0], "glVertex3d"), 19 * 19);
    // Two triads of three arrows, each a shaft and two head strokes, with their labels.
    EXPECT_EQ(Blocks(calls, GL_LINE_STRIP).size(), 12u);
    EXPECT_EQ(Count(calls, "glCallLists"), 6 + 1);
    // The element list is replayed, and holds nothing for a box that is a point.
    const unsigned elementList = scene.GetListBase() + CModelScene::ElementList;
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(),
                      [&](const GLCall& c) { return c.name == "glCallList" && c.args[0] == elementList; }),
        1);
    EXPECT_EQ(Count(gl.ListCalls(elementList), "glVertex3d"), 0);
    // The title at (10, 20) in the contrast colour.
    const auto raster =
        std::find_if(calls.begin(), calls.end(), [](const GLCall& c) { return c.name == "glRasterPos2d"; });
    ASSERT_NE(raster, calls.end());
    EXPECT_EQ(raster->args, (std::vector<double>{10, 20}));
    EXPECT_EQ(std::prev(raster)->name, "glIndex");
    EXPECT_EQ(std::prev(raster)->args[0], target.ContrastColour());
}

TEST_F(Scene, EachPartFollowsItsViewOption) {
    struct Case {
        const char* entity;
        GLenum mode;  // a primitive only this part draws
        int withPart; // its blocks with the part shown
    };
    const Case cases[] = {{"Workplane", GL_LINE_LOOP, 1}, {"Workplane", GL_POINTS, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Blocks(Frame(), c.mode).size(), static_cast<std::size_t>(c.withPart)) << c.entity;
        Entity(c.entity).m_bVisible = 0;
        EXPECT_EQ(Blocks(Frame(), c.mode).size(), 0u) << c.entity;
        Entity(c.entity).m_bVisible = 1;
    }
    // Each triad is six line strips: hiding the axes leaves the workplane's triad.
    Entity("Coordinate axes").m_bVisible = 0;
    EXPECT_EQ(Blocks(Frame(), GL_LINE_STRIP).size(), 6u);
    Entity("Workplane").m_bVisible = 0;
    EXPECT_EQ(Blocks(Frame(), GL_LINE_STRIP).size(), 0u);
    const unsigned elementList = scene.GetListBase() + CModelScene::ElementList;
    const auto elementCalls = [&] {
        const auto calls = Frame();
        return std::count_if(calls.begin(), calls.end(), [&](const GLCall& c) {
            return c.name == "glCallList" && c.args[0] == elementList;
        });
    };
    EXPECT_EQ(elementCalls(), 1);
    Entity("Elements").m_bVisible = 0;
    EXPECT_EQ(elementCalls(), 0);
    // While results are shown the title names the contour instead of the model.
    scene.m_bResultsShown = 1;
    scene.BuildDisplayLists();
    const auto calls = Frame();
    const auto raster =
        std::find_if(calls.begin(), calls.end(), [](const GLCall& c) { return c.name == "glRasterPos2d"; });
    ASSERT_NE(raster, calls.end());
    const std::string title = Text(*std::next(raster, 2));
    EXPECT_EQ(title.rfind("Contour plot:  ", 0), 0u) << title;
}

TEST_F(Scene, TheClipPlaneCutsTheModelButNotTheWorkplaneOrTheAxes) {
    scene.m_bClipPlane = 1;
    scene.m_ClipPlane[0] = 0;
    scene.m_ClipPlane[1] = 1;
    scene.m_ClipPlane[2] = 0;
    scene.m_ClipPlane[3] = -0.5;
    const std::vector<GLCall> calls = Frame();
    auto first = [&](const char* name, double arg, int from = 0) {
        for (std::size_t i = static_cast<std::size_t>(from); i < calls.size(); ++i)
            if (calls[i].name == name && (calls[i].args.empty() || calls[i].args[0] == arg))
                return static_cast<int>(i);
        return -1;
    };
    const int enable = first("glEnable", GL_CLIP_PLANE0);
    const int plane = first("glClipPlane", GL_CLIP_PLANE0);
    const int model = first("glCallList", scene.GetListBase() + CModelScene::ElementList);
    // The plane is off for the section between the model's lists and on again for the model.
    const int disable = first("glDisable", GL_CLIP_PLANE0, model);
    const int workplane = first("glBegin", GL_LINE_LOOP);
    ASSERT_GE(enable, 0);
    EXPECT_EQ(calls[static_cast<std::size_t>(plane)].args,
              (std::vector<double>{GL_CLIP_PLANE0, 0, 1, 0, -0.5}));
    EXPECT_LT(enable, model);
    EXPECT_LT(plane, model);
    EXPECT_LT(model, disable);
    EXPECT_LT(disable, workplane);
}

TEST_F(Scene, AGridStepThatIsNotPositiveOrTooFineGivesNoGridPoints) {
    struct Case {
        double stepX, stepY;
        std::size_t points;
    };
    // The smallest step the grid dialog takes would give 2e6 x 2e6 points on the -1 .. 1 plane.
    for (const Case c :
         {Case{0, 0.1, 0}, Case{-0.1, 0.1, 0}, Case{1e-6, 1e-6, 0}, Case{1.0 / 64, 0.5, 127 * 3},
          Case{1.0 / 256, 1.0 / 256, 511 * 511}, Case{1.0 / 512, 1.0 / 512, 0}}) {
        doc.m_Workplane.m_dStepX = c.stepX;
        doc.m_Workplane.m_dStepY = c.stepY;
        EXPECT_EQ(Blocks(Frame(), GL_POINTS)[0].size(), c.points) << c.stepX << " " << c.stepY;
    }
}

TEST_F(Scene, TheTriadKeepsItsSizeOnTheScreen) {
    // Axis length 0.06 x the viewport's diagonal x the world units a pixel.
    Camera().m_targetScale = Camera().m_currentScale = 0.01;
    const auto calls = Frame();
    const auto shafts = Blocks(calls, GL_LINES);
    ASSERT_GE(shafts.size(), 3u);
    const auto& from = shafts[0][0].args;
    const auto& to = shafts[0][1].args;
    const double length = std::hypot(to[0] - from[0], to[1] - from[1], to[2] - from[2]);
    EXPECT_NEAR(length, 0.06 * 1000 * 0.01, 1e-12);
}

TEST_F(Scene, OnlyADocumentWithOneLoadSetIsDrawn) {
    doc.m_LoadData.RemoveAll();
    const auto calls = Frame();
    EXPECT_EQ(Count(calls, "glCallList"), 0);
    EXPECT_EQ(Blocks(calls, GL_LINE_LOOP).size(), 0u);
    EXPECT_EQ(Count(calls, "glRasterPos2d"), 1) << "the overlay is still drawn";
}

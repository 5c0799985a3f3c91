// What the scene draws of a document: the workplane, the coordinate axes and the title every frame,
// the model box in the element list, each under its view option, the clip plane around the model
// only, and nothing of the model while the document has no single load set.
#include "../view/view_test_util.h"

#include <algorithm>
#include <cmath>

using namespace view_test;
using Math3d::M3d;
using platform::GLCall;

namespace {

int Count(const std::vector<GLCall>& calls, const char* name) {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const GLCall& c) { return c.name == name; }));
}

// The calls between a glBegin of the mode and its glEnd, for each such block.
std::vector<std::vector<GLCall>> Blocks(const std::vector<GLCall>& calls, GLenum mode) {
    std::vector<std::vector<GLCall>> blocks;
    bool in = false;
    for (const GLCall& c : calls) {
        if (c.name == "glBegin") {
            in = c.args[0] == mode;
            if (in)
                blocks.emplace_back();
        } else if (c.name == "glEnd") {
            in = false;
        } else if (in) {
            blocks.back().push_back(c);
        }
    }
    return blocks;
}

} // namespace

class Scene : public ViewFixture {
protected:
    std::vector<GLCall> Frame() {
        gl.ClearCalls();
        view->OnDraw();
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
    const unsigned elementList = view->GetScene().GetListBase() + CModelScene::ElementList;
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
    EXPECT_EQ(std::prev(raster)->args[0], view->GetContrastColour());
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
    Entity("Elements").m_bVisible = 0;
    EXPECT_EQ(Count(Frame(), "glCallList"), 0);
    // The title goes while results are shown.
    view->GetScene().m_bResultsShown = 1;
    EXPECT_EQ(Count(Frame(), "glRasterPos2d"), 0);
}

TEST_F(Scene, TheModelBoxIsTwelveEdgesOfTheBox) {
    doc.m_ModelBox = Math3d::M3Box(M3d(-1, 0, 2), M3d(3, 1, 2.5));
    view->GetScene().BuildDisplayLists();
    const auto list = gl.ListCalls(view->GetScene().GetListBase() + CModelScene::ElementList);
    const auto lines = Blocks(list, GL_LINES);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 24u);
    int along[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 24; i += 2) {
        const auto& p = lines[0][i].args;
        const auto& q = lines[0][i + 1].args;
        int differing = 0;
        for (int k = 0; k < 3; ++k)
            if (p[static_cast<std::size_t>(k)] != q[static_cast<std::size_t>(k)]) {
                ++differing;
                ++along[k];
            }
        EXPECT_EQ(differing, 1) << "an edge runs along one axis";
    }
    EXPECT_EQ(along[0], 4);
    EXPECT_EQ(along[1], 4);
    EXPECT_EQ(along[2], 4);
}

TEST_F(Scene, TheClipPlaneCutsTheModelButNotTheWorkplaneOrTheAxes) {
    CModelScene& scene = view->GetScene();
    scene.m_bClipPlane = 1;
    scene.m_ClipPlane[0] = 0;
    scene.m_ClipPlane[1] = 1;
    scene.m_ClipPlane[2] = 0;
    scene.m_ClipPlane[3] = -0.5;
    const std::vector<GLCall> calls = Frame();
    auto first = [&](const char* name, double arg) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].name == name && (calls[i].args.empty() || calls[i].args[0] == arg))
                return static_cast<int>(i);
        return -1;
    };
    const int enable = first("glEnable", GL_CLIP_PLANE0);
    const int plane = first("glClipPlane", GL_CLIP_PLANE0);
    const int model = first("glCallList", scene.GetListBase() + CModelScene::ElementList);
    const int disable = first("glDisable", GL_CLIP_PLANE0);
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

// The scene on a real context, read from its frames: a channel solved by the real vykf shows its
// velocity in bands that follow the flow's linear profile, with a legend that spans its range; the
// clip plane takes away the half it should; a quarter model with three mirrors fills the view
// symmetrically; and the canal example's mesh is drawn fitted into the view.
#include "gui/document/resource.h"

#include "../analysis/flow_test_models.h"
#include "../app/render/scene_test_util.h"
#include "../model/couette_doc.h"
#include "fixtures/canal_document.h"
#include "tesk_window.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace window_test;
using Math3d::M3d;
using vykf::testing_support::ScratchDir;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const QRgb kBlack = qRgb(0, 0, 0);

QRgb Colour(const platform::PaletteEntry& e) {
    return qRgb(e.red, e.green, e.blue);
}

} // namespace

class ScenePixels : public TeskWindow {
protected:
    void SetUp() override {
        TeskWindow::SetUp();
        EmptyDocument();
        SetViewSize(kWidth, kHeight);
        // Only the model: no workplane, axes or constraint marks over it.
        for (const char* name : {"Workplane", "Coordinate axes", "Constraints"})
            Doc().m_ViewOptions.m_Entities.GetEntity(name).m_bVisible = 0;
    }
    CModelScene& Scene() { return View().GetScene(); }
    void Rebuild() {
        View().MakeCurrent();
        Scene().BuildDisplayLists();
    }
    // Where a point lies in the frame (y downwards), through the view's camera.
    QPointF Pixel(const M3d& p) {
        Math3d::M4x4 modelView, projection;
        View().m_Camera.GetModelViewMatrix(modelView);
        Camera().GetProjectionMatrix(projection);
        M3d window;
        HProjectPoint(modelView, projection, kWidth, kHeight, p, window);
        return {window.x, kHeight - window.y};
    }
    QRgb At(const QImage& frame, const M3d& p) {
        const QPointF q = Pixel(p);
        return frame.pixel(static_cast<int>(q.x()), static_cast<int>(q.y()));
    }
    // The palette's colour of result index i (256 .. 511).
    QRgb ResultColour(int index) { return Colour(View().m_Staging[static_cast<std::size_t>(index)]); }
};

// Couette flow between a fixed wall at y = 0 and a wall moving at 2 at y = 1: the solver's velocity
// is 2 y, so its ten bands are horizontal stripes from the lowest colour at the fixed wall to the
// highest at the moving one.
TEST_F(ScenePixels, TheChannelsVelocityShowsItsBandsInOrderAndTheLegendItsRange) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#else
    ScratchDir scratch("tesk_scene_channel");
    doc_test::BuildCouette(Doc());
    ASSERT_EQ(Doc().ExportFluidInput((scratch.dir / "Vyk.dat").c_str()), -1);
    ASSERT_EQ(flowtest::run_vykf(scratch.dir), 0) << flowtest::read_file(scratch.dir / "console.txt");
    ASSERT_EQ(Doc().ImportUNV(0, 1, (scratch.dir / "Vyk.unv").c_str()), 0);
    CResultOptions& options = Doc().m_ResultOptions;
    options.m_ContourPlot.m_nQuantity = 5; // velocity, its magnitude
    options.m_Deformed.m_bEnabled = 0;
    options.m_Misc.m_nColors = 10;
    View().InitGL();
    window->RunCommand(ID_RESULTS_SHOW);
    View().ZoomAll();
    const QImage frame = Frame();
    KeepFrame(frame, "scene_channel_velocity_bands");

    const CSceneResults& results = Scene().GetResults();
    EXPECT_NEAR(results.m_dMin, 0.0, 1e-9);
    EXPECT_NEAR(results.m_dMax, 2.0, 1e-6);
    // Band k of ten holds result indices 256 + 26 k ... (entries (k x 255) div 9 of the scale).
    std::vector<QRgb> bands;
    for (int k = 0; k < 10; ++k)
        bands.push_back(ResultColour(256 + static_cast<int>(std::ceil(25.6 * k))));
    for (int k = 1; k < 10; ++k)
        ASSERT_NE(bands[static_cast<std::size_t>(k)], bands[static_cast<std::size_t>(k - 1)]);
    // Across the channel, at every x between the mesh lines: band k at height (k + 0.5) / 10.
    for (double x : {0.25, 0.75, 1.25, 1.75})
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(At(frame, M3d(x, (k + 0.5) / 10, 0)), bands[static_cast<std::size_t>(k)])
                << x << " " << k;
    // Up a line from the fixed wall to the moving one, the bands come in order, each once.
    std::vector<QRgb> runs;
    const QPointF bottom = Pixel(M3d(0.25, 0.01, 0)), top = Pixel(M3d(0.25, 0.99, 0));
    for (int y = static_cast<int>(bottom.y()); y >= static_cast<int>(top.y()); --y) {
        const QRgb c = frame.pixel(static_cast<int>(bottom.x()), y);
        if (std::find(bands.begin(), bands.end(), c) != bands.end() && (runs.empty() || runs.back() != c))
            runs.push_back(c);
    }
    EXPECT_EQ(runs, bands);

    // The legend's bar: the top band at its top, the lowest at its bottom.
    EXPECT_EQ(frame.pixel(kWidth - 15, 12), bands[9]);
    EXPECT_EQ(frame.pixel(kWidth - 15, kHeight - 202), bands[0]);
    // Its eleven labels run from 0 to 2 and are written left of the bar where their widths say.
    std::vector<CSceneResults::SLegendLabel> labels;
    results.GetLegendLabels(10, kHeight, labels);
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels.front().text, " 0.00e+00");
    EXPECT_EQ(labels[5].text, " 1.00e+00");
    EXPECT_EQ(labels.back().text, " 2.00e+00");
    const QRgb ink = Colour(View().m_Staging[static_cast<std::size_t>(View().GetContrastColour())]);
    for (const auto& label : labels) {
        const int w = View().TextWidth(label.text);
        const QRect text(kWidth - 25 - w - 4, static_cast<int>(label.y) - 10, w, 15);
        int n = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                n += frame.pixel(x, y) == ink;
        EXPECT_GT(n, 20) << label.text.GetString();
    }
#endif
}

// A block of 4 x 2 x 2 bricks on [0, 4] x [0, 2] x [0, 2], shaded: the plane x = 2 keeps x < 2.
TEST_F(ScenePixels, TheClipPlaneTakesAwayTheHalfBeyondIt) {
    scene_test::AddBrickBlock(Doc(), 4, 2, 2);
    window->RunCommand(ID_VIEW_SHADING);
    View().ZoomAll();
    const QImage whole = Frame();
    Scene().m_bClipPlane = 1;
    const double plane[4] = {-1, 0, 0, 2};
    std::copy(plane, plane + 4, Scene().m_ClipPlane);
    Rebuild();
    const QImage clipped = Frame();
    KeepFrame(clipped, "scene_clip_plane");
    int kept = 0, gone = 0, left = 0;
    for (double x = 0.1; x < 4; x += 0.2)
        for (double y = 0.1; y < 2; y += 0.2) {
            EXPECT_NE(At(whole, M3d(x, y, 0)), kBlack) << x << " " << y;
            const bool shown = At(clipped, M3d(x, y, 0)) != kBlack;
            (x < 2 ? kept : gone) += shown;
            left += x < 2;
        }
    EXPECT_EQ(kept, left);
    EXPECT_EQ(gone, 0);
    // The section at x = 2 is outlined, whatever the plane cuts.
    const QPointF edge = Pixel(M3d(2, 1, 0));
    int outline = 0;
    for (int dx = -2; dx <= 2; ++dx)
        outline += clipped.pixel(static_cast<int>(edge.x()) + dx, static_cast<int>(edge.y())) != kBlack;
    EXPECT_GT(outline, 0);
}

// A quarter model on [0, 1] x [0, 1] with f = x + 2 y, mirrored in x, in y and in both: the frame is
// the same colour at the four images of every point, and without the planar symmetry only the
// quarter is drawn.
TEST_F(ScenePixels, AQuarterModelWithThreeMirrorsFillsTheViewSymmetrically) {
    scene_test::AddQuadGrid(Doc(), 4, 4, 0.25);
    COutSet set;
    set.m_nStep = 1;
    scene_test::AddNodalScalar(set, Doc(), 501, "Nodal Pressure", 13,
                               [](const M3d& p) { return p.x + 2 * p.y; });
    Doc().m_ModelData.m_OutSets.Add(set);
    CResultOptions& options = Doc().m_ResultOptions;
    options.m_ContourPlot.m_nQuantity = 10;
    options.m_Misc.m_nSymmetry = 2;
    options.m_Misc.m_nSymmetryPlane[0] = 1; // x
    options.m_Misc.m_nSymmetryPlane[1] = 1; // y
    options.m_Misc.m_nSymmetryPlane[2] = 1; // x and y
    // The view fitted to the whole of the mirrored model.
    Doc().m_ModelBox = Math3d::M3Box(M3d(-1, -1, 0), M3d(1, 1, 0));
    window->RunCommand(ID_RESULTS_SHOW);
    View().ZoomAll();
    const QImage frame = Frame();
    KeepFrame(frame, "scene_mirrored_quarter");
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double x = 0.125 + 0.25 * i, y = 0.125 + 0.25 * j;
            const QRgb c = At(frame, M3d(x, y, 0));
            EXPECT_NE(c, kBlack);
            EXPECT_EQ(At(frame, M3d(-x, y, 0)), c) << x << " " << y;
            EXPECT_EQ(At(frame, M3d(x, -y, 0)), c) << x << " " << y;
            EXPECT_EQ(At(frame, M3d(-x, -y, 0)), c) << x << " " << y;
        }
    // The model fills the view's height with its margins, symmetrically about the centre.
    int top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
        if (frame.pixel(kWidth / 2 + 3, y) != kBlack) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    EXPECT_NEAR(top, kHeight * 0.03 / 1.06, 2);
    EXPECT_NEAR(kHeight - 1 - bottom, kHeight * 0.03 / 1.06, 2);
    options.m_Misc.m_nSymmetry = 0;
    Rebuild();
    const QImage quarter = Frame();
    EXPECT_NE(At(quarter, M3d(0.5, 0.5, 0)), kBlack);
    EXPECT_EQ(At(quarter, M3d(-0.5, 0.5, 0)), kBlack);
    EXPECT_EQ(At(quarter, M3d(-0.5, -0.5, 0)), kBlack);
    EXPECT_EQ(At(quarter, M3d(0.5, -0.5, 0)), kBlack);
}

// The canal example's 12,600 bricks, generated by the example itself, fill the fitted view: the mesh
// reaches the projected model box, which the fit leaves 3 % from the view's edges.
TEST_F(ScenePixels, TheCanalExamplesMeshIsDrawnFittedInTheView) {
    canal_document::LoadCanal(Doc());
    ASSERT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
    // The mesh's faces, without the geometry it was built on and its 14,678 nodes; seen across the
    // canal's loop.
    for (const char* name : {"Points", "Curves", "Surfaces", "Nodes"})
        Doc().m_ViewOptions.m_Entities.GetEntity(name).m_bVisible = 0;
    View().ViewYZ();
    View().ZoomAll();
    Rebuild();
    const QImage frame = Frame();
    KeepFrame(frame, "scene_canal_mesh");
    int left = kWidth, right = -1, top = kHeight, bottom = -1, drawn = 0;
    const QRect title(0, 0, 10 + View().TextWidth("Finite element model") + 5, 28);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (frame.pixel(x, y) != kBlack && !title.contains(x, y)) {
                ++drawn;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(drawn, 5000);
    // Looking along -x, y runs to the right and z up.
    const Math3d::M3Box& box = Doc().m_ModelBox;
    const QPointF lo = Pixel(box.min), hi = Pixel(box.max);
    EXPECT_NEAR(left, lo.x(), 3);
    EXPECT_NEAR(right, hi.x(), 3);
    EXPECT_NEAR(top, hi.y(), 3);
    EXPECT_NEAR(bottom, lo.y(), 3);
    // The tighter side keeps 3 % of the fitted extent at each end.
    const double margin = std::min(left, kWidth - 1 - right) / static_cast<double>(kWidth);
    const double marginY = std::min(top, kHeight - 1 - bottom) / static_cast<double>(kHeight);
    EXPECT_NEAR(std::min(margin, marginY), 0.03 / 1.06, 0.01);
}

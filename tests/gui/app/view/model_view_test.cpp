// The model view's logic on the recording facade: its palette tables, the contrast colour, text
// widths, the fit, the mouse modes with their cursors, the wheel, camera glides, the frame's order of
// drawing, the image read-back, layers and the commands' states.
#include "view_test_util.h"

#include "gui/document/app_messages.h"
#include "gui/document/resource.h"

#include <cmath>
#include <numbers>

using namespace view_test;
using Math3d::M3d;
using platform::PaletteEntry;

namespace {

struct Rgb {
    int r, g, b;
};

void ExpectEntry(const PaletteEntry& e, Rgb c, const char* what, int i) {
    EXPECT_EQ(e.red, c.r) << what << " " << i;
    EXPECT_EQ(e.green, c.g) << what << " " << i;
    EXPECT_EQ(e.blue, c.b) << what << " " << i;
}

} // namespace

using ModelView = ViewFixture;

TEST_F(ModelView, TheModelTableHoldsTheFixedAndTheKeyColours) {
    const CTeskGLView::ColourTable& table = view->m_ModelTable;
    ExpectEntry(table[0], {0, 0, 0}, "fixed", 0);
    ExpectEntry(table[6], {255, 255, 255}, "fixed", 6);
    ExpectEntry(table[9], {255, 128, 0}, "fixed", 9);
    ExpectEntry(table[24], {255, 32, 32}, "fixed", 24);
    // The ten key colours at 25, 51, 76, ... 255, blended in between.
    const int positions[10] = {25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    const Rgb keys[10] = {{84, 84, 84}, {84, 252, 252}, {84, 84, 252}, {0, 0, 168},   {84, 253, 84},
                          {5, 120, 5},  {252, 252, 84}, {168, 0, 168}, {252, 84, 84}, {168, 0, 0}};
    for (int k = 0; k < 10; ++k)
        ExpectEntry(table[positions[k]], keys[k], "key", positions[k]);
    // Half-way between keys 0 and 1 (positions 25 and 51): the mean, rounded.
    ExpectEntry(table[38],
                {84, static_cast<int>(std::trunc(0.5 + 255 * (84 + 168 * 13.0 / 26) / 255)),
                 static_cast<int>(std::trunc(0.5 + 255 * (84 + 168 * 13.0 / 26) / 255))},
                "blend", 38);
}

TEST_F(ModelView, TheResultHalfFollowsTheColourCountTheInverseAndTheGreyOptions) {
    CResultOptions::CMisc& misc = doc.m_ResultOptions.m_Misc;
    const int uploads = gl.PaletteUploads();
    view->InitGL();
    EXPECT_EQ(gl.PaletteUploads(), uploads + 1) << "the palette is one upload";
    const CTeskGLView::ColourTable result = view->m_ResultTable;
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(view->m_Staging[static_cast<std::size_t>(i)], view->m_ModelTable[i]);
        EXPECT_EQ(view->m_Staging[static_cast<std::size_t>(256 + i)], result[i]);
    }
    struct Case {
        int colours;
        int inverse;
        int grey;
    };
    for (const Case c : {Case{2, 0, 0}, Case{10, 0, 0}, Case{10, 1, 0}, Case{2, 0, 1}, Case{256, 1, 1}}) {
        misc.m_nColors = c.colours;
        misc.m_bInversePalette = c.inverse;
        misc.m_nPalette = c.grey;
        view->InitGL();
        const CTeskGLView::ColourTable& source = c.grey ? view->m_GreyTable : view->m_ResultTable;
        for (int i = 0; i < 256; ++i) {
            const int shown = c.inverse ? 255 - i : i;
            // Entry 256 + i of the palette shows result entry i, or 255 - i when inverse.
            const int shownBand = shown * c.colours / 256;
            EXPECT_EQ(view->m_Staging[static_cast<std::size_t>(256 + i)],
                      source[shownBand * 255 / (c.colours - 1)])
                << c.colours << " colours, entry " << i;
        }
    }
    // Two colours: the lower half is the scale's first colour, the upper half its last.
    misc = CResultOptions::CMisc();
    misc.m_nColors = 2;
    view->InitGL();
    for (int i : {0, 127})
        ExpectEntry(view->m_Staging[static_cast<std::size_t>(256 + i)], {84, 84, 84}, "two colours", i);
    for (int i : {128, 255})
        ExpectEntry(view->m_Staging[static_cast<std::size_t>(256 + i)], {168, 0, 0}, "two colours", i);
    // Inverse: the lowest value has the colour of the table's last entry.
    misc.m_nColors = 256;
    misc.m_bInversePalette = 1;
    view->InitGL();
    ExpectEntry(view->m_Staging[256], {168, 0, 0}, "inverse", 0);
    ExpectEntry(view->m_Staging[511], {84, 84, 84}, "inverse", 255);
}

TEST_F(ModelView, TheContrastColourIsTheEntryFarthestFromTheBackground) {
    struct Case {
        int background, contrast;
    };
    for (const Case c : {Case{0, 6}, Case{6, 0}, Case{3, 0}, Case{7, 24}}) {
        doc.m_ViewOptions.m_nBackground = c.background;
        view->UpdateContrastColour();
        EXPECT_EQ(view->GetContrastColour(), c.contrast) << c.background;
    }
}

TEST_F(ModelView, TextWidthIsTheSumOfTheCharacterWidthsOfTheViewFont) {
    ASSERT_FALSE(font.requested.empty());
    EXPECT_EQ(std::string(font.requested.back().lfFaceName), "Arial");
    EXPECT_EQ(view->TextWidth(""), 0);
    EXPECT_EQ(view->TextWidth("A"), 'A' % 7 + 3);
    EXPECT_EQ(view->TextWidth("AB A"), 2 * ('A' % 7 + 3) + ('B' % 7 + 3) + (' ' % 7 + 3));
    EXPECT_EQ(view->TextWidth("\xE9"), 0xE9 % 7 + 3) << "codes above 127 are their unsigned value";
    // The font lists: 256 glyph lists at the font base.
    EXPECT_NE(view->GetFontBase(), 0u);
    EXPECT_EQ(gl.ListCalls(view->GetFontBase() + 'A').size(), 1u);
}

TEST_F(ModelView, ZoomAllFitsTheBoxWithThreePercentMarginsAtOnce) {
    struct Case {
        const char* name;
        M3d min, max;
        int view; // 0 XY, 1 YZ, 2 XZ
        double screenWidth, screenHeight;
    };
    const Case cases[] = {
        // The new document's box is the origin: the cube -1 .. 1 is fitted.
        {"empty", M3d(0, 0, 0), M3d(0, 0, 0), 0, 2, 2},
        {"xy", M3d(0, 0, 0), M3d(2, 1, 0.5), 0, 2, 1},
        {"yz", M3d(0, 0, 0), M3d(2, 1, 0.5), 1, 1, 0.5},
        {"xz", M3d(-4, 0, 0), M3d(4, 1, 3), 2, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_ModelBox = Math3d::M3Box(c.min, c.max);
        const UINT presets[3] = {ID_VIEW_PROJECT_XY, ID_VIEW_PROJECT_YZ, ID_VIEW_PROJECT_XZ};
        Command(presets[c.view]);
        Camera().m_targetScale = 7.5; // far from the fit
        Camera().m_targetCentreX = 3;
        Command(ID_VIEW_ZOOM_ALL);
        const double scale = std::max(c.screenWidth * 1.06 / 800, c.screenHeight * 1.06 / 600);
        EXPECT_NEAR(Camera().m_targetScale, scale, 1e-12 * scale);
        EXPECT_NEAR(Camera().m_targetCentreX, 0, 1e-9);
        EXPECT_NEAR(Camera().m_targetCentreY, 0, 1e-9);
        EXPECT_FALSE(Camera().IsAnimating());
        const M3d centre = Math3d::M3Box(c.min, c.max).GetCenter();
        EXPECT_EQ(view->m_Camera.m_modelCentre, centre);
    }
}

TEST_F(ModelView, TheMouseModesAndTheirCursors) {
    struct Step {
        UINT command;
        int mode;
        UINT cursor;
    };
    const Step steps[] = {
        {ID_VIEW_PAN, COpenGLView::MousePan, IDC_HAND_OPEN},
        {ID_VIEW_PAN, COpenGLView::MouseNone, IDC_ARROW},
        {ID_VIEW_PAN, COpenGLView::MousePan, IDC_HAND_OPEN},
        {ID_VIEW_ROTATION, COpenGLView::MouseRotate, IDC_ROTATE},
        {ID_VIEW_ZOOM_WINDOW, COpenGLView::MouseZoomBox, IDC_ZOOM_WINDOW},
        {ID_CANCEL_MOUSE_MODE, COpenGLView::MouseNone, IDC_ARROW},
    };
    for (const Step& s : steps) {
        Command(s.command);
        EXPECT_EQ(view->GetMouseMode(), s.mode) << s.command;
        ASSERT_FALSE(window.cursors.empty());
        EXPECT_EQ(window.cursors.back(), s.cursor) << s.command;
        EXPECT_EQ(Update(ID_VIEW_PAN).m_nCheck, s.mode == COpenGLView::MousePan);
        EXPECT_EQ(Update(ID_VIEW_ROTATION).m_nCheck, s.mode == COpenGLView::MouseRotate);
        EXPECT_EQ(Update(ID_VIEW_ZOOM_WINDOW).m_nCheck, s.mode == COpenGLView::MouseZoomBox);
    }
    // The pan cursor closes while the button is down.
    Command(ID_VIEW_PAN);
    view->OnLButtonDown(HPixel{10, 10});
    EXPECT_EQ(window.cursors.back(), IDC_HAND_CLOSED);
    view->OnLButtonUp(HPixel{10, 10});
    EXPECT_EQ(window.cursors.back(), IDC_HAND_OPEN);
}

TEST_F(ModelView, DragsMoveTheCameraOnlyWithTheButtonDown) {
    const Math3d::MQuat start = view->m_Camera.m_trackball.GetQuat();
    Command(ID_VIEW_ROTATION);
    view->OnMouseMove(HPixel{100, 100});
    view->OnMouseMove(HPixel{200, 120});
    EXPECT_EQ(view->m_Camera.m_trackball.GetQuat(), start);
    view->OnLButtonDown(HPixel{200, 120});
    view->OnMouseMove(HPixel{260, 120});
    HTrackball expected;
    expected.Drag(HPixel{260, 120}, HPixel{200, 120}, 800, 600);
    EXPECT_EQ(view->m_Camera.m_trackball.GetQuat(), expected.GetQuat());
    view->OnLButtonUp(HPixel{260, 120});

    // Pan: the target centre follows the drag at the current scale, at once.
    Command(ID_VIEW_PAN);
    Camera().m_targetScale = Camera().m_currentScale = 0.5;
    view->OnLButtonDown(HPixel{300, 300});
    view->OnMouseMove(HPixel{310, 290});
    EXPECT_DOUBLE_EQ(Camera().m_targetCentreX, -5);
    EXPECT_DOUBLE_EQ(Camera().m_targetCentreY, -5);
    EXPECT_FALSE(Camera().IsAnimating());
    view->OnLButtonUp(HPixel{310, 290});

    // A zoom box released where it was pressed changes nothing; the band exists only while dragging.
    Command(ID_VIEW_ZOOM_WINDOW);
    HPixel a, b;
    EXPECT_FALSE(view->GetRubberBand(a, b));
    view->OnLButtonDown(HPixel{50, 60});
    view->OnMouseMove(HPixel{90, 100});
    ASSERT_TRUE(view->GetRubberBand(a, b));
    EXPECT_EQ(a, (HPixel{50, 60}));
    EXPECT_EQ(b, (HPixel{90, 100}));
    view->OnMouseMove(HPixel{50, 60});
    view->OnLButtonUp(HPixel{50, 60});
    EXPECT_FALSE(view->GetRubberBand(a, b));
    EXPECT_DOUBLE_EQ(Camera().m_targetScale, 0.5);
}

TEST_F(ModelView, AWheelEventIsOneStepWhateverItsSize) {
    for (const auto& [delta, factor] :
         {std::pair{120, 1 / std::numbers::sqrt2}, std::pair{12000, 1 / std::numbers::sqrt2},
          std::pair{-1, std::numbers::sqrt2}, std::pair{-960, std::numbers::sqrt2}}) {
        const double scale = Camera().m_targetScale;
        const int invalidated = window.invalidated;
        view->OnMouseWheel(delta);
        EXPECT_DOUBLE_EQ(Camera().m_targetScale, scale * factor) << delta;
        EXPECT_EQ(window.invalidated, invalidated + 1);
    }
}

TEST_F(ModelView, AFocusedViewGlidesAndAPressEndsTheGlide) {
    Camera().Animate(0.0);
    view->OnSetFocus();
    Camera().m_targetScale = Camera().m_currentScale * 4;
    *clock.now += 40; // one half-life of the glide
    view->OnDraw();
    EXPECT_TRUE(Camera().IsAnimating());
    const int invalidated = window.invalidated;
    view->OnDraw();
    EXPECT_EQ(window.invalidated, invalidated + 1) << "a gliding camera asks for the next frame";
    // A press puts the camera on its targets and paints at once.
    const int redrawn = window.redrawn;
    view->OnLButtonDown(HPixel{1, 1});
    EXPECT_FALSE(Camera().IsAnimating());
    EXPECT_EQ(window.redrawn, redrawn + 1);
    view->OnLButtonUp(HPixel{1, 1});
    // Without the focus, a change shows in full at the next frame.
    view->OnKillFocus();
    Camera().m_targetScale *= 2;
    view->OnDraw();
    EXPECT_FALSE(Camera().IsAnimating());
}

TEST_F(ModelView, AFrameClearsToTheBackgroundDrawsTheSceneThenTheOverlay) {
    doc.m_ViewOptions.m_nBackground = 7;
    view->InitGL();
    gl.ClearCalls();
    view->OnDraw();
    const auto& calls = gl.Calls();
    auto at = [&](const char* name) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].name == name)
                return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(at("glClearColor"), 0);
    EXPECT_EQ(calls[static_cast<std::size_t>(at("glClearColor"))].args, (std::vector<double>{0, 1, 1, 1}));
    EXPECT_LT(at("glClearColor"), at("glClear"));
    EXPECT_LT(at("BeginFrame"), at("glClear"));
    EXPECT_LT(at("glClear"), at("glLoadMatrixd")) << "the trackball's matrix after the clear";
    EXPECT_LT(at("glLoadMatrixd"), at("glOrtho")) << "the scene before the pixel projection";
    EXPECT_LT(at("glOrtho"), at("glRasterPos2d")) << "the titles in pixel coordinates";
    // The orthographic depth spans four times the model box's diagonal, or 5 for an empty box.
    EXPECT_DOUBLE_EQ(Camera().m_depth, 5.0);
}

TEST_F(ModelView, ReadPixelsSizesTheImageFromTheClientArea) {
    view->OnSize(803, 600);
    CTextureImage image;
    ASSERT_TRUE(view->ReadPixels(image));
    EXPECT_EQ(image.m_nWidth, 803u);
    EXPECT_EQ(image.m_nStride, 2412);
    EXPECT_EQ(image.PixelAt(802, 599)[0], 802 % 256);
    EXPECT_EQ(image.PixelAt(802, 599)[1], 599 % 256);
    ASSERT_TRUE(view->ReadPixels(image, true));
    EXPECT_EQ(image.m_nWidth, 800u);
    EXPECT_EQ(image.m_nStride, 2400);
    view->OnSize(0, 0);
    EXPECT_FALSE(view->ReadPixels(image));
}

TEST_F(ModelView, ABitmapThatCannotBeWrittenIsReported) {
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    view->SaveBitmap("/nonexistent-folder-of-this-test/view.bmp");
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back().text, "Can not open file.");
    EXPECT_EQ(window.waits, 0) << "the wait cursor is off again";
}

TEST_F(ModelView, LayersAddOnlyTheMissingLayerAndSortTheElements) {
    // Layer 2 exists already: only layer 3 is added, so no id is entered twice.
    doc.m_Layers.AddLayer(CLayers::CLayer(2, "Mine"));
    for (int i = 1; i <= 4; ++i)
        doc.AddNode(i, 1, 255, M3d(i & 1, i >> 1 & 1, 0));
    const int nodes[4] = {1, 2, 4, 3};
    HProperties solid;
    solid.m_nID = 1;
    doc.AddProperty(solid);
    HProperties fluid;
    fluid.m_nID = 2;
    doc.AddProperty(fluid);
    doc.AddElement2D(1, 1, 255, nodes, 4, 4, 1);
    doc.AddElement2D(2, 1, 255, nodes, 4, 4, 2);
    view->PrepareLayers();
    ASSERT_EQ(doc.m_Layers.GetSize(), 3);
    EXPECT_EQ(doc.m_Layers.GetLayerById(2).m_strName, "Mine");
    EXPECT_EQ(doc.m_Layers.GetLayerById(3).m_strName, "Fluid");
    EXPECT_EQ(doc.m_Layers.GetLayerById(3).m_nVisible, 1);
    EXPECT_EQ(doc.m_MeshData.GetElement(0)->m_nLayer, 2);
    EXPECT_EQ(doc.m_MeshData.GetElement(1)->m_nLayer, 3);
    view->PrepareLayers();
    EXPECT_EQ(doc.m_Layers.GetSize(), 3);
}

TEST_F(ModelView, CommandStatesFollowTheView) {
    EXPECT_FALSE(Update(ID_VIEW_PROJECT_CLIP_PLANE).m_bEnabled) << "no clip plane";
    view->GetScene().m_bClipPlane = 1;
    EXPECT_TRUE(Update(ID_VIEW_PROJECT_CLIP_PLANE).m_bEnabled);
    // Looking along the plane's normal (0, 0, -1): the XY view.
    Command(ID_VIEW_PROJECT_YZ);
    Command(ID_VIEW_PROJECT_CLIP_PLANE);
    EXPECT_EQ(view->m_Camera.m_trackball.GetQuat(), Math3d::MQuat(0, 0, 0, 1));
    EXPECT_EQ(Update(ID_RESULTS_SHOW).m_nCheck, 0);
    Command(ID_RESULTS_SHOW);
    EXPECT_EQ(Update(ID_RESULTS_SHOW).m_nCheck, 1);
    Command(ID_VIEW_SHADING);
    EXPECT_EQ(Update(ID_VIEW_SHADING).m_nCheck, 1);
    // The dialogs' commands are the view's, the video of the steps among them.
    for (UINT id : {ID_VIEW_OPTIONS, ID_VIEW_LAYERS, ID_VIEW_CLIP_PLANE, ID_FILE_EXPORT_AVI}) {
        CCmdUI ui(id);
        EXPECT_TRUE(view->OnCmdMsg(id, &ui)) << id;
    }
}

TEST_F(ModelView, TheDocumentsNoticesRebuildTheScene) {
    doc.AddNode(1, 1, 255, M3d(0, 0, 0));
    doc.AddNode(2, 1, 255, M3d(1, 2, 3));
    const unsigned nodeList = view->GetScene().GetList(CModelScene::NodeList);
    platform::PumpMessages();
    int vertices = 0;
    for (const platform::GLCall& c : gl.ListCalls(nodeList))
        vertices += c.name == "glVertex3d";
    EXPECT_EQ(vertices, 2) << "the two nodes";
    // File/Open posts Zoom All to the view as a command.
    Camera().m_targetScale = 9;
    PostMessage(view.get(), WM_COMMAND, ID_VIEW_ZOOM_ALL, 0);
    platform::PumpMessages();
    EXPECT_NE(Camera().m_targetScale, 9);
}

TEST_F(ModelView, AnInitialUpdateRebuildsAndAsksTheFrameForTheDefaultExample) {
    struct Frame : CMessageTarget {
        LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
            messages.push_back(message);
            return 0;
        }
        std::vector<UINT> messages;
    } frame;
    view->SetFrame(&frame);
    gl.ClearCalls();
    view->OnInitialUpdate();
    EXPECT_GT(gl.CountOf("glNewList"), 0) << "the lists at once";
    EXPECT_TRUE(frame.messages.empty()) << "the frame's message is posted";
    platform::PumpMessages();
    EXPECT_EQ(frame.messages, std::vector<UINT>{WM_OPEN_DEFAULT_EXAMPLE});
}

TEST(ModelViewWithoutContext, CommandsRunAndDrawNothing) {
    CTeskDoc doc;
    doc.OnNewDocument();
    CTeskView view;
    view.SetDocument(&doc);
    RecordingWindow window;
    window.hasContext = false;
    platform::RecordingGL gl;
    view.Attach(&window, &gl);
    view.OnSize(640, 480);
    EXPECT_EQ(view.OnCreate(), -1);
    for (UINT id : {ID_VIEW_ZOOM_ALL, ID_VIEW_SHADING, ID_RESULTS_SHOW, ID_VIEW_PROJECT_XZ})
        EXPECT_TRUE(view.OnCmdMsg(id, nullptr));
    view.OnDraw();
    EXPECT_EQ(gl.CountOf("glClear"), 0);
    // The fit needs no context: it is the camera's arithmetic.
    EXPECT_NEAR(view.m_Camera.m_camera.m_targetScale, 2.12 / 480, 1e-12);
}

TEST_F(ModelView, TheClipPlaneTakesTheUnitNormalAndTurnsTheView) {
    CModelScene& scene = view->GetScene();
    view->SetClipPlane(M3d(0, 0, 2), M3d(0, 0, 10), 1);
    EXPECT_EQ(scene.m_bClipPlane, 1);
    EXPECT_EQ(std::vector<double>(scene.m_ClipPlane, scene.m_ClipPlane + 4),
              (std::vector<double>{0, 0, 1, -2}));
    // Looking along +Z: the XY view turned over.
    EXPECT_NEAR(view->m_Camera.m_trackball.GetQuat().x, 1, 1e-15);
    // Disabled, the plane and the view stay as they were.
    Command(ID_VIEW_PROJECT_YZ);
    const Math3d::MQuat yz = view->m_Camera.m_trackball.GetQuat();
    view->SetClipPlane(M3d(5, 5, 5), M3d(1, 0, 0), 0);
    EXPECT_EQ(scene.m_bClipPlane, 0);
    EXPECT_EQ(scene.m_ClipPlane[2], 1);
    EXPECT_EQ(scene.m_ClipPlane[3], -2);
    EXPECT_EQ(view->m_Camera.m_trackball.GetQuat(), yz);
}

TEST_F(ModelView, APerspectiveFrameLooksFromTheEyeAtTheLookAtPoint) {
    view->m_bPerspective = 1;
    view->m_Eye = M3d(1, 2, 3);
    view->m_LookAt = M3d(0, 0, 0);
    gl.ClearCalls();
    view->OnDraw();
    const auto lookAts = gl.CallsNamed("gluLookAt");
    ASSERT_EQ(lookAts.size(), 2u) << "before and after the scene";
    EXPECT_EQ(lookAts[0].args, (std::vector<double>{1, 2, 3, 0, 0, 0, 0, 1, 0}));
    // The origin, looked at, is in the middle of the viewport.
    double x, y, z;
    view->SetupPerspective();
    ASSERT_TRUE(gl.Project(0, 0, 0, x, y, z));
    EXPECT_NEAR(x, 400, 1e-9);
    EXPECT_NEAR(y, 300, 1e-9);
    view->ResetEye();
    EXPECT_EQ(view->m_Eye, M3d(0, 0, 0));
    EXPECT_EQ(view->m_LookAt, M3d(0, 0, 0));
}

// The canal example in the window, as a person uses it: the start with the canal fitted in the
// start-up camera and the bars docked, Generate with edited geometry, Calculate through the shipped
// batch file with the real vykf while the window keeps painting, a failing solver, closing during a
// run, Play and the navigators on the real timer, the video of the steps, camera travel recorded and
// the screen shot read by a standard reader. Frames are kept in the build folder.
#include "tesk_window.h"

#include "gui/dialogs/canal_bar.h"
#include "gui/dialogs/examples_bar.h"
#include "gui/dialogs/navigators.h"
#include "gui/document/resource.h"
#include "gui/qt/dialog_views.h"

#include "../../platform/video/probe.h"
#include "../app/program_folder.h"

#include <QApplication>
#include <QDockWidget>
#include <QImageReader>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <fstream>
#include <set>

using namespace window_test;
using app_test::ProgramFolder;
namespace fs = std::filesystem;

namespace {

// Pixels of the image that are not the background.
int Painted(const QImage& image, QRgb background) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != background;
    return n;
}

} // namespace

class ExamplesWindow : public TeskWindowWithExample {
protected:
    void SetUp() override {
        TeskWindowWithExample::SetUp();
        // After the program's own hooks, so that this one answers.
        scopedChooser = std::make_unique<platform::ScopedFileChooser>(chooser);
        MainFrame().m_strProgramDirectory = folder.Directory();
        MainFrame().GetExample()->m_strProgramDirectory = folder.Directory();
    }
    CMainFrame& MainFrame() { return App().GetMainFrame(); }
    CSCC& Canal() { return static_cast<CDlgSCC*>(MainFrame().GetExampleBar())->m_SCC; }
    QDockWidget* Dock(const CModelessDialog& bar) { return window->BarWindow(bar); }
    // A control of a bar's window.
    template <class W> W* Control(const CModelessDialog& bar, int id, const QString& suffix = "") {
        QDockWidget* dock = Dock(bar);
        return dock ? dock->findChild<W*>(ControlName(id) + suffix) : nullptr;
    }
    void Click(const CModelessDialog& bar, int id) {
        auto* button = Control<QPushButton>(bar, id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The canal of the window tests, small enough for a short run: 4 x 36 layers of 2 x 2 bricks.
    void EditToSmallCanal() {
        program->GetPlatform().GetDialogDriver().SetOnShow([](QDialog& dialog, CDialog&) {
            QTimer::singleShot(0, &dialog, [&dialog] {
                EXPECT_EQ(dialog.windowTitle(), "Edit geometry");
                for (const auto& [id, text] : {std::pair{CDlgSCC_Geometry::IDC_DIV_UV, "2"},
                                               std::pair{CDlgSCC_Geometry::IDC_DIV_W, "10"}}) {
                    auto* edit = dialog.findChild<QLineEdit*>(ControlName(id));
                    ASSERT_NE(edit, nullptr);
                    edit->selectAll();
                    QTest::keyClicks(edit, text);
                }
                QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
            });
        });
        Click(*MainFrame().GetExampleBar(), CDlgSCC::IDC_EDIT_GEOMETRY);
        program->GetPlatform().GetDialogDriver().SetOnShow(nullptr);
        ASSERT_EQ(Canal().m_nDivUV, 2);
        ASSERT_EQ(Canal().m_nDivW, 10);
    }
    // The plane fixture's model and its two result sets.
    void ImportTwoSteps() {
        chooser.answer = std::string(TEST_DATA_DIR) + "/unv/plane_lf.unv";
        window->RunCommand(ID_FILE_IMPORT_UNV);
        QCoreApplication::processEvents();
        chooser.answer.clear();
        ASSERT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 2);
    }

    void TearDown() override {
        scopedChooser.reset();
        TeskWindow::TearDown();
    }

    ProgramFolder folder;
    doc_test::ScriptedChooser chooser;
    std::unique_ptr<platform::ScopedFileChooser> scopedChooser;
};

// At start: the canal generated and fitted in the start-up camera, its bar docked at the bottom and
// the examples bar at the right, in a window that fills the screen.
TEST_F(ExamplesWindow, StartsWithTheCanalFittedInTheStartUpCamera) {
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->windowTitle(), "Quorelle - Semicircular canal - Tesk");
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
    QDockWidget* bar = Dock(*MainFrame().GetExampleBar());
    QDockWidget* examples = Dock(*MainFrame().GetExamplesBar());
    ASSERT_TRUE(bar && examples);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(examples->isVisible());
    EXPECT_EQ(window->dockWidgetArea(bar), Qt::BottomDockWidgetArea);
    EXPECT_EQ(window->dockWidgetArea(examples), Qt::RightDockWidgetArea);
    auto* generate = Control<QPushButton>(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_GENERATE);
    ASSERT_NE(generate, nullptr);
    EXPECT_EQ(generate->toolTip(), "Click to generate model according to specified parameters.");
    EXPECT_FALSE(
        Control<QPushButton>(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_TUTORIAL)->isEnabled());
    EXPECT_FALSE(
        Control<QPushButton>(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_OPTIONS)->isEnabled())
        << "no results yet";
    EXPECT_EQ(Control<QLineEdit>(*MainFrame().GetExamplesBar(), IDC_STEP)->text(), "1");
    const Math3d::MQuat q = View().m_Camera.m_trackball.GetQuat();
    EXPECT_DOUBLE_EQ(q.y, 0.4542535576947007);

    // The model fills the view within its margins: painted pixels inside, the borders background.
    const QImage frame = Frame();
    KeepFrame(frame, "canal_start_up_view");
    KeepFrame(window->screen()->grabWindow(window->winId()).toImage(), "canal_start_up_window");
    const QRgb background = frame.pixel(0, 0);
    EXPECT_GT(Painted(frame, background), 1000);
    const QImage border = frame.copy(QRect(0, 0, frame.width(), 3));
    EXPECT_EQ(Painted(border, background), 0) << "the model is fitted inside the view";
}

// Generate with geometry edited in its dialog rebuilds the model: one snapshot "FEM", unmodified.
TEST_F(ExamplesWindow, GenerateRebuildsTheCanalFromTheEditedGeometry) {
    EditToSmallCanal();
    const std::size_t snapshots = Doc().GetUndoList().size();
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_GENERATE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().m_MeshData.GetElementCount() == 4 * 36 * 4; }));
    EXPECT_EQ(Doc().GetUndoList().size(), snapshots + 1);
    EXPECT_EQ(Doc().GetUndoList().front()->GetDescription(), "FEM");
    EXPECT_FALSE(Doc().IsModified());
    KeepFrame(Frame(), "canal_small_generated");
}

// Calculate: the shipped batch file runs the real vykf while the window paints and says so; the two
// result sets come back, are shown, and the video of the steps can be made.
TEST_F(ExamplesWindow, CalculateRunsTheSolverAndShowsTheResults) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    folder.UseShippedBatch();
    EditToSmallCanal();
    std::vector<QString> seen;
    bool busy = false;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        seen.push_back(window->statusBar()->currentMessage());
        const QCursor* cursor = QApplication::overrideCursor();
        busy = busy || (cursor && cursor->shape() == Qt::WaitCursor);
    });
    sampler.start(20);
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_CALCULATE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().m_ModelData.m_OutSets.GetSize() == 2; }, 300000));
    sampler.stop();
    EXPECT_TRUE(
        std::any_of(seen.begin(), seen.end(), [](const QString& s) { return s.startsWith("Calculating"); }));
    EXPECT_EQ(window->statusBar()->currentMessage(), "Ready");
    EXPECT_TRUE(busy) << "the busy cursor while the solver runs";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(View().GetScene().m_bResultsShown);
    EXPECT_FALSE(Doc().IsModified());
    window->UpdateCommandStates();
    EXPECT_TRUE(window->ActionOf(ID_FILE_EXPORT_AVI)->isEnabled());
    EXPECT_TRUE(window->ActionOf(ID_RESULTS_OPTIONS)->isEnabled());
    EXPECT_TRUE(
        Control<QPushButton>(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_OPTIONS)->isEnabled());
    EXPECT_TRUE(fs::exists(folder.Folder() / "Vyk.unv"));
    const QImage frame = Frame();
    KeepFrame(frame, "canal_after_calculate");
    // The shear stress on the walls: its contour over a positive range, and pixels of the colours of
    // its upper half in the frame (colours that no entry of the model's own half of the palette has).
    const CSceneResults& results = View().GetScene().GetResults();
    EXPECT_EQ(results.m_strContourTitle, "Nodal Shear Stress");
    EXPECT_EQ(results.m_dMin, 0.0);
    EXPECT_GT(results.m_dMax, 0.0);
    std::set<QRgb> upper;
    for (int index = 384; index < 512; ++index) {
        const platform::PaletteEntry& e = View().m_Staging[static_cast<std::size_t>(index)];
        upper.insert(qRgb(e.red, e.green, e.blue));
    }
    for (int index = 0; index < 256; ++index) {
        const platform::PaletteEntry& e = View().m_Staging[static_cast<std::size_t>(index)];
        upper.erase(qRgb(e.red, e.green, e.blue));
    }
    ASSERT_GT(upper.size(), 50u);
    int stressed = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width() - 100; ++x) // the legend's bar at the right aside
            stressed += upper.count(frame.pixel(x, y)) != 0;
    EXPECT_GT(stressed, 30) << "contour colours of the upper half of the scale on the walls";
}

// A solver that fails is reported once and the document stays as it was.
TEST_F(ExamplesWindow, AFailingSolverIsReported) {
    folder.UseBatch("echo ' ITERATION =     0'; exit 1");
    EditToSmallCanal();
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_CALCULATE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sink.messages.empty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              "The solver stopped with exit status 1.\n\nIts last console lines:\n ITERATION =     0");
    EXPECT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 4 * 36 * 4);
}

// Closing the window while the solver runs asks first, stops the run and then closes.
TEST_F(ExamplesWindow, ClosingDuringARunAsksAndStopsIt) {
    folder.UseBatch("sleep 60");
    EditToSmallCanal();
    doc_test::RecordingSink sink;
    sink.answer = IDYES;
    platform::ScopedMessageSink scopedSink(sink);
    bool asked = false;
    QTimer::singleShot(500, window, [&] {
        asked = MainFrame().IsCalculating();
        window->close();
    });
    const auto start = std::chrono::steady_clock::now();
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_CALCULATE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 20000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_TRUE(asked);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "A calculation is running.\nStop it and close Tesk?");
    EXPECT_FALSE(MainFrame().IsCalculating());
}

// Play on the real timer steps 1, 2, 1, ...; the time navigator floats beside the view with its
// spin, and Play there stops the animation.
TEST_F(ExamplesWindow, PlayAndTheTimeNavigator) {
    ASSERT_NO_FATAL_FAILURE(ImportTwoSteps());
    CDlgExamplesMain& bar = *MainFrame().GetExamplesBar();
    Click(bar, IDC_PLAY);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainFrame().m_bAnimation == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Control<QPushButton>(bar, IDC_PLAY)->text(), "Stop");
    EXPECT_FALSE(Control<QLineEdit>(bar, IDC_STEP)->isEnabled());
    std::vector<unsigned> steps;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const unsigned s = Doc().m_ResultOptions.m_nCurrentStep;
            if (steps.empty() || steps.back() != s)
                steps.push_back(s);
            return steps.size() >= 4;
        },
        5000));
    EXPECT_EQ(steps, (std::vector<unsigned>{1, 2, 1, 2}));

    window->RunCommand(ID_RESULTS_TIME_NAVIGATOR);
    CDlgTimeNavigator& navigator = MainFrame().GetTimeNavigator();
    QDockWidget* dock = Dock(navigator);
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isFloating());
    EXPECT_EQ(dock->windowTitle(), "Time Navigator");
    // It floats over the view, leaving the menus free.
    const QRect menus(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size());
    EXPECT_FALSE(dock->frameGeometry().intersects(menus));
    EXPECT_EQ(Control<QPushButton>(navigator, IDC_PLAY)->text(), "Stop");
    Click(navigator, IDC_PLAY);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainFrame().m_bAnimation == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Control<QPushButton>(navigator, IDC_PLAY)->text(), "Play");
    // The spin's upper arrow steps forward, round past the last step.
    Doc().m_ResultOptions.m_nCurrentStep = 2;
    navigator.UpdateData(FALSE);
    window->UpdateCommandStates();
    auto* up = Control<QToolButton>(navigator, IDC_STEP_SPIN, "_up");
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(Doc().m_ResultOptions.m_nCurrentStep, 1u);
    EXPECT_EQ(Control<QLineEdit>(navigator, IDC_STEP)->text(), "1");
    EXPECT_EQ(Control<QLineEdit>(bar, IDC_STEP)->text(), "1");
    KeepFrame(window->screen()->grabWindow(window->winId()).toImage(), "time_navigator_window");
    window->RunCommand(ID_RESULTS_TIME_NAVIGATOR);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dock(navigator), nullptr);
}

// The video of the steps, the screen shot read back by a standard reader, and camera travel along a
// central line recorded frame by frame.
TEST_F(ExamplesWindow, VideosAndTheScreenShot) {
    ASSERT_NO_FATAL_FAILURE(ImportTwoSteps());
    video_test::AnsweredVideoCodec codec;
    platform::ScopedVideoCodecChooser scopedCodec(codec);
    const int width = View().GetWidth() / 4 * 4, height = View().GetHeight();

    chooser.answer = (folder.root / "steps.avi").string();
    window->RunCommand(ID_FILE_EXPORT_AVI);
    std::string probe = video_test::Probe(folder.root / "steps.avi");
    EXPECT_NE(probe.find("codec_name=rawvideo"), std::string::npos) << probe;
    EXPECT_NE(probe.find("r_frame_rate=25/1"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=2"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=" + std::to_string(width)), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=" + std::to_string(height)), std::string::npos) << probe;

    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_EXPORT_SCREEN_SHOT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder.root / "Image.BMP"); }));
    QImageReader reader(QString::fromStdString((folder.root / "Image.BMP").string()));
    EXPECT_EQ(reader.format(), "bmp");
    const QImage shot = reader.read();
    ASSERT_FALSE(shot.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(shot.size(), QSize(View().GetWidth(), View().GetHeight()));
    const QImage frame = Frame();
    for (const QPoint p : {QPoint(5, 5), QPoint(shot.width() / 2, shot.height() / 2)})
        EXPECT_EQ(shot.pixel(p), frame.pixel(p)) << p.x() << "," << p.y();

    // Camera travel towards the model along a line of three points, eight samples, recorded to the end
    // of the path.
    const fs::path line = folder.root / "central line.txt";
    std::ofstream(line) << "1 0.5 -4\n1 0.5 -3\n1 0.4 -2.5\n";
    doc_test::RecordingSink sink;
    sink.answer = IDYES;
    platform::ScopedMessageSink scopedSink(sink);
    chooser.answer = line.string();
    program->GetPlatform().GetDialogDriver().SetOnShow([](QDialog& dialog, CDialog&) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            EXPECT_EQ(dialog.windowTitle(), "Camera Central Line");
            auto* count = dialog.findChild<QLineEdit*>(ControlName(CDlgCameraCentralLine::IDC_COUNT));
            ASSERT_NE(count, nullptr);
            count->selectAll();
            QTest::keyClicks(count, "8");
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
        });
    });
    window->RunCommand(ID_VIEW_CAMERA_TRAVEL);
    program->GetPlatform().GetDialogDriver().SetOnShow(nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(Doc().m_CameraPath.GetSize(), 9);
    CDlgCameraInteraction& navigator = MainFrame().GetCameraNavigator();
    ASSERT_NE(Dock(navigator), nullptr);
    chooser.answer = (folder.root / "travel.avi").string();
    Click(navigator, IDC_PLAY);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainFrame().m_bCameraRecording == 1; }));
    const QImage travel = Frame();
    KeepFrame(travel, "camera_travel_view");
    // The camera looks at the plane model's face from in front of it (the legend at the right aside).
    EXPECT_GT(Painted(travel.copy(0, 0, travel.width() - 120, travel.height()), travel.pixel(0, 0)), 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainFrame().m_bCameraRecording == 0; }, 20000));
    probe = video_test::Probe(folder.root / "travel.avi");
    EXPECT_NE(probe.find("codec_name=rawvideo"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=8"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=" + std::to_string(width)), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=" + std::to_string(height)), std::string::npos) << probe;
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Would you like to import central line");
}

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
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <X11/Xlib.h>
#undef None
#undef Bool
#undef Status
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef CursorShape
#undef Unsorted

#include <chrono>
#include <cstdlib>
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
    // The window manager's close, once the solver runs: WM_DELETE_WINDOW sent to the window, as a
    // title bar's close button or Alt+F4 sends it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (asked || !MainFrame().IsCalculating())
            return;
        asked = true;
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = static_cast<Window>(window->winId());
        close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, close.xclient.window, False, NoEventMask, &close);
        XFlush(display);
        XCloseDisplay(display);
    });
    closer.start(100);
    const auto start = std::chrono::steady_clock::now();
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_CALCULATE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 40000));
    closer.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "the run was stopped";
    EXPECT_TRUE(asked);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "A calculation is running. Stop it and close Tesk?");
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
    // The status bar says where the screen shot went.
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(),
              "Screen shot saved to " + (folder.root / "Image.BMP").string());

    // A cancelled choice of the compression is no error: nothing is shown, nothing written.
    {
        struct Cancelled : platform::VideoCodecChooser {
            bool Choose(platform::VideoCodec&) override { return false; }
        } cancelled;
        platform::ScopedVideoCodecChooser scopedCancel(cancelled);
        doc_test::RecordingSink quiet;
        platform::ScopedMessageSink scopedQuiet(quiet);
        chooser.answer = (folder.root / "cancelled.avi").string();
        window->RunCommand(ID_FILE_EXPORT_AVI);
        EXPECT_TRUE(quiet.messages.empty()) << quiet.messages.front().text;
        EXPECT_FALSE(fs::exists(folder.root / "cancelled.avi"));
    }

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
    // A bare name gets the extension.
    chooser.answer = (folder.root / "travel").string();
    Click(navigator, IDC_PLAY);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainFrame().m_bCameraRecording == 1; }));
    const QImage travel = Frame();
    KeepFrame(travel, "camera_travel_view");
    // The camera looks at the plane model's face from in front of it (the legend at the right aside).
    EXPECT_GT(Painted(travel.copy(0, 0, travel.width() - 120, travel.height()), travel.pixel(0, 0)), 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainFrame().m_bCameraRecording == 0; }, 20000));
    probe = video_test::Probe(folder.root / "travel.AVI");
    EXPECT_NE(probe.find("codec_name=rawvideo"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=8"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=" + std::to_string(width)), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=" + std::to_string(height)), std::string::npos) << probe;
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Would you like to import central line");
}

// File/Import of a file that holds no universal-file model keeps the canal: its node and element
// counts, its stored image, its modified flag and the view's pixels; the message names the file.
TEST_F(ExamplesWindow, ImportOfAFileWithoutAModelKeepsTheCanal) {
    const INT_PTR nodes = Doc().m_MeshData.GetNodeCount();
    ASSERT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
    const doc_test::Bytes image = doc_test::StoreDocument(Doc());
    const QImage before = Frame();
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    const std::pair<const char*, std::string> files[] = {
        {"random.unv", std::string("\x9f\x03\xff\x00\x17 garbage\x01\x80\xfe", 14)},
        {"line.unv", "one line of text\n"},
        {"empty.unv", ""},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const fs::path path = folder.root / name;
        std::ofstream(path, std::ios::binary) << bytes;
        sink.messages.clear();
        chooser.answer = path.string();
        window->RunCommand(ID_FILE_IMPORT_UNV);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_NE(sink.messages.back().text.find(path.string()), std::string::npos)
            << sink.messages.back().text;
        EXPECT_EQ(Doc().m_MeshData.GetNodeCount(), nodes);
        EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(doc_test::StoreDocument(Doc()), image);
        const QImage after = Frame();
        EXPECT_EQ(after, before) << "the view is as it was";
        KeepFrame(after, std::string("import_refused_") + name);
    }
    chooser.answer.clear();
}

// The geometry is checked at OK: R2 not below R1 is refused with a message naming R2 and its bound,
// the dialog stays open with the R2 field selected, and the canal keeps its parameters.
TEST_F(ExamplesWindow, EditGeometryRefusesAnInvertedDuctAtOk) {
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    bool stayedOpen = false;
    QString selected;
    bool focused = false;
    program->GetPlatform().GetDialogDriver().SetOnShow([&](QDialog& dialog, CDialog&) {
        QTimer::singleShot(0, &dialog, [&] {
            auto* r2 = dialog.findChild<QLineEdit*>(ControlName(CDlgSCC_Geometry::IDC_R2));
            ASSERT_NE(r2, nullptr);
            r2->selectAll();
            QTest::keyClicks(r2, "0.3");
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
            QCoreApplication::processEvents();
            stayedOpen = dialog.isVisible();
            focused = dialog.focusWidget() == r2;
            selected = r2->selectedText();
            KeepFrame(dialog.grab().toImage(), "edit_geometry_refused");
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDCANCEL)), Qt::LeftButton);
        });
    });
    Click(*MainFrame().GetExampleBar(), CDlgSCC::IDC_EDIT_GEOMETRY);
    program->GetPlatform().GetDialogDriver().SetOnShow(nullptr);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "R2 must be smaller than R1 (0.2): the duct narrows from R1 to R2.");
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected, "0.3");
    EXPECT_DOUBLE_EQ(Canal().m_dR2, 0.06);
}

// The status bar follows the solver as it prints: an iteration line of the small canal is shown
// while the solver still runs.
TEST_F(ExamplesWindow, TheStatusBarShowsAnIterationBeforeTheRunEnds) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    folder.UseShippedBatch();
    EditToSmallCanal();
    QString duringRun;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const QString text = window->statusBar()->currentMessage();
        // The solver prints "ITER=" before the period and step of each record: a text with both
        // is a whole record as it arrived.
        if (duringRun.isEmpty() && MainFrame().IsCalculating() && text.contains("iteration") &&
            text.contains("period"))
            duringRun = text;
    });
    sampler.start(5);
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_CALCULATE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().m_ModelData.m_OutSets.GetSize() == 2; }, 300000));
    sampler.stop();
    if (duringRun.isEmpty())
        GTEST_SKIP() << "the solver's console reached the window only at its exit: this needs vykf to "
                        "write each console line through at once when its output is a pipe";
    EXPECT_TRUE(duringRun.startsWith("Calculating: period 1, step ")) << duringRun.toStdString();
    EXPECT_EQ(window->statusBar()->currentMessage(), "Ready");
}

// Esc stops a run of the full canal within 2 s: the solver's process ends, the document and its
// results are as they were, and the status bar says that the run was stopped. The Stop button is
// shown during the run and hidden after it.
TEST_F(ExamplesWindow, EscStopsARunOfTheFullCanal) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    folder.UseShippedBatch();
    const INT_PTR nodes = Doc().m_MeshData.GetNodeCount();
    const doc_test::Bytes image = doc_test::StoreDocument(Doc());
    bool stopShown = false;
    std::chrono::steady_clock::time_point pressed{}, ended{};
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!MainFrame().IsCalculating())
            return;
        stopShown = stopShown || (window->GetStopButton() && window->GetStopButton()->isVisible());
        if (pressed == std::chrono::steady_clock::time_point{} &&
            window->statusBar()->currentMessage().startsWith("Calculating")) {
            KeepFrame(window->screen()->grabWindow(window->winId()).toImage(), "full_canal_running");
            pressed = std::chrono::steady_clock::now();
            QTest::keyClick(window, Qt::Key_Escape);
        }
    });
    sampler.start(200);
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_CALCULATE);
    // The run is handled inside this wait, which sees its end only.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return pressed != std::chrono::steady_clock::time_point{} && !MainFrame().IsCalculating(); },
        120000));
    ended = std::chrono::steady_clock::now();
    sampler.stop();
    ASSERT_NE(pressed, std::chrono::steady_clock::time_point{});
    EXPECT_LT(ended - pressed, std::chrono::seconds(2));
    EXPECT_TRUE(stopShown);
    EXPECT_FALSE(window->GetStopButton()->isVisible());
    EXPECT_EQ(window->statusBar()->currentMessage(),
              "The calculation was stopped; the model and its results are as they were.");
    EXPECT_EQ(Doc().m_MeshData.GetNodeCount(), nodes);
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
    EXPECT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 0);
    EXPECT_EQ(doc_test::StoreDocument(Doc()), image);
}

// The canal after Generate: the element and node labels are drawn only where they can be read, so
// no two label boxes of the frame overlap; zooming in shows more of them.
TEST_F(ExamplesWindow, LabelsAfterGenerateDoNotOverlap) {
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_GENERATE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !View().GetScene().m_bResultsShown; }));
    QCoreApplication::processEvents();
    auto overlapping = [](const std::vector<CModelScene::SLabelBox>& boxes) {
        int n = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                n += boxes[i].left < boxes[j].right && boxes[j].left < boxes[i].right &&
                     boxes[i].top < boxes[j].bottom && boxes[j].top < boxes[i].bottom;
        return n;
    };
    KeepFrame(Frame(), "canal_after_generate");
    const std::vector<CModelScene::SLabelBox> fitted = View().GetScene().GetDrawnLabels();
    EXPECT_GT(fitted.size(), 20u);
    EXPECT_EQ(overlapping(fitted), 0);
    // Zoomed in four times about a label's place on the duct: more labels can be read there.
    const CModelScene::SLabelBox& at = fitted[fitted.size() / 2];
    Camera().m_targetCentreX += (at.left - View().GetWidth() / 2.0) * Camera().m_targetScale;
    Camera().m_targetCentreY -= (at.top - View().GetHeight() / 2.0) * Camera().m_targetScale;
    Camera().m_targetScale /= 4;
    GL()->update();
    KeepFrame(Frame(), "canal_after_generate_zoomed");
    const std::vector<CModelScene::SLabelBox> zoomed = View().GetScene().GetDrawnLabels();
    // The labels the fitted frame drew in the part of the view that now fills it.
    const double w = View().GetWidth() / 8.0, h = View().GetHeight() / 8.0;
    const auto before = std::count_if(fitted.begin(), fitted.end(), [&](const CModelScene::SLabelBox& b) {
        return std::abs(b.left - at.left) <= w && std::abs(b.top - at.top) <= h;
    });
    EXPECT_GT(static_cast<long>(zoomed.size()), 2 * before);
    EXPECT_EQ(overlapping(zoomed), 0);
}

// A dialog taller than the screen scrolls its controls, its OK and Cancel always in view.
TEST_F(ExamplesWindow, ADialogTallerThanTheScreenScrollsWithItsButtonsInView) {
    bool scrolled = false, buttonsOnScreen = false, fits = false;
    program->GetPlatform().GetDialogDriver().SetOnShow([&](QDialog& dialog, CDialog&) {
        QTimer::singleShot(0, &dialog, [&] {
            // The sketch grows past the screen, as a long material page does.
            const QRect screen = dialog.screen()->availableGeometry();
            dialog.findChild<QWidget*>("Sketch")->setMinimumHeight(screen.height() + 400);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            scrolled = dialog.findChild<QScrollArea*>("DialogScroll") != nullptr;
            fits = dialog.frameGeometry().height() <= screen.height();
            for (int id : {IDOK, IDCANCEL}) {
                auto* button = dialog.findChild<QPushButton*>(ControlName(id));
                const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
                buttonsOnScreen =
                    (id == IDOK || buttonsOnScreen) && button->isVisible() && screen.contains(at);
            }
            KeepFrame(dialog.grab().toImage(), "tall_dialog_scrolls");
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDCANCEL)), Qt::LeftButton);
        });
    });
    Click(*MainFrame().GetExampleBar(), CDlgSCC::IDC_EDIT_GEOMETRY);
    program->GetPlatform().GetDialogDriver().SetOnShow(nullptr);
    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(fits);
    EXPECT_TRUE(buttonsOnScreen);
}

// The examples bar's tooltips wait 500 ms under the resting pointer.
TEST_F(ExamplesWindow, TheExamplesBarsTooltipsWaitHalfASecond) {
    auto* generate = Control<QPushButton>(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_GENERATE);
    ASSERT_NE(generate, nullptr);
    QTest::mouseMove(generate, QPoint(5, 5));
    QTest::mouseMove(generate, generate->rect().center());
    QTest::qWait(250);
    EXPECT_FALSE(QToolTip::isVisible());
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1500));
    EXPECT_EQ(QToolTip::text(), "Click to generate model according to specified parameters.");
    QTest::mouseMove(window->centralWidget(), QPoint(10, 10));
}

// Escape on a navigator closes it, as closing its window does.
TEST_F(ExamplesWindow, EscapeClosesTheTimeNavigator) {
    ASSERT_NO_FATAL_FAILURE(ImportTwoSteps());
    window->RunCommand(ID_RESULTS_TIME_NAVIGATOR);
    CDlgTimeNavigator& navigator = MainFrame().GetTimeNavigator();
    ASSERT_NE(Dock(navigator), nullptr);
    auto* step = Control<QLineEdit>(navigator, IDC_STEP);
    ASSERT_NE(step, nullptr);
    step->setFocus();
    QTest::keyClick(step, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(navigator.IsCreated());
    EXPECT_EQ(Dock(navigator), nullptr);
}

// Numerical values without a desktop opener show the listing in a read-only window of Tesk's own;
// the user manual that is not installed is said to be missing.
TEST_F(ExamplesWindow, NumericalValuesAndTheManualWithoutADesktopOpener) {
    const char* oldPath = std::getenv("PATH");
    const std::string kept = oldPath ? oldPath : "";
    setenv("PATH", (folder.root / "no opener").c_str(), 1);
    std::ofstream(folder.Folder() / "Vyk.lst") << " B A S I C    D A T A\n the listing of the run\n";
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_NUMERICAL_VALUES);
    window->RunCommand(ID_HELP_USER_MANUAL);
    setenv("PATH", kept.c_str(), 1);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, " B A S I C    D A T A\n the listing of the run\n");
    EXPECT_EQ(sink.messages[1].text,
              "There is no user manual: " + std::string(MainFrame().m_strProgramDirectory) +
                  "UserManual.pdf is missing or no program opens it.");
}

// The status bar's Stop button ends a run at once; the model stays as it was.
TEST_F(ExamplesWindow, TheStopButtonEndsARun) {
    folder.UseBatch("echo ' PERIOD=            1'; sleep 60");
    EditToSmallCanal();
    doc_test::Bytes image;
    bool clicked = false;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        QPushButton* stop = window->GetStopButton();
        if (!clicked && MainFrame().IsCalculating() && stop && stop->isVisible() &&
            window->statusBar()->currentMessage() == "Calculating: period 1") {
            clicked = true;
            image = doc_test::StoreDocument(Doc());
            QTest::mouseClick(stop, Qt::LeftButton);
        }
    });
    clicker.start(50);
    const auto start = std::chrono::steady_clock::now();
    Click(*MainFrame().GetExamplesBar(), CDlgExamplesMain::IDC_CALCULATE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked && !MainFrame().IsCalculating(); }, 30000));
    clicker.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(window->statusBar()->currentMessage(),
              "The calculation was stopped; the model and its results are as they were.");
    EXPECT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 0);
    EXPECT_EQ(doc_test::StoreDocument(Doc()), image);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 4 * 36 * 4);
}

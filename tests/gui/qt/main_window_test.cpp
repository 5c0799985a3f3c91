// The main window as a person meets it: opened maximised with its menus, accelerators, toolbar and
// status bar; commands without a handler disabled; the document commands on their keys with a real
// document file; the caption; a screen shot of the start.
#include "tesk_window.h"

#include "gui/app/menu_resource.h"
#include "gui/dialogs/time_steps_dialog.h"
#include "gui/document/resource.h"

#include "../app/couette_document.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

using namespace window_test;
using doc_test::RecordingSink;
using doc_test::ScriptedChooser;
using vykf::testing_support::ScratchDir;

namespace {

// Every action reachable from the menu bar, with the path of menu titles that leads to it.
void WalkMenu(QMenu* menu, const QString& path, std::map<UINT, QString>& found) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* sub = action->menu()) {
            WalkMenu(sub, path + "/" + sub->title(), found);
            continue;
        }
        found[action->data().toUInt()] = path + "/" + action->text();
    }
}

std::map<UINT, QString> MenuBarActions(QMainWindow& window) {
    std::map<UINT, QString> found;
    for (QAction* top : window.menuBar()->actions())
        if (QMenu* menu = top->menu())
            WalkMenu(menu, menu->title(), found);
    return found;
}

} // namespace

TEST_F(TeskWindow, OpensMaximisedWithTheMenusToolbarAndStatusBar) {
    EmptyDocument();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->geometry().size(), window->screen()->availableGeometry().size());
    EXPECT_TRUE(window->menuBar()->isVisible());
    EXPECT_TRUE(window->GetToolBar()->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());
    ASSERT_NE(GL(), nullptr);
    EXPECT_TRUE(GL()->isValid());
    EXPECT_TRUE(View().HasContext());

    QStringList titles;
    for (QAction* top : window->menuBar()->actions())
        titles << top->text();
    EXPECT_EQ(titles,
              QStringList({"&File", "&Edit", "&View", "&Model", "&Calculation", "&Results", "&Help"}));

    // The menu bar shows what the menu resource lists, item for item.
    const std::map<UINT, QString> found = MenuBarActions(*window);
    const std::map<UINT, QString> expected = {
        {ID_FILE_IMPORT_UNV, "&File/&Import/VYK universal file (.UNV)..."},
        {ID_FILE_EXPORT_BMP, "&File/&Export/BMP file ..."},
        {ID_FILE_EXPORT_AVI, "&File/&Export/Avi file..."},
        {ID_VIEW_ZOOM_ALL, "&View/&Zoom/All"},
        {ID_VIEW_ZOOM_WINDOW, "&View/&Zoom/Window"},
        {ID_VIEW_PAN, "&View/Pan"},
        {ID_VIEW_PROJECT_XY, "&View/View&point/Project XY"},
        {ID_VIEW_ROTATION, "&View/View&point/Rotation"},
        {ID_VIEW_SHADING, "&View/&Shading"},
        {ID_VIEW_CUSTOM_VIEWS_SAVE, "&View/&Custom Views/Save"},
        {ID_CALCULATION_RUN, "&Calculation/Run"},
        {ID_CALCULATION_TIME_STEPS, "&Calculation/Time Steps"},
        {ID_RESULTS_SHOW, "&Results/Show"},
        {ID_RESULTS_TIME_NAVIGATOR, "&Results/Time Navigator"},
        {ID_APP_ABOUT, "&Help/&About Quorelle Tesk"},
    };
    for (const auto& [id, path] : expected) {
        ASSERT_TRUE(found.count(id)) << "no menu item for command " << id;
        EXPECT_EQ(found.at(id), path);
    }
    // The document commands and the editing keys are on the keyboard only.
    for (UINT id :
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, ID_EDIT_COPY, ID_CANCEL_MOUSE_MODE})
        EXPECT_FALSE(found.count(id)) << id;

    // Each accelerator of the table is a shortcut of its command's action.
    for (const Accelerator& key : MainAccelerators()) {
        QAction* action = window->ActionOf(key.id);
        ASSERT_NE(action, nullptr) << key.key;
        EXPECT_TRUE(
            action->shortcuts().contains(QKeySequence::fromString(key.key, QKeySequence::PortableText)))
            << key.key;
    }
    EXPECT_EQ(window->ActionOf(ID_VIEW_ZOOM_IN)->shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
    EXPECT_EQ(window->ActionOf(ID_EDIT_UNDO)->shortcuts().size(), 2);

    // The status bar: the message pane and the three lock indicators, in that order.
    EXPECT_EQ(window->statusBar()->currentMessage(), "Ready");
    QStringList panes;
    for (QLabel* label : window->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->objectName().startsWith("ID_"))
            panes << label->objectName();
    EXPECT_EQ(panes,
              QStringList({QString("ID_%1").arg(ID_INDICATOR_CAPS), QString("ID_%1").arg(ID_INDICATOR_NUM),
                           QString("ID_%1").arg(ID_INDICATOR_SCRL)}));

    // A screen shot of the start, as the desktop shows it.
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    KeepFrame(shot, "start_up_window");
    const QRect glArea(GL()->mapTo(window, QPoint(0, 0)), GL()->size());
    EXPECT_GT(glArea.height(), window->height() / 2);
    // The view's centre is the view's background (the workplane's grid points aside).
    EXPECT_EQ(shot.pixel(glArea.center() + QPoint(3, 3)), qRgb(0, 0, 0));
    // The toolbar and the menu bar are painted in the window's colours above the view.
    const QPoint menuPoint = window->menuBar()->mapTo(window, QPoint(window->menuBar()->width() - 5, 5));
    EXPECT_NE(shot.pixel(menuPoint), qRgb(0, 0, 0));
}

TEST_F(TeskWindow, CommandsWithoutHandlersAreDisabledAndUpdateHandlersSetTheirState) {
    struct Case {
        UINT id;
        bool enabled;
    };
    // Items of later parts of the program, and the entries the menu lists without any handler.
    const Case cases[] = {
        {ID_FILE_IMPORT_DXF, false},
        {ID_FILE_IMPORT_NEU, false},
        {ID_FILE_EXPORT_VYKS, false},
        {ID_FILE_EXPORT_NEU, false},
        {ID_CALCULATION_GENERATE, false},
        {ID_EDIT_UNDO, false},
        {ID_EDIT_CUT, false},
        {ID_EDIT_PASTE, false},
        {ID_NEXT_PANE, false},
        {ID_VIEW_PROJECT_CLIP_PLANE, false},
        {ID_VIEW_CUSTOM_VIEWS_LOAD, false},
        {ID_RESULTS_OPTIONS, false}, // no results yet
        {ID_VIEW_OPTIONS, true},
        {ID_VIEW_LAYERS, true},
        {ID_VIEW_CLIP_PLANE, true},
        {ID_VIEW_CURRENT_COORDINATES, true},
        {ID_EDIT_GRID, true},
        {ID_MODEL_FUNCTION, true},
        {ID_EDIT_MATERIAL, true},
        {ID_VIEW_ZOOM_ALL, true},
        {ID_CALCULATION_TIME_STEPS, true},
        {ID_FILE_IMPORT_UNV, true},
        {ID_FILE_EXPORT_BMP, true},
        {ID_APP_ABOUT, true},
        {ID_FILE_OPEN, true},
    };
    window->UpdateCommandStates();
    for (const Case& c : cases)
        EXPECT_EQ(window->ActionOf(c.id)->isEnabled(), c.enabled) << c.id;

    // Check marks follow the view: Hidden lines starts on, Pan is on only in pan mode.
    EXPECT_TRUE(window->ActionOf(ID_VIEW_HIDDEN_LINES)->isChecked());
    EXPECT_FALSE(window->ActionOf(ID_VIEW_PAN)->isChecked());
    Key(Qt::Key_A);
    EXPECT_TRUE(window->ActionOf(ID_VIEW_PAN)->isChecked());
    window->RunCommand(ID_VIEW_HIDDEN_LINES);
    EXPECT_FALSE(window->ActionOf(ID_VIEW_HIDDEN_LINES)->isChecked());
}

TEST_F(TeskWindow, NewOpenAndSaveOnTheirKeysWithADocumentFileOfTheModel) {
    ScratchDir scratch("tesk_window_doc");
    const std::string path = (scratch.dir / "couette.fem").string();
    ASSERT_TRUE(doc_test::SaveCouetteDocument(path, "Couette channel"));
    // Started without the example; File/Open keeps the opened model, File/New brings the example.
    App().m_bOpenDefaultExample = true;
    View().ViewXY();

    ScriptedChooser chooser;
    platform::ScopedFileChooser scopedChooser(chooser);
    RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    chooser.answer = path;
    Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_TRUE(chooser.requests[0].open);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(Doc().m_MeshData.GetNodeCount(), 15);
    EXPECT_EQ(window->windowTitle(), "Couette channel - Tesk");
    EXPECT_EQ(App().GetRecentFiles().GetEntries().front(), path);
    // The open document is fitted once the posted Zoom All has been handled.
    QCoreApplication::processEvents();
    const double scale = Camera().m_targetScale;
    EXPECT_NEAR(scale, std::max(2.0 * 1.06 / View().GetWidth(), 1.0 * 1.06 / View().GetHeight()), 1e-12);

    // Save writes the file again without asking; a modified document asks before New.
    Doc().AddNode(100, 1, 255, Math3d::M3d(0.5, 0.5, 0));
    ASSERT_TRUE(Doc().IsModified());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(chooser.requests.size(), 1u);
    EXPECT_FALSE(Doc().IsModified());
    {
        CTeskDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
        EXPECT_EQ(reread.m_MeshData.GetNodeCount(), 16);
        EXPECT_EQ(reread.GetTitle(), "Couette channel");
    }
    Doc().AddNode(101, 1, 255, Math3d::M3d(0.5, 0.25, 0));
    Key(Qt::Key_N, Qt::ControlModifier); // the recording sink answers the question with OK: not Yes
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Save changes to Couette channel?");
    EXPECT_EQ(Doc().m_MeshData.GetNodeCount(), 17) << "an answer other than Yes or No keeps the document";
    Doc().SetModifiedFlag(FALSE);
    Key(Qt::Key_N, Qt::ControlModifier);
    // A new document holds the canal example again.
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
    EXPECT_EQ(window->windowTitle(), "Quorelle - Semicircular canal - Tesk");
}

// A file that cannot be read, however it is damaged, leaves the open document, its title, its
// modified flag and its view as they were; the message names the file and where the reading stopped.
TEST_F(TeskWindow, AFailedOpenKeepsTheDocumentAndItsTitle) {
    ScratchDir scratch("tesk_window_damaged");
    const std::string good = (scratch.dir / "couette.fem").string();
    ASSERT_TRUE(doc_test::SaveCouetteDocument(good, "Couette channel"));
    ScriptedChooser chooser;
    platform::ScopedFileChooser scopedChooser(chooser);
    RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    chooser.answer = good;
    window->RunCommand(ID_FILE_OPEN);
    QCoreApplication::processEvents();
    ASSERT_TRUE(sink.messages.empty());
    Doc().AddNode(100, 1, 255, Math3d::M3d(0.5, 0.5, 0));
    ASSERT_TRUE(Doc().IsModified());
    sink.answer = IDNO; // do not save the changes before opening
    const QImage before = Frame();
    const doc_test::Bytes image = doc_test::StoreDocument(Doc());

    const doc_test::Bytes whole = doc_test::ReadFile(good);
    doc_test::Bytes flipped = whole;
    for (std::size_t i = 8; i < flipped.size(); i += 7)
        flipped[i] = static_cast<BYTE>(~flipped[i]);
    const std::pair<const char*, doc_test::Bytes> files[] = {
        {"truncated.fem",
         doc_test::Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
        {"random.fem", doc_test::Bytes(40, 0x7F)},
        {"empty.fem", doc_test::Bytes()},
        {"flipped.fem", flipped},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = (scratch.dir / name).string();
        doc_test::WriteFile(path, bytes);
        sink.messages.clear();
        chooser.answer = path;
        window->RunCommand(ID_FILE_OPEN);
        QCoreApplication::processEvents();
        ASSERT_EQ(sink.messages.size(), 2u); // the question to save, then the refusal
        EXPECT_EQ(sink.messages[1].text.rfind("Unexpected file format.\n" + path + "\n", 0), 0u)
            << sink.messages[1].text;
        EXPECT_NE(sink.messages[1].text.find("The reading stopped at byte "), std::string::npos);
        EXPECT_EQ(window->windowTitle(), "Couette channel - Tesk");
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(Doc().GetPathName(), good.c_str());
        EXPECT_EQ(Doc().m_MeshData.GetNodeCount(), 16);
        EXPECT_EQ(doc_test::StoreDocument(Doc()), image);
        const QImage after = Frame();
        EXPECT_EQ(after, before) << "the view is as it was";
        KeepFrame(after, std::string("failed_open_") + name);
    }
}

// A save that cannot be written (a folder it cannot write into) keeps the older file and the
// document modified, and says which file could not be saved.
TEST_F(TeskWindow, ASaveThatFailsKeepsTheOlderFile) {
    ScratchDir scratch("tesk_window_save");
    const std::filesystem::path folder = scratch.dir / "read only";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "couette.fem").string();
    ASSERT_TRUE(doc_test::SaveCouetteDocument(path, "Couette channel"));
    const doc_test::Bytes older = doc_test::ReadFile(path);
    ScriptedChooser chooser;
    platform::ScopedFileChooser scopedChooser(chooser);
    RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    chooser.answer = path;
    window->RunCommand(ID_FILE_OPEN);
    ASSERT_TRUE(sink.messages.empty());
    Doc().AddNode(100, 1, 255, Math3d::M3d(0.5, 0.5, 0));
    // The superuser writes into any folder: for it the scratch file's place is taken instead.
    if (::geteuid() == 0)
        std::filesystem::create_directories(path + ".saving");
    else
        std::filesystem::permissions(folder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Key(Qt::Key_S, Qt::ControlModifier);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text.rfind("Can not save file.\n" + path + "\n", 0), 0u)
        << sink.messages[0].text;
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(doc_test::ReadFile(path), older);
    KeepFrame(window->screen()->grabWindow(window->winId()).toImage(), "failed_save_window");
}

TEST_F(TeskWindowWithExample, TimeStepsAreEditedInTheirDialogWindow) {
    // The canal's one period, then the one added in the dialog.
    ASSERT_EQ(Doc().m_FEGeneral.m_TimeSteps.GetCount(), 1);
    bool shown = false;
    program->GetPlatform().GetDialogDriver().SetOnShow([&](QDialog& dialog, CDialog&) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), "Edit Time Steps");
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto* steps = dialog.findChild<QLineEdit*>(ControlName(CDlgEditTimeSteps::IDC_STEPS));
            auto* duration = dialog.findChild<QLineEdit*>(ControlName(CDlgEditTimeSteps::IDC_DURATION));
            ASSERT_TRUE(steps && duration);
            steps->selectAll();
            QTest::keyClicks(steps, "10");
            duration->selectAll();
            QTest::keyClicks(duration, "0.25");
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(CDlgEditTimeSteps::IDC_ADD)),
                              Qt::LeftButton);
            auto* list = dialog.findChild<QListWidget*>(ControlName(CDlgEditTimeSteps::IDC_LIST));
            ASSERT_TRUE(list);
            EXPECT_EQ(list->count(), 2);
            EXPECT_EQ(list->currentRow(), 1);
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
        });
    });
    // Through the menu, as a person opens it.
    QMenu* calculation = nullptr;
    for (QAction* top : window->menuBar()->actions())
        if (top->text() == "&Calculation")
            calculation = top->menu();
    ASSERT_NE(calculation, nullptr);
    QTest::mouseClick(window->menuBar(), Qt::LeftButton, {},
                      window->menuBar()->actionGeometry(calculation->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return calculation->isVisible(); }));
    QTest::mouseClick(calculation, Qt::LeftButton, {},
                      calculation->actionGeometry(window->ActionOf(ID_CALCULATION_TIME_STEPS)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }));
    program->GetPlatform().GetDialogDriver().SetOnShow(nullptr);
    ASSERT_EQ(Doc().m_FEGeneral.m_TimeSteps.GetCount(), 2);
    EXPECT_EQ(Doc().m_FEGeneral.m_TimeSteps.GetSteps(1), 10);
    EXPECT_DOUBLE_EQ(Doc().m_FEGeneral.m_TimeSteps.GetStep(1), 0.25);
}

TEST(TeskWithoutOpenGL, TheFailureIsReportedOnceAndTheWindowRuns) {
    RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    CTeskProgram program(false);
    // The program's own hooks were installed after the sink: put the recording sink back.
    platform::SetMessageSink(&sink);
    const char* argv[] = {"Tesk"};
    ASSERT_TRUE(program.Start(1, argv));
    CMainWindow* window = program.GetMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetGLWidget(), nullptr);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("OpenGL"), std::string::npos);
    // The view's commands run without a context and without a second report.
    for (UINT id :
         {ID_VIEW_ZOOM_ALL, ID_VIEW_PROJECT_YZ, ID_VIEW_SHADING, ID_RESULTS_SHOW, ID_VIEW_HIDDEN_LINES})
        window->RunCommand(id);
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(window->windowTitle(), "Quorelle - Semicircular canal - Tesk");
    program.Finish();
}

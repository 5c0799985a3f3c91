// The application's start-up and its document commands, without windows: the command line's four
// switches, the registered messages and classes, the menu and accelerator table, a new document at
// start, and New, Open and Save with the question whether to save changes.
#include "app_test_util.h"

#include "gui/app/about_dialog.h"
#include "gui/app/menu_resource.h"
#include "gui/document/app_messages.h"
#include "gui/document/resource.h"

#include "couette_document.h"
#include "fixtures/solver/scratch_dir.h"

#include <set>

using namespace app_test;
using vykf::testing_support::ScratchDir;

TEST(CommandLine, OnlyTheFourSwitchesCountWithOneLeadingSlashOrHyphen) {
    struct Case {
        const char* argument;
        int bf, fsi, bbf, bfsi;
    };
    const Case cases[] = {
        {"BF", 1, 0, 0, 0},   {"/BF", 1, 0, 0, 0},       {"-BF", 1, 0, 0, 0},  {"bf", 0, 0, 0, 0},
        {"-FSI", 0, 1, 0, 0}, {"/BBF", 0, 0, 1, 0},      {"BFSI", 0, 0, 0, 1}, {"--BF", 0, 0, 0, 0},
        {"//BF", 0, 0, 0, 0}, {"model.fem", 0, 0, 0, 0}, {"-XYZ", 0, 0, 0, 0}, {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CTeskCommandLineInfo info;
        const char* argv[] = {"Tesk", c.argument};
        info.ParseCommandLine(2, argv);
        EXPECT_EQ(info.m_bBF, c.bf) << c.argument;
        EXPECT_EQ(info.m_bFSI, c.fsi) << c.argument;
        EXPECT_EQ(info.m_bBBF, c.bbf) << c.argument;
        EXPECT_EQ(info.m_bBFSI, c.bfsi) << c.argument;
    }
}

TEST(Startup, TheNineRegisteredMessagesAndTheModelClasses) {
    const std::vector<std::pair<const char*, UINT>> messages = {
        {"WM_DLGTIMENAVIGATOR_STEPCHANGED", WM_DLGTIMENAVIGATOR_STEPCHANGED},
        {"WM_DLGTIMENAVIGATOR_PLAYCLICKED", WM_DLGTIMENAVIGATOR_PLAYCLICKED},
        {"WM_DLGCAMERAINTERACTION_STEPCHANGED", WM_DLGCAMERAINTERACTION_STEPCHANGED},
        {"WM_DLGCAMERAINTERACTION_PLAYCLICKED", WM_DLGCAMERAINTERACTION_PLAYCLICKED},
        {"CDlgExamplesMain::WM_EXAMPLE_GENERATE", WM_EXAMPLE_GENERATE},
        {"CDlgExamplesMain::WM_EXAMPLE_CALCULATE", WM_EXAMPLE_CALCULATE},
        {"CDlgExamplesMain::WM_STEPCHANGED_STRING", WM_STEPCHANGED_STRING},
        {"CDlgExamplesMain::WM_PLAYCLICKED_STRING", WM_PLAYCLICKED_STRING},
        {"CDlgExamplesMain::WM_EXPORT_SCREEN_SHOT", WM_EXPORT_SCREEN_SHOT},
    };
    std::set<UINT> ids;
    for (const auto& [name, id] : messages) {
        EXPECT_EQ(RegisterWindowMessage(name), id) << name;
        EXPECT_GE(id, REGISTERED_MESSAGE_FIRST);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_EQ(WM_OPEN_DEFAULT_EXAMPLE, 0x464u);
    EXPECT_EQ(WM_DOCUMENT_CHANGED, 0x466u);
    EXPECT_EQ(WM_VIEW_OPTIONS_CHANGED, 0x469u);
    EXPECT_EQ(WM_REBUILD_SCENE, 0x46Bu);

    RegisterModelClasses();
    for (const char* name :
         {"CMeshNode",  "CPropData",      "CMatData",     "CFuncData",  "CGeoSplineBezier", "CGeoArc",
          "CGeoData",   "CGeoLine",       "CMeshElem2D",  "CMeshData",  "CMeshElem1D",      "CGeoPoint",
          "CGeoSurf",   "CMeshElem3D",    "CLoadData",    "CConstData", "CDocProperties",   "CMeshEdge",
          "CMeshFace",  "CMeshRigidBody", "COutSet",      "COutVector", "HFunctions",       "HMaterial",
          "HDataBlock", "HProperties",    "HConstraints", "HNodes",     "HElement"}) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_TRUE(cls->IsSerializable()) << name;
    }
}

TEST(MenuResource, EveryItemHasItsOwnCommandAndEveryKeyAKnownOne) {
    std::set<UINT> items;
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& menu) {
        for (const MenuItem& item : menu) {
            if (!item.text)
                continue;
            if (item.id == 0) {
                EXPECT_FALSE(item.items.empty()) << item.text;
                walk(item.items);
            } else {
                EXPECT_TRUE(items.insert(item.id).second) << "twice in the menu: " << item.text;
            }
        }
    };
    walk(MainMenu());
    EXPECT_EQ(items.size(), 38u);
    std::set<std::string> keys;
    for (const Accelerator& key : MainAccelerators())
        EXPECT_TRUE(keys.insert(key.key).second) << "a key used twice: " << key.key;
    // The view's keys lead to menu items; the document commands have keys only.
    for (const char* key :
         {"Ctrl+A", "B", "A", "R", "Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4", "Num++", "Num+-"}) {
        const auto it = std::find_if(MainAccelerators().begin(), MainAccelerators().end(),
                                     [&](const Accelerator& a) { return std::string(a.key) == key; });
        ASSERT_NE(it, MainAccelerators().end()) << key;
        EXPECT_TRUE(items.count(it->id)) << key;
    }
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT})
        EXPECT_FALSE(items.count(id)) << id;
}

using Application = AppFixture;

TEST_F(Application, StartsWithANewDocumentInTheFittedView) {
    EXPECT_EQ(windows.created, 1);
    EXPECT_EQ(windows.shown, 1);
    // The new document holds the canal example at once, named after it.
    EXPECT_EQ(windows.frameWindow.captions.back(), "Quorelle - Semicircular canal - Tesk");
    EXPECT_EQ(Doc().m_LoadData.GetSize(), 1);
    EXPECT_EQ(Doc().m_bUndoEnabled, 1);
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
    // The frame's answer to the view's initial update: the view has the focus and is fitted.
    EXPECT_EQ(windows.frameWindow.focused, 1);
    const double fitted = app.GetView().m_Camera.m_camera.m_targetScale;
    app.GetView().ZoomAll();
    EXPECT_NEAR(app.GetView().m_Camera.m_camera.m_targetScale, fitted, 1e-15);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Application, SwitchesReachTheApplicationAndFilesOnTheCommandLineAreIgnored) {
    RecordingAppWindows otherWindows;
    CTeskApp other;
    const char* argv[] = {"Tesk", "-BF", "/BBF", "some.fem", "bfsi"};
    ASSERT_TRUE(other.InitInstance(5, argv, otherWindows));
    EXPECT_EQ(other.m_bBF, 1);
    EXPECT_EQ(other.m_bFSI, 0);
    EXPECT_EQ(other.m_bBBF, 1);
    EXPECT_EQ(other.m_bBFSI, 0);
    EXPECT_EQ(other.GetDocument().GetPathName(), "");
    platform::PumpMessages();
}

TEST_F(Application, StartUpEndsWhenTheWindowsCannotBeMade) {
    RecordingAppWindows failing;
    failing.create = false;
    CTeskApp other;
    const char* argv[] = {"Tesk"};
    EXPECT_FALSE(other.InitInstance(1, argv, failing));
    EXPECT_EQ(failing.shown, 0);
}

TEST_F(Application, OpenSaveAndTheQuestionBeforeNew) {
    ScratchDir scratch("tesk_app_files");
    const std::string path = (scratch.dir / "model.fem").string();
    ASSERT_TRUE(doc_test::SaveCouetteDocument(path, "Channel"));
    chooser.answer = path;
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Doc().m_MeshData.GetNodeCount(), 15);
    EXPECT_EQ(windows.frameWindow.captions.back(), "Channel - Tesk");
    EXPECT_EQ(chooser.requests.back().filter, "All Files (*.*)|*.*||");

    // Save as a new file: a document without a path asks for one.
    Command(ID_FILE_NEW);
    EXPECT_EQ(Doc().m_MeshData.GetNodeCount(), 0);
    Doc().AddNode(1, 1, 255, Math3d::M3d(1, 2, 3));
    const std::string saved = (scratch.dir / "new.fem").string();
    chooser.answer = saved;
    const std::size_t asked = chooser.requests.size();
    Command(ID_FILE_SAVE);
    ASSERT_EQ(chooser.requests.size(), asked + 1);
    EXPECT_FALSE(chooser.requests.back().open);
    EXPECT_EQ(chooser.requests.back().fileName, "Untitled");
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().GetPathName(), saved);
    EXPECT_EQ(app.GetRecentFiles().GetEntries().front(), saved);
    EXPECT_EQ(app.GetRecentFiles().GetEntries().size(), 2u);
}

namespace {

// Answers every question with the answer given.
class Answering : public platform::MessageSink {
public:
    explicit Answering(int answer) : m_answer(answer) {}
    int Show(const CString& text, const CString&, UINT) override {
        questions.push_back(text.str());
        return m_answer;
    }
    std::vector<std::string> questions;

private:
    int m_answer;
};

} // namespace

TEST_F(Application, TheAnswerToSaveChangesDecides) {
    ScratchDir scratch("tesk_app_question");
    struct Case {
        int answer;
        bool proceeds; // the new document replaces the modified one
        bool saved;
    };
    for (const Case c : {Case{IDYES, true, true}, Case{IDNO, true, false}, Case{IDCANCEL, false, false}}) {
        Command(ID_FILE_NEW);
        Doc().SetTitle("Work");
        Doc().AddNode(1, 1, 255, Math3d::M3d(0, 0, 0));
        const std::string path = (scratch.dir / ("work" + std::to_string(c.answer) + ".fem")).string();
        chooser.answer = path;
        Answering answering(c.answer);
        platform::ScopedMessageSink scoped(answering);
        Command(ID_FILE_NEW);
        ASSERT_EQ(answering.questions.size(), 1u);
        EXPECT_EQ(answering.questions[0], "Save changes to Work?");
        EXPECT_EQ(Doc().m_MeshData.GetNodeCount(), c.proceeds ? 0 : 1) << c.answer;
        EXPECT_EQ(std::filesystem::exists(path), c.saved) << c.answer;
        Doc().SetModifiedFlag(FALSE);
    }
    // An unmodified document is replaced without a question.
    Answering none(IDCANCEL);
    platform::ScopedMessageSink scoped(none);
    Command(ID_FILE_NEW);
    EXPECT_TRUE(none.questions.empty());
}

TEST_F(Application, TheAboutBoxIsDialog100AndEndsWithOk) {
    UINT shown = 0;
    platform::DialogScript script([&](CDialog& dialog) {
        shown = dialog.GetTemplateId();
        dialog.OnOK();
    });
    platform::ScopedDialogDriver scoped(script);
    Command(ID_APP_ABOUT);
    EXPECT_EQ(shown, IDD_ABOUTBOX);
    EXPECT_STREQ(CAboutDlg::Caption, "About Vantora");
}

TEST_F(Application, CommandsWithoutAHandlerAreNotHandled) {
    for (UINT id :
         {ID_FILE_IMPORT_DXF, ID_FILE_IMPORT_NEU, ID_FILE_EXPORT_VYKS, ID_FILE_EXPORT_NEU,
          ID_CALCULATION_GENERATE, ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_PASTE, ID_NEXT_PANE, ID_PREV_PANE}) {
        CCmdUI ui(id);
        EXPECT_FALSE(app.GetMainFrame().OnCmdMsg(id, &ui)) << id;
    }
    // The route: a view command, a frame command and an application command are all found.
    for (UINT id : {ID_VIEW_ZOOM_ALL, ID_CALCULATION_TIME_STEPS, ID_FILE_NEW}) {
        CCmdUI ui(id);
        EXPECT_TRUE(app.GetMainFrame().OnCmdMsg(id, &ui)) << id;
    }
}

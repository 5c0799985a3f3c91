// The frame's solver run and examples without a window system: the canal generated at start with
// its bars and camera, Generate with edited and with bad parameters, Calculate through the shipped
// batch file with the real vykf, runs that fail in every way the solver can fail (each reported once,
// the document left as it was), the batch file started with no shell, the screen shot, and the
// example kinds' own writers and runs.
#include "app_test_util.h"
#include "program_folder.h"

#include "gui/dialogs/canal_bar.h"
#include "gui/dialogs/examples_bar.h"
#include "gui/dialogs/results_dialog.h"
#include "gui/document/resource.h"
#include "gui/document/solver_run.h"
#include "tests/gui/analysis/flow_test_models.h"
#include "tests/gui/examples/empty_example.h"

#include "couette_document.h"

#include <chrono>
#include <fstream>

using namespace app_test;
namespace fs = std::filesystem;

namespace {

class FrameRun : public AppFixture {
protected:
    CMainFrame& Frame() { return app.GetMainFrame(); }
    CSCC& Canal() { return static_cast<CDlgSCC*>(Frame().GetExampleBar())->m_SCC; }
    void Use(const ProgramFolder& folder) {
        Frame().m_strProgramDirectory = folder.Directory();
        Frame().GetExample()->m_strProgramDirectory = folder.Directory();
    }
    // The small canal of the window tests: 4 x 37 layers of 2 x 2 hexahedra.
    void SmallCanal() {
        Canal().m_nDivUV = Canal().m_nDivUV2 = 2;
        Canal().m_nDivW = 10;
    }
    void Post(UINT message) {
        ::PostMessage(&Frame(), message, 0, 0);
        platform::PumpMessages();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : sink.messages)
            texts.push_back(m.text);
        return texts;
    }
    // Results of a step of the plane fixture, so that a run has something to keep.
    void ShowSomeResults() {
        Doc().ImportUNV(false, true, (std::string(TEST_DATA_DIR) + "/unv/plane_lf.unv").c_str());
        ASSERT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 2);
        if (!app.GetView().GetScene().m_bResultsShown)
            app.GetView().OnResultsShow();
        Doc().SetModifiedFlag(TRUE);
    }
};

} // namespace

// At start the canal is generated into the new document, with its bar at the bottom and the examples
// bar at the right, and seen in the start-up camera with the results display on.
TEST_F(FrameRun, StartsWithTheCanalInItsBarsAndCamera) {
    ASSERT_NE(Frame().GetExampleBar(), nullptr);
    ASSERT_NE(Frame().GetExamplesBar(), nullptr);
    EXPECT_EQ(Frame().GetExampleBar()->GetDialogId(), CDlgSCC::IDD);
    const auto& bars = windows.frameWindow.bars;
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].first, Frame().GetExampleBar());
    EXPECT_EQ(bars[0].second, CFrameWindow::BarBottom);
    EXPECT_EQ(bars[1].first, Frame().GetExamplesBar());
    EXPECT_EQ(bars[1].second, CFrameWindow::BarRight);
    EXPECT_EQ(Frame().GetExample(), &Canal());
    EXPECT_EQ(Doc().GetTitle(), "Quorelle - Semicircular canal");
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().m_FEGeneral.m_nAnalysisType, 1);
    EXPECT_EQ(Doc().m_ResultOptions.m_ContourPlot.m_nQuantity, 14);
    const Math3d::MQuat q = app.GetView().m_Camera.m_trackball.GetQuat();
    EXPECT_DOUBLE_EQ(q.x, -0.16160397042473554);
    EXPECT_DOUBLE_EQ(q.w, 0.8733423809497446);
    EXPECT_EQ(app.GetView().GetScene().m_bResultsShown, 1);
    // The bar's controls: the step, Play, and the Tutorial button without a tutorial.
    CDlgExamplesMain& bar = *Frame().GetExamplesBar();
    EXPECT_EQ(bar.GetDlgItemText(IDC_STEP), "1");
    EXPECT_EQ(bar.GetDlgItemText(IDC_PLAY), "Play");
    bar.OnUpdateCmdUI(Frame());
    EXPECT_FALSE(bar.GetDlgItem(CDlgExamplesMain::IDC_TUTORIAL)->IsWindowEnabled());
    EXPECT_FALSE(bar.GetDlgItem(CDlgExamplesMain::IDC_OPTIONS)->IsWindowEnabled()) << "no results yet";
    EXPECT_TRUE(bar.GetDlgItem(CDlgExamplesMain::IDC_APPLY)->IsWindowEnabled());
    EXPECT_STREQ(CDlgExamplesMain::ToolText(CDlgExamplesMain::IDC_GENERATE),
                 "Click to generate model according to specified parameters.");
    EXPECT_TRUE(sink.messages.empty());
}

// Generate takes the parameters edited in the geometry dialog and rebuilds the model: one snapshot
// "FEM", nothing to save, the first step, results off, the view fitted.
TEST_F(FrameRun, GenerateRebuildsFromTheEditedGeometry) {
    platform::DialogScript script([](CDialog& dialog) {
        ASSERT_EQ(dialog.GetTemplateId(), CDlgSCC_Geometry::IDD);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgSCC_Geometry::IDC_DIV_UV), "5");
        dialog.SetDlgItemText(CDlgSCC_Geometry::IDC_L3, "2.5");
        dialog.SetDlgItemText(CDlgSCC_Geometry::IDC_DIV_UV, "2.9");
        dialog.SetDlgItemText(CDlgSCC_Geometry::IDC_DIV_W, "12");
        dialog.OnOK();
    });
    platform::ScopedDialogDriver scoped(script);
    static_cast<CDlgSCC*>(Frame().GetExampleBar())->OnEditGeometry();
    EXPECT_EQ(Canal().m_dL3, 2.5);
    EXPECT_EQ(Canal().m_nDivUV, 2);
    EXPECT_EQ(Canal().m_nDivUV2, 2);
    // The model changes at the next Generate only.
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);

    Doc().m_ResultOptions.m_nCurrentStep = 3;
    Doc().SetModifiedFlag(TRUE);
    const std::size_t snapshots = Doc().GetUndoList().size();
    Frame().GetExamplesBar()->OnGenerate();
    platform::PumpMessages();
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 4 * (26 + 12) * 2 * 2);
    EXPECT_EQ(Doc().GetUndoList().size(), std::min<std::size_t>(snapshots + 1, 11));
    EXPECT_EQ(Doc().GetUndoList().front()->GetDescription(), "FEM");
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().m_ResultOptions.m_nCurrentStep, 1u);
    EXPECT_EQ(app.GetView().GetScene().m_bResultsShown, 0);
    const double fitted = app.GetView().m_Camera.m_camera.m_targetScale;
    app.GetView().ZoomAll();
    EXPECT_DOUBLE_EQ(app.GetView().m_Camera.m_camera.m_targetScale, fitted);
    EXPECT_TRUE(sink.messages.empty());
}

// Parameters that give no canal: the message names the parameter, the model stays, and Calculate
// runs no solver.
TEST_F(FrameRun, BadParametersKeepTheModelAndCalculateRunsNothing) {
    ProgramFolder folder;
    folder.UseBatch("touch started");
    Use(folder);
    Canal().m_dL2 = 0.25;
    const std::size_t snapshots = Doc().GetUndoList().size();
    Post(WM_EXAMPLE_CALCULATE);
    EXPECT_EQ(Texts(), std::vector<std::string>{"L2 must be greater than L1 (0.5)."});
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
    EXPECT_EQ(Doc().GetUndoList().size(), snapshots);
    EXPECT_FALSE(fs::exists(folder.Folder() / "Vyk.dat"));
    EXPECT_FALSE(fs::exists(folder.Folder() / "started"));
    EXPECT_EQ(Frame().OnExampleGenerate(), -1);
}

// Calculate on a small canal: the card file in the solver folder, the shipped batch file runs the
// real vykf, both result sets come back and are shown, the window was kept painted with the solver's
// lines in the status bar, and nothing is left to save.
TEST_F(FrameRun, CalculateRunsTheShippedBatchFileAndShowsTheResults) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    ProgramFolder folder;
    folder.UseShippedBatch();
    Use(folder);
    SmallCanal();
    int waitsDuringRun = 0;
    windows.frameWindow.whileWaiting = [&] { waitsDuringRun = windows.viewWindow.waits; };
    Post(WM_EXAMPLE_CALCULATE);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    for (const char* name : {"Vyk.dat", "Vyk.lst", "Vyk.unv"})
        EXPECT_TRUE(fs::exists(folder.Folder() / name)) << name;
    ASSERT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 2);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(app.GetView().GetScene().m_bResultsShown, 1);
    const auto& status = windows.frameWindow.statusTexts;
    ASSERT_GE(status.size(), 3u);
    EXPECT_EQ(status.front(), "Calculating...");
    EXPECT_EQ(status.back(), "Ready");
    // The solver's progress as it came: the steps of the run with their iterations.
    EXPECT_NE(
        std::find_if(status.begin(), status.end(),
                     [](const std::string& s) { return s.rfind("Calculating: period 1, step 2, ", 0) == 0; }),
        status.end());
    EXPECT_GT(windows.frameWindow.kept, 0);
    EXPECT_EQ(waitsDuringRun, 1);
    EXPECT_EQ(windows.viewWindow.waits, 0);
    EXPECT_EQ(windows.frameWindow.calculationsEnded, 1);
    // Results: the video of the steps can be made now.
    CCmdUI avi(ID_FILE_EXPORT_AVI);
    ASSERT_TRUE(Frame().OnCmdMsg(ID_FILE_EXPORT_AVI, &avi));
    EXPECT_TRUE(avi.m_bEnabled);
    // And the result options, from the menu and from the examples bar's Options.
    CCmdUI options(ID_RESULTS_OPTIONS);
    ASSERT_TRUE(Frame().OnCmdMsg(ID_RESULTS_OPTIONS, &options));
    EXPECT_TRUE(options.m_bEnabled);
    CDlgExamplesMain& bar = *Frame().GetExamplesBar();
    bar.OnUpdateCmdUI(Frame());
    EXPECT_TRUE(bar.GetDlgItem(CDlgExamplesMain::IDC_OPTIONS)->IsWindowEnabled());
    int sheets = 0;
    platform::DialogScript script([&](CDialog& dialog) {
        sheets += dynamic_cast<CDlgResults*>(&dialog) != nullptr;
        dialog.OnCancel();
    });
    {
        platform::ScopedDialogDriver scoped(script);
        bar.OnCommandButton(CDlgExamplesMain::IDC_OPTIONS);
        platform::PumpMessages();
    }
    EXPECT_EQ(sheets, 1);
    // The folder's name was never a command.
    EXPECT_FALSE(fs::exists(folder.Folder() / "injected"));
    EXPECT_FALSE(fs::exists(folder.root / "injected"));

    // A second run replaces the results file, whose time is newer, and the results again.
    Post(WM_EXAMPLE_CALCULATE);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    EXPECT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 2);
}

// Every way a run can fail is reported once, and the document keeps its results, its display and its
// modified flag.
TEST_F(FrameRun, AFailedRunIsReportedAndLeavesTheDocumentAsItWas) {
    ProgramFolder folder;
    Use(folder);
    SmallCanal();
    ASSERT_EQ(Frame().OnExampleGenerate(), 0);
    ASSERT_NO_FATAL_FAILURE(ShowSomeResults());
    const std::string batch = folder.Batch().string();
    const std::string results = (folder.Folder() / "Vyk.unv").string();
    const struct {
        const char* what;
        const char* script; // null: no batch file
        bool oldResults;
        std::string message;
    } cases[] = {
        {"exit status", "echo ' ITERATION = 1'; echo 'NO MEMORY FOR SOLVING THE PROBLEM!!!' >&2; exit 1",
         false,
         "The solver stopped with exit status 1.\n\nIts last console lines:\n ITERATION = 1\nNO MEMORY FOR "
         "SOLVING THE PROBLEM!!!"},
        {"signal", "kill -TERM $$", false, "The solver was ended by signal 15."},
        {"no batch file", nullptr, false, "The solver could not be started: " + batch},
        {"no results", "echo done", false,
         "The solver wrote no new results file (" + results + ").\nThe results shown are unchanged."},
        {"older results", "exit 0", true,
         "The solver wrote no new results file (" + results + ").\nThe results shown are unchanged."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(folder.Batch(), ec);
        fs::remove(results, ec);
        if (c.script)
            folder.UseBatch(c.script);
        if (c.oldResults) {
            fs::copy_file(std::string(TEST_DATA_DIR) + "/unv/plane_lf.unv", results);
            fs::last_write_time(results, fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        sink.messages.clear();
        Command(ID_CALCULATION_RUN);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(fs::exists(folder.Folder() / "Vyk.dat"));
        EXPECT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 2);
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(app.GetView().GetScene().m_bResultsShown, 1);
        EXPECT_EQ(windows.viewWindow.waits, 0);
    }
}

// The batch file is started as a program: argument zero its path, no further arguments, in its
// folder, with nothing on its input; a folder name full of shell characters stays a name.
TEST_F(FrameRun, TheBatchFileIsStartedInItsFolderWithoutAShell) {
    ProgramFolder folder("tesk program `touch injected` $HOME & more");
    Use(folder);
    SmallCanal();
    ASSERT_EQ(Frame().OnExampleGenerate(), 0);
    folder.UseBatch("printf '%s\\n%s\\n%s\\n' \"$0\" \"$(pwd)\" \"$#\" > started; cat >> started");
    Command(ID_CALCULATION_RUN);
    std::ifstream in(folder.Folder() / "started");
    std::string zero, directory, count, rest;
    std::getline(in, zero);
    std::getline(in, directory);
    std::getline(in, count);
    EXPECT_EQ(zero, folder.Batch().string());
    EXPECT_EQ(directory, folder.Folder().string());
    EXPECT_EQ(count, "0");
    EXPECT_FALSE(std::getline(in, rest));
    EXPECT_FALSE(fs::exists(folder.Folder() / "injected"));
}

// A card file that cannot be written starts no solver (it would solve an older card file); a type
// without a solver returns at once; a run stopped while it waits ends quietly.
TEST_F(FrameRun, RunsThatMustNotStartOrAreStopped) {
    ProgramFolder folder;
    Use(folder);
    SmallCanal();
    ASSERT_EQ(Frame().OnExampleGenerate(), 0);
    ASSERT_NO_FATAL_FAILURE(ShowSomeResults());
    folder.UseBatch("touch started");
    fs::create_directories(folder.Folder() / "Vyk.dat.part");
    Command(ID_CALCULATION_RUN);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error in opening the file."});
    EXPECT_FALSE(fs::exists(folder.Folder() / "started"));
    EXPECT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 2);
    fs::remove(folder.Folder() / "Vyk.dat.part");

    sink.messages.clear();
    Doc().m_FEGeneral.m_nAnalysisType = 5;
    Command(ID_CALCULATION_RUN);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(fs::exists(folder.Folder() / "started"));
    EXPECT_FALSE(fs::exists(folder.Folder() / "Vyk.dat"));
    EXPECT_TRUE(Doc().IsModified());

    Doc().m_FEGeneral.m_nAnalysisType = 1;
    folder.UseBatch("sleep 30");
    // While the solver runs, neither Generate nor a second Calculate touches the model.
    const INT_PTR elements = Doc().m_MeshData.GetElementCount();
    LRESULT generated = 0, calculated = 0;
    windows.frameWindow.whileWaiting = [&] {
        generated = Frame().OnExampleGenerate();
        calculated = Frame().OnExampleCalculate();
        Frame().StopCalculation();
    };
    const auto start = std::chrono::steady_clock::now();
    Command(ID_CALCULATION_RUN);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(generated, -1);
    EXPECT_EQ(calculated, -1);
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), elements);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(Frame().IsCalculating());
    EXPECT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 2);
    EXPECT_TRUE(Doc().IsModified());
}

// File/New generates the canal again; File/Open keeps the opened model.
TEST_F(FrameRun, NewGeneratesTheExampleAndOpenKeepsTheOpenedModel) {
    fs::path file;
    ProgramFolder folder;
    file = folder.root / "couette.fem";
    ASSERT_TRUE(doc_test::SaveCouetteDocument(file.string(), "Couette channel"));
    chooser.answer = file.string();
    Command(ID_FILE_OPEN);
    platform::PumpMessages();
    EXPECT_EQ(Doc().m_MeshData.GetNodeCount(), 15);
    EXPECT_EQ(Doc().GetTitle(), "Couette channel");
    EXPECT_NE(Frame().GetExampleBar(), nullptr);

    SmallCanal();
    Command(ID_FILE_NEW);
    platform::PumpMessages();
    EXPECT_EQ(Doc().GetTitle(), "Quorelle - Semicircular canal");
    // A new bar with a new canal of the defaults.
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
    EXPECT_EQ(windows.frameWindow.bars.size(), 2u);
    EXPECT_TRUE(sink.messages.empty());
}

// The screen shot is the view's image as the bitmap "Image.BMP" of the program folder.
TEST_F(FrameRun, TheScreenShotIsABitmapInTheProgramFolder) {
    ProgramFolder folder;
    Use(folder);
    Post(WM_EXPORT_SCREEN_SHOT);
    const fs::path shot = folder.root / "Image.BMP";
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream in(shot, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM");
    EXPECT_EQ(fs::file_size(shot), 54u + 800u * 3u * 600u);
    EXPECT_TRUE(sink.messages.empty());
}

// The flow example's own run: the card file written into the solver folder and the batch file run,
// then the results read back.
TEST_F(FrameRun, TheFlowExampleWritesRunsAndImportsOnItsOwn) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    ProgramFolder folder;
    Use(folder);
    SmallCanal();
    ASSERT_EQ(Frame().OnExampleGenerate(), 0);
    EXPECT_EQ(Canal().ImportResults(), -1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error in opening the file."});
    sink.messages.clear();
    folder.UseBatch("exit 2");
    EXPECT_EQ(Canal().WriteAndRun(), -1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"The solver stopped with exit status 2."});
    sink.messages.clear();
    folder.UseShippedBatch();
    EXPECT_EQ(Canal().WriteAndRun(), 0);
    EXPECT_EQ(Canal().ImportResults(), 0);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    EXPECT_EQ(Doc().m_ModelData.m_OutSets.GetSize(), 2);
}

// The fluid-structure kind's writers: each model through its writer into its file, which replaces an
// older one only when complete.
TEST_F(FrameRun, TheFluidStructureWritersWriteTheirModels) {
    struct Coupled : EmptyExample<CExampleSF> {
        void ShowSettings() override {}
        int ImportResults() override { return 0; }
        int WriteAndRun() override { return 0; }
    } example;
    example.AttachDocument(&Doc());
    flowtest::build_couette_3d(example.m_FluidModel, 2, 1, 1);
    ProgramFolder folder;
    const fs::path flow = folder.Folder() / "VykF.dat";
    EXPECT_EQ(example.WriteFlowInput(flow.c_str()), -1);
    CModelData direct;
    flowtest::build_couette_3d(direct, 2, 1, 1);
    const fs::path expected = folder.Folder() / "expected.dat";
    ASSERT_EQ(flowtest::write_cards(direct, expected), -1);
    EXPECT_EQ(flowtest::read_file(flow), flowtest::read_file(expected));
    // The second model is empty: both writers refuse it and the older file stays.
    std::ofstream(folder.Folder() / "VykS.dat") << "older";
    EXPECT_EQ(example.WriteSolidInput((folder.Folder() / "VykS.dat").c_str()), 0);
    EXPECT_EQ(flowtest::read_file(folder.Folder() / "VykS.dat"), "older");
    EXPECT_EQ(example.WriteThirdSolverInput((folder.Folder() / "VykC.dat").c_str()), 0);
    EXPECT_FALSE(fs::exists(folder.Folder() / "VykC.dat"));
    EXPECT_FALSE(fs::exists(folder.Folder() / "VykS.dat.part"));
    sink.messages.clear();
    EXPECT_EQ(example.WriteFlowInput((folder.root / "no such folder" / "VykF.dat").c_str()), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error in opening the file."});
}

// A model opened from its file is not the canal's bar's to regenerate (the canal's parameters are
// not in the file): Calculate runs the opened model as it is; Generate builds the canal again.
TEST_F(FrameRun, CalculateRunsAnOpenedModelWithoutRegeneratingIt) {
    ProgramFolder folder;
    folder.UseBatch("touch started");
    Use(folder);
    SmallCanal();
    ASSERT_EQ(Frame().OnExampleGenerate(), 0);
    const INT_PTR small = Doc().m_MeshData.GetElementCount();
    const std::string path = (folder.root / "small canal.fem").string();
    ASSERT_TRUE(Doc().OnSaveDocument(path.c_str()));
    Canal().m_nDivUV = Canal().m_nDivUV2 = 5;
    Canal().m_nDivW = 100;
    chooser.answer = path;
    app.OnFileOpen();
    platform::PumpMessages();
    ASSERT_TRUE(Frame().IsModelFromFile());
    ASSERT_EQ(Doc().m_MeshData.GetElementCount(), small);
    Post(WM_EXAMPLE_CALCULATE);
    EXPECT_TRUE(fs::exists(folder.Folder() / "started"));
    EXPECT_TRUE(fs::exists(folder.Folder() / "Vyk.dat"));
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), small) << "the opened model was run, not a new canal";
    Post(WM_EXAMPLE_GENERATE);
    EXPECT_FALSE(Frame().IsModelFromFile());
    EXPECT_EQ(Doc().m_MeshData.GetElementCount(), 12600);
}

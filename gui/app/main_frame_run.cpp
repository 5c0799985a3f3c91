// The frame's solver run (Calculation/Run) and the examples: the default example at start-up and
// after File/New, its bars, Generate, Calculate and the screen shot.
#include "gui/app/main_frame.h"

#include "gui/app/solver_progress.h"
#include "gui/app/tesk_app.h"
#include "gui/app/view/tesk_view.h"
#include "gui/dialogs/canal_bar.h"
#include "gui/dialogs/examples_bar.h"
#include "gui/document/app_messages.h"
#include "gui/document/resource.h"
#include "gui/document/show_notices.h"
#include "gui/document/solver_run.h"
#include "gui/document/tesk_doc.h"
#include "platform/core/messages.h"

void CMainFrame::AddRunHandlers() {
    OnCommand(ID_CALCULATION_RUN, [this] { OnCalculationRun(); });
    OnMessage(WM_OPEN_DEFAULT_EXAMPLE, [this](WPARAM, LPARAM) { return OnOpenDefaultExample(); });
    OnMessage(WM_EXAMPLE_GENERATE, [this](WPARAM, LPARAM) { return OnExampleGenerate(); });
    OnMessage(WM_EXAMPLE_CALCULATE, [this](WPARAM, LPARAM) { return OnExampleCalculate(); });
    OnMessage(WM_EXPORT_SCREEN_SHOT, [this](WPARAM, LPARAM) { return OnExportScreenShot(); });
}

void CMainFrame::DestroyBar(CModelessDialog* bar) {
    if (!bar || !bar->IsCreated())
        return;
    if (m_pWindow)
        m_pWindow->DestroyBarWindow(*bar);
    bar->DestroyWindow();
}

void CMainFrame::RebuildView() {
    if (!m_pView)
        return;
    m_pView->MakeCurrent();
    m_pView->GetScene().BuildDisplayLists();
    if (m_pView->GetWindow())
        m_pView->GetWindow()->Invalidate();
}

bool CMainFrame::WriteCardFiles(const CSolverFiles& files) {
    CTeskDoc& doc = *m_pDocument;
    for (const CSolverFiles::CardFile& card : files.cards) {
        bool written = false;
        switch (card.writer) {
        case CSolverFiles::DocumentFlow:
            written = doc.ExportFluidInput(card.path) == CARDS_WRITTEN;
            ShowNotices(doc.m_ModelData.m_Notices);
            break;
        case CSolverFiles::DocumentPorous:
            written = doc.ExportPorousInput(card.path) == CARDS_WRITTEN;
            ShowNotices(doc.m_ModelData.m_Notices);
            break;
        case CSolverFiles::DocumentPlaqueFlow:
            doc.m_VykExpOption.INDFOR = 2;
            doc.m_ModelData.AtheroFlag = true;
            written = doc.ExportFluidInput(card.path) == CARDS_WRITTEN;
            ShowNotices(doc.m_ModelData.m_Notices);
            break;
        case CSolverFiles::DocumentCentralLine:
            doc.WriteCentralLine(card.path);
            ShowNotices(doc.m_ModelData.m_Notices);
            written = LastWriteTime(card.path).has_value();
            break;
        case CSolverFiles::ExampleFlow:
        case CSolverFiles::ExampleSolid:
        case CSolverFiles::ExampleThird: {
            auto* example = dynamic_cast<CExampleSF*>(m_pExample);
            if (!example) {
                AfxMessageBox("This analysis needs a fluid-structure example, and the current example is "
                              "not one.",
                              MB_OK | MB_ICONERROR);
                return false;
            }
            const int result = card.writer == CSolverFiles::ExampleFlow ? example->WriteFlowInput(card.path)
                               : card.writer == CSolverFiles::ExampleSolid
                                   ? example->WriteSolidInput(card.path)
                                   : example->WriteThirdSolverInput(card.path);
            written = result == -1;
            break;
        }
        }
        if (!written)
            return false;
    }
    return true;
}

void CMainFrame::OnCalculationRun() {
    if (!m_pDocument || m_bCalculating)
        return;
    CTeskDoc& doc = *m_pDocument;
    CSolverFiles files;
    if (!GetSolverFiles(doc.m_FEGeneral.m_nAnalysisType, m_strProgramDirectory, files))
        return;
    // The results shown stay when the run brings no new ones: the card export empties the
    // analysis model.
    const CArray<COutSet, COutSet&> shown = doc.m_ModelData.m_OutSets.m_Array;
    auto keepShown = [&] {
        doc.m_ModelData.m_OutSets.m_Array = shown;
        doc.m_ModelData.m_OutSets.RebuildMap();
    };
    // The solver never runs on an older card file when this run's could not be written.
    if (!WriteCardFiles(files) || (m_pExample && !m_pExample->CanRun())) {
        keepShown();
        return;
    }
    const auto before = LastWriteTime(files.results);

    // The window stays painted while the solver runs, with the solver's lines in the status bar;
    // it takes no input, and closing it asks first (the window layer's part).
    m_bCalculating = true;
    m_bStopCalculation = false;
    CViewWindow* viewWindow = m_pView ? m_pView->GetWindow() : nullptr;
    if (viewWindow)
        viewWindow->BeginWaitCursor();
    CSolverProgress progress;
    if (m_pWindow) {
        m_pWindow->SetMessageText(progress.GetText());
        m_pWindow->OnCalculationStarted();
    }
    const CSolverRun run = RunSolverBatch(
        files,
        [this, &progress](const std::string& line) {
            if (m_pWindow && progress.Feed(line))
                m_pWindow->SetMessageText(progress.GetText());
        },
        [this] {
            if (m_pWindow)
                m_pWindow->KeepPainting();
            return !m_bStopCalculation;
        });
    m_bCalculating = false;
    if (viewWindow)
        viewWindow->EndWaitCursor();
    if (m_pWindow)
        m_pWindow->SetMessageText("Ready");
    struct Ended {
        CFrameWindow* window;
        ~Ended() {
            if (window)
                window->OnCalculationEnded();
        }
    } ended{m_pWindow};

    if (m_pExample)
        m_pExample->OnAfterRun();
    const CString failure = DescribeFailedRun(files, run);
    if (run.process.stopped || !failure.IsEmpty()) {
        if (!failure.IsEmpty())
            AfxMessageBox(failure, MB_OK | MB_ICONERROR);
        else if (m_pWindow)
            m_pWindow->SetMessageText(
                "The calculation was stopped; the model and its results are as they were.");
        keepShown();
        return;
    }
    // Only a results file that this run wrote is imported.
    const auto after = LastWriteTime(files.results);
    if (!after || (before && *after <= *before)) {
        CString message;
        message.Format("The solver wrote no new results file (%s).\nThe results shown are unchanged.",
                       files.results.GetString());
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        keepShown();
        return;
    }
    doc.ImportUNV(files.importModel, true, files.results);
    ShowNotices(doc.m_ModelData.m_Notices);
    if (doc.m_ModelData.m_OutSets.GetSize() == 0) {
        // The import has said what is wrong with the file.
        keepShown();
        return;
    }
    if (m_pExample)
        m_pExample->OnAfterImport();
    doc.SetModifiedFlag(FALSE);
    if (m_pView && !m_pView->GetScene().m_bResultsShown)
        m_pView->OnResultsShow();
}

LRESULT CMainFrame::OnOpenDefaultExample() {
    if (m_pWindow)
        m_pWindow->FocusView();
    if (m_pApp && !m_pApp->m_bOpenDefaultExample)
        return 0;
    // A document opened from its file is the user's: the example is not generated over it.
    if (m_pDocument && !m_pDocument->GetPathName().IsEmpty())
        return 0;
    OpenCanalExample();
    if (m_pView) {
        // The start-up camera: the canal seen from above its loop; the camera glides there and the
        // posted Zoom All then fits the model in this orientation.
        HTrackball& trackball = m_pView->m_Camera.m_trackball;
        trackball.SetQuat(
            Math3d::MQuat(-0.16160397042473554, 0.4542535576947007, 0.06936099553570668, 0.8733423809497446));
        trackball.UpdateMatrix();
        HCamera2D& camera = m_pView->m_Camera.m_camera;
        camera.m_targetCentreX = -0.007665650633435211;
        camera.m_targetCentreY = -0.015331288015989769;
        camera.m_targetScale = 0.0028307820198792636;
        if (m_pView->GetWindow())
            m_pView->GetWindow()->Invalidate();
        m_pView->OnResultsShow();
    }
    return 0;
}

void CMainFrame::OpenCanalExample() {
    SetExampleBar(std::make_unique<CDlgSCC>(), CDlgSCC::IDD, 1);
    ::PostMessage(m_pView, WM_COMMAND, ID_VIEW_ZOOM_ALL, 0);
}

void CMainFrame::SetExampleBar(std::unique_ptr<CDlgExample> bar, UINT dialogId, int withMainBar) {
    DestroyBar(m_pExampleBar.get());
    m_pExampleBar.reset();
    m_pExample = nullptr;
    DestroyBar(m_pExamplesBar.get());
    m_pExamplesBar.reset();
    if (!bar || !m_pDocument)
        return;
    m_pExampleBar = std::move(bar);
    if (!m_pExampleBar->Create(this, dialogId, m_pDocument) ||
        (m_pWindow && !m_pWindow->CreateBarWindow(*m_pExampleBar, CFrameWindow::BarBottom)))
        return;
    m_pExampleBar->GetExample()->m_strProgramDirectory = m_strProgramDirectory;
    if (withMainBar) {
        m_pExamplesBar = std::make_unique<CDlgExamplesMain>();
        m_pExamplesBar->SetExample(m_pExampleBar->GetExample());
        if (!m_pExamplesBar->Create(this, CDlgExamplesMain::IDD) ||
            (m_pWindow && !m_pWindow->CreateBarWindow(*m_pExamplesBar, CFrameWindow::BarRight)))
            return;
        m_pExample = m_pExampleBar->GetExample();
        m_pExamplesBar->SetPlaying(m_bAnimation != 0);
    }
    OnExampleGenerate();
}

LRESULT CMainFrame::OnExampleGenerate() {
    // Not while the solver runs on the model (a message that waited for the run can come in then).
    if (m_bCalculating || !m_pExampleBar || !m_pDocument || !m_pExampleBar->UpdateData(TRUE))
        return -1;
    if (m_pExampleBar->GetExample()->Generate() != 0)
        return -1;
    m_bModelFromFile = false;
    UpdateFrameTitle();
    if (m_pExamplesBar)
        m_pExamplesBar->UpdateData(FALSE);
    m_pDocument->m_ResultOptions.m_nCurrentStep = 1;
    OnStepChanged();
    if (m_pView) {
        if (m_pView->GetScene().m_bResultsShown)
            m_pView->OnResultsShow();
        m_pView->ZoomAll();
    }
    return 0;
}

LRESULT CMainFrame::OnExampleCalculate() {
    if (m_bModelFromFile) {
        if (m_bCalculating)
            return -1;
        OnCalculationRun();
        return 0;
    }
    if (OnExampleGenerate() != 0)
        return -1;
    OnCalculationRun();
    return 0;
}

LRESULT CMainFrame::OnExportScreenShot() {
    const CString path = m_strProgramDirectory + "Image.BMP";
    if (m_pView && m_pView->SaveBitmap(path) && m_pWindow)
        m_pWindow->SetMessageText("Screen shot saved to " + path);
    return 0;
}

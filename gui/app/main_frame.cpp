#include "gui/app/main_frame.h"

#include "gui/analysis/result_quantities.h"
#include "gui/analysis/run_settings.h"
#include "gui/app/tesk_app.h"
#include "gui/app/view/tesk_view.h"
#include "gui/dialogs/canal_bar.h"
#include "gui/dialogs/custom_view_dialog.h"
#include "gui/dialogs/examples_bar.h"
#include "gui/dialogs/function_dialog.h"
#include "gui/dialogs/grid_snap_dialog.h"
#include "gui/dialogs/material_dialog.h"
#include "gui/dialogs/modelling_dialogs.h"
#include "gui/dialogs/navigators.h"
#include "gui/dialogs/pickers.h"
#include "gui/dialogs/results_dialog.h"
#include "gui/dialogs/time_steps_dialog.h"
#include "gui/dialogs/title_dialog.h"
#include "gui/document/app_messages.h"
#include "gui/document/resource.h"
#include "gui/document/show_notices.h"
#include "gui/document/tesk_doc.h"
#include "platform/core/messages.h"
#include "platform/core/process.h"

#include <filesystem>

CMainFrame::CMainFrame()
    : m_pDlgGrid(std::make_unique<CDlgGridAndSnap>()),
      m_pDlgCurrentCoord(std::make_unique<CDlgCurrentCoord>()) {
    OnCommand(ID_FILE_IMPORT_UNV, [this] { OnFileImportUnv(); });
    OnCommand(ID_CALCULATION_TIME_STEPS, [this] { OnCalculationTimeSteps(); });
    OnCommand(
        ID_VIEW_HIDDEN_LINES, [this] { OnViewHiddenLines(); },
        [this](CCmdUI& ui) { ui.SetCheck(m_pView && m_pView->GetScene().m_bBoundaryFacesOnly); });
    OnCommand(
        ID_EXAMPLE_SHOW,
        [this] {
            if (m_pView)
                m_pView->OnResultsShow();
        },
        [this](CCmdUI& ui) { ui.SetCheck(m_pView && m_pView->GetScene().m_bResultsShown); });
    OnCommand(ID_EDIT_CHECK_ORIENTATION, [this] {
        if (m_pDocument)
            m_pDocument->CheckOrientation(true);
    });
    OnCommand(ID_VIEW_CUSTOM_VIEWS_SAVE, [this] { OnViewCustomViewsSave(); });
    OnCommand(
        ID_VIEW_CUSTOM_VIEWS_LOAD, [this] { OnViewCustomViewsLoad(); },
        [this](CCmdUI& ui) { ui.Enable(m_pDocument && m_pDocument->m_CustomViews.GetSize() > 0); });
    OnCommand(ID_HELP_USER_MANUAL, [this] { OnHelpUserManual(); });
    OnCommand(ID_EDIT_GRID, [this] { OnEditGrid(); });
    OnCommand(ID_MODEL_FUNCTION, [this] { OnModelFunction(); });
    OnCommand(ID_EDIT_MATERIAL, [this] { OnEditMaterial(); });
    for (UINT id : {ID_RESULTS_OPTIONS, ID_EXAMPLE_OPTIONS})
        OnCommand(
            id, [this] { OnResultsOptions(); },
            [this](CCmdUI& ui) {
                ui.Enable(m_pDocument && m_pDocument->m_ModelData.m_OutSets.GetSize() > 0);
            });
    OnCommand(
        ID_VIEW_CURRENT_COORDINATES, [this] { OnViewCurrentCoordinates(); },
        [this](CCmdUI& ui) {
            ui.SetCheck(m_pDlgCurrentCoord->IsCreated() && m_pDlgCurrentCoord->IsWindowVisible());
        });
    AddRunHandlers();
    AddAnimationHandlers();
}

CMainFrame::~CMainFrame() {
    // The bars first, then an open video is completed.
    DestroyBar(m_pExampleBar.get());
    DestroyBar(m_pExamplesBar.get());
    DestroyBar(m_pTimeNavigator.get());
    DestroyBar(m_pCameraNavigator.get());
    m_AviWriter.CloseIfOpen();
}

void CMainFrame::Attach(CTeskApp* app, CTeskDoc* document, CTeskView* view) {
    m_pApp = app;
    m_pDocument = document;
    m_pView = view;
    if (m_pView)
        m_pView->SetFrame(this);
}

bool CMainFrame::OnCmdMsg(UINT id, CCmdUI* ui) {
    return (m_pView && m_pView->OnCmdMsg(id, ui)) || OwnCmdMsg(id, ui) ||
           (m_pApp && m_pApp->OnCmdMsg(id, ui));
}

CString CMainFrame::GetFrameTitle() const {
    const CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    return title.IsEmpty() ? CString(CTeskApp::AppTitle) : title + " - " + CTeskApp::AppTitle;
}

void CMainFrame::UpdateFrameTitle() {
    if (m_pWindow)
        m_pWindow->SetWindowText(GetFrameTitle());
}

void CMainFrame::OnFileImportUnv() {
    if (!m_pDocument || !m_pView)
        return;
    CViewOptions::CEntity& workplane = m_pDocument->m_ViewOptions.m_Entities.GetEntity("Workplane");
    CViewOptions::CEntity& axes = m_pDocument->m_ViewOptions.m_Entities.GetEntity("Coordinate axes");
    const int quantity = m_pDocument->m_ResultOptions.m_ContourPlot.m_nQuantity;
    const int workplaneVisible = workplane.m_bVisible, axesVisible = axes.m_bVisible;
    m_pDocument->m_ResultOptions.m_ContourPlot.m_nQuantity = QuantityCode(ResultQuantity::ShearStress);
    workplane.m_bVisible = 0;
    axes.m_bVisible = 0;
    platform::FileRequest request;
    request.open = true;
    request.defaultExt = "unv";
    request.filter = "VYK UNV Files  (*.unv)|*.unv||";
    std::vector<CString> paths;
    if (platform::ChooseFile(request, paths) && !paths.empty()) {
        const CString refused = m_pDocument->ReadUNV(true, true, paths.front());
        ShowNotices(m_pDocument->m_ModelData.m_Notices);
        if (!refused.IsEmpty()) {
            // A file that yields nothing leaves the document and its view as they were.
            m_pDocument->m_ResultOptions.m_ContourPlot.m_nQuantity = quantity;
            workplane.m_bVisible = workplaneVisible;
            axes.m_bVisible = axesVisible;
            AfxMessageBox(refused, MB_OK | MB_ICONERROR);
            return;
        }
    }
    ::PostMessage(m_pView, WM_COMMAND, ID_VIEW_ZOOM_ALL, 0);
    // The imported results are shown (a toggle would hide them when results were shown already).
    if (!m_pView->GetScene().m_bResultsShown)
        m_pView->OnResultsShow();
}

void CMainFrame::OnCalculationTimeSteps() {
    if (!m_pDocument)
        return;
    CDlgEditTimeSteps dialog;
    dialog.EditTimeSteps(m_pDocument->m_FEGeneral.m_TimeSteps);
}

void CMainFrame::OnViewHiddenLines() {
    if (!m_pView)
        return;
    CModelScene& scene = m_pView->GetScene();
    scene.m_bBoundaryFacesOnly = !scene.m_bBoundaryFacesOnly;
    m_pView->MakeCurrent();
    scene.BuildDisplayLists();
    if (m_pView->GetWindow())
        m_pView->GetWindow()->Invalidate();
}

void CMainFrame::OnViewCustomViewsSave() {
    if (!m_pDocument || !m_pView)
        return;
    CString name;
    for (;;) {
        CDlgEditTitle dialog;
        if (dialog.EditTitle(name) != IDOK)
            return;
        if (!m_pDocument->m_CustomViews.Find(name))
            break;
        AfxMessageBox("View already exists.");
    }
    const HCamera2D& camera = m_pView->m_Camera.m_camera;
    CCustomView view;
    view.m_strName = name;
    view.m_Quaternion = m_pView->m_Camera.m_trackball.GetQuat();
    view.m_Center = Math3d::M2d(camera.m_targetCentreX, camera.m_targetCentreY);
    view.m_dScale = camera.m_targetScale;
    m_pDocument->m_CustomViews.Add(view);
}

void CMainFrame::OnViewCustomViewsLoad() {
    if (!m_pDocument || !m_pView)
        return;
    CString name;
    CDlgChooseCustomView dialog;
    if (dialog.ChooseView(m_pDocument->m_CustomViews, name) != IDOK)
        return;
    const CCustomView& view = m_pDocument->m_CustomViews.Get(name);
    m_pView->m_Camera.m_trackball.SetQuat(view.m_Quaternion);
    HCamera2D& camera = m_pView->m_Camera.m_camera;
    camera.m_targetCentreX = camera.m_currentCentreX = view.m_Center.x;
    camera.m_targetCentreY = camera.m_currentCentreY = view.m_Center.y;
    camera.m_targetScale = camera.m_currentScale = view.m_dScale;
    if (m_pView->GetWindow())
        m_pView->GetWindow()->Invalidate();
}

void CMainFrame::OnHelpUserManual() {
    // The desktop's opener is started with the file as its one argument, never through a shell.
    const std::string manual = std::string(m_strProgramDirectory) + "UserManual.pdf";
    std::error_code ec;
    if (!std::filesystem::exists(manual, ec) || !platform::StartDetached("xdg-open", {"xdg-open", manual}))
        AfxMessageBox(("There is no user manual: " + manual + " is missing or no program opens it.").c_str(),
                      MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::OnEditGrid() {
    if (!m_pDocument)
        return;
    if (m_pDlgGrid->EditGrid(m_pDocument->m_Workplane) == IDOK && m_pView && m_pView->GetWindow())
        m_pView->GetWindow()->Invalidate();
}

void CMainFrame::OnModelFunction() {
    HFunctions function;
    CDlgEditFunction dialog;
    dialog.EditFunction(function, 0);
}

void CMainFrame::OnEditMaterial() {
    if (!m_pDocument)
        return;
    int id = 0;
    CDlgChooseMaterial chooser;
    if (chooser.ChooseMaterial(m_pDocument->m_MatData, id) != IDOK)
        return;
    CDlgMaterialDefinition dialog;
    dialog.EditMaterial(m_pDocument->m_MatData.GetMaterialById(id), &m_pDocument->m_FuncData, 1, 1);
}

void CMainFrame::OnResultsOptions() {
    if (!m_pDocument || !m_pView)
        return;
    CDlgResults dialog;
    if (dialog.EditOptions(m_pDocument->m_ResultOptions) != IDOK)
        return;
    m_pView->MakeCurrent();
    m_pView->GetScene().BuildDisplayLists();
    m_pView->InitGL();
    if (m_pView->GetWindow())
        m_pView->GetWindow()->Invalidate();
}

void CMainFrame::OnViewCurrentCoordinates() {
    CDlgCurrentCoord& dialog = *m_pDlgCurrentCoord;
    if (dialog.IsCreated() && dialog.IsWindowVisible()) {
        dialog.ShowWindow(SW_HIDE);
        return;
    }
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
}

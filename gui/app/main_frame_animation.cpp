// The frame's result animation, time navigator and camera travel with its video recording. One
// timer serves the animation and the recording: it runs while either does.
#include "gui/app/main_frame.h"

#include "gui/analysis/unv_import.h"
#include "gui/app/camera_path.h"
#include "gui/app/view/tesk_view.h"
#include "gui/dialogs/examples_bar.h"
#include "gui/dialogs/navigators.h"
#include "gui/document/app_messages.h"
#include "gui/document/resource.h"
#include "gui/document/tesk_doc.h"
#include "platform/core/messages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using Math3d::M3d;

void CMainFrame::AddAnimationHandlers() {
    m_pTimeNavigator = std::make_unique<CDlgTimeNavigator>();
    m_pCameraNavigator = std::make_unique<CDlgCameraInteraction>();
    OnCommand(
        ID_RESULTS_TIME_NAVIGATOR, [this] { OnResultsTimeNavigator(); },
        [this](CCmdUI& ui) { ui.SetCheck(m_pTimeNavigator->IsCreated()); });
    OnCommand(
        ID_VIEW_CAMERA_TRAVEL, [this] { OnViewCameraTravel(); },
        [this](CCmdUI& ui) { ui.SetCheck(m_pView && m_pView->m_bPerspective); });
    for (UINT message : {WM_DLGTIMENAVIGATOR_PLAYCLICKED, WM_PLAYCLICKED_STRING})
        OnMessage(message, [this](WPARAM, LPARAM) { return OnPlayClicked(); });
    for (UINT message : {WM_DLGTIMENAVIGATOR_STEPCHANGED, WM_STEPCHANGED_STRING})
        OnMessage(message, [this](WPARAM, LPARAM) { return OnStepChanged(); });
    OnMessage(WM_DLGCAMERAINTERACTION_STEPCHANGED, [this](WPARAM, LPARAM) { return OnCameraStepChanged(); });
    OnMessage(WM_DLGCAMERAINTERACTION_PLAYCLICKED, [this](WPARAM, LPARAM) { return OnCameraPlayClicked(); });
    OnMessage(WM_TIMER, [this](WPARAM id, LPARAM) {
        OnTimer(id);
        return LRESULT(0);
    });
}

void CMainFrame::UpdateTimer() {
    const bool wanted = m_bAnimation || m_bCameraRecording;
    if (wanted && !m_nTimer) {
        m_nTimer = ::SetTimer(this, AnimationTimer, AnimationInterval);
    } else if (!wanted && m_nTimer) {
        ::KillTimer(this, m_nTimer);
        m_nTimer = 0;
    }
}

void CMainFrame::SetPlayStates() {
    if (m_pTimeNavigator->IsCreated())
        m_pTimeNavigator->SetPlaying(m_bAnimation != 0);
    if (m_pExamplesBar && m_pExamplesBar->IsCreated())
        m_pExamplesBar->SetPlaying(m_bAnimation != 0);
    if (m_pCameraNavigator->IsCreated())
        m_pCameraNavigator->SetPlaying(m_bCameraRecording != 0);
}

void CMainFrame::OnResultsTimeNavigator() {
    if (m_pTimeNavigator->IsCreated()) {
        DestroyBar(m_pTimeNavigator.get());
        return;
    }
    if (!m_pDocument)
        return;
    m_pTimeNavigator->Create(CDlgTimeNavigator::IDD, this, m_pDocument);
    m_pTimeNavigator->SetPlaying(m_bAnimation != 0);
    if (m_pWindow && !m_pWindow->CreateBarWindow(*m_pTimeNavigator, CFrameWindow::BarFloating))
        m_pTimeNavigator->DestroyWindow();
}

LRESULT CMainFrame::OnPlayClicked() {
    if (!m_pDocument || m_pDocument->m_ModelData.m_OutSets.GetSize() == 0) {
        AfxMessageBox("There are no results.");
        return 0;
    }
    m_bAnimation = !m_bAnimation;
    UpdateTimer();
    SetPlayStates();
    return 0;
}

LRESULT CMainFrame::OnStepChanged() {
    if (!m_pDocument)
        return 0;
    if (m_pTimeNavigator->IsCreated())
        m_pTimeNavigator->UpdateData(FALSE);
    if (m_pExamplesBar && m_pExamplesBar->IsCreated())
        m_pExamplesBar->UpdateData(FALSE);
    // The values of a step that the import only indexed are read now; the step is the position of
    // the result set, the one the view shows.
    CMappedArray<COutSet, COutSet&>& sets = m_pDocument->m_ModelData.m_OutSets;
    const unsigned step = m_pDocument->m_ResultOptions.m_nCurrentStep;
    if (step >= 1 && step <= static_cast<unsigned>(sets.GetSize())) {
        COutSet& set = sets[static_cast<INT_PTR>(step) - 1];
        if (set.m_Vectors.GetSize() == 0) {
            CImporterUNV loader;
            loader.m_nNodeCount = static_cast<unsigned>(m_pDocument->m_MeshData.GetNodeCount());
            loader.m_bNodeCountGiven = loader.m_nNodeCount > 0;
            loader.LoadStep(&set);
            for (const std::string& message : loader.m_Messages)
                AfxMessageBox(CString(message));
        }
    }
    RebuildView();
    return 0;
}

void CMainFrame::OnTimer(UINT_PTR id) {
    if (!m_pDocument || id != m_nTimer || !m_nTimer)
        return;
    // Every step in turn, 1 to N, then 1 again.
    unsigned& step = m_pDocument->m_ResultOptions.m_nCurrentStep;
    const unsigned count = static_cast<unsigned>(m_pDocument->m_ModelData.m_OutSets.GetSize());
    step = step < count ? step + 1 : 1;
    OnStepChanged();
    if (!m_bCameraRecording || !m_pView)
        return;
    // A recording: the frame as the view shows it now, then the camera one point on.
    if (m_pView->GetWindow())
        m_pView->GetWindow()->RedrawNow();
    if (!m_pView->ReadPixels(m_CaptureImage, true) ||
        !m_AviWriter.WriteFrame(m_CaptureImage.GetPixels(), m_CaptureImage.m_Header.biSizeImage)) {
        StopCameraRecording();
        AfxMessageBox("Error writing frame.");
        return;
    }
    int& index = m_pDocument->m_nCurrentStep;
    if (index < static_cast<int>(m_pDocument->m_CameraPath.GetSize()) - 1) {
        ++index;
    } else {
        StopCameraRecording();
        index = 1;
    }
    MoveCameraToIndex();
}

void CMainFrame::StopCameraRecording() {
    m_bCameraRecording = 0;
    m_AviWriter.CloseIfOpen();
    UpdateTimer();
    SetPlayStates();
}

LRESULT CMainFrame::OnCameraPlayClicked() {
    if (!m_pDocument || m_pDocument->m_ModelData.m_OutSets.GetSize() == 0) {
        AfxMessageBox("There are no results.");
        return 0;
    }
    if (m_bCameraRecording) {
        StopCameraRecording();
        return 0;
    }
    platform::FileRequest request;
    request.open = false;
    request.defaultExt = "AVI";
    request.fileName = "*.AVI";
    request.filter = "AVI files (*.AVI)|*.AVI|";
    std::vector<CString> paths;
    if (!platform::ChooseFile(request, paths) || paths.empty())
        return 0;
    // A bare name gets the extension, as File/Export/Avi file gives it.
    CString path = paths.front();
    if (std::filesystem::path(path.GetString()).extension().empty())
        path += ".AVI";
    if (!m_pView || !m_pView->ReadPixels(m_CaptureImage, true) ||
        !m_AviWriter.Open(path, m_CaptureImage.m_Header)) {
        if (!m_AviWriter.WasCancelled())
            AfxMessageBox("Can not open AVI file.");
        return 0;
    }
    m_bCameraRecording = 1;
    UpdateTimer();
    SetPlayStates();
    return 0;
}

void CMainFrame::OnViewCameraTravel() {
    if (!m_pView)
        return;
    if (m_pView->m_bPerspective) {
        if (m_bCameraRecording)
            StopCameraRecording();
        DestroyBar(m_pCameraNavigator.get());
        m_pView->m_bPerspective = 0;
        m_pView->ZoomAll();
        return;
    }
    if (AfxMessageBox("Would you like to import central line", MB_YESNO) == IDYES)
        ImportCentralLine();
    else
        m_pView->ResetEye();
    m_pView->m_bPerspective = 1;
    if (m_pView->GetWindow())
        m_pView->GetWindow()->Invalidate();
}

void CMainFrame::ImportCentralLine() {
    platform::FileRequest request;
    request.open = true;
    request.defaultExt = "txt";
    std::vector<CString> paths;
    if (platform::ChooseFile(request, paths) && !paths.empty() && LoadCentralLine(paths.front())) {
        CDlgCameraCentralLine parameters;
        parameters.EditParameters(m_nPathSamples, m_nLookAhead, m_dScaleX, m_dScaleY, m_dScaleZ);
        BuildPathCurve();
        BuildCameraPath();
        MoveCameraToIndex();
        if (!m_pCameraNavigator->IsCreated() && m_pDocument) {
            m_pCameraNavigator->Create(CDlgCameraInteraction::IDD, this, m_pDocument, m_nPathSamples);
            if (m_pWindow && !m_pWindow->CreateBarWindow(*m_pCameraNavigator, CFrameWindow::BarFloating))
                m_pCameraNavigator->DestroyWindow();
        }
        SetPlayStates();
    }
    ::PostMessage(m_pView, WM_COMMAND, ID_VIEW_ZOOM_ALL, 0);
}

int CMainFrame::LoadCentralLine(const char* path) {
    m_CentralLine.RemoveAll();
    if (m_pDocument) {
        m_pDocument->m_CentralLine.RemoveAll();
        m_pDocument->m_CameraPath.RemoveAll();
    }
    std::ifstream in(path ? path : "");
    if (!in) {
        AfxMessageBox("Error in opening the file.");
        return 0;
    }
    std::vector<M3d> points;
    std::string error;
    if (!ReadCentralLine(in, points, error))
        AfxMessageBox(error.c_str(), MB_OK | MB_ICONWARNING);
    if (points.size() < 2) {
        AfxMessageBox("The central line needs at least two points.", MB_OK | MB_ICONERROR);
        return 0;
    }
    for (M3d& p : points) {
        m_CentralLine.Add(p);
        if (m_pDocument)
            m_pDocument->m_CameraPath.Add(p);
    }
    return 1;
}

void CMainFrame::BuildPathCurve() {
    m_PathCurve.m_points.RemoveAll();
    for (INT_PTR i = 0; i < m_CentralLine.GetSize(); ++i) {
        M3d& p = m_CentralLine[i];
        p.x *= m_dScaleX;
        p.y *= m_dScaleY;
        p.z *= m_dScaleZ;
        m_PathCurve.m_points.Add(p);
    }
    m_PathCurve.UpdateLengths();
}

void CMainFrame::BuildCameraPath() {
    if (!m_pDocument)
        return;
    m_pDocument->m_CameraPath.RemoveAll();
    m_pDocument->m_CameraTarget.RemoveAll();
    m_CentralLine.RemoveAll();
    m_PathDirections.RemoveAll();
    if (m_PathCurve.m_points.GetSize() >= 2) {
        std::vector<M3d> points, directions;
        ::BuildCameraPath(m_PathCurve, m_nPathSamples, m_nLookAhead, points, directions);
        for (std::size_t i = 0; i < points.size(); ++i) {
            m_pDocument->m_CameraPath.Add(points[i]);
            m_CentralLine.Add(points[i]);
            m_pDocument->m_CameraTarget.Add(directions[i]);
            m_PathDirections.Add(directions[i]);
        }
    }
    m_PathCurve.m_points.RemoveAll();
    m_PathCurve.m_lengths.RemoveAll();
}

LRESULT CMainFrame::MoveCameraToIndex() {
    if (!m_pDocument || !m_pView)
        return 0;
    CTeskDoc& doc = *m_pDocument;
    const INT_PTR points = std::min(doc.m_CameraPath.GetSize(), doc.m_CameraTarget.GetSize());
    // The index runs from 1 to the path's last point but one.
    doc.m_nCurrentStep =
        static_cast<int>(std::clamp<INT_PTR>(doc.m_nCurrentStep, 1, std::max<INT_PTR>(points - 1, 1)));
    if (m_pCameraNavigator->IsCreated())
        m_pCameraNavigator->UpdateData(FALSE);
    if (points == 0)
        return 0;
    const INT_PTR k = doc.m_nCurrentStep - 1;
    m_pView->m_Eye = doc.m_CameraPath[k];
    m_pView->m_LookAt = doc.m_CameraPath[k] + doc.m_CameraTarget[k];
    RebuildView();
    return 0;
}

#include "gui/app/view/tesk_view.h"

#include "gui/dialogs/clip_plane_dialog.h"
#include "gui/dialogs/layers_dialog.h"
#include "gui/dialogs/view_options_dialog.h"
#include "gui/document/tesk_doc.h"
#include "platform/core/messages.h"
#include "platform/video/avi_writer.h"

CTeskView::CTeskView(HTickSource clock) : CTeskGLView(std::move(clock)) {
    OnCommand(ID_VIEW_ZOOM_ALL, [this] { ZoomAll(); });
    OnCommand(
        ID_VIEW_ZOOM_WINDOW, [this] { ToggleMouseMode(MouseZoomBox); },
        [this](CCmdUI& ui) { ui.SetCheck(m_nMouseMode == MouseZoomBox); });
    OnCommand(ID_VIEW_ZOOM_IN, [this] { COpenGLView::ZoomIn(); });
    OnCommand(ID_VIEW_ZOOM_OUT, [this] { COpenGLView::ZoomOut(); });
    OnCommand(
        ID_VIEW_PAN, [this] { ToggleMouseMode(MousePan); },
        [this](CCmdUI& ui) { ui.SetCheck(m_nMouseMode == MousePan); });
    OnCommand(ID_VIEW_PROJECT_XY, [this] { ViewXY(); });
    OnCommand(ID_VIEW_PROJECT_YZ, [this] { ViewYZ(); });
    OnCommand(ID_VIEW_PROJECT_XZ, [this] { ViewXZ(); });
    OnCommand(
        ID_VIEW_PROJECT_CLIP_PLANE,
        [this] {
            AlignView(Math3d::M3d(m_Scene.m_ClipPlane[0], m_Scene.m_ClipPlane[1], m_Scene.m_ClipPlane[2]));
        },
        [this](CCmdUI& ui) { ui.Enable(m_Scene.m_bClipPlane != 0); });
    OnCommand(
        ID_VIEW_ROTATION, [this] { ToggleMouseMode(MouseRotate); },
        [this](CCmdUI& ui) { ui.SetCheck(m_nMouseMode == MouseRotate); });
    OnCommand(
        ID_VIEW_SHADING,
        [this] {
            m_Scene.m_bShading = !m_Scene.m_bShading;
            RebuildAndRepaint();
        },
        [this](CCmdUI& ui) { ui.SetCheck(m_Scene.m_bShading); });
    OnCommand(
        ID_RESULTS_SHOW, [this] { OnResultsShow(); },
        [this](CCmdUI& ui) { ui.SetCheck(m_Scene.m_bResultsShown); });
    OnCommand(ID_FILE_EXPORT_BMP, [this] { OnFileExportBmp(); });
    OnCommand(
        ID_FILE_EXPORT_AVI, [this] { OnFileExportAvi(); },
        [this](CCmdUI& ui) { ui.Enable(m_pDocument && m_pDocument->m_ModelData.m_OutSets.GetSize() > 1); });
    // Printing renders the view into an image file that the user chooses.
    OnCommand(ID_FILE_PRINT, [this] { OnFileExportBmp(); });
    OnCommand(ID_EDIT_COPY, [this] { CopyToClipboard(); });
    OnCommand(ID_VIEW_OPTIONS, [this] { OnViewOptions(); });
    OnCommand(ID_VIEW_LAYERS, [this] { OnViewLayers(); });
    OnCommand(ID_VIEW_CLIP_PLANE, [this] { OnViewClipPlane(); });
    OnMessage(WM_DOCUMENT_CHANGED, [this](WPARAM, LPARAM) {
        MakeCurrent();
        m_Scene.BuildDisplayLists();
        return LRESULT(0);
    });
}

void CTeskView::OnInitialUpdate() {
    SendMessage(this, WM_DOCUMENT_CHANGED, 0, 0);
    ::PostMessage(m_pFrame, WM_OPEN_DEFAULT_EXAMPLE, 0, 0);
}

void CTeskView::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    ::PostMessage(this, message, wParam, lParam);
}

void CTeskView::OnUpdate(CDocView*, LPARAM) {
    Invalidate();
}

void CTeskView::ToggleMouseMode(int mode) {
    SetMouseMode(m_nMouseMode == mode ? MouseNone : mode);
    UpdateCursor();
}

void CTeskView::RebuildAndRepaint() {
    MakeCurrent();
    m_Scene.BuildDisplayLists();
    Invalidate();
}

void CTeskView::OnResultsShow() {
    m_Scene.m_bResultsShown = !m_Scene.m_bResultsShown;
    RebuildAndRepaint();
}

namespace {

// The save dialog of an image or video file of the extension ("BMP", "AVI"); false when cancelled.
bool AskExportPath(const char* extension, CString& path) {
    platform::FileRequest request;
    request.open = false;
    request.defaultExt = extension;
    request.fileName = CString("*.") + extension;
    request.filter = CString(extension) + " files (*." + extension + ")|*." + extension + "|";
    std::vector<CString> paths;
    if (!platform::ChooseFile(request, paths) || paths.empty())
        return false;
    path = paths.front();
    return true;
}

} // namespace

void CTeskView::OnFileExportBmp() {
    CString path;
    if (AskExportPath("BMP", path))
        SaveBitmap(path);
}

void CTeskView::OnFileExportAvi() {
    if (!m_pDocument)
        return;
    const INT_PTR steps = m_pDocument->m_ModelData.m_OutSets.GetSize();
    if (steps <= 1) {
        AfxMessageBox("Not enough steps to generate AVI.");
        return;
    }
    CString path;
    if (!AskExportPath("AVI", path))
        return;
    CResultOptions& options = m_pDocument->m_ResultOptions;
    const unsigned remembered = options.m_nCurrentStep;
    // One frame a result set, each painted before it is read; the width a multiple of 4.
    auto frame = [&](unsigned step, CTextureImage& image) {
        options.m_nCurrentStep = step;
        MakeCurrent();
        m_Scene.BuildDisplayLists();
        if (m_pWindow)
            m_pWindow->RedrawNow();
        return ReadPixels(image, true);
    };
    CTextureImage image;
    CAviWriter writer;
    if (!frame(1, image) || !writer.Open(path, image.m_Header)) {
        // A cancelled compression choice is no error.
        if (!writer.WasCancelled())
            AfxMessageBox("Can not open AVI file.");
    } else {
        for (unsigned step = 1; step <= static_cast<unsigned>(steps); ++step) {
            if ((step > 1 && !frame(step, image)) ||
                !writer.WriteFrame(image.GetPixels(), image.m_Header.biSizeImage)) {
                AfxMessageBox("Error writing frame.");
                break;
            }
        }
        writer.CloseIfOpen();
    }
    options.m_nCurrentStep = remembered;
    RebuildAndRepaint();
}

void CTeskView::OnViewOptions() {
    if (!m_pDocument)
        return;
    CDlgViewOptions dialog(m_ModelPalette);
    if (dialog.EditOptions(m_pDocument->m_ViewOptions, this) == IDOK)
        PostMessage(WM_VIEW_OPTIONS_CHANGED, 0, 0);
}

void CTeskView::OnViewLayers() {
    if (!m_pDocument)
        return;
    PrepareLayers();
    CDlgLayers dialog(m_ModelPalette);
    if (dialog.EditLayers(m_pDocument->m_Layers, this) == IDOK)
        PostMessage(WM_REBUILD_SCENE, 0, 0);
}

void CTeskView::OnViewClipPlane() {
    // The scene keeps the plane as n . x + d = 0: the dialog gets the point -d n.
    const Math3d::M3d n(m_Scene.m_ClipPlane[0], m_Scene.m_ClipPlane[1], m_Scene.m_ClipPlane[2]);
    Math3d::M3d point = n * -m_Scene.m_ClipPlane[3], normal = n;
    int enabled = m_Scene.m_bClipPlane;
    CDlgEditClipPlane dialog;
    if (dialog.EditPlane(point, normal, enabled) == IDOK)
        SetClipPlane(point, normal, enabled);
}

void CTeskView::SetClipPlane(const Math3d::M3d& point, const Math3d::M3d& normal, int enabled) {
    if (enabled) {
        Math3d::M3d n = normal;
        n.Normalize();
        m_Scene.m_ClipPlane[0] = n.x;
        m_Scene.m_ClipPlane[1] = n.y;
        m_Scene.m_ClipPlane[2] = n.z;
        m_Scene.m_ClipPlane[3] = -n.Dot(point);
    }
    m_Scene.m_bClipPlane = enabled;
    if (enabled) {
        MakeCurrent();
        m_Scene.BuildDisplayLists();
        AlignView(Math3d::M3d(m_Scene.m_ClipPlane[0], m_Scene.m_ClipPlane[1], m_Scene.m_ClipPlane[2]));
    }
    Invalidate();
}

#include "gui/app/view/opengl_view.h"

#include "gui/app/render/camera_projection.h"
#include "gui/document/resource.h"
#include "platform/core/messages.h"

#include <cmath>
#include <cstring>

using Math3d::M3d;

COpenGLView::COpenGLView(bool colourIndex, HTickSource clock)
    : m_Camera(std::move(clock)), m_bColourIndex(colourIndex) {}

void COpenGLView::Attach(CViewWindow* window, platform::GL* gl) {
    m_pWindow = window;
    m_pGL = gl;
}

bool COpenGLView::MakeCurrent() {
    return m_bContext && m_pGL && (!m_pWindow || m_pWindow->MakeCurrent());
}

void COpenGLView::Invalidate() {
    if (m_pWindow)
        m_pWindow->Invalidate();
}

int COpenGLView::OnCreate() {
    m_bContext = m_pGL && (!m_pWindow || m_pWindow->MakeCurrent());
    if (!m_bContext)
        return -1;
    platform::GL& gl = *m_pGL;
    gl.StartColourIndex();
    gl.Enable(GL_COLOR_MATERIAL);
    gl.Enable(GL_NORMALIZE);
    gl.Enable(GL_DEPTH_TEST);
    CreateFontLists("Arial", 9);
    InitGL();
    if (m_bColourIndex)
        gl.ClearIndex(0);
    else
        gl.ClearColor(0, 0, 0, 0);
    return 0;
}

void COpenGLView::OnDestroy() {
    m_bContext = false;
}

void COpenGLView::OnSize(int width, int height) {
    m_nWidth = width;
    m_nHeight = height;
    m_Camera.m_camera.SetClientSize(width, height);
}

void COpenGLView::OnSetFocus() {
    m_bFocus = true;
    Invalidate();
}

void COpenGLView::OnKillFocus() {
    m_bFocus = false;
    Invalidate();
}

void COpenGLView::EndCameraGlide() {
    if (!m_Camera.m_camera.IsAnimating())
        return;
    m_Camera.m_camera.Animate(0.0);
    if (m_pWindow)
        m_pWindow->RedrawNow();
}

void COpenGLView::OnLButtonDown(HPixel point) {
    m_CurrentPoint = m_PreviousPoint = m_PressPoint = point;
    m_bButtonDown = 1;
    EndCameraGlide();
    if (m_nMouseMode != MouseNone)
        UpdateCursor();
}

void COpenGLView::OnMouseMove(HPixel point) {
    m_PreviousPoint = m_CurrentPoint;
    m_CurrentPoint = point;
    if (!m_bButtonDown)
        return;
    switch (m_nMouseMode) {
    case MouseRotate:
        m_Camera.Rotate(m_CurrentPoint, m_PreviousPoint, m_nWidth, m_nHeight);
        Invalidate();
        break;
    case MouseZoomBox:
        // The zoom box is drawn by the window over the frame, never into the frame itself.
        Invalidate();
        break;
    case MousePan:
        m_Camera.m_camera.Pan(m_PreviousPoint, m_CurrentPoint);
        Invalidate();
        break;
    default:
        break;
    }
}

void COpenGLView::OnLButtonUp(HPixel point) {
    const bool wasDown = m_bButtonDown != 0;
    m_PreviousPoint = m_CurrentPoint;
    m_CurrentPoint = m_ReleasePoint = point;
    m_bButtonDown = 0;
    if (m_nMouseMode == MouseZoomBox && wasDown) {
        m_Camera.m_camera.ZoomToRect(m_PressPoint, m_ReleasePoint);
        Invalidate();
    }
    if (m_nMouseMode != MouseNone)
        UpdateCursor();
}

void COpenGLView::OnLButtonDblClk(HPixel point) {
    m_CurrentPoint = m_PreviousPoint = m_PressPoint = m_ReleasePoint = point;
    m_bButtonDown = 0;
    EndCameraGlide();
}

void COpenGLView::OnMouseWheel(int delta) {
    if (delta < 0)
        m_Camera.ZoomOut();
    else
        m_Camera.ZoomIn();
    Invalidate();
}

bool COpenGLView::GetRubberBand(HPixel& a, HPixel& b) const {
    if (m_nMouseMode != MouseZoomBox || !m_bButtonDown)
        return false;
    a = m_PressPoint;
    b = m_CurrentPoint;
    return true;
}

void COpenGLView::OnDraw() {
    if (!MakeCurrent())
        return;
    platform::GL& gl = *m_pGL;
    m_Camera.m_camera.Animate(m_bFocus ? FocusedGlideRate : 0.0);
    gl.BeginFrame();
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_bPerspective) {
        SetupPerspective();
        DrawScene();
        SetupPerspective();
    } else {
        SetupOrthographic();
        DrawScene();
    }
    gl.PushMatrix();
    SetupPixelProjection();
    DrawOverlay();
    gl.PopMatrix();
    if (m_Camera.m_camera.IsAnimating())
        Invalidate();
}

void COpenGLView::SetupPerspective() {
    if (!MakeCurrent())
        return;
    platform::GL& gl = *m_pGL;
    gl.Viewport(0, 0, m_nWidth, m_nHeight);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    const M3d& up = m_CameraAxes[1];
    gl.LookAt(m_Eye.x, m_Eye.y, m_Eye.z, m_LookAt.x, m_LookAt.y, m_LookAt.z, up.x, up.y, up.z);
    Math3d::M4x4 projection;
    if (m_Camera.m_camera.GetPerspectiveMatrix(projection)) {
        gl.MatrixMode(GL_PROJECTION);
        gl.LoadMatrixd(projection.m.data());
    }
    gl.MatrixMode(GL_MODELVIEW);
    gl.Enable(GL_DEPTH_TEST);
}

void COpenGLView::SetupOrthographic() {
    if (!MakeCurrent())
        return;
    LoadModelProjection(*m_pGL, m_Camera, m_nWidth, m_nHeight);
}

void COpenGLView::SetupPixelProjection() {
    if (!MakeCurrent())
        return;
    LoadPixelProjection(*m_pGL, m_nWidth, m_nHeight);
}

void COpenGLView::PushMatrices() {
    if (!MakeCurrent())
        return;
    m_pGL->MatrixMode(GL_PROJECTION);
    m_pGL->PushMatrix();
    m_pGL->MatrixMode(GL_MODELVIEW);
    m_pGL->PushMatrix();
}

void COpenGLView::PopMatrices() {
    if (!MakeCurrent())
        return;
    m_pGL->MatrixMode(GL_PROJECTION);
    m_pGL->PopMatrix();
    m_pGL->MatrixMode(GL_MODELVIEW);
    m_pGL->PopMatrix();
}

bool COpenGLView::Project(double x, double y, double z, double& winX, double& winY, double& winZ) {
    return MakeCurrent() && m_pGL->Project(x, y, z, winX, winY, winZ);
}

bool COpenGLView::UnProject(double x, double y, double z, double& objX, double& objY, double& objZ) {
    if (!MakeCurrent())
        return false;
    int viewport[4];
    m_pGL->GetIntegerv(GL_VIEWPORT, viewport);
    return m_pGL->UnProject(x + 0.5, viewport[3] - y - 0.5, z, objX, objY, objZ);
}

void COpenGLView::DrawText3D(double x, double y, double z, const char* text) {
    if (!MakeCurrent() || !text)
        return;
    m_pGL->RasterPos3d(x, y, z);
    m_pGL->ListBase(m_nFontBase);
    m_pGL->BeginText();
    m_pGL->CallLists(reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
    m_pGL->EndText();
}

bool COpenGLView::ReadPixels(CTextureImage& image, bool widthMultipleOf4) {
    if (!MakeCurrent() || m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    const int width = widthMultipleOf4 ? m_nWidth / 4 * 4 : m_nWidth;
    if (width <= 0 || !image.Alloc(static_cast<unsigned>(width), m_nHeight, 24))
        return false;
    m_pGL->ReadPixelsBGR(0, 0, width, m_nHeight, image.GetPixels());
    return true;
}

void COpenGLView::CopyToClipboard() {
    if (!m_pWindow)
        return;
    m_pWindow->BeginWaitCursor();
    if (CDibClipboard* clipboard = m_pWindow->GetClipboard()) {
        // A fresh frame, so the copy is what the view shows now.
        m_pWindow->RedrawNow();
        CTextureImage image;
        if (ReadPixels(image))
            if (auto block = image.MakeClipboardDib())
                clipboard->SetDib(std::move(*block));
    }
    m_pWindow->EndWaitCursor();
}

bool COpenGLView::SaveBitmap(const char* path) {
    if (m_pWindow) {
        m_pWindow->BeginWaitCursor();
        m_pWindow->RedrawNow();
    }
    CTextureImage image;
    const bool written = ReadPixels(image) && image.WriteBitmap(path);
    if (!written)
        AfxMessageBox("Can not open file.");
    if (m_pWindow)
        m_pWindow->EndWaitCursor();
    return written;
}

void COpenGLView::ZoomIn() {
    m_Camera.ZoomIn();
    Invalidate();
}

void COpenGLView::ZoomOut() {
    m_Camera.ZoomOut();
    Invalidate();
}

void COpenGLView::ViewXY() {
    m_Camera.ViewXY();
    Invalidate();
}

void COpenGLView::ViewYZ() {
    m_Camera.ViewYZ();
    Invalidate();
}

void COpenGLView::ViewXZ() {
    m_Camera.ViewXZ();
    Invalidate();
}

void COpenGLView::AlignView(const M3d& direction) {
    m_Camera.m_trackball.AlignTo(direction);
    Invalidate();
}

void COpenGLView::ResetEye() {
    m_Eye = M3d(0, 0, 0);
    m_LookAt = M3d(0, 0, 0);
}

bool COpenGLView::BuildFontLists(const platform::GlyphFont& font) {
    if (!MakeCurrent())
        return false;
    if (m_nFontBase == 0)
        m_nFontBase = m_pGL->GenLists(256);
    return m_nFontBase != 0 && m_pGL->UseFontBitmaps(font, 0, 256, m_nFontBase);
}

int COpenGLView::CreateFontLists(const char* faceName, int points) {
    platform::GlyphFont font;
    if (!platform::RasterizeFont(MakePointFont(points * 10, faceName), font))
        return 0;
    return BuildFontLists(font) ? 1 : 0;
}

// COpenGLView: the view that turns every paint into one OpenGL frame. It holds the view's camera (the
// trackball orientation, model scale and centre, the orthographic 2D camera) and a perspective
// camera for camera paths, translates the left mouse button into the mouse modes (rotate, zoom box,
// pan) and the wheel into zoom steps, and offers text, arrows, projection, matrix save and restore
// and the image read-back for the clipboard, bitmap files and video frames. The derived view draws
// through the hooks DrawScene, DrawOverlay, UpdateCursor and InitGL.
//
// The view draws through the OpenGL facade and reaches its window through CViewWindow, so it runs
// without a window system in the tests; the window layer's widget is the real window.
#pragma once

#include "gui/document/texture_image.h"
#include "gui/math/math3d.h"
#include "gui/math/view_camera.h"
#include "platform/core/command_target.h"
#include "platform/gl/gl.h"

// What a view needs of the window that shows it.
class CViewWindow {
public:
    virtual ~CViewWindow() = default;
    // Paint again when the event loop is idle.
    virtual void Invalidate() = 0;
    // Paint before returning.
    virtual void RedrawNow() = 0;
    // Makes the view's rendering context current; false when the view has none.
    virtual bool MakeCurrent() = 0;
    virtual void SetCursor(UINT cursorId) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // The clipboard, or null when there is none.
    virtual CDibClipboard* GetClipboard() = 0;
};

class COpenGLView : public CCmdTarget {
public:
    enum MouseMode { MouseNone = 0, MouseRotate = 1, MouseZoomBox = 2, MousePan = 3 };
    // The rate of the camera's glide in a focused view, per millisecond.
    static constexpr double FocusedGlideRate = 0.025;

    explicit COpenGLView(bool colourIndex = true, HTickSource clock = HSystemTickCount);
    ~COpenGLView() override = default;

    // The window and the facade of its rendering context; both must outlive the view's use of them.
    void Attach(CViewWindow* window, platform::GL* gl);
    CViewWindow* GetWindow() const { return m_pWindow; }
    platform::GL* GetGL() const { return m_pGL; }
    // True from OnCreate with a rendering context to OnDestroy.
    bool HasContext() const { return m_bContext; }

    // Window events, called by the window with the rendering context current where one is needed.
    // OnCreate returns 0, or -1 when the view has no rendering context (it then draws nothing).
    virtual int OnCreate();
    virtual void OnDestroy();
    void OnSize(int width, int height);
    void OnSetFocus();
    void OnKillFocus();
    void OnSetCursor() { UpdateCursor(); }
    void OnLButtonDown(HPixel point);
    void OnLButtonUp(HPixel point);
    void OnMouseMove(HPixel point);
    void OnLButtonDblClk(HPixel point);
    void OnMouseWheel(int delta);
    // One frame: camera glide, clear, camera, scene, overlay; asks for the next frame while the
    // camera still glides.
    virtual void OnDraw();

    // The hooks of the derived views.
    virtual void DrawScene() {}
    virtual void DrawOverlay() {}
    virtual void UpdateCursor() {}
    virtual void InitGL() {}

    // Services of the view, its scene and the frame. Every one that touches GL makes the context
    // current first.
    bool MakeCurrent();
    void SetupPerspective();
    void SetupOrthographic();
    void SetupPixelProjection();
    void PushMatrices();
    void PopMatrices();
    // Window y upwards.
    bool Project(double x, double y, double z, double& winX, double& winY, double& winZ);
    // x, y in window pixels with y downwards; the pixel's centre is unprojected at depth z.
    bool UnProject(double x, double y, double z, double& objX, double& objY, double& objZ);
    void DrawText3D(double x, double y, double z, const char* text);
    // The whole client area as a 24-bit bottom-up bitmap (rows padded to 4 bytes). With
    // widthMultipleOf4 the width read is rounded down to a multiple of 4, as video frames need.
    // False without a context or a client area.
    bool ReadPixels(CTextureImage& image, bool widthMultipleOf4 = false);
    void CopyToClipboard();
    // The view's image as a 24-bit BMP file; "Can not open file." when it cannot be written.
    // The view's image as a 24-bit BMP file; false after "Can not open file." when it was not written.
    bool SaveBitmap(const char* path);
    void ZoomIn();
    void ZoomOut();
    void ViewXY();
    void ViewYZ();
    void ViewXZ();
    void AlignView(const Math3d::M3d& direction);
    void ResetEye();
    // The 256 bitmap-font lists from the face at the point size; 1, or 0 when no lists or no font
    // can be had.
    int CreateFontLists(const char* faceName, int points);

    // The zoom box while it is dragged (press point and current point), for the window to draw over
    // the frame; false when there is none.
    bool GetRubberBand(HPixel& a, HPixel& b) const;

    int GetMouseMode() const { return m_nMouseMode; }
    bool IsButtonDown() const { return m_bButtonDown != 0; }
    bool HasFocus() const { return m_bFocus; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    unsigned GetFontBase() const { return m_nFontBase; }

    HViewCamera m_Camera;
    // The perspective camera of camera paths: eye, look-at point, on/off and its axes (the second
    // is the up vector).
    Math3d::M3d m_Eye;
    Math3d::M3d m_LookAt{0, 0, 5};
    int m_bPerspective = 0;
    Math3d::M3d m_CameraAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

protected:
    // Compiles the font's glyphs into the 256 lists at the font base; false without a base.
    bool BuildFontLists(const platform::GlyphFont& font);
    void Invalidate();
    void SetMouseMode(int mode) { m_nMouseMode = mode; }
    // A gliding camera is put on its targets and the view painted at once.
    void EndCameraGlide();

    CViewWindow* m_pWindow = nullptr;
    platform::GL* m_pGL = nullptr;
    bool m_bColourIndex;
    bool m_bFocus = false;
    bool m_bContext = false;
    unsigned m_nFontBase = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    HPixel m_CurrentPoint;
    HPixel m_PreviousPoint;
    HPixel m_PressPoint;
    HPixel m_ReleasePoint;
    int m_bButtonDown = 0;
    int m_nMouseMode = MouseNone;
};

// The window of a model view: a Qt OpenGL widget (compatibility profile) that hands its rendering
// context, size, paints, mouse, wheel and focus to the view, draws the zoom box over the frame, and
// gives the view its cursors and the clipboard.
#pragma once

#include "gui/app/view/opengl_view.h"
#include "gui/qt/clipboard.h"
#include "platform/gl/opengl.h"

#include <QOpenGLWidget>

#include <functional>

class CGLWidget : public QOpenGLWidget, public CViewWindow {
public:
    // onContextFailure runs once when the widget gets no rendering context.
    CGLWidget(COpenGLView& view, std::function<void()> onContextFailure, QWidget* parent = nullptr);
    ~CGLWidget() override;

    // CViewWindow.
    void Invalidate() override { update(); }
    void RedrawNow() override;
    bool MakeCurrent() override;
    void SetCursor(UINT cursorId) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    CDibClipboard* GetClipboard() override { return &m_clipboard; }

    COpenGLView& GetView() { return m_view; }
    QSize sizeHint() const override { return QSize(800, 600); }

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void ReportContextFailure();
    HPixel PixelOf(const QPointF& position) const;

    COpenGLView& m_view;
    platform::OpenGL m_gl;
    CQtClipboard m_clipboard;
    std::function<void()> m_onContextFailure;
    bool m_painting = false;
    bool m_failureReported = false;
};

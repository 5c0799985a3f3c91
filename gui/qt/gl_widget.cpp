#include "gui/qt/gl_widget.h"

#include "gui/qt/cursors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QWheelEvent>

CGLWidget::CGLWidget(COpenGLView& view, std::function<void()> onContextFailure, QWidget* parent)
    : QOpenGLWidget(parent), m_view(view), m_onContextFailure(std::move(onContextFailure)) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_view.Attach(this, &m_gl);
}

CGLWidget::~CGLWidget() {
    if (isValid()) {
        makeCurrent();
        m_view.OnDestroy();
        doneCurrent();
    }
    m_view.Attach(nullptr, nullptr);
}

void CGLWidget::ReportContextFailure() {
    if (m_failureReported)
        return;
    m_failureReported = true;
    if (m_onContextFailure)
        m_onContextFailure();
}

bool CGLWidget::MakeCurrent() {
    if (!isValid() || !context())
        return false;
    // Inside a paint the widget's context and framebuffer are current already.
    if (!m_painting)
        makeCurrent();
    return true;
}

void CGLWidget::RedrawNow() {
    repaint();
}

void CGLWidget::SetCursor(UINT cursorId) {
    setCursor(CursorOf(cursorId));
}

void CGLWidget::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CGLWidget::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

void CGLWidget::initializeGL() {
    const QOpenGLContext* ctx = context();
    if (!ctx || !ctx->isValid() || ctx->format().profile() == QSurfaceFormat::CoreProfile) {
        ReportContextFailure();
        return;
    }
    m_painting = true;
    if (m_view.OnCreate() != 0)
        ReportContextFailure();
    m_painting = false;
}

void CGLWidget::resizeEvent(QResizeEvent* event) {
    // The view knows its size from the first layout on, before its context exists.
    m_view.OnSize(static_cast<int>(width() * devicePixelRatio()),
                  static_cast<int>(height() * devicePixelRatio()));
    QOpenGLWidget::resizeEvent(event);
}

void CGLWidget::resizeGL(int, int) {
    m_view.OnSize(static_cast<int>(width() * devicePixelRatio()),
                  static_cast<int>(height() * devicePixelRatio()));
}

void CGLWidget::paintGL() {
    if (!m_view.HasContext()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    m_painting = true;
    // The view's state stays its own: Qt's painter below and the widget's composition see the
    // context as they left it.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    m_view.OnDraw();
    glPopAttrib();
    m_painting = false;
    HPixel a, b;
    if (m_view.GetRubberBand(a, b)) {
        QPainter painter(this);
        QPen pen(QColor(170, 170, 170));
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal ratio = devicePixelRatio();
        painter.drawRect(QRectF(QPointF(a.x / ratio, a.y / ratio), QPointF(b.x / ratio, b.y / ratio)));
    }
}

HPixel CGLWidget::PixelOf(const QPointF& position) const {
    return HPixel{static_cast<int>(position.x() * devicePixelRatio()),
                  static_cast<int>(position.y() * devicePixelRatio())};
}

void CGLWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_view.OnLButtonDown(PixelOf(event->position()));
    QOpenGLWidget::mousePressEvent(event);
}

void CGLWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_view.OnLButtonUp(PixelOf(event->position()));
    QOpenGLWidget::mouseReleaseEvent(event);
}

void CGLWidget::mouseMoveEvent(QMouseEvent* event) {
    m_view.OnMouseMove(PixelOf(event->position()));
    QOpenGLWidget::mouseMoveEvent(event);
}

void CGLWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_view.OnLButtonDblClk(PixelOf(event->position()));
    QOpenGLWidget::mouseDoubleClickEvent(event);
}

void CGLWidget::wheelEvent(QWheelEvent* event) {
    // One zoom step per event of the vertical wheel, whatever its size; a sideways scroll is not a
    // zoom.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        m_view.OnMouseWheel(delta);
    event->accept();
}

void CGLWidget::focusInEvent(QFocusEvent* event) {
    m_view.OnSetFocus();
    QOpenGLWidget::focusInEvent(event);
}

void CGLWidget::focusOutEvent(QFocusEvent* event) {
    m_view.OnKillFocus();
    QOpenGLWidget::focusOutEvent(event);
}

void CGLWidget::enterEvent(QEnterEvent* event) {
    m_view.OnSetCursor();
    QOpenGLWidget::enterEvent(event);
}

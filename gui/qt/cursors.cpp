#include "gui/qt/cursors.h"

#include "gui/document/resource.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A 32 x 32 picture in black with a white outline, so it shows on any background.
QPixmap Picture(void (*draw)(QPainter&)) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        draw(painter);
    }
    return pixmap;
}

void DrawRotate(QPainter& p) {
    // Two arcs around the centre with arrow heads, and the axis through it.
    p.drawArc(QRect(5, 6, 21, 20), 30 * 16, 150 * 16);
    p.drawArc(QRect(5, 6, 21, 20), 210 * 16, 150 * 16);
    p.drawLine(24, 8, 25, 13);
    p.drawLine(25, 13, 20, 12);
    p.drawLine(7, 24, 6, 19);
    p.drawLine(6, 19, 11, 20);
    p.drawLine(15, 12, 15, 20);
    p.drawLine(11, 16, 19, 16);
}

void DrawZoomWindow(QPainter& p) {
    p.drawEllipse(QRect(3, 9, 14, 14));
    p.drawLine(10, 5, 10, 27);
    p.drawLine(0, 16, 20, 16);
    QPen dotted = p.pen();
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    p.drawLine(20, 4, 31, 4);
    p.drawLine(20, 4, 20, 12);
}

} // namespace

QCursor CursorOf(UINT cursorId) {
    switch (cursorId) {
    case IDC_HAND_OPEN:
        return QCursor(Qt::OpenHandCursor);
    case IDC_HAND_CLOSED:
        return QCursor(Qt::ClosedHandCursor);
    case IDC_ROTATE: {
        static const QCursor rotate(Picture(DrawRotate), 15, 16);
        return rotate;
    }
    case IDC_ZOOM_WINDOW: {
        static const QCursor zoom(Picture(DrawZoomWindow), 10, 16);
        return zoom;
    }
    case IDC_WAIT:
        return QCursor(Qt::WaitCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

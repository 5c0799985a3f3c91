#include "gui/qt/message_loop.h"

#include <QCoreApplication>
#include <QMetaObject>

void CQtMessageLoop::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, task = std::move(task)] {
            task();
            if (m_afterMessage)
                m_afterMessage();
        },
        Qt::QueuedConnection);
}

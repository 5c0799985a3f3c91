#include "gui/qt/message_loop.h"

#include <QMetaObject>

void CQtMessageLoop::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(
        &m_receiver,
        [this, task = std::move(task)] {
            task();
            if (m_afterMessage)
                m_afterMessage();
        },
        Qt::QueuedConnection);
}

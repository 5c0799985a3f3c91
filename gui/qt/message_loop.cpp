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

int CQtMessageLoop::StartTimer(UINT interval, std::function<void()> tick) {
    const int number = m_nextTimer++;
    auto timer = std::make_unique<QTimer>(&m_receiver);
    timer->setInterval(static_cast<int>(interval));
    QObject::connect(timer.get(), &QTimer::timeout, &m_receiver, [this, tick = std::move(tick)] {
        tick();
        if (m_afterMessage)
            m_afterMessage();
    });
    timer->start();
    m_timers[number] = std::move(timer);
    return number;
}

void CQtMessageLoop::StopTimer(int timer) {
    const auto it = m_timers.find(timer);
    if (it == m_timers.end())
        return;
    // A timer stopped from its own tick is deleted once the tick has returned.
    it->second->stop();
    it->second.release()->deleteLater();
    m_timers.erase(it);
}

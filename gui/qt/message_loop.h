// The message loop of the program on Qt's event loop: a posted message becomes a queued call,
// handled after the current event, in the order messages were posted; a window's timer is a Qt timer.
#pragma once

#include "platform/core/window_messages.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

class CQtMessageLoop : public platform::MessageLoop {
public:
    // afterMessage runs after every delivered message (the frame refreshes its commands' states).
    explicit CQtMessageLoop(std::function<void()> afterMessage = nullptr)
        : m_afterMessage(std::move(afterMessage)) {}
    void Post(std::function<void()> task) override;
    // A Qt timer for each running timer.
    int StartTimer(UINT interval, std::function<void()> tick) override;
    void StopTimer(int timer) override;
    void SetAfterMessage(std::function<void()> afterMessage) { m_afterMessage = std::move(afterMessage); }

private:
    // The receiver of the queued calls: messages still queued when the loop goes are dropped.
    QObject m_receiver;
    std::function<void()> m_afterMessage;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
    int m_nextTimer = 1;
};

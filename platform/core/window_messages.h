// Window messages between the program's windows: a message is a number with two parameters, sent
// (handled before the sender goes on) or posted (queued and handled later by the message loop).
// Registered messages take their number from a name, the same number for the same name for the whole
// run. The application installs the message loop of its window system; without one, posted messages
// wait in a queue that PumpMessages empties (what the tests do).
#pragma once

#include "platform/core/types.h"

#include <cstdint>
#include <functional>

using WPARAM = UINT_PTR;
using LPARAM = INT_PTR;
using LRESULT = INT_PTR;

constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;
// The first number handed out to a registered message.
constexpr UINT REGISTERED_MESSAGE_FIRST = 0xC000;

// A window that messages are addressed to. A message posted to a target that is destroyed before the
// message is delivered is dropped.
class CMessageTarget {
public:
    CMessageTarget();
    virtual ~CMessageTarget();
    CMessageTarget(const CMessageTarget&) = delete;
    CMessageTarget& operator=(const CMessageTarget&) = delete;

    // Handles one message; the base answers 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The number that tells this target from every other one created during the run.
    std::uint64_t GetSerial() const { return m_serial; }

private:
    std::uint64_t m_serial;
};

// The number of the message registered under the name (case-sensitive); a new name gets the next
// free number from REGISTERED_MESSAGE_FIRST on.
UINT RegisterWindowMessage(const char* name);

// Queues the message for the target; FALSE when there is no target.
BOOL PostMessage(CMessageTarget* target, UINT message, WPARAM wParam, LPARAM lParam);
// Hands the message to the target at once and returns its answer (0 without a target).
LRESULT SendMessage(CMessageTarget* target, UINT message, WPARAM wParam, LPARAM lParam);

// Starts (or restarts) the target's timer of that id: WM_TIMER with the id in wParam reaches the
// target every elapse milliseconds until KillTimer or the target's end. Returns the id, or 0 when
// there is no target or the id is 0.
UINT_PTR SetTimer(CMessageTarget* target, UINT_PTR id, UINT elapse);
// Stops the target's timer of that id; FALSE when it was not running.
BOOL KillTimer(CMessageTarget* target, UINT_PTR id);

namespace platform {

// The window system's event loop: runs a task after the current event has been handled.
class MessageLoop {
public:
    virtual ~MessageLoop() = default;
    virtual void Post(std::function<void()> task) = 0;
    // Runs tick every interval milliseconds until the timer of the returned number is stopped.
    virtual int StartTimer(UINT interval, std::function<void()> tick) = 0;
    virtual void StopTimer(int timer) = 0;
};

// Installs the loop used from now on (null: the built-in queue); returns the one it replaces.
MessageLoop* SetMessageLoop(MessageLoop* loop);

// Delivers the messages waiting in the built-in queue, including those posted while it runs; returns
// how many were delivered.
int PumpMessages();
// Without an installed loop timers do not run by themselves: each running timer ticks once, in the
// order they were started; returns how many ticked.
int FireTimers();

} // namespace platform

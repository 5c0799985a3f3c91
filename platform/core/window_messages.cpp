#include "platform/core/window_messages.h"

#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// The live targets by address, with the serial each was created with, so that a message for a
// destroyed target is not handed to another one created at the same address.
std::unordered_map<const CMessageTarget*, std::uint64_t>& LiveTargets() {
    static std::unordered_map<const CMessageTarget*, std::uint64_t> targets;
    return targets;
}

std::uint64_t g_nextSerial = 1;
platform::MessageLoop* g_loop = nullptr;

std::deque<std::function<void()>>& BuiltInQueue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

bool IsLive(const CMessageTarget* target, std::uint64_t serial) {
    const auto& targets = LiveTargets();
    const auto it = targets.find(target);
    return it != targets.end() && it->second == serial;
}

// The timers of the built-in loop, by number, in the order they were started.
struct BuiltInTimers {
    std::map<int, std::function<void()>> ticks;
    int next = 1;
};
BuiltInTimers& Timers() {
    static BuiltInTimers timers;
    return timers;
}

// The running timers of the targets: (target's serial, id) -> the loop that runs it and its number.
struct RunningTimer {
    platform::MessageLoop* loop;
    int number;
};
std::map<std::pair<std::uint64_t, UINT_PTR>, RunningTimer>& RunningTimers() {
    static std::map<std::pair<std::uint64_t, UINT_PTR>, RunningTimer> timers;
    return timers;
}

void Stop(const RunningTimer& timer) {
    if (timer.loop)
        timer.loop->StopTimer(timer.number);
    else
        Timers().ticks.erase(timer.number);
}

} // namespace

CMessageTarget::CMessageTarget() : m_serial(g_nextSerial++) {
    LiveTargets()[this] = m_serial;
}

CMessageTarget::~CMessageTarget() {
    LiveTargets().erase(this);
    auto& timers = RunningTimers();
    for (auto it = timers.lower_bound({m_serial, 0}); it != timers.end() && it->first.first == m_serial;) {
        Stop(it->second);
        it = timers.erase(it);
    }
}

LRESULT CMessageTarget::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

UINT RegisterWindowMessage(const char* name) {
    static std::map<std::string, UINT> registered;
    const std::string key(name ? name : "");
    const auto [it, added] =
        registered.try_emplace(key, REGISTERED_MESSAGE_FIRST + static_cast<UINT>(registered.size()));
    return it->second;
}

BOOL PostMessage(CMessageTarget* target, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!target)
        return FALSE;
    const std::uint64_t serial = target->GetSerial();
    auto task = [target, serial, message, wParam, lParam] {
        if (IsLive(target, serial))
            target->WindowProc(message, wParam, lParam);
    };
    if (g_loop)
        g_loop->Post(std::move(task));
    else
        BuiltInQueue().push_back(std::move(task));
    return TRUE;
}

LRESULT SendMessage(CMessageTarget* target, UINT message, WPARAM wParam, LPARAM lParam) {
    return target ? target->WindowProc(message, wParam, lParam) : 0;
}

UINT_PTR SetTimer(CMessageTarget* target, UINT_PTR id, UINT elapse) {
    if (!target || id == 0)
        return 0;
    KillTimer(target, id);
    const std::uint64_t serial = target->GetSerial();
    auto tick = [target, serial, id] {
        if (IsLive(target, serial))
            target->WindowProc(WM_TIMER, id, 0);
    };
    RunningTimer timer{g_loop, 0};
    if (g_loop) {
        timer.number = g_loop->StartTimer(elapse, std::move(tick));
    } else {
        timer.number = Timers().next++;
        Timers().ticks[timer.number] = std::move(tick);
    }
    RunningTimers()[{serial, id}] = timer;
    return id;
}

BOOL KillTimer(CMessageTarget* target, UINT_PTR id) {
    if (!target)
        return FALSE;
    auto& timers = RunningTimers();
    const auto it = timers.find({target->GetSerial(), id});
    if (it == timers.end())
        return FALSE;
    Stop(it->second);
    timers.erase(it);
    return TRUE;
}

namespace platform {

MessageLoop* SetMessageLoop(MessageLoop* loop) {
    MessageLoop* previous = g_loop;
    g_loop = loop;
    return previous;
}

int PumpMessages() {
    int delivered = 0;
    auto& queue = BuiltInQueue();
    while (!queue.empty()) {
        auto task = std::move(queue.front());
        queue.pop_front();
        task();
        ++delivered;
    }
    return delivered;
}

int FireTimers() {
    // A copy, so a tick may start or stop timers.
    const auto ticks = Timers().ticks;
    for (const auto& [number, tick] : ticks)
        tick();
    return static_cast<int>(ticks.size());
}

} // namespace platform

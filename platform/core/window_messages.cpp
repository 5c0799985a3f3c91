#include "platform/core/window_messages.h"

#include <deque>
#include <map>
#include <string>
#include <unordered_map>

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

} // namespace

CMessageTarget::CMessageTarget() : m_serial(g_nextSerial++) {
    LiveTargets()[this] = m_serial;
}

CMessageTarget::~CMessageTarget() {
    LiveTargets().erase(this);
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

} // namespace platform

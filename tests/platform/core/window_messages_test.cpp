// Messages between windows: posted ones wait for the loop and arrive in order, sent ones are handled
// at once, a message for a window that is gone is dropped; registered names give fixed numbers;
// command targets run handlers and update handlers by command id.
#include "platform/core/command_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

class Recorder : public CMessageTarget {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        received.push_back({message, wParam, lParam});
        if (onMessage)
            onMessage();
        return static_cast<LRESULT>(message + 1);
    }
    std::vector<Received> received;
    std::function<void()> onMessage;
};

} // namespace

TEST(WindowMessages, PostedMessagesWaitForTheLoopAndArriveInOrder) {
    Recorder target;
    EXPECT_TRUE(PostMessage(&target, WM_USER + 1, 2, 3));
    EXPECT_TRUE(PostMessage(&target, WM_USER + 2, 0, 0));
    EXPECT_TRUE(target.received.empty());
    // A sent message does not wait.
    EXPECT_EQ(SendMessage(&target, WM_USER + 9, 0, 0), WM_USER + 10);
    ASSERT_EQ(target.received.size(), 1u);
    EXPECT_EQ(platform::PumpMessages(), 2);
    EXPECT_EQ(target.received,
              (std::vector<Received>{{WM_USER + 9, 0, 0}, {WM_USER + 1, 2, 3}, {WM_USER + 2, 0, 0}}));
    EXPECT_EQ(platform::PumpMessages(), 0);
    EXPECT_FALSE(PostMessage(nullptr, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(nullptr, WM_USER, 0, 0), 0);
}

TEST(WindowMessages, AMessagePostedWhileHandlingOneIsDeliveredInTheSamePump) {
    Recorder target;
    target.onMessage = [&] {
        if (target.received.size() == 1)
            PostMessage(&target, WM_USER + 7, 0, 0);
    };
    PostMessage(&target, WM_USER + 6, 0, 0);
    EXPECT_EQ(platform::PumpMessages(), 2);
    ASSERT_EQ(target.received.size(), 2u);
    EXPECT_EQ(target.received[1].message, WM_USER + 7);
}

TEST(WindowMessages, AMessageForADestroyedWindowIsDropped) {
    auto gone = std::make_unique<Recorder>();
    PostMessage(gone.get(), WM_USER + 1, 0, 0);
    gone.reset();
    // Another window, perhaps at the same address, never sees the other's message.
    auto next = std::make_unique<Recorder>();
    EXPECT_EQ(platform::PumpMessages(), 1);
    EXPECT_TRUE(next->received.empty());
}

TEST(WindowMessages, RegisteredNamesGiveFixedNumbers) {
    const UINT a = RegisterWindowMessage("Test::first");
    const UINT b = RegisterWindowMessage("Test::second");
    EXPECT_GE(a, REGISTERED_MESSAGE_FIRST);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessage("Test::first"), a);
    EXPECT_NE(RegisterWindowMessage("test::first"), a) << "names are case-sensitive";
}

namespace {

class Target : public CCmdTarget {
public:
    Target() {
        OnCommand(100, [this] { ++runs; });
        OnCommand(
            101, [this] { ++runs; },
            [this](CCmdUI& ui) {
                ui.Enable(enabled);
                ui.SetCheck(checked);
            });
        OnMessage(WM_USER + 3, [this](WPARAM w, LPARAM l) {
            lastW = w;
            return LRESULT(l * 2);
        });
    }
    int runs = 0;
    bool enabled = true;
    int checked = 0;
    WPARAM lastW = 0;
};

} // namespace

TEST(CommandTargets, HandlersAndUpdateHandlersByCommandId) {
    Target t;
    EXPECT_TRUE(t.OnCmdMsg(100, nullptr));
    EXPECT_EQ(t.runs, 1);
    EXPECT_FALSE(t.OnCmdMsg(102, nullptr)) << "no handler";
    CCmdUI plain(100);
    EXPECT_TRUE(t.OnCmdMsg(100, &plain));
    EXPECT_TRUE(plain.m_bEnabled);
    EXPECT_FALSE(plain.m_bCheckable);
    t.enabled = false;
    t.checked = 1;
    CCmdUI updated(101);
    EXPECT_TRUE(t.OnCmdMsg(101, &updated));
    EXPECT_FALSE(updated.m_bEnabled);
    EXPECT_EQ(updated.m_nCheck, 1);
    EXPECT_TRUE(updated.m_bCheckable);
    EXPECT_EQ(t.runs, 1) << "an update runs no handler";
    // A command message names its command in the low word.
    t.WindowProc(WM_COMMAND, 0x10000 | 100, 0);
    EXPECT_EQ(t.runs, 2);
    EXPECT_EQ(t.WindowProc(WM_USER + 3, 5, 21), 42);
    EXPECT_EQ(t.lastW, 5u);
    EXPECT_EQ(t.WindowProc(WM_USER + 4, 0, 0), 0);
}

TEST(WindowTimers, ATimerTicksUntilItIsKilledOrItsWindowGoes) {
    Recorder target;
    EXPECT_EQ(SetTimer(&target, 1, 200), 1u);
    EXPECT_EQ(SetTimer(&target, 0, 200), 0u) << "id 0 is no timer";
    EXPECT_EQ(platform::FireTimers(), 1);
    ASSERT_EQ(target.received.size(), 1u);
    EXPECT_EQ(target.received[0], (Received{WM_TIMER, 1, 0}));
    // Setting it again restarts it rather than adding a second one.
    SetTimer(&target, 1, 100);
    EXPECT_EQ(platform::FireTimers(), 1);
    EXPECT_TRUE(KillTimer(&target, 1));
    EXPECT_FALSE(KillTimer(&target, 1));
    EXPECT_EQ(platform::FireTimers(), 0);
    EXPECT_EQ(target.received.size(), 2u);
    {
        Recorder gone;
        SetTimer(&gone, 7, 50);
    }
    EXPECT_EQ(platform::FireTimers(), 0) << "a window's timers end with it";
}

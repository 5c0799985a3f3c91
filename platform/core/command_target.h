// Command targets: windows and the application answer commands (menu items, accelerators, buttons,
// each a number) and messages through tables their constructors fill, the way a message map does.
// A command may have an update handler that enables it and sets its check mark; a command without a
// handler anywhere on the route is shown disabled.
#pragma once

#include "platform/core/window_messages.h"

#include <functional>
#include <map>

// The state of a command's menu item or button, as its update handler sets it.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    void Enable(BOOL on = TRUE) { m_bEnabled = on != FALSE; }
    void SetCheck(int check = 1) {
        m_nCheck = check;
        m_bCheckable = true;
    }

    UINT m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    bool m_bCheckable = false; // the handler shows a check mark, set or clear
};

class CCmdTarget : public CMessageTarget {
public:
    // With ui null runs the command's handler; otherwise runs its update handler into ui (a command
    // with a handler and no update handler is enabled). False when this target has no handler.
    virtual bool OnCmdMsg(UINT id, CCmdUI* ui);
    // WM_COMMAND goes to OnCmdMsg; other messages to their table entry (0 without one).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool HasCommand(UINT id) const { return m_commands.count(id) != 0; }

protected:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CCmdUI&)>;
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;

    void OnCommand(UINT id, Handler handler, UpdateHandler update = nullptr);
    void OnMessage(UINT message, MessageHandler handler);

private:
    struct Entry {
        Handler handler;
        UpdateHandler update;
    };
    std::map<UINT, Entry> m_commands;
    std::map<UINT, MessageHandler> m_messages;
};

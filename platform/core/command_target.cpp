#include "platform/core/command_target.h"

bool CCmdTarget::OnCmdMsg(UINT id, CCmdUI* ui) {
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        return false;
    if (!ui)
        it->second.handler();
    else if (it->second.update)
        it->second.update(*ui);
    return true;
}

LRESULT CCmdTarget::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        OnCmdMsg(static_cast<UINT>(wParam & 0xFFFF), nullptr);
        return 0;
    }
    const auto it = m_messages.find(message);
    return it == m_messages.end() ? 0 : it->second(wParam, lParam);
}

void CCmdTarget::OnCommand(UINT id, Handler handler, UpdateHandler update) {
    m_commands[id] = Entry{std::move(handler), std::move(update)};
}

void CCmdTarget::OnMessage(UINT message, MessageHandler handler) {
    m_messages[message] = std::move(handler);
}

// Widgets bound to a dialog's control records: each widget is named "IDC_" and its id, shows what the
// record holds at every Refresh (text, enabled state), and hands typed text, Enter and presses back
// to the dialog's handlers. The bars, the navigators and the examples' dialogs are built on it.
#pragma once

#include "platform/dialog/dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

class CControlBinder {
public:
    // afterPress runs after every handler (the owner shows the records again, or closes).
    CControlBinder(CDialog& dialog, QWidget& parent, std::function<void()> afterPress)
        : m_dialog(dialog), m_parent(parent), m_afterPress(std::move(afterPress)) {}

    // An edit; Enter in it runs onEnter when given.
    QLineEdit* Edit(int id, std::function<void()> onEnter = nullptr);
    // A button showing the record's text once the dialog has set one (Play and Stop), else text.
    QPushButton* Button(int id, const char* text, std::function<void()> handler);
    // A spin of two arrows: the upper one moves forward (delta -1), the lower one back (delta 1).
    QWidget* Spin(int id, std::function<void(int)> onDelta);
    void AddRefresher(std::function<void()> refresh) { m_refreshers.push_back(std::move(refresh)); }

    // Runs a handler of the dialog (a failure of the framework is shown), then afterPress.
    void Press(const std::function<void()>& handler);
    void Refresh();

private:
    CDialog& m_dialog;
    QWidget& m_parent;
    std::function<void()> m_afterPress;
    std::vector<std::function<void()>> m_refreshers;
};

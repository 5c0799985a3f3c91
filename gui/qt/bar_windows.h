// The windows of the bars and navigators: the examples bar, the canal's parameter bar, the time and
// camera navigators, each a panel of its dialog's controls that the main window docks or floats.
#pragma once

#include "gui/dialogs/modeless_dialog.h"
#include "gui/qt/control_binder.h"
#include "platform/core/command_target.h"

#include <QWidget>

#include <functional>

class CBarPanel : public QWidget {
public:
    // afterPress runs after every press (the main window brings every command's state up to date).
    CBarPanel(CModelessDialog& bar, CCmdTarget& frame, std::function<void()> afterPress, QWidget* parent);

    // The controls from the records; the examples bar's buttons from the frame's command states.
    void Refresh();
    CModelessDialog& GetBar() { return m_bar; }
    // The window title of the bar's dock.
    static QString Title(const CModelessDialog& bar);

protected:
    // Escape goes to the bar's cancel (a navigator closes).
    void keyPressEvent(QKeyEvent* event) override;
    // On a navigator Escape is the panel's, before the view's accelerator of the same key.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CModelessDialog& m_bar;
    CCmdTarget& m_frame;
    CControlBinder m_binder;
};

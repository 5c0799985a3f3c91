// The windows of the program's modal dialogs. The dialogs' logic runs on records of their controls
// (platform/dialog); this driver shows a dialog as a Qt dialog with one widget per control id,
// copies the records into the widgets, hands typed text and presses back to the dialog's handlers,
// and closes the window when the dialog has ended. Every widget's object name is "IDC_" and its id.
#pragma once

#include "platform/dialog/dialog.h"

#include <QDialog>

#include <functional>

class CQtDialogDriver : public platform::DialogDriver {
public:
    void Run(CDialog& dialog) override;
    // Called with each dialog window before it runs (a test's hook to drive it).
    void SetOnShow(std::function<void(QDialog&, CDialog&)> onShow) { m_onShow = std::move(onShow); }

private:
    std::function<void(QDialog&, CDialog&)> m_onShow;
};

// The object name of a control's widget.
QString ControlName(int id);

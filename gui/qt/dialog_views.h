// The windows of the program's dialogs. The dialogs' logic runs on records of their controls
// (platform/dialog); this driver shows a modal dialog as a Qt dialog with one widget per control id
// (CDialogWindow), and a modeless one as a window that its owner shows and hides. Every widget's
// object name is "IDC_" and its id.
#pragma once

#include "gui/qt/dialog_window.h"

#include <functional>
#include <map>

class CQtDialogDriver : public platform::DialogDriver {
public:
    ~CQtDialogDriver() override;
    void Run(CDialog& dialog) override;
    void ShowModeless(CDialog& dialog, bool show) override;
    void ModelessDestroyed(CDialog& dialog) override;
    // Called with each modal dialog window before it runs (a test's hook to drive it).
    void SetOnShow(std::function<void(QDialog&, CDialog&)> onShow) { m_onShow = std::move(onShow); }
    // The window of a shown modeless dialog, or null.
    QDialog* ModelessWindow(CDialog& dialog) const;

private:
    std::function<void(QDialog&, CDialog&)> m_onShow;
    std::map<CDialog*, QPointer<CDialogWindow>> m_modeless;
};

// Lays out the window of the dialog (its widgets and caption); false when no window is made for it.
bool BuildDialogWindow(CDialogWindow& window, CDialog& dialog);

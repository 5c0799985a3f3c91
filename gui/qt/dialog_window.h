// The window of a dialog: a QDialog whose widgets stand for the dialog's control records. Each widget
// is made for a control id (its object name "IDC_" and the id), hands typed text, ticks, choices and
// presses to the records and the dialog's handlers, and shows the records again after every handler;
// the window closes when the dialog has ended. Controls of a child dialog (a page) are made with the
// page as their owner.
#pragma once

#include "platform/dialog/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <functional>
#include <vector>

// The object name of a control's widget.
QString ControlName(int id);

class CDialogWindow : public QDialog {
public:
    CDialogWindow(CDialog& dialog, const char* caption, QWidget* parent);
    ~CDialogWindow() override;

    CDialog& GetDialog() { return m_dialog; }
    // The window of a modeless dialog: handlers never close it, and closing it hides the dialog.
    void SetModeless();
    // Runs a handler of the dialog (an exception is shown as a message), then shows the records
    // again and closes when the dialog has ended.
    void Press(const std::function<void()>& handler);
    // Every widget from its record; widgets that were deleted are left out.
    void Refresh();
    void AddRefresher(QObject* widget, std::function<void()> refresh);
    // Run when the window goes (a dialog's pointers into the window are cleared there).
    void AtClose(std::function<void()> cleanup) { m_cleanups.push_back(std::move(cleanup)); }

    // The widgets; owner is the dialog whose record the control is (null: the window's dialog).
    QLineEdit* Edit(int id, CDialog* owner = nullptr, bool readOnly = false);
    QPushButton* Button(int id, const char* text, std::function<void()> handler, CDialog* owner = nullptr);
    // A button filled with a colour, as the owner-drawn colour buttons.
    QPushButton* ColourButton(int id, std::function<platform::RgbColor()> colour,
                              std::function<void()> handler);
    QCheckBox* Check(int id, const char* text, std::function<void()> handler = nullptr,
                     CDialog* owner = nullptr);
    // A radio button of a group the dialog defines: pressing it sets it and clears the others.
    QRadioButton* Radio(int id, const char* text, std::function<void()> handler = nullptr,
                        CDialog* owner = nullptr);
    // A group box that its record enables and disables.
    QGroupBox* Group(int id, const char* title, CDialog* owner = nullptr);
    // A label whose record may change its text (the given text until it does), state and visibility.
    QLabel* Label(int id, const char* text, CDialog* owner = nullptr);
    QListWidget* List(int id, std::function<void()> onSelect, std::function<void()> onDoubleClick);
    // A combo box on its record; editable ones hand typed text to the record. onDropdown runs as the
    // list opens.
    QComboBox* Combo(CComboBox& box, std::function<void()> onSelect, bool editable = false,
                     std::function<void()> onDropdown = nullptr);
    // OK and Cancel in a row at the bottom.
    QLayout* OkCancel();
    // A window taller than its screen puts its controls into a scroll area, the OK and Cancel row
    // staying below it in view; done when it is shown and whenever its contents grow.
    void KeepOnScreen();
    bool IsScrolling() const { return m_pScroll != nullptr; }

protected:
    // Escape and the window's close button cancel the dialog.
    void reject() override;
    bool event(QEvent* event) override;

private:
    struct Refresher {
        QPointer<QObject> widget;
        std::function<void()> refresh;
    };
    void Track(QWidget* widget, int id, CDialog* owner);

    CDialog& m_dialog;
    std::vector<Refresher> m_refreshers;
    std::vector<std::function<void()>> m_cleanups;
    bool m_refreshing = false;
    bool m_modeless = false;
    QLayout* m_pButtonRow = nullptr;
    QScrollArea* m_pScroll = nullptr;
    bool m_bFitting = false;
};

// Calls the handlers while a widget gains and loses the focus.
class CFocusWatch : public QObject {
public:
    CFocusWatch(QObject* parent, std::function<void()> in, std::function<void()> out)
        : QObject(parent), m_in(std::move(in)), m_out(std::move(out)) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_in, m_out;
};

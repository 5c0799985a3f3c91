// Modal dialogs without a window: the controls are records of text, enabled state and (for list
// boxes) rows, so a dialog's logic runs and is tested headless. DoModal initialises the dialog and
// hands it to the installed driver (the application's window layer, or a test's script), which types
// into the controls, presses buttons and ends the dialog with OK or Cancel. Without a driver, or when
// the driver returns without ending the dialog, the result is IDCANCEL.
#pragma once

#include "platform/core/messages.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDialog;
class CDataExchange;

// A control of a dialog: its text and whether it takes input.
class CWnd {
public:
    virtual ~CWnd() = default;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const { return m_enabled; }
    void SetWindowText(const char* text) { m_text = text; }
    CString GetWindowText() const { return m_text; }
    int GetDlgCtrlID() const { return m_id; }

private:
    friend class CDialog;
    friend void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
    int m_id = 0;
    bool m_enabled = true;
    CString m_text;
};

class CButton : public CWnd {};

// A list box without sorting: rows in insertion order and at most one selected row.
class CListBox : public CWnd {
public:
    static constexpr int LB_ERR = -1;
    int AddString(const char* text);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // The selected row, or LB_ERR.
    int GetCurSel() const { return m_selected; }
    // Selects the row; an index outside the list (-1 included) clears the selection and returns LB_ERR.
    int SetCurSel(int index);
    // The text of a row; an index outside the list raises CInvalidArgException.
    CString GetText(int index) const;
    void SetTabStops(int spacing) { m_tabStops = spacing; }
    int GetTabStops() const { return m_tabStops; }

private:
    std::vector<CString> m_rows;
    int m_selected = LB_ERR;
    int m_tabStops = 0;
};

// The direction and the failure state of one data exchange.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    // Marks the control that the next check concerns; a failure puts the focus there.
    void PrepareCtrl(int id) { m_idLastControl = id; }
    // Ends the exchange as failed (the message has been shown).
    [[noreturn]] void Fail();

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    int m_idLastControl = 0;
};

// The typed exchanges of an edit control. Reading back shows "Enter an integer." or "Enter a
// number." and fails the exchange when the text is not one whole number of the type.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// Binds a control member of the dialog to its id.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

class CDialog : public CObject {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT templateId, CDialog* parent = nullptr);
    ~CDialog() override = default;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Initialises the dialog, lets the driver run it and returns IDOK or IDCANCEL.
    virtual INT_PTR DoModal();
    UINT GetTemplateId() const { return m_templateId; }
    CDialog* GetParent() const { return m_parent; }
    bool IsRunning() const { return m_running; }

    // Framework steps: initialisation fills the controls from the members; OK reads them back and
    // ends the dialog only when that succeeds; Cancel ends it at once.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnClose() { OnCancel(); }
    void EndDialog(int result);

    // Exchanges the members with the controls: FALSE fills the controls, TRUE reads them back and
    // returns FALSE (the dialog stays as it is) when a control holds a bad entry.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // The control of an id (created on first use unless a member is bound to it).
    CWnd* GetDlgItem(int id);
    void SetDlgItemText(int id, const char* text) { GetDlgItem(id)->SetWindowText(text); }
    CString GetDlgItemText(int id) { return GetDlgItem(id)->GetWindowText(); }
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    // The control with the keyboard focus (0: none) and the default button.
    void GotoDlgCtrl(int id) { m_focusId = id; }
    int GetFocusId() const { return m_focusId; }
    void SetDefID(int id) { m_defId = id; }
    int GetDefID() const { return m_defId; }

private:
    friend void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
    UINT m_templateId;
    CDialog* m_parent;
    bool m_running = false;
    int m_result = IDCANCEL;
    int m_focusId = 0;
    int m_defId = IDOK;
    std::map<int, CWnd*> m_controls;
    std::vector<std::unique_ptr<CWnd>> m_owned;
};

namespace platform {

// Runs a modal dialog after its initialisation; it ends the dialog with OnOK, OnCancel or EndDialog.
class DialogDriver {
public:
    virtual ~DialogDriver() = default;
    virtual void Run(CDialog& dialog) = 0;
};

// A driver from a function (a test's script for the next dialogs).
class DialogScript : public DialogDriver {
public:
    explicit DialogScript(std::function<void(CDialog&)> script) : m_script(std::move(script)) {}
    void Run(CDialog& dialog) override { m_script(dialog); }

private:
    std::function<void(CDialog&)> m_script;
};

DialogDriver* SetDialogDriver(DialogDriver* driver);

class ScopedDialogDriver {
public:
    explicit ScopedDialogDriver(DialogDriver& driver) : m_previous(SetDialogDriver(&driver)) {}
    ~ScopedDialogDriver() { SetDialogDriver(m_previous); }
    ScopedDialogDriver(const ScopedDialogDriver&) = delete;
    ScopedDialogDriver& operator=(const ScopedDialogDriver&) = delete;

private:
    DialogDriver* m_previous;
};

// The colour chooser: red, green and blue from 0 to 255, in and out; false when cancelled.
struct RgbColor {
    int red = 0, green = 0, blue = 0;
};

class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    virtual bool Choose(RgbColor& color) = 0;
};

ColorChooser* SetColorChooser(ColorChooser* chooser);

class ScopedColorChooser {
public:
    explicit ScopedColorChooser(ColorChooser& chooser) : m_previous(SetColorChooser(&chooser)) {}
    ~ScopedColorChooser() { SetColorChooser(m_previous); }
    ScopedColorChooser(const ScopedColorChooser&) = delete;
    ScopedColorChooser& operator=(const ScopedColorChooser&) = delete;

private:
    ColorChooser* m_previous;
};

// Asks the installed chooser, starting from the given colour; false when cancelled or none is installed.
bool ChooseColor(RgbColor& color);

} // namespace platform

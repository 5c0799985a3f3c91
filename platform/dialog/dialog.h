// Modal dialogs without a window: the controls are records of text, enabled state and (for list
// boxes) rows, so a dialog's logic runs and is tested headless. DoModal initialises the dialog and
// hands it to the installed driver (the application's window layer, or a test's script), which types
// into the controls, presses buttons and ends the dialog with OK or Cancel. Without a driver, or when
// the driver returns without ending the dialog, the result is IDCANCEL.
#pragma once

#include "platform/core/font.h"
#include "platform/core/messages.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDialog;
class CDataExchange;

// ShowWindow commands.
enum : int { SW_HIDE = 0, SW_SHOW = 5 };

// A control of a dialog: its text, whether it takes input and is shown, and (check boxes and radio
// buttons) its check state.
class CWnd {
public:
    virtual ~CWnd() = default;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const { return m_enabled; }
    // SW_HIDE hides the control, any other command shows it; returns whether it was visible.
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const { return m_visible; }
    virtual void SetWindowText(const char* text) { m_text = text; }
    CString GetWindowText() const { return m_text; }
    int GetDlgCtrlID() const { return m_id; }
    // 1 ticked, 0 clear.
    void SetCheck(int check) { m_check = check ? 1 : 0; }
    int GetCheck() const { return m_check; }
    // The most characters the user may type (0: no limit).
    void LimitText(int max) { m_textLimit = max; }
    int GetLimitText() const { return m_textLimit; }

protected:
    CString m_text;

private:
    friend class CDialog;
    friend void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
    int m_id = 0;
    bool m_enabled = true;
    bool m_visible = true;
    int m_check = 0;
    int m_textLimit = 0;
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

// A combo box: rows with item data and at most one selected row. A drop-down list shows the selected
// row; an editable combo also takes typed text, which selects no row. A sorted combo inserts each row
// at its place in text order (case-insensitive).
class CComboBox : public CWnd {
public:
    static constexpr int CB_ERR = -1;
    void SetSorted(bool sorted) { m_sorted = sorted; }
    bool IsSorted() const { return m_sorted; }
    // Returns the index of the new row.
    int AddString(const char* text);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    int GetCurSel() const { return m_selected; }
    // Selects the row and shows its text; an index outside the list clears selection and text.
    int SetCurSel(int index);
    // The text of a row; an index outside the list raises CInvalidArgException.
    CString GetLBText(int index) const;
    // The item data of a row (CB_ERR for an index outside the list).
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    // Typed text: shown as it is, no row selected.
    void SetWindowText(const char* text) override;

private:
    struct Row {
        CString text;
        DWORD_PTR data = 0;
    };
    std::vector<Row> m_rows;
    int m_selected = CB_ERR;
    bool m_sorted = false;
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
// number." and fails the exchange when the text is not one whole number of the type (an unsigned edit
// refuses a negative number with "Enter an integer between 0 and 4294967295."). Numbers are read and
// shown with a decimal point.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, float& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// A check box: 1 ticked, 0 clear.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// A radio group (CDialog::AddRadioGroup) by its first id: the index of the set button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
// A combo box's selected row (-1: none), and its text.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
// A list box's selected row text; filling selects the first row that begins with the text.
void DDX_LBString(CDataExchange* pDX, int id, CString& value);
// Binds a control member of the dialog to its id.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

// Range checks of the value just read (they do nothing while the controls are filled): "Enter an
// integer between %1 and %2." and "Enter a number between %1 and %2." with the bounds.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
// The text's length: filling limits the control, reading refuses a longer text with "Enter no more
// than %1 characters.".
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);

class CDialog : public CObject {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT templateId, CDialog* parent = nullptr);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Initialises and shows the dialog, lets the driver run it and returns IDOK or IDCANCEL.
    virtual INT_PTR DoModal();
    // A modeless dialog: initialised once and then shown and hidden by its owner (a child dialog
    // with a parent shows inside the parent's window).
    BOOL Create();
    bool IsCreated() const { return m_created; }
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const { return m_visible; }
    UINT GetTemplateId() const { return m_templateId; }
    CDialog* GetParent() const { return m_parent; }
    bool IsRunning() const { return m_running; }

    // Framework steps: initialisation fills the controls from the members; OK reads them back and
    // ends the dialog only when that succeeds; Cancel ends it at once.
    virtual BOOL OnInitDialog();
    // Called after the initialisation whenever the dialog is shown or hidden.
    virtual void OnShowWindow(BOOL show, UINT status);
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
    // Shows the number as the data exchange of a double edit does.
    void SetDlgItemNumber(int id, double value);
    void CheckDlgButton(int id, int check) { GetDlgItem(id)->SetCheck(check); }
    int IsDlgButtonChecked(int id) { return GetDlgItem(id)->GetCheck(); }
    // Radio buttons that form one group, in order; the first id names the group.
    void AddRadioGroup(std::vector<int> ids);
    const std::vector<int>* GetRadioGroup(int firstId) const;
    // Sets the button and clears the others of its group.
    void CheckRadioButton(int id);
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
    bool m_created = false;
    bool m_visible = false;
    std::map<int, CWnd*> m_controls;
    std::vector<std::vector<int>> m_radioGroups;
    std::vector<std::unique_ptr<CWnd>> m_owned;
};

// A page of a property sheet: a dialog without buttons of its own, initialised when first shown.
class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage(UINT templateId, const char* caption) : CDialog(templateId), m_strCaption(caption) {}
    const CString& GetCaption() const { return m_strCaption; }
    bool IsPageCreated() const { return m_pageCreated; }
    // Shown: the first time the page is initialised (OnInitDialog). Returns TRUE.
    virtual BOOL OnSetActive();
    // Left: the controls are read back; FALSE (the page stays) when one holds a bad entry.
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }

private:
    CString m_strCaption;
    bool m_pageCreated = false;
};

// A modal property sheet: pages shown one at a time as tabs, with OK and Cancel for all of them.
// Only pages that were shown are initialised and read back; OK reads the active page, the others
// having been read when they were left.
class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(const char* caption) : CDialog(0), m_strCaption(caption) {}
    const CString& GetCaption() const { return m_strCaption; }
    // The sheet does not own its pages.
    void AddPage(CPropertyPage* page) { m_pages.push_back(page); }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // Leaves the active page (FALSE, nothing changed, when it holds a bad entry) and shows the page.
    BOOL SetActivePage(int index);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
};

namespace platform {

// Runs a modal dialog after its initialisation; it ends the dialog with OnOK, OnCancel or EndDialog.
// A modeless dialog without a parent dialog has a window of its own, shown and hidden as its owner
// says and gone with the dialog.
class DialogDriver {
public:
    virtual ~DialogDriver() = default;
    virtual void Run(CDialog& dialog) = 0;
    virtual void ShowModeless(CDialog&, bool /*show*/) {}
    virtual void ModelessDestroyed(CDialog&) {}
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

// The font chooser: the logical-font record in and out; false when cancelled.
class FontChooser {
public:
    virtual ~FontChooser() = default;
    virtual bool Choose(LOGFONT& font, DWORD flags) = 0;
};

FontChooser* SetFontChooser(FontChooser* chooser);

class ScopedFontChooser {
public:
    explicit ScopedFontChooser(FontChooser& chooser) : m_previous(SetFontChooser(&chooser)) {}
    ~ScopedFontChooser() { SetFontChooser(m_previous); }
    ScopedFontChooser(const ScopedFontChooser&) = delete;
    ScopedFontChooser& operator=(const ScopedFontChooser&) = delete;

private:
    FontChooser* m_previous;
};

// Font dialog flags: the fonts of the screen, with the effects (underline, strike-out, colour).
enum : DWORD { CF_SCREENFONTS = 0x0001, CF_EFFECTS = 0x0100 };

// Asks the installed chooser, starting from the given font; false when cancelled or none is installed.
bool ChooseFont(LOGFONT& font, DWORD flags);

// The busy cursor shown while a long command runs (the window layer installs it).
class BusyCursor {
public:
    virtual ~BusyCursor() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
};

BusyCursor* SetBusyCursor(BusyCursor* cursor);

} // namespace platform

// Shows the busy cursor for the life of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    platform::BusyCursor* m_cursor;
};

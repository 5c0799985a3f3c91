#include "platform/dialog/dialog.h"

#include "platform/core/c_number.h"
#include "platform/core/exceptions.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CDialog, CObject)
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace platform {
namespace {

std::atomic<DialogDriver*> g_driver{nullptr};
std::atomic<ColorChooser*> g_colorChooser{nullptr};
std::atomic<FontChooser*> g_fontChooser{nullptr};
std::atomic<BusyCursor*> g_busyCursor{nullptr};

} // namespace

DialogDriver* SetDialogDriver(DialogDriver* driver) {
    return g_driver.exchange(driver);
}

ColorChooser* SetColorChooser(ColorChooser* chooser) {
    return g_colorChooser.exchange(chooser);
}

bool ChooseColor(RgbColor& color) {
    ColorChooser* chooser = g_colorChooser.load();
    return chooser && chooser->Choose(color);
}

FontChooser* SetFontChooser(FontChooser* chooser) {
    return g_fontChooser.exchange(chooser);
}

bool ChooseFont(LOGFONT& font, DWORD flags) {
    FontChooser* chooser = g_fontChooser.load();
    return chooser && chooser->Choose(font, flags);
}

BusyCursor* SetBusyCursor(BusyCursor* cursor) {
    return g_busyCursor.exchange(cursor);
}

} // namespace platform

namespace {

// Thrown by CDataExchange::Fail and caught by CDialog::UpdateData.
struct DataExchangeFailure {};

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// True when nothing but blanks follows end.
bool only_blanks(const char* end) {
    while (*end && is_space(*end))
        ++end;
    return *end == '\0';
}

bool parse_int(const CString& text, int& value) {
    const char* s = text.GetString();
    while (is_space(*s))
        ++s;
    if (!*s)
        return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (end == s || errno == ERANGE || v < INT_MIN || v > INT_MAX || !only_blanks(end))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool parse_uint(const CString& text, UINT& value) {
    const char* s = text.GetString();
    while (is_space(*s))
        ++s;
    if (!*s)
        return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (end == s || errno == ERANGE || !only_blanks(end) || v < 0 || v > static_cast<long long>(UINT_MAX))
        return false;
    value = static_cast<UINT>(v);
    return true;
}

bool parse_double(const CString& text, double& value) {
    const char* s = text.GetString();
    while (is_space(*s))
        ++s;
    if (!*s)
        return false;
    const char* end = nullptr;
    double v = 0.0;
    bool rangeError = false;
    if (!platform::ParseCDouble(s, v, &end, &rangeError) || rangeError || !only_blanks(end) || v != v)
        return false;
    value = v;
    return true;
}

bool parse_float(const CString& text, float& value) {
    double v = 0.0;
    if (!parse_double(text, v) || v > 3.402823466e38 || v < -3.402823466e38)
        return false;
    value = static_cast<float>(v);
    return true;
}

// True when the text is a whole number, in or out of an int's range (the unsigned edits tell a
// negative number from no number).
bool is_whole_number(const CString& text) {
    const char* s = text.GetString();
    while (is_space(*s))
        ++s;
    if (*s == '+' || *s == '-')
        ++s;
    if (*s < '0' || *s > '9')
        return false;
    while (*s >= '0' && *s <= '9')
        ++s;
    return only_blanks(s);
}

CString range_message(const char* pattern, const CString& low, const CString& high) {
    CString text(pattern);
    text.Replace("%1", low);
    text.Replace("%2", high);
    return text;
}

template <class T> CString format_value(const char* format, T value) {
    CString text;
    text.Format(format, value);
    return text;
}

} // namespace

BOOL CWnd::EnableWindow(BOOL enable) {
    BOOL wasDisabled = !m_enabled;
    m_enabled = enable != FALSE;
    return wasDisabled;
}

BOOL CWnd::ShowWindow(int command) {
    BOOL wasVisible = m_visible;
    m_visible = command != SW_HIDE;
    return wasVisible;
}

int CListBox::AddString(const char* text) {
    m_rows.emplace_back(text);
    return GetCount() - 1;
}

void CListBox::ResetContent() {
    m_rows.clear();
    m_selected = LB_ERR;
}

int CListBox::SetCurSel(int index) {
    if (index < 0 || index >= GetCount()) {
        m_selected = LB_ERR;
        return LB_ERR;
    }
    m_selected = index;
    return index;
}

CString CListBox::GetText(int index) const {
    if (index < 0 || index >= GetCount())
        AfxThrowInvalidArgException("list box row out of range");
    return m_rows[static_cast<std::size_t>(index)];
}

int CComboBox::AddString(const char* text) {
    Row row{CString(text), 0};
    std::size_t at = m_rows.size();
    if (m_sorted) {
        at = 0;
        while (at < m_rows.size() && m_rows[at].text.CompareNoCase(text) <= 0)
            ++at;
    }
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), row);
    if (m_selected != CB_ERR && static_cast<std::size_t>(m_selected) >= at)
        ++m_selected;
    return static_cast<int>(at);
}

void CComboBox::ResetContent() {
    m_rows.clear();
    m_selected = CB_ERR;
    m_text.Empty();
}

int CComboBox::SetCurSel(int index) {
    if (index < 0 || index >= GetCount()) {
        m_selected = CB_ERR;
        m_text.Empty();
        return CB_ERR;
    }
    m_selected = index;
    m_text = m_rows[static_cast<std::size_t>(index)].text;
    return index;
}

CString CComboBox::GetLBText(int index) const {
    if (index < 0 || index >= GetCount())
        AfxThrowInvalidArgException("combo box row out of range");
    return m_rows[static_cast<std::size_t>(index)].text;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    if (index < 0 || index >= GetCount())
        return static_cast<DWORD_PTR>(CB_ERR);
    return m_rows[static_cast<std::size_t>(index)].data;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    if (index < 0 || index >= GetCount())
        return CB_ERR;
    m_rows[static_cast<std::size_t>(index)].data = data;
    return 0;
}

void CComboBox::SetWindowText(const char* text) {
    m_text = text;
    m_selected = CB_ERR;
}

void CDataExchange::Fail() {
    if (m_idLastControl)
        m_pDlgWnd->GotoDlgCtrl(m_idLastControl);
    throw DataExchangeFailure{};
}

namespace {

// A number as an edit shows it: 15 (a float 6) significant digits, or 17 (9) when fewer would not
// read back to the same value, so filling and reading an edit never changes a number.
template <class T> CString show_real(T value) {
    constexpr bool single = sizeof(T) == sizeof(float);
    CString text;
    text.Format("%.*g", single ? 6 : 15, static_cast<double>(value));
    T back{};
    if constexpr (single) {
        if (parse_float(text, back) && back == value)
            return text;
    } else {
        if (parse_double(text, back) && back == value)
            return text;
    }
    text.Format("%.*g", single ? 9 : 17, static_cast<double>(value));
    return text;
}

CString show_int(int value) {
    return format_value("%d", value);
}

CString show_uint(UINT value) {
    return format_value("%u", value);
}

// A number edit: shown with `show`; read back with `parse`, refused with `refusal`.
template <class T>
void ddx_number(CDataExchange* pDX, int id, T& value, CString (*show)(T), bool (*parse)(const CString&, T&),
                const char* refusal) {
    pDX->PrepareCtrl(id);
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!pDX->m_bSaveAndValidate) {
        control->SetWindowText(show(value));
        return;
    }
    T v{};
    if (!parse(control->GetWindowText(), v)) {
        AfxMessageBox(refusal, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = v;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    ddx_number(pDX, id, value, show_int, parse_int, "Enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value) {
    if (pDX->m_bSaveAndValidate) {
        const CString text = pDX->m_pDlgWnd->GetDlgItemText(id);
        UINT v = 0;
        if (!parse_uint(text, v) && is_whole_number(text)) {
            pDX->PrepareCtrl(id);
            AfxMessageBox(range_message("Enter an integer between %1 and %2.", "0", "4294967295"),
                          MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
    ddx_number(pDX, id, value, show_uint, parse_uint, "Enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    ddx_number(pDX, id, value, show_real<double>, parse_double, "Enter a number.");
}

void DDX_Text(CDataExchange* pDX, int id, float& value) {
    ddx_number(pDX, id, value, show_real<float>, parse_float, "Enter a number.");
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    pDX->PrepareCtrl(id);
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
    if (pDX->m_bSaveAndValidate)
        value = control->GetWindowText();
    else
        control->SetWindowText(value);
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    pDX->PrepareCtrl(id);
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
    if (pDX->m_bSaveAndValidate)
        value = control->GetCheck();
    else
        control->SetCheck(value);
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value) {
    pDX->PrepareCtrl(firstId);
    const std::vector<int>* group = pDX->m_pDlgWnd->GetRadioGroup(firstId);
    if (!group)
        AfxThrowInvalidArgException("no radio group starts at the control");
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t k = 0; k < group->size(); ++k)
            if (pDX->m_pDlgWnd->IsDlgButtonChecked((*group)[k])) {
                value = static_cast<int>(k);
                break;
            }
    } else {
        for (std::size_t k = 0; k < group->size(); ++k)
            pDX->m_pDlgWnd->CheckDlgButton((*group)[k], static_cast<int>(k) == value);
    }
}

namespace {

template <class T> T& bound_control(CDataExchange* pDX, int id) {
    pDX->PrepareCtrl(id);
    T* control = dynamic_cast<T*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (!control)
        AfxThrowInvalidArgException("the control is not bound to a member of its kind");
    return *control;
}

} // namespace

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    CComboBox& combo = bound_control<CComboBox>(pDX, id);
    if (pDX->m_bSaveAndValidate)
        index = combo.GetCurSel();
    else
        combo.SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value) {
    CComboBox& combo = bound_control<CComboBox>(pDX, id);
    if (pDX->m_bSaveAndValidate) {
        value = combo.GetWindowText();
        return;
    }
    // Filling selects the first row that begins with the text, else shows the text as typed.
    for (int k = 0; k < combo.GetCount(); ++k)
        if (!value.IsEmpty() && combo.GetLBText(k).Left(value.GetLength()).CompareNoCase(value) == 0) {
            combo.SetCurSel(k);
            return;
        }
    combo.SetWindowText(value);
}

void DDX_LBString(CDataExchange* pDX, int id, CString& value) {
    CListBox& list = bound_control<CListBox>(pDX, id);
    if (pDX->m_bSaveAndValidate) {
        int row = list.GetCurSel();
        value = row == CListBox::LB_ERR ? CString() : list.GetText(row);
        return;
    }
    for (int k = 0; k < list.GetCount(); ++k)
        if (list.GetText(k).Left(value.GetLength()).CompareNoCase(value) == 0) {
            list.SetCurSel(k);
            return;
        }
}

namespace {

template <class T>
void ddv_range(CDataExchange* pDX, T value, T minVal, T maxVal, const char* pattern, const char* format) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    AfxMessageBox(range_message(pattern, format_value(format, minVal), format_value(format, maxVal)),
                  MB_ICONEXCLAMATION);
    pDX->Fail();
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    ddv_range(pDX, value, minVal, maxVal, "Enter an integer between %1 and %2.", "%d");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    ddv_range(pDX, value, minVal, maxVal, "Enter an integer between %1 and %2.", "%u");
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    ddv_range(pDX, value, minVal, maxVal, "Enter a number between %1 and %2.", "%.15g");
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal) {
    ddv_range(pDX, value, minVal, maxVal, "Enter a number between %1 and %2.", "%.6g");
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl);
    if (!pDX->m_bSaveAndValidate) {
        control->LimitText(maxChars);
        return;
    }
    if (value.GetLength() > maxChars) {
        AfxMessageBox(range_message("Enter no more than %1 characters.", format_value("%d", maxChars), ""),
                      MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    CDialog* dialog = pDX->m_pDlgWnd;
    auto it = dialog->m_controls.find(id);
    if (it != dialog->m_controls.end() && it->second == &control)
        return;
    control.m_id = id;
    if (it != dialog->m_controls.end()) {
        // A control used before the binding hands its state over to the member.
        const CWnd& before = *it->second;
        control.m_enabled = before.m_enabled;
        control.m_visible = before.m_visible;
        control.m_check = before.m_check;
        control.m_textLimit = before.m_textLimit;
        control.m_text = before.m_text;
    }
    dialog->m_controls[id] = &control;
}

CDialog::CDialog(UINT templateId, CDialog* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() {
    if (platform::DialogDriver* driver = platform::g_driver.load(); driver && m_created && !m_parent)
        driver->ModelessDestroyed(*this);
}

INT_PTR CDialog::DoModal() {
    m_running = true;
    m_result = IDCANCEL;
    m_defId = IDOK;
    OnInitDialog();
    if (m_running) {
        m_visible = true;
        OnShowWindow(TRUE, 0);
    }
    if (platform::DialogDriver* driver = platform::g_driver.load(); driver && m_running)
        driver->Run(*this);
    m_running = false;
    m_visible = false;
    return m_result;
}

BOOL CDialog::Create() {
    if (!m_created) {
        m_created = true;
        OnInitDialog();
    }
    return TRUE;
}

BOOL CDialog::ShowWindow(int command) {
    BOOL wasVisible = m_visible;
    bool show = command != SW_HIDE;
    if (show != m_visible) {
        m_visible = show;
        OnShowWindow(show, 0);
        // A child dialog (a page) is shown inside its parent's window.
        if (platform::DialogDriver* driver = platform::g_driver.load(); driver && m_created && !m_parent)
            driver->ShowModeless(*this, show);
    }
    return wasVisible;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnShowWindow(BOOL, UINT) {}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_running = false;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

CWnd* CDialog::GetDlgItem(int id) {
    auto it = m_controls.find(id);
    if (it != m_controls.end())
        return it->second;
    m_owned.push_back(std::make_unique<CWnd>());
    CWnd* control = m_owned.back().get();
    control->m_id = id;
    m_controls[id] = control;
    return control;
}

void CDialog::AddRadioGroup(std::vector<int> ids) {
    m_radioGroups.push_back(std::move(ids));
}

const std::vector<int>* CDialog::GetRadioGroup(int firstId) const {
    for (const std::vector<int>& group : m_radioGroups)
        if (!group.empty() && group.front() == firstId)
            return &group;
    return nullptr;
}

void CDialog::CheckRadioButton(int id) {
    for (const std::vector<int>& group : m_radioGroups)
        for (int member : group)
            if (member == id) {
                for (int other : group)
                    CheckDlgButton(other, other == id);
                return;
            }
    CheckDlgButton(id, 1);
}

void CDialog::SetDlgItemNumber(int id, double value) {
    SetDlgItemText(id, show_real(value));
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    CString text;
    if (isSigned)
        text.Format("%d", static_cast<int>(value));
    else
        text.Format("%u", value);
    SetDlgItemText(id, text);
}

BOOL CPropertyPage::OnSetActive() {
    if (!m_pageCreated) {
        m_pageCreated = true;
        OnInitDialog();
    }
    return TRUE;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

BOOL CPropertySheet::SetActivePage(int index) {
    CPropertyPage* next = GetPage(index);
    if (!next)
        return FALSE;
    if (CPropertyPage* current = GetActivePage(); current && index != m_active && !current->OnKillActive())
        return FALSE;
    m_active = index;
    return next->OnSetActive();
}

BOOL CPropertySheet::OnInitDialog() {
    m_active = -1;
    if (GetPageCount() > 0)
        SetActivePage(0);
    return TRUE;
}

void CPropertySheet::OnOK() {
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return;
    EndDialog(IDOK);
}

CWaitCursor::CWaitCursor() : m_cursor(platform::g_busyCursor.load()) {
    if (m_cursor)
        m_cursor->Begin();
}

CWaitCursor::~CWaitCursor() {
    if (m_cursor)
        m_cursor->End();
}

#include "platform/dialog/dialog.h"

#include "platform/core/exceptions.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CDialog, CObject)

namespace platform {
namespace {

std::atomic<DialogDriver*> g_driver{nullptr};
std::atomic<ColorChooser*> g_colorChooser{nullptr};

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

bool parse_double(const CString& text, double& value) {
    const char* s = text.GetString();
    while (is_space(*s))
        ++s;
    if (!*s)
        return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s, &end);
    if (end == s || errno == ERANGE || !only_blanks(end) || v != v)
        return false;
    value = v;
    return true;
}

} // namespace

BOOL CWnd::EnableWindow(BOOL enable) {
    BOOL wasDisabled = !m_enabled;
    m_enabled = enable != FALSE;
    return wasDisabled;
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

void CDataExchange::Fail() {
    if (m_idLastControl)
        m_pDlgWnd->GotoDlgCtrl(m_idLastControl);
    throw DataExchangeFailure{};
}

namespace {

// A number edit: shown with `format`; read back with `parse`, refused with `refusal`.
template <class T>
void ddx_number(CDataExchange* pDX, int id, T& value, const char* format, bool (*parse)(const CString&, T&),
                const char* refusal) {
    pDX->PrepareCtrl(id);
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format(format, value);
        control->SetWindowText(text);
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
    ddx_number(pDX, id, value, "%d", parse_int, "Enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    ddx_number(pDX, id, value, "%.15g", parse_double, "Enter a number.");
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    pDX->PrepareCtrl(id);
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
    if (pDX->m_bSaveAndValidate)
        value = control->GetWindowText();
    else
        control->SetWindowText(value);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    CDialog* dialog = pDX->m_pDlgWnd;
    auto it = dialog->m_controls.find(id);
    if (it != dialog->m_controls.end() && it->second == &control)
        return;
    control.m_id = id;
    if (it != dialog->m_controls.end()) {
        // A control used before the binding hands its state over to the member.
        control.m_enabled = it->second->m_enabled;
        control.m_text = it->second->m_text;
    }
    dialog->m_controls[id] = &control;
}

CDialog::CDialog(UINT templateId, CDialog* parent) : m_templateId(templateId), m_parent(parent) {}

INT_PTR CDialog::DoModal() {
    m_running = true;
    m_result = IDCANCEL;
    m_defId = IDOK;
    OnInitDialog();
    if (platform::DialogDriver* driver = platform::g_driver.load(); driver && m_running)
        driver->Run(*this);
    m_running = false;
    return m_result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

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

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    CString text;
    if (isSigned)
        text.Format("%d", static_cast<int>(value));
    else
        text.Format("%u", value);
    SetDlgItemText(id, text);
}

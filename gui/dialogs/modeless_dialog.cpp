#include "gui/dialogs/modeless_dialog.h"

#include <cerrno>
#include <cstdlib>

BOOL CModelessDialog::Create(CMessageTarget* owner) {
    m_pOwner = owner;
    m_bCreated = true;
    OnInitDialog();
    return TRUE;
}

void CModelessDialog::SetPlaying(bool playing) {
    GetDlgItem(IDC_STEP)->EnableWindow(!playing);
    GetDlgItem(IDC_STEP_SPIN)->EnableWindow(!playing);
    SetDlgItemText(IDC_PLAY, playing ? "Stop" : "Play");
}

namespace {

[[noreturn]] void Refuse(CDataExchange* pDX, const char* message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// A number edit whose value read back must lie in min .. max; message is the format of the refusal
// with the two bounds.
template <class T>
void ExchangeInRange(CDataExchange* pDX, int id, T& value, T min, T max, const char* message) {
    T read = value;
    DDX_Text(pDX, id, read);
    if (pDX->m_bSaveAndValidate && (read < min || read > max)) {
        CString text;
        text.Format(message, min, max);
        Refuse(pDX, text);
    }
    value = read;
}

} // namespace

void ExchangeInt(CDataExchange* pDX, int id, int& value, int min, int max) {
    ExchangeInRange(pDX, id, value, min, max, "Enter an integer between %d and %d.");
}

void ExchangeUnsigned(CDataExchange* pDX, int id, unsigned& value) {
    pDX->PrepareCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemInt(id, value, FALSE);
        return;
    }
    // Read as a wider integer, so that a negative number is refused by the range, not wrapped.
    const CString text = pDX->m_pDlgWnd->GetDlgItemText(id);
    const char* begin = text.GetString();
    char* end = nullptr;
    errno = 0;
    const long long whole = std::strtoll(begin, &end, 10);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == begin || !end || *end != '\0' || errno == ERANGE)
        Refuse(pDX, "Enter an integer.");
    if (whole < 0 || whole > 4294967295ll)
        Refuse(pDX, "Enter an integer between 0 and 4294967295.");
    value = static_cast<unsigned>(whole);
}

void ExchangeDouble(CDataExchange* pDX, int id, double& value, double min, double max) {
    ExchangeInRange(pDX, id, value, min, max, "Enter a number between %.15g and %.15g.");
}

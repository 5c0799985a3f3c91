#include "gui/dialogs/title_dialog.h"

INT_PTR CDlgEditTitle::EditTitle(CString& title) {
    m_strTitle = title;
    INT_PTR result = DoModal();
    if (result == IDOK)
        title = m_strTitle;
    return result;
}

void CDlgEditTitle::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
}

#include "gui/dialogs/custom_view_dialog.h"

INT_PTR CDlgChooseCustomView::ChooseView(const CCustomViewCollection& views, CString& name) {
    m_Views.Copy(views);
    m_nSelected = 0;
    for (INT_PTR i = 0; i < m_Views.GetSize(); ++i)
        if (m_Views[i].m_strName == name) {
            m_nSelected = static_cast<int>(i);
            break;
        }
    const INT_PTR result = DoModal();
    if (result == IDOK)
        name = m_Views[m_nSelected].m_strName;
    return result;
}

BOOL CDlgChooseCustomView::OnInitDialog() {
    CDialog::OnInitDialog();
    m_List.SetTabStops(20);
    m_List.ResetContent();
    for (INT_PTR i = 0; i < m_Views.GetSize(); ++i) {
        CString row;
        row.Format("%s", m_Views[i].m_strName.GetString());
        m_List.AddString(row);
    }
    m_List.SetCurSel(m_nSelected);
    GetDlgItem(IDOK)->EnableWindow(m_Views.GetSize() > 0);
    return TRUE;
}

void CDlgChooseCustomView::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
    if (pDX->m_bSaveAndValidate)
        m_nSelected = m_List.GetCurSel();
}

void CDlgChooseCustomView::OnOK() {
    // Without a chosen row there is no view to return, so the dialog stays open.
    if (!UpdateData(TRUE) || m_nSelected < 0 || m_nSelected >= m_Views.GetSize())
        return;
    EndDialog(IDOK);
}

#include "gui/dialogs/custom_view_dialog.h"

INT_PTR CDlgChooseCustomView::ChooseView(const CCustomViewCollection& views, CString& name) {
    m_pViews = &views;
    m_nSelected = 0;
    for (INT_PTR k = 0; k < views.GetSize(); ++k)
        if (views[k].m_strName == name) {
            m_nSelected = static_cast<int>(k);
            break;
        }
    INT_PTR result = DoModal();
    if (result != IDOK)
        return result;
    if (m_nSelected < 0 || m_nSelected >= views.GetSize())
        return IDCANCEL;
    name = views[m_nSelected].m_strName;
    return result;
}

void CDlgChooseCustomView::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
    if (pDX->m_bSaveAndValidate)
        m_nSelected = m_List.GetCurSel();
}

BOOL CDlgChooseCustomView::OnInitDialog() {
    CDialog::OnInitDialog();
    m_List.SetTabStops(20);
    m_List.ResetContent();
    const INT_PTR count = m_pViews ? m_pViews->GetSize() : 0;
    for (INT_PTR k = 0; k < count; ++k) {
        CString row;
        row.Format("%s", (*m_pViews)[k].m_strName.GetString());
        m_List.AddString(row);
    }
    m_List.SetCurSel(m_nSelected);
    GetDlgItem(IDOK)->EnableWindow(count > 0);
    return TRUE;
}

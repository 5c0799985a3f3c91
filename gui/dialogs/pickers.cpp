#include "gui/dialogs/pickers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

INT_PTR CDlgChooseMaterial::ChooseMaterial(const CMatData& materials, int& id) {
    m_pMaterials = &materials;
    m_nSelected = 0;
    for (INT_PTR k = 0; k < materials.GetSize(); ++k)
        if (materials.GetAt(k).m_nID == id) {
            m_nSelected = static_cast<int>(k);
            break;
        }
    INT_PTR result = DoModal();
    if (result == IDOK && m_nSelected >= 0 && m_nSelected < materials.GetSize())
        id = materials.GetAt(m_nSelected).m_nID;
    else if (result == IDOK)
        result = IDCANCEL;
    return result;
}

void CDlgChooseMaterial::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
    if (pDX->m_bSaveAndValidate)
        m_nSelected = m_List.GetCurSel();
}

BOOL CDlgChooseMaterial::OnInitDialog() {
    CDialog::OnInitDialog();
    m_List.SetTabStops(20);
    m_List.ResetContent();
    const INT_PTR count = m_pMaterials ? m_pMaterials->GetSize() : 0;
    for (INT_PTR k = 0; k < count; ++k) {
        const HMaterial& m = m_pMaterials->GetAt(k);
        CString row;
        row.Format("%u\t%s", static_cast<UINT>(m.m_nID), m.m_strName.GetString());
        m_List.AddString(row);
    }
    m_List.SetCurSel(m_nSelected);
    GetDlgItem(IDOK)->EnableWindow(count > 0);
    return TRUE;
}

void CDlgMatAndPropSelect::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHOICE, m_Choice);
    DDX_CBString(pDX, IDC_CHOICE, m_strChoice);
    DDV_MaxChars(pDX, m_strChoice, 50);
}

void CDlgMatAndPropSelect::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (!show)
        return;
    SetDlgItemText(IDC_LABEL, m_bMaterials ? "Materijal" : "Karakteristika");
    if (m_bMaterials)
        m_strCaption = m_bDeletion ? "Izbor materijala za brisanje." : "Izbor materijala za editovanje.";
    else
        m_strCaption =
            m_bDeletion ? "Izbor karakteristike za brisanje." : "Izbor karakteristike za editovanje.";
    m_Choice.SetSorted(true);
    m_Choice.ResetContent();
    if (!m_pDoc)
        return;
    // Every id the table holds, once, with the title of the record the id leads to.
    std::set<int> ids;
    const INT_PTR count = m_bMaterials ? m_pDoc->m_MatData.GetSize() : m_pDoc->m_PropData.GetSize();
    for (INT_PTR k = 0; k < count; ++k)
        ids.insert(m_bMaterials ? m_pDoc->m_MatData.GetAt(k).m_nID : m_pDoc->m_PropData.GetAt(k).m_nID);
    for (int id : ids) {
        CString row;
        if (m_bMaterials) {
            if (!m_pDoc->m_MatData.HasId(id) || (m_bDeletion && m_pDoc->IsMaterialUsed(id)))
                continue;
            row.Format("%d..%s", id, m_pDoc->m_MatData.GetMaterialById(id).m_strName.GetString());
        } else {
            if (!m_pDoc->m_PropData.HasId(id) || (m_bDeletion && m_pDoc->IsPropertyUsed(id)))
                continue;
            row.Format("%d..%s", id, m_pDoc->m_PropData.GetPropertyById(id).m_strName.GetString());
        }
        m_Choice.AddString(row);
    }
    m_Choice.SetCurSel(0);
}

void CDlgMatAndPropSelect::OnOK() {
    if (!UpdateData(TRUE))
        return;
    const char* text = m_strChoice.GetString();
    char* end = nullptr;
    errno = 0;
    const long id = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || id < INT_MIN || id > INT_MAX) {
        AfxMessageBox("Enter an integer.", MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_CHOICE);
        return;
    }
    m_nChosenId = static_cast<int>(id);
    EndDialog(IDOK);
}

#include "gui/dialogs/material_dialog.h"

INT_PTR CDlgMaterialDefinition::EditMaterial(HMaterial& material, CFuncData* functions, int lockId,
                                             int allowTypeChange) {
    m_Material = material;
    m_pFunctions = functions;
    m_bLockId = lockId;
    m_bAllowTypeChange = allowTypeChange;
    INT_PTR result = DoModal();
    m_pPage.reset();
    if (result == IDOK)
        material = m_Material;
    return result;
}

void CDlgMaterialDefinition::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TYPE, m_Type);
    if (!pDX->m_bSaveAndValidate) {
        m_nID = static_cast<UINT>(m_Material.m_nID);
        m_strTitle = m_Material.m_strName;
    }
    DDX_Text(pDX, IDC_ID, m_nID);
    DDV_MinMaxUInt(pDX, m_nID, 1, 4294967295u);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
    if (pDX->m_bSaveAndValidate) {
        m_Material.m_nID = static_cast<int>(m_nID);
        m_Material.m_strName = m_strTitle;
    }
    // The page's own controls, in the same direction.
    if (m_pPage && !m_pPage->UpdateData(pDX->m_bSaveAndValidate))
        pDX->Fail();
    if (pDX->m_bSaveAndValidate) {
        const int row = m_Type.GetCurSel();
        if (row != CComboBox::CB_ERR)
            m_Material.m_nModel = static_cast<int>(m_Type.GetItemData(row));
    }
}

void CDlgMaterialDefinition::FillModelCombo() {
    m_Type.ResetContent();
    for (const MaterialModel& model : MaterialModels())
        m_Type.SetItemData(m_Type.AddString(model.text), static_cast<DWORD_PTR>(model.model));
    m_Type.SetCurSel(MaterialModelRow(m_Material.m_nModel));
}

BOOL CDlgMaterialDefinition::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_ID)->EnableWindow(!m_bLockId);
    m_Type.EnableWindow(m_bAllowTypeChange);
    FillModelCombo();
    OnSelchangeModel();
    return TRUE;
}

void CDlgMaterialDefinition::OnSelchangeModel() {
    if (!UpdateData(TRUE)) {
        // The model number is read last; a bad field before it must not keep the old page.
        const int row = m_Type.GetCurSel();
        if (row != CComboBox::CB_ERR)
            m_Material.m_nModel = static_cast<int>(m_Type.GetItemData(row));
    }
    m_pPage.reset();
    GetDlgItem(IDC_NO_PAGE)->ShowWindow(SW_HIDE);
    const int row = MaterialModelRow(m_Material.m_nModel);
    const MaterialModel* model = row < 0 ? nullptr : &MaterialModels()[static_cast<std::size_t>(row)];
    if (model && model->page) {
        m_pPage = std::make_unique<CDlgMaterialPage>(*model, m_Material, m_pFunctions, this);
        m_pPage->Create();
        m_pPage->ShowWindow(SW_SHOW);
    } else {
        GetDlgItem(IDC_NO_PAGE)->ShowWindow(SW_SHOW);
    }
}

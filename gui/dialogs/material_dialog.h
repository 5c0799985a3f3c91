// CDlgMaterialDefinition: a material's id, title and model, with the parameter page of the model in
// its lower half. It edits a copy of the record, which the caller's record takes back only on OK;
// the pages' curve buttons edit the document's functions themselves.
#pragma once

#include "gui/dialogs/material_pages.h"

#include <memory>

class CDlgMaterialDefinition : public CDialog {
public:
    enum : UINT { IDD = 216 };
    enum : int { IDC_TITLE = 1015, IDC_ID = 1189, IDC_TYPE = 1258, IDC_NO_PAGE = 1271 };

    explicit CDlgMaterialDefinition(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    // Runs the dialog on a copy of the record; copies it back on IDOK. Returns the result.
    INT_PTR EditMaterial(HMaterial& material, CFuncData* functions, int lockId, int allowTypeChange);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The 19 models, the record's row selected (none when its model is not offered).
    void FillModelCombo();
    // The controls read into the copy (a bad entry is reported and the switch goes on), then the
    // page of the selected model in place of the old one, or the text that there is none.
    void OnSelchangeModel();
    // The current page (none for a model without one).
    CDlgMaterialPage* GetPage() const { return m_pPage.get(); }

    HMaterial m_Material;
    int m_bLockId = 0;
    int m_bAllowTypeChange = 0;
    CFuncData* m_pFunctions = nullptr;
    UINT m_nID = 0;
    CString m_strTitle;
    CComboBox m_Type;

private:
    std::unique_ptr<CDlgMaterialPage> m_pPage;
};

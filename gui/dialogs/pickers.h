// The material and property pickers: one record of the document's tables chosen by its id.
#pragma once

#include "gui/model/fem_doc.h"
#include "platform/dialog/dialog.h"

// "Choose Material": the materials in table order, "%u\t%s" with id and title.
class CDlgChooseMaterial : public CDialog {
public:
    enum : UINT { IDD = 234 };
    enum : int { IDC_LIST = 1186 };

    explicit CDlgChooseMaterial(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    // Runs the chooser with the first material of the id selected (else the first row); on IDOK id
    // becomes the chosen material's id. Returns the result.
    INT_PTR ChooseMaterial(const CMatData& materials, int& id);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    const CMatData* m_pMaterials = nullptr;
    int m_nSelected = 0;
    CListBox m_List;
};

// "Izbor za editovanje": a material or an element property chosen from a sorted combo of "%d.." rows
// with the id and title; with the deletion flag only those nothing uses are offered.
class CDlgMatAndPropSelect : public CDialog {
public:
    enum : UINT { IDD = 178 };
    enum : int { IDC_CHOICE = 1118, IDC_LABEL = 1119 };

    explicit CDlgMatAndPropSelect(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    void DoDataExchange(CDataExchange* pDX) override;
    void OnShowWindow(BOOL show, UINT status) override;
    // The chosen id is the whole number at the start of the chosen row; text without one is refused.
    void OnOK() override;
    const CString& GetCaption() const { return m_strCaption; }

    int m_bMaterials = 1; // nonzero: materials, zero: element properties
    int m_bDeletion = 0;
    CFEMDoc* m_pDoc = nullptr;
    int m_nChosenId = 0;
    CString m_strChoice;
    CComboBox m_Choice;

private:
    CString m_strCaption;
};

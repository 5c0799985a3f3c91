// CDlgChooseCustomView: picks one of the stored custom views by its row.
#pragma once

#include "gui/app/view/custom_view.h"
#include "platform/dialog/dialog.h"

class CDlgChooseCustomView : public CDialog {
public:
    enum : UINT { IDD = 235 };
    enum : int { IDC_LIST = 1186 };

    explicit CDlgChooseCustomView(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    // Runs the chooser with the row of the first view of the name selected (else the first row); on
    // IDOK name becomes the chosen view's name. A chosen row that names no view (an empty list)
    // gives IDCANCEL with name unchanged.
    INT_PTR ChooseView(const CCustomViewCollection& views, CString& name);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDblclkList() { OnOK(); }

    CListBox m_List;
    const CCustomViewCollection* m_pViews = nullptr;
    int m_nSelected = 0;
};

// CDlgChooseCustomView: picks one of the document's custom views by name from a list.
#pragma once

#include "gui/document/custom_view.h"
#include "platform/dialog/dialog.h"

class CDlgChooseCustomView : public CDialog {
public:
    enum : UINT { IDD = 235 };
    enum : int { IDC_LIST = 1186 };

    explicit CDlgChooseCustomView(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    // Shows the views with the row of the first view of that name selected (the first row when no
    // view has it); on IDOK name becomes the name of the chosen view.
    INT_PTR ChooseView(const CCustomViewCollection& views, CString& name);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // OK ends the dialog only while a row is selected.
    void OnOK() override;
    void OnDblclkList() { OnOK(); }

    CListBox m_List;
    CCustomViewCollection m_Views;
    int m_nSelected = 0;
};

// CDlgEditTitle: edits one line of text (the name of a custom view); the caller's string takes the
// edited text only on OK.
#pragma once

#include "platform/dialog/dialog.h"

class CDlgEditTitle : public CDialog {
public:
    enum : UINT { IDD = 236 };
    enum : int { IDC_TITLE = 1015 };

    explicit CDlgEditTitle(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    // Runs the editor on a copy of the text; copies the edited text back when the result is IDOK.
    INT_PTR EditTitle(CString& title);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strTitle;
};

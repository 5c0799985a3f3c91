// CDlgEditTimeSteps: edits the time periods of an analysis on a working copy, one list row a period;
// the caller's table takes the copy back only on OK.
#pragma once

#include "gui/analysis/time_steps.h"
#include "platform/dialog/dialog.h"

class CDlgEditTimeSteps : public CDialog {
public:
    enum : UINT { IDD = 205 };
    enum : int {
        IDC_STEPS = 1076,
        IDC_DURATION = 1077,
        IDC_LIST = 1186,
        IDC_ADD = 1192,
        IDC_INSERT = 1193,
        IDC_REMOVE = 1194,
        IDC_CHANGE = 1195,
    };

    explicit CDlgEditTimeSteps(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    // Runs the editor on a copy of the table; copies it back when the result is IDOK.
    INT_PTR EditTimeSteps(CTimeSteps& timeSteps);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeList();
    void OnAdd();
    void OnChange();
    void OnInsert();
    void OnRemove();
    // Enter in the Step Duration edit adds the period.
    void OnSetfocusDuration() { SetDefID(IDC_ADD); }
    void OnKillfocusDuration() { SetDefID(IDOK); }

    CTimeSteps m_TimeSteps;
    int m_nSteps = 0;
    double m_dStep = 0.0;
    CListBox m_List;

private:
    void FillList();
    // Rebuilds the list, selects the row (none when outside the list) and runs the selection handler.
    void ShowRow(int row);
};

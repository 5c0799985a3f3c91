// CDlgGridAndSnap: the workplane grid steps along U and V and their snap switches. The frame keeps
// one and reopens it; the values come from the workplane each time it is shown.
#pragma once

#include "gui/document/display_options.h"
#include "platform/dialog/dialog.h"

class CDlgGridAndSnap : public CDialog {
public:
    enum : UINT { IDD = 165 };
    enum : int { IDC_STEP_U = 1077, IDC_STEP_V = 1078, IDC_SNAP_U = 1079, IDC_SNAP_V = 1080 };

    explicit CDlgGridAndSnap(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    // Runs the dialog on the workplane's grid; on IDOK the two steps and snap flags go back into it.
    INT_PTR EditGrid(CWorkplane& workplane);

    void OnShowWindow(BOOL show, UINT status) override;
    void DoDataExchange(CDataExchange* pDX) override;

    CWorkplane* m_pWorkplane = nullptr;
    int m_bSnapU = 0;
    int m_bSnapV = 0;
    double m_dStepU = 1.0;
    double m_dStepV = 1.0;
};

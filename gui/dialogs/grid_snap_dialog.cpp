#include "gui/dialogs/grid_snap_dialog.h"

INT_PTR CDlgGridAndSnap::EditGrid(CWorkplane& workplane) {
    m_pWorkplane = &workplane;
    INT_PTR result = DoModal();
    if (result == IDOK) {
        workplane.m_dStepX = m_dStepU;
        workplane.m_dStepY = m_dStepV;
        workplane.m_bSnapX = m_bSnapU;
        workplane.m_bSnapY = m_bSnapV;
    }
    return result;
}

void CDlgGridAndSnap::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (!show || !m_pWorkplane)
        return;
    m_bSnapU = m_pWorkplane->m_bSnapX;
    m_bSnapV = m_pWorkplane->m_bSnapY;
    m_dStepU = m_pWorkplane->m_dStepX;
    m_dStepV = m_pWorkplane->m_dStepY;
    UpdateData(FALSE);
}

void CDlgGridAndSnap::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SNAP_U, m_bSnapU);
    DDX_Check(pDX, IDC_SNAP_V, m_bSnapV);
    DDX_Text(pDX, IDC_STEP_U, m_dStepU);
    DDV_MinMaxDouble(pDX, m_dStepU, 1e-6, 999999.0);
    DDX_Text(pDX, IDC_STEP_V, m_dStepV);
    DDV_MinMaxDouble(pDX, m_dStepV, 1e-6, 999999.0);
}

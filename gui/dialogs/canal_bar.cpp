#include "gui/dialogs/canal_bar.h"

#include <climits>
#include <cmath>
#include <utility>

int CDlgExample::Create(CMessageTarget* owner, UINT, CTeskDoc* document) {
    if (!CModelessDialog::Create(owner))
        return 0;
    SetExampleDocument(document);
    return InitControls();
}

int CDlgExample::InitControls() {
    UpdateData(FALSE);
    return 1;
}

void CDlgSCC::OnEditGeometry() {
    CDlgSCC_Geometry dialog;
    dialog.EditGeometry(m_SCC);
}

namespace {

// A count typed as a number, truncated; beyond the range of an integer it saturates (and the
// generation refuses it), instead of converting outside the range.
int Truncated(double value) {
    if (!(value > INT_MIN))
        return INT_MIN;
    if (!(value < INT_MAX))
        return INT_MAX;
    return static_cast<int>(std::trunc(value));
}

} // namespace

INT_PTR CDlgSCC_Geometry::EditGeometry(CSCC& canal) {
    m_dL1 = canal.m_dL1;
    m_dL2 = canal.m_dL2;
    m_dL3 = canal.m_dL3;
    m_dR1 = canal.m_dR1;
    m_dR2 = canal.m_dR2;
    m_dR3 = canal.m_dR3;
    m_dDivUV = canal.m_nDivUV;
    m_dDivW = canal.m_nDivW;
    m_pCanal = &canal;
    const INT_PTR result = DoModal();
    m_pCanal = nullptr;
    if (result == IDOK) {
        canal.m_dL1 = m_dL1;
        canal.m_dL2 = m_dL2;
        canal.m_dL3 = m_dL3;
        canal.m_dR1 = m_dR1;
        canal.m_dR2 = m_dR2;
        canal.m_dR3 = m_dR3;
        canal.m_nDivUV = canal.m_nDivUV2 = Truncated(m_dDivUV);
        canal.m_nDivW = Truncated(m_dDivW);
    }
    return result;
}

void CDlgSCC_Geometry::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_L1, m_dL1);
    DDX_Text(pDX, IDC_L2, m_dL2);
    DDX_Text(pDX, IDC_L3, m_dL3);
    DDX_Text(pDX, IDC_R1, m_dR1);
    DDX_Text(pDX, IDC_R2, m_dR2);
    DDX_Text(pDX, IDC_R3, m_dR3);
    DDX_Text(pDX, IDC_DIV_UV, m_dDivUV);
    DDX_Text(pDX, IDC_DIV_W, m_dDivW);
    if (!pDX->m_bSaveAndValidate || !m_pCanal)
        return;
    // The values are checked where they are typed: a refused set keeps the dialog open with the
    // field concerned selected.
    CCanalParameters p = m_pCanal->GetParameters();
    p.L1 = m_dL1, p.L2 = m_dL2, p.L3 = m_dL3;
    p.R1 = m_dR1, p.R2 = m_dR2, p.R3 = m_dR3;
    p.DivUV = p.DivUV2 = Truncated(m_dDivUV);
    p.DivW = Truncated(m_dDivW);
    CanalParameter which = CanalParameter::None;
    const CString refused = CheckCanalParameters(p, which);
    if (refused.IsEmpty())
        return;
    static const std::pair<CanalParameter, int> fields[] = {
        {CanalParameter::L1, IDC_L1},        {CanalParameter::L2, IDC_L2},      {CanalParameter::L3, IDC_L3},
        {CanalParameter::R1, IDC_R1},        {CanalParameter::R2, IDC_R2},      {CanalParameter::R3, IDC_R3},
        {CanalParameter::DivUV, IDC_DIV_UV}, {CanalParameter::DivW, IDC_DIV_W},
    };
    for (const auto& [parameter, id] : fields)
        if (parameter == which)
            pDX->PrepareCtrl(id);
    AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

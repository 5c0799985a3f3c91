#include "gui/dialogs/clip_plane_dialog.h"

INT_PTR CDlgEditClipPlane::EditPlane(Math3d::M3d& point, Math3d::M3d& normal, int& enabled) {
    m_bEnabled = enabled;
    m_Base = point;
    m_Normal = normal;
    m_dOffset = 0.0;
    INT_PTR result = DoModal();
    if (result == IDOK) {
        point = GetPlanePoint();
        normal = m_Normal;
        enabled = m_bEnabled;
    }
    return result;
}

Math3d::M3d CDlgEditClipPlane::GetPlanePoint() const {
    const double length = m_Normal.Length();
    // Without a direction the offset has nowhere to go: the plane stays at its base point.
    if (!(length > 0.0))
        return m_Base;
    return m_Base + m_Normal * (m_dOffset / length);
}

void CDlgEditClipPlane::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        m_dBaseX = m_Base.x, m_dBaseY = m_Base.y, m_dBaseZ = m_Base.z;
        m_dNormalX = m_Normal.x, m_dNormalY = m_Normal.y, m_dNormalZ = m_Normal.z;
    }
    DDX_Text(pDX, IDC_BASE_X, m_dBaseX);
    DDX_Text(pDX, IDC_BASE_Y, m_dBaseY);
    DDX_Text(pDX, IDC_BASE_Z, m_dBaseZ);
    DDX_Text(pDX, IDC_OFFSET, m_dOffset);
    DDX_Text(pDX, IDC_NORMAL_X, m_dNormalX);
    DDX_Text(pDX, IDC_NORMAL_Y, m_dNormalY);
    DDX_Text(pDX, IDC_NORMAL_Z, m_dNormalZ);
    DDX_Check(pDX, IDC_ENABLED, m_bEnabled);
    if (pDX->m_bSaveAndValidate) {
        m_Base.Set(m_dBaseX, m_dBaseY, m_dBaseZ);
        m_Normal.Set(m_dNormalX, m_dNormalY, m_dNormalZ);
    }
}

BOOL CDlgEditClipPlane::OnInitDialog() {
    CDialog::OnInitDialog();
    EnableControls(m_bEnabled);
    return TRUE;
}

void CDlgEditClipPlane::EnableControls(BOOL enable) {
    for (int id = IDC_BASE_X; id <= IDC_NORMAL_Z; ++id)
        GetDlgItem(id)->EnableWindow(enable);
    for (int id = IDC_BASE_GROUP; id <= IDC_NORMAL_Z_LABEL; ++id)
        GetDlgItem(id)->EnableWindow(enable);
    GetDlgItem(IDC_OFFSET)->EnableWindow(enable);
    GetDlgItem(IDC_OFFSET_LABEL)->EnableWindow(enable);
}

void CDlgEditClipPlane::OnEnabled() {
    // The check box is read even when an edit holds a bad entry, so the fields follow it.
    UpdateData(TRUE);
    m_bEnabled = IsDlgButtonChecked(IDC_ENABLED);
    EnableControls(m_bEnabled);
}

// CDlgEditClipPlane: the clip plane as a base point, a normal and an offset along the normal (0 at
// every opening), and whether it is enabled.
#pragma once

#include "gui/math/math3d.h"
#include "platform/dialog/dialog.h"

class CDlgEditClipPlane : public CDialog {
public:
    enum : UINT { IDD = 202 };
    enum : int {
        IDC_OFFSET = 1026,
        IDC_OFFSET_LABEL = 1027,
        IDC_BASE_X = 1054,
        IDC_BASE_Y = 1055,
        IDC_BASE_Z = 1056,
        IDC_BASE_X_LABEL = 1057,
        IDC_BASE_Y_LABEL = 1058,
        IDC_BASE_Z_LABEL = 1059,
        IDC_NORMAL_X = 1060,
        IDC_NORMAL_Y = 1061,
        IDC_NORMAL_Z = 1062,
        IDC_ENABLED = 1063,
        IDC_BASE_GROUP = 1064,
        IDC_NORMAL_GROUP = 1065,
        IDC_NORMAL_X_LABEL = 1066,
        IDC_NORMAL_Y_LABEL = 1067,
        IDC_NORMAL_Z_LABEL = 1068,
    };

    explicit CDlgEditClipPlane(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    // Runs the dialog from the plane; on IDOK point becomes the base point moved by the offset along
    // the normal, normal the normal as typed and enabled the check box. Returns the result.
    INT_PTR EditPlane(Math3d::M3d& point, Math3d::M3d& normal, int& enabled);
    // The base point plus the offset along the unit normal; a zero normal gives the base point.
    Math3d::M3d GetPlanePoint() const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Every control but the check box, OK and Cancel, enabled or disabled together.
    void EnableControls(BOOL enable);
    void OnEnabled();

    double m_dBaseX = 0.0, m_dBaseY = 0.0, m_dBaseZ = 0.0;
    double m_dOffset = 0.0;
    double m_dNormalX = 0.0, m_dNormalY = 0.0, m_dNormalZ = 0.0;
    int m_bEnabled = 0;
    Math3d::M3d m_Base;
    Math3d::M3d m_Normal;
};

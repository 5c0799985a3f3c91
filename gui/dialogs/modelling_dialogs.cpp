#include "gui/dialogs/modelling_dialogs.h"

void CDlgCurrentCoord::SetCoordinates(double x, double y, double z) {
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    const double values[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        CString text;
        text.Format("%f", values[k]);
        SetDlgItemText(ids[k], text);
    }
}

void ParamGeo::SetDefaults() {
    m_nPointColor = 255;
    m_nCurveColor = 175;
    m_nPolygonColor = 200;
    m_nCurveElements = 5;
    m_nPolygonElementsU = 3;
    m_nPolygonElementsW = 4;
}

void CDlgParamGeo::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_POINT_COLOR, m_nPointColor);
    DDV_MinMaxInt(pDX, m_nPointColor, 0, 255);
    DDX_Text(pDX, IDC_CURVE_COLOR, m_nCurveColor);
    DDV_MinMaxInt(pDX, m_nCurveColor, 0, 255);
    DDX_Text(pDX, IDC_POLYGON_COLOR, m_nPolygonColor);
    DDV_MinMaxInt(pDX, m_nPolygonColor, 0, 255);
    DDX_Text(pDX, IDC_CURVE_ELEMENTS, m_nCurveElements);
    DDV_MinMaxInt(pDX, m_nCurveElements, 1, 9999);
    DDX_Text(pDX, IDC_POLYGON_ELEMENTS_U, m_nPolygonElementsU);
    DDV_MinMaxInt(pDX, m_nPolygonElementsU, 1, 9999);
    DDX_Text(pDX, IDC_POLYGON_ELEMENTS_W, m_nPolygonElementsW);
    DDV_MinMaxInt(pDX, m_nPolygonElementsW, 1, 9999);
}

void CDlgParamGeo::ChooseColour(int& colour) {
    if (m_pPalette && m_pPalette->DoModal() == IDOK) {
        colour = m_pPalette->GetSelection();
        UpdateData(FALSE);
    }
}

void CDlgMergeParams::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DISTANCE, m_dDistance);
    DDV_MinMaxDouble(pDX, m_dDistance, 1e-10, 999999.0);
}

const std::vector<CDlgDefinePermConstrain::Preset>& CDlgDefinePermConstrain::Presets() {
    static const std::vector<Preset> presets = {
        {"Fiksirano", 1, 1, 1, 1, 1, 1},      {"Slobodno", 0, 0, 0, 0, 0, 0},
        {"Samo pomeranja", 1, 1, 1, 0, 0, 0}, {"Samo rotacije", 0, 0, 0, 1, 1, 1},
        {"X simetrija", 1, 0, 0, 0, 1, 1},    {"Y simetrija", 0, 1, 0, 1, 0, 1},
        {"Z simetrija", 0, 0, 1, 1, 1, 0},
    };
    return presets;
}

void CDlgDefinePermConstrain::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRESET, m_Preset);
    DDX_Check(pDX, IDC_RY, m_bRY);
    DDX_Check(pDX, IDC_RZ, m_bRZ);
    DDX_Check(pDX, IDC_RX, m_bRX);
    DDX_Check(pDX, IDC_TX, m_bTX);
    DDX_Check(pDX, IDC_TY, m_bTY);
    DDX_Check(pDX, IDC_TZ, m_bTZ);
    DDX_CBString(pDX, IDC_PRESET, m_strPreset);
}

BOOL CDlgDefinePermConstrain::OnInitDialog() {
    // The rows stand in the template, so they are there before the controls are filled.
    m_Preset.ResetContent();
    for (const Preset& preset : Presets())
        m_Preset.AddString(preset.name);
    CDialog::OnInitDialog();
    m_Preset.SetCurSel(0);
    return TRUE;
}

void CDlgDefinePermConstrain::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    ApplyPreset();
}

void CDlgDefinePermConstrain::ApplyPreset() {
    const int row = m_Preset.GetCurSel();
    if (row == CComboBox::CB_ERR || row >= static_cast<int>(Presets().size()))
        return;
    const Preset& p = Presets()[static_cast<std::size_t>(row)];
    CheckDlgButton(IDC_TX, p.tx);
    CheckDlgButton(IDC_TY, p.ty);
    CheckDlgButton(IDC_TZ, p.tz);
    CheckDlgButton(IDC_RX, p.rx);
    CheckDlgButton(IDC_RY, p.ry);
    CheckDlgButton(IDC_RZ, p.rz);
}

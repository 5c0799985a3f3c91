// CDlgParticleOptions: the settings of a particle-tracking run (where particles start, how many, the
// integration limits, the input files of unsteady flow) and the conversion of universal result files
// into velocity-only V_ files.
#pragma once

#include "platform/dialog/dialog.h"

class CDlgParticleOptions : public CDialog {
public:
    enum : UINT { IDD = 193 };
    enum : int {
        IDC_LINEAR = 1156,
        IDC_CIRCULAR = 1157,
        IDC_COUNT = 1158,
        IDC_RADIUS = 1159,
        IDC_START_X = 1161,
        IDC_START_Y = 1162,
        IDC_START_Z = 1163,
        IDC_END_LABEL = 1164,
        IDC_END_X = 1165,
        IDC_END_Y = 1166,
        IDC_END_Z = 1167,
        IDC_BIAS = 1168,
        IDC_MAX_STEPS = 1169,
        IDC_PRECISION = 1170,
        IDC_FROM_NODES = 1171,
        IDC_UNSTEADY = 1172,
        IDC_FIRST_NODE = 1173,
        IDC_INPUT_FILE = 1174,
        IDC_BROWSE = 1175,
        IDC_CONVERT = 1176,
        IDC_LAST_NODE = 1177,
        IDC_INPUT_LABEL = 1178,
        IDC_INI = 1179,
        IDC_INI_FILE = 1180,
        IDC_INI_BROWSE = 1181,
        IDC_TOLERANCE = 1184,
    };

    explicit CDlgParticleOptions(CDialog* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnLinear();
    void OnCircular();
    void OnEnabled() { EnableUnsteady(IsDlgButtonChecked(IDC_UNSTEADY)); }
    void EnableUnsteady(BOOL enable);
    void OnIniFile() { EnableIniFile(IsDlgButtonChecked(IDC_INI)); }
    void EnableIniFile(BOOL enable);
    // ">>": the input universal file from an open-file dialog.
    void OnBrowse();
    // "Konvertuj...": the V_ file of each chosen universal file, numbered in sorted order.
    void OnConvert();
    // Writes the V_ file of one universal file; a failure is shown and ends nothing else.
    void ExtractVelocityDatasets(const char* source, const char* target);

    int m_nSource = 2; // 0 line, 1 circle, 2 nodes
    double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0;
    double m_dEndX = 0.0, m_dEndY = 0.0, m_dEndZ = 0.0;
    double m_dRadius = 0.0;
    int m_nFirstNode = 0;
    int m_nLastNode = 0;
    UINT m_nParticles = 1;
    double m_dBias = 1.0;
    int m_bUnsteady = 0;
    CString m_strInputFile;
    UINT m_nPrecision = 10;
    UINT m_nMaxSteps = 100000;
    double m_dTolerance = 1.1;
};

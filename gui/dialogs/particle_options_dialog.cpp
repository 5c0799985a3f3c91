#include "gui/dialogs/particle_options_dialog.h"

#include "gui/dialogs/velocity_extraction.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

platform::FileRequest unv_request(bool multiple) {
    platform::FileRequest request;
    request.open = true;
    request.defaultExt = "unv";
    request.filter = "VYK UNV Files  (*.unv)|*.unv||";
    request.multiple = multiple;
    return request;
}

} // namespace

CDlgParticleOptions::CDlgParticleOptions(CDialog* parent) : CDialog(IDD, parent) {
    AddRadioGroup({IDC_LINEAR, IDC_CIRCULAR, IDC_FROM_NODES});
}

void CDlgParticleOptions::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RADIUS, m_dRadius);
    DDV_MinMaxDouble(pDX, m_dRadius, 0.0, 1e10);
    DDX_Text(pDX, IDC_COUNT, m_nParticles);
    DDV_MinMaxUInt(pDX, m_nParticles, 1, 1000);
    DDX_Radio(pDX, IDC_LINEAR, m_nSource);
    DDX_Text(pDX, IDC_START_X, m_dStartX);
    DDX_Text(pDX, IDC_START_Y, m_dStartY);
    DDX_Text(pDX, IDC_START_Z, m_dStartZ);
    DDX_Text(pDX, IDC_END_X, m_dEndX);
    DDX_Text(pDX, IDC_END_Y, m_dEndY);
    DDX_Text(pDX, IDC_END_Z, m_dEndZ);
    DDX_Text(pDX, IDC_BIAS, m_dBias);
    DDV_MinMaxDouble(pDX, m_dBias, 0.01, 10.0);
    DDX_Text(pDX, IDC_MAX_STEPS, m_nMaxSteps);
    DDV_MinMaxUInt(pDX, m_nMaxSteps, 1, 1000000);
    DDX_Text(pDX, IDC_PRECISION, m_nPrecision);
    DDV_MinMaxUInt(pDX, m_nPrecision, 1, 1000);
    DDX_Text(pDX, IDC_INPUT_FILE, m_strInputFile);
    DDX_Check(pDX, IDC_UNSTEADY, m_bUnsteady);
    DDX_Text(pDX, IDC_FIRST_NODE, m_nFirstNode);
    DDX_Text(pDX, IDC_LAST_NODE, m_nLastNode);
    DDX_Text(pDX, IDC_TOLERANCE, m_dTolerance);
}

BOOL CDlgParticleOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    GetDlgItem(IDC_RADIUS)->EnableWindow(FALSE);
    return TRUE;
}

void CDlgParticleOptions::OnLinear() {
    GetDlgItem(IDC_RADIUS)->EnableWindow(FALSE);
    SetDlgItemText(IDC_END_LABEL, "Kraj");
}

void CDlgParticleOptions::OnCircular() {
    GetDlgItem(IDC_RADIUS)->EnableWindow(TRUE);
    SetDlgItemText(IDC_END_LABEL, "Centar");
}

void CDlgParticleOptions::EnableUnsteady(BOOL enable) {
    GetDlgItem(IDC_INI)->EnableWindow(enable);
    if (enable) {
        EnableIniFile(IsDlgButtonChecked(IDC_INI));
        return;
    }
    for (int id : {IDC_INPUT_LABEL, IDC_INPUT_FILE, IDC_BROWSE, IDC_INI_FILE, IDC_INI_BROWSE})
        GetDlgItem(id)->EnableWindow(FALSE);
}

void CDlgParticleOptions::EnableIniFile(BOOL enable) {
    for (int id : {IDC_INI_FILE, IDC_INI_BROWSE})
        GetDlgItem(id)->EnableWindow(enable);
    for (int id : {IDC_INPUT_LABEL, IDC_INPUT_FILE, IDC_BROWSE})
        GetDlgItem(id)->EnableWindow(!enable);
}

void CDlgParticleOptions::OnBrowse() {
    UpdateData(TRUE);
    std::vector<CString> paths;
    if (!platform::ChooseFile(unv_request(false), paths) || paths.empty())
        return;
    m_strInputFile = paths.front();
    UpdateData(FALSE);
}

void CDlgParticleOptions::OnConvert() {
    std::vector<CString> chosen;
    if (!platform::ChooseFile(unv_request(true), chosen) || chosen.empty())
        return;
    std::vector<std::string> sources;
    for (const CString& path : chosen)
        sources.push_back(path.str());
    // Ascending byte order; the position in it numbers the V_ files.
    std::sort(sources.begin(), sources.end());
    CWaitCursor wait;
    int position = 0;
    for (const std::string& source : sources) {
        ++position;
        ExtractVelocityDatasets(source.c_str(), VelocityFileName(source.c_str(), position));
    }
}

void CDlgParticleOptions::ExtractVelocityDatasets(const char* source, const char* target) {
    CString error;
    if (!ExtractVelocityFile(source, target, error))
        AfxMessageBox(error, MB_ICONEXCLAMATION);
}

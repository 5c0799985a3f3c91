#include "gui/dialogs/equation_dialog.h"

#include "gui/dialogs/equations.h"

#include <cstring>

namespace {

const char* const kSymbols[4] = {"A", "B", "C", "D"};

} // namespace

CDlgEquation::CDlgEquation(CDialog* parent) : CDialog(IDD, parent) {
    AddEquation("Linear");
    AddEquation("Sinusoidal");
}

void CDlgEquation::AddEquation(const char* name) {
    if (std::strcmp(name, "Linear") == 0)
        m_Equations.push_back(std::make_unique<CEqLinear>());
    else if (std::strcmp(name, "Sinusoidal") == 0)
        m_Equations.push_back(std::make_unique<CEqSinusoidal>());
}

INT_PTR CDlgEquation::ChooseEquation(CEquation*& equation) {
    INT_PTR result = DoModal();
    if (result == IDOK)
        equation = Chosen();
    return result;
}

CEquation* CDlgEquation::Chosen() {
    if (m_nChosen < 0 || m_nChosen >= GetEquationCount())
        return nullptr;
    return &GetEquation(m_nChosen);
}

void CDlgEquation::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TYPE, m_Type);
    DDX_Text(pDX, IDC_A, m_dA);
    DDX_Text(pDX, IDC_B, m_dB);
    DDX_Text(pDX, IDC_C, m_dC);
    DDX_Text(pDX, IDC_D, m_dD);
    DDX_Text(pDX, IDC_FROM, m_dFrom);
    DDX_Text(pDX, IDC_POINTS, m_nPoints);
    DDV_MinMaxUInt(pDX, m_nPoints, 2, 4294967295u);
    DDX_Text(pDX, IDC_TO, m_dTo);
    DDX_Text(pDX, IDC_FORMULA, m_strFormula);
    DDX_Check(pDX, IDC_DISCRETE, m_bDiscrete);
}

BOOL CDlgEquation::ExchangeParameters(BOOL save) {
    double* values[4] = {&m_dA, &m_dB, &m_dC, &m_dD};
    CEquation* equation = Chosen();
    const int count = equation ? static_cast<int>(equation->m_Parameters.GetSize()) : 0;
    if (save) {
        if (!UpdateData(TRUE))
            return FALSE;
        for (int k = 0; k < count && k < 4; ++k)
            equation->SetParameter(kSymbols[k], *values[k]);
        return TRUE;
    }
    for (int k = 0; k < count && k < 4; ++k)
        equation->GetParameter(kSymbols[k], *values[k]);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDlgEquation::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Type.ResetContent();
    for (const auto& equation : m_Equations)
        m_Type.AddString(equation->m_strName);
    m_Type.SetCurSel(m_nChosen < 0 ? 0 : m_nChosen);
    OnSelchangeType();
    EnableDiscretisation(m_bDiscrete);
    return TRUE;
}

void CDlgEquation::OnSelchangeType() {
    int row = m_Type.GetCurSel();
    if (row == CComboBox::CB_ERR)
        return;
    m_nChosen = row;
    CEquation& equation = GetEquation(row);
    m_strFormula = equation.m_strFormula;
    const int count = static_cast<int>(equation.m_Parameters.GetSize());
    for (int k = 0; k < 4; ++k) {
        GetDlgItem(IDC_A_LABEL + k)->EnableWindow(count > k);
        GetDlgItem(IDC_A + k)->EnableWindow(count > k);
    }
    ExchangeParameters(FALSE);
}

void CDlgEquation::EnableDiscretisation(BOOL enable) {
    for (int id :
         {IDC_DISCRETISATION, IDC_FROM_LABEL, IDC_TO_LABEL, IDC_POINTS_LABEL, IDC_FROM, IDC_TO, IDC_POINTS})
        GetDlgItem(id)->EnableWindow(enable);
}

void CDlgEquation::OnOK() {
    // The count is read before anything is stored, so a refused count changes no parameter.
    CEquation* equation = Chosen();
    if (!equation || !UpdateData(TRUE))
        return;
    if (m_bDiscrete && m_nPoints > kMaxPoints) {
        CString text;
        text.Format("At most %u points can be tabulated.", kMaxPoints);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_POINTS);
        return;
    }
    ExchangeParameters(TRUE);
    if (m_bDiscrete)
        equation->Tabulate(m_dFrom, m_dTo, static_cast<int>(m_nPoints));
    else
        equation->m_Points.RemoveAll();
    EndDialog(IDOK);
}

// CDlgEquation: chooses an analytic equation, sets its parameters and, with Discrete set, tabulates
// it at evenly spaced abscissae. It owns its equations, so a second run within the same owner starts
// from what the last OK left.
#pragma once

#include "gui/model/equation.h"
#include "platform/dialog/dialog.h"

#include <memory>
#include <vector>

class CDlgEquation : public CDialog {
public:
    enum : UINT { IDD = 196 };
    enum : int {
        IDC_A = 1017,
        IDC_B = 1018,
        IDC_C = 1019,
        IDC_D = 1020,
        IDC_FROM = 1022,
        IDC_TO = 1023,
        IDC_POINTS = 1024,
        IDC_FORMULA = 1198,
        IDC_TYPE = 1199,
        IDC_A_LABEL = 1200,
        IDC_B_LABEL = 1201,
        IDC_C_LABEL = 1202,
        IDC_D_LABEL = 1203,
        IDC_DISCRETE = 1204,
        IDC_DISCRETISATION = 1205,
        IDC_FROM_LABEL = 1206,
        IDC_TO_LABEL = 1207,
        IDC_POINTS_LABEL = 1208,
    };
    // The most points a tabulation may hold: the table, its list and its graph must fit in memory.
    static constexpr UINT kMaxPoints = 1000000;

    // "Linear", then "Sinusoidal".
    explicit CDlgEquation(CDialog* parent = nullptr);

    // Runs the dialog; on IDOK equation is the chosen one (owned by this dialog). Returns the result.
    INT_PTR ChooseEquation(CEquation*& equation);
    // Appends the equation of the name ("Linear", "Sinusoidal"); any other name adds nothing.
    void AddEquation(const char* name);
    int GetEquationCount() const { return static_cast<int>(m_Equations.size()); }
    CEquation& GetEquation(int index) { return *m_Equations.at(static_cast<std::size_t>(index)); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // save: the controls are read and A to D stored into the chosen equation (as many as it has);
    // FALSE when a control holds a bad entry. Else the equation's values are shown.
    BOOL ExchangeParameters(BOOL save);
    void OnSelchangeType();
    void OnDiscrete() { EnableDiscretisation(IsDlgButtonChecked(IDC_DISCRETE)); }
    void EnableDiscretisation(BOOL enable);
    // The parameters stored and, with Discrete set, the tabulation made (else emptied).
    void OnOK() override;

    std::vector<std::unique_ptr<CEquation>> m_Equations;
    int m_nChosen = -1;
    double m_dA = 0.0, m_dB = 0.0, m_dC = 0.0, m_dD = 0.0;
    double m_dFrom = 0.0;
    double m_dTo = 1.0;
    UINT m_nPoints = 2;
    int m_bDiscrete = 1;
    CString m_strFormula;
    CComboBox m_Type;

private:
    CEquation* Chosen();
};

#include "gui/dialogs/time_steps_dialog.h"

INT_PTR CDlgEditTimeSteps::EditTimeSteps(CTimeSteps& timeSteps) {
    m_TimeSteps = timeSteps;
    INT_PTR result = DoModal();
    if (result == IDOK)
        timeSteps = m_TimeSteps;
    return result;
}

void CDlgEditTimeSteps::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
    DDX_Text(pDX, IDC_STEPS, m_nSteps);
    DDX_Text(pDX, IDC_DURATION, m_dStep);
}

BOOL CDlgEditTimeSteps::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_REMOVE)->EnableWindow(FALSE);
    GetDlgItem(IDC_INSERT)->EnableWindow(FALSE);
    GetDlgItem(IDC_CHANGE)->EnableWindow(FALSE);
    m_List.SetTabStops(30);
    FillList();
    return TRUE;
}

void CDlgEditTimeSteps::FillList() {
    m_List.ResetContent();
    for (INT_PTR k = 0; k < m_TimeSteps.GetCount(); ++k) {
        CString row;
        row.Format("%d\t%d\t%f", static_cast<int>(k + 1), m_TimeSteps.GetSteps(k), m_TimeSteps.GetStep(k));
        m_List.AddString(row);
    }
}

void CDlgEditTimeSteps::ShowRow(int row) {
    FillList();
    m_List.SetCurSel(row);
    OnSelchangeList();
}

void CDlgEditTimeSteps::OnSelchangeList() {
    int row = m_List.GetCurSel();
    BOOL selected = row != CListBox::LB_ERR;
    if (selected) {
        m_nSteps = m_TimeSteps.GetSteps(row);
        m_dStep = m_TimeSteps.GetStep(row);
        UpdateData(FALSE);
    }
    GetDlgItem(IDC_REMOVE)->EnableWindow(selected);
    GetDlgItem(IDC_CHANGE)->EnableWindow(selected);
    GetDlgItem(IDC_INSERT)->EnableWindow(selected);
}

void CDlgEditTimeSteps::OnAdd() {
    if (!UpdateData(TRUE))
        return;
    m_TimeSteps.AddPeriod(m_nSteps, m_dStep);
    ShowRow(static_cast<int>(m_TimeSteps.GetCount()) - 1);
    GotoDlgCtrl(IDC_STEPS);
}

void CDlgEditTimeSteps::OnChange() {
    if (!UpdateData(TRUE))
        return;
    int row = m_List.GetCurSel();
    if (row == CListBox::LB_ERR)
        return;
    m_TimeSteps.m_Periods[row].nSteps = m_nSteps;
    m_TimeSteps.m_Periods[row].dStep = m_dStep;
    ShowRow(row);
}

void CDlgEditTimeSteps::OnInsert() {
    if (!UpdateData(TRUE))
        return;
    int row = m_List.GetCurSel();
    if (row == CListBox::LB_ERR)
        return;
    CTimeSteps::TimePeriod period;
    period.nSteps = m_nSteps;
    period.dStep = m_dStep;
    m_TimeSteps.m_Periods.InsertAt(row, period);
    ShowRow(row);
}

void CDlgEditTimeSteps::OnRemove() {
    if (!UpdateData(TRUE))
        return;
    int row = m_List.GetCurSel();
    if (row == CListBox::LB_ERR)
        return;
    m_TimeSteps.RemovePeriod(row);
    int count = static_cast<int>(m_TimeSteps.GetCount());
    ShowRow(row < count ? row : count - 1);
}

#include "gui/dialogs/function_dialog.h"

#include "gui/dialogs/file_names.h"
#include "gui/dialogs/function_csv.h"
#include "gui/document/texture_image.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr const char* kOpenError = "Error in opening the file.";

bool read_file(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    text = buffer.str();
    return true;
}

} // namespace

CDlgEditFunction::CDlgEditFunction(CDialog* parent) : CDialog(IDD, parent), m_DlgEquation(this) {
    GetDlgItem(IDC_SINGLE_VALUE)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_SINGLE_VALUE)->EnableWindow(FALSE);
    for (int id : {IDC_EQUATION, IDC_EQUATION_LABEL, IDC_EQUATION_TEXT, IDC_EQUATION_DIALOG})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    AddRadioGroup({IDC_SINGLE_VALUE, IDC_EQUATION});
}

INT_PTR CDlgEditFunction::EditFunction(HFunctions& function, int lockId) {
    m_bLockId = lockId;
    m_Function = function;
    INT_PTR result = DoModal();
    if (result == IDOK)
        function = m_Function;
    return result;
}

void CDlgEditFunction::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
    if (!pDX->m_bSaveAndValidate) {
        m_nID = static_cast<UINT>(m_Function.m_nID);
        m_strTitle = m_Function.m_strName;
    }
    DDX_Text(pDX, IDC_ID, m_nID);
    DDV_MinMaxUInt(pDX, m_nID, 1, 4294967295u);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_X, m_dX);
    DDX_Text(pDX, IDC_Y, m_dY);
    if (pDX->m_bSaveAndValidate) {
        m_Function.m_nID = static_cast<int>(m_nID);
        m_Function.m_strName = m_strTitle;
    }
}

CString CDlgEditFunction::Row(const FunctionEntry& point) {
    CString row;
    row.Format("%f\t%f", point.m_dX, point.m_dY);
    return row;
}

void CDlgEditFunction::FillList() {
    m_List.ResetContent();
    for (const FunctionEntry& point : m_Function.m_Points)
        m_List.AddString(Row(point));
}

BOOL CDlgEditFunction::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_ID)->EnableWindow(!m_bLockId);
    m_List.SetTabStops(80);
    FillList();
    RedrawGraph();
    CheckRadioButton(IDC_SINGLE_VALUE);
    OnSingleValue();
    return TRUE;
}

void CDlgEditFunction::RedrawGraph() {
    if (!m_pGraph)
        return;
    m_pGraph->Clear();
    m_pGraph->SetTitle(m_Function.m_strName);
    for (const FunctionEntry& point : m_Function.m_Points)
        m_pGraph->AddPoint(point.m_dX, point.m_dY);
    double x0 = 0.0, x1 = 1.0, y0 = 0.0, y1 = 1.0;
    if (!m_Function.GetRange(&x0, &x1, &y0, &y1) && m_Function.m_Points.GetSize() == 1) {
        const FunctionEntry& only = m_Function.m_Points[0];
        x0 = only.m_dX - 1.0, x1 = only.m_dX + 1.0;
        y0 = only.m_dY - 1.0, y1 = only.m_dY + 1.0;
    }
    m_pGraph->SetRange(x0, x1, y0, y1);
    m_pGraph->Redraw();
}

void CDlgEditFunction::OnSingleValue() {
    for (int id : {IDC_X_LABEL, IDC_X, IDC_Y_LABEL, IDC_Y, IDC_ADD, IDC_INSERT, IDC_REMOVE, IDC_CHANGE})
        GetDlgItem(id)->EnableWindow(TRUE);
    for (int id : {IDC_EQUATION_LABEL, IDC_EQUATION_TEXT, IDC_EQUATION_DIALOG})
        GetDlgItem(id)->EnableWindow(FALSE);
}

void CDlgEditFunction::OnEquation() {
    for (int id : {IDC_X_LABEL, IDC_X, IDC_Y_LABEL, IDC_Y, IDC_ADD, IDC_INSERT, IDC_REMOVE, IDC_CHANGE})
        GetDlgItem(id)->EnableWindow(FALSE);
    for (int id : {IDC_EQUATION_LABEL, IDC_EQUATION_TEXT, IDC_EQUATION_DIALOG})
        GetDlgItem(id)->EnableWindow(TRUE);
}

void CDlgEditFunction::OnSelchangeList() {
    int row = m_List.GetCurSel();
    BOOL selected = row != CListBox::LB_ERR;
    if (selected) {
        const FunctionEntry& point = m_Function.m_Points[row];
        m_dX = point.m_dX;
        m_dY = point.m_dY;
        SetDlgItemNumber(IDC_X, m_dX);
        SetDlgItemNumber(IDC_Y, m_dY);
    }
    GetDlgItem(IDC_REMOVE)->EnableWindow(selected);
    GetDlgItem(IDC_CHANGE)->EnableWindow(selected);
}

void CDlgEditFunction::AddPoint(double x, double y) {
    m_Function.AddPoint(0, x, y);
    m_List.SetCurSel(m_List.AddString(Row(m_Function.m_Points[m_Function.m_Points.GetUpperBound()])));
    OnSelchangeList();
}

void CDlgEditFunction::ClearPoints() {
    m_Function.m_Points.RemoveAll();
    m_List.ResetContent();
}

int CDlgEditFunction::ReadForEdit(bool needRow) {
    if (!UpdateData(TRUE))
        return -1;
    int row = m_List.GetCurSel();
    if (needRow && (row == CListBox::LB_ERR || row >= m_Function.m_Points.GetSize()))
        return -1;
    return needRow ? row : 0;
}

void CDlgEditFunction::OnAdd() {
    if (ReadForEdit(false) < 0)
        return;
    AddPoint(m_dX, m_dY);
    GotoDlgCtrl(IDC_X);
    RedrawGraph();
}

void CDlgEditFunction::OnInsert() {
    int row = ReadForEdit(true);
    if (row < 0)
        return;
    FunctionEntry point;
    point.m_dX = m_dX;
    point.m_dY = m_dY;
    m_Function.m_Points.InsertAt(row, point);
    FillList();
    m_List.SetCurSel(row);
    OnSelchangeList();
    RedrawGraph();
}

void CDlgEditFunction::OnChange() {
    int row = ReadForEdit(true);
    if (row < 0)
        return;
    FunctionEntry& point = m_Function.m_Points[row];
    point = FunctionEntry();
    point.m_dX = m_dX;
    point.m_dY = m_dY;
    FillList();
    m_List.SetCurSel(row);
    RedrawGraph();
}

void CDlgEditFunction::OnRemove() {
    int row = ReadForEdit(true);
    if (row < 0)
        return;
    m_Function.m_Points.RemoveAt(row);
    FillList();
    m_List.SetCurSel(row);
    OnSelchangeList();
    RedrawGraph();
}

void CDlgEditFunction::OnChangeName() {
    m_Function.m_strName = GetDlgItemText(IDC_TITLE);
    if (m_pGraph) {
        m_pGraph->SetTitle(m_Function.m_strName);
        m_pGraph->Redraw();
    }
}

void CDlgEditFunction::OnEquationDialog() {
    CEquation* equation = nullptr;
    if (m_DlgEquation.ChooseEquation(equation) == IDOK && equation) {
        m_pEquation = equation;
        SetDlgItemText(IDC_EQUATION_TEXT, equation->GetText());
        if (equation->m_Points.GetSize() > 0) {
            ClearPoints();
            for (const CEquation::Point& p : equation->m_Points)
                AddPoint(p.x, p.y);
        }
    }
    RedrawGraph();
}

void CDlgEditFunction::OnImport() {
    platform::FileRequest request;
    request.open = true;
    request.defaultExt = "csv";
    request.filter = "CSV Files  (*.csv)|*.csv||";
    std::vector<CString> paths;
    if (!platform::ChooseFile(request, paths) || paths.empty())
        return;
    std::string text;
    if (!read_file(paths.front(), text)) {
        AfxMessageBox(kOpenError, MB_ICONEXCLAMATION);
        return;
    }
    const FunctionCsvTable table = ReadFunctionCsv(text);
    ClearPoints();
    for (const FunctionCsvPoint& p : table.points)
        AddPoint(p.x, p.y);
    RedrawGraph();
    if (!table.badLines.empty()) {
        // The lines that hold no point are named, the first twenty of them.
        CString message;
        message.Format("%s\nThese lines hold no point \"x, y\" and were skipped: ",
                       paths.front().GetString());
        const std::size_t shown = std::min<std::size_t>(table.badLines.size(), 20);
        for (std::size_t k = 0; k < shown; ++k)
            message.AppendFormat(k ? ", %d" : "%d", table.badLines[k]);
        if (shown < table.badLines.size())
            message.AppendFormat(" and %zu more", table.badLines.size() - shown);
        message += ".";
        AfxMessageBox(message, MB_ICONEXCLAMATION);
    }
}

void CDlgEditFunction::OnExport() {
    platform::FileRequest request;
    request.open = false;
    request.fileName = m_Function.m_strName;
    request.fileName.Remove('/');
    request.filter = "Comma separated values  (*.csv)|*.csv|Bitmap  (*.bmp)|*.bmp|";
    std::vector<CString> paths;
    int filter = 1;
    if (!platform::ChooseFile(request, paths, filter) || paths.empty())
        return;
    if (filter == 1) {
        const CString path = WithDefaultExtension(paths.front(), ".csv");
        std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
        if (!out) {
            AfxMessageBox(kOpenError, MB_ICONEXCLAMATION);
            return;
        }
        const std::string text = WriteFunctionCsv(m_Function.m_Points);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            CString message;
            message.Format("Error during writing\n%s", path.GetString());
            AfxMessageBox(message, MB_ICONEXCLAMATION);
        }
    } else if (filter == 2) {
        // The graph as it is drawn; WriteBitmap reports its own errors.
        const CString path = WithDefaultExtension(paths.front(), ".bmp");
        CTextureImage image;
        if (!m_pGraph || !m_pGraph->Grab(image)) {
            AfxMessageBox("The graph has no image to save.", MB_ICONEXCLAMATION);
            return;
        }
        image.WriteBitmap(path);
    } else {
        AfxMessageBox("Unknown extension.", MB_ICONEXCLAMATION);
    }
}

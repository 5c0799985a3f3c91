// CDlgEditFunction: the editor of one time function: its id, title and table of points, shown as a
// list and as a curve. Points are added, inserted, changed and removed one by one, read from and
// written to a function CSV file, or made by tabulating an equation. It works on a copy of the
// record, which the caller's record takes back only on OK.
#pragma once

#include "gui/analysis/functions.h"
#include "gui/dialogs/equation_dialog.h"
#include "gui/dialogs/function_graph.h"
#include "platform/dialog/dialog.h"

class CDlgEditFunction : public CDialog {
public:
    enum : UINT { IDD = 195 };
    enum : int {
        IDC_IMPORT = 3,
        IDC_EXPORT = 4,
        IDC_TITLE = 1015,
        IDC_X = 1017,
        IDC_Y = 1018,
        IDC_LIST = 1186,
        IDC_SINGLE_VALUE = 1187,
        IDC_EQUATION = 1188,
        IDC_ID = 1189,
        IDC_X_LABEL = 1190,
        IDC_Y_LABEL = 1191,
        IDC_ADD = 1192,
        IDC_INSERT = 1193,
        IDC_REMOVE = 1194,
        IDC_CHANGE = 1195,
        IDC_EQUATION_LABEL = 1196,
        IDC_EQUATION_DIALOG = 1197,
        IDC_EQUATION_TEXT = 1198,
        IDC_GRAPH = 1209,
    };

    // As laid out, only point entry shows: both mode radios and the equation controls are hidden.
    explicit CDlgEditFunction(CDialog* parent = nullptr);

    // Runs the editor on a copy of the record (the id edit disabled when lockId is set); copies the
    // copy back on IDOK. Returns the result.
    INT_PTR EditFunction(HFunctions& function, int lockId);
    // The curve the editor draws on (none: nothing is drawn); the window layer sets it.
    void SetGraph(CNTGraph* graph) { m_pGraph = graph; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Clear, title, every point in table order, the table's bounds (for fewer than two points the
    // point's +-1, or 0 to 1 when the table is empty), redraw.
    void RedrawGraph();
    void OnSingleValue();
    void OnEquation();
    void OnSelchangeList();
    void OnAdd();
    void OnInsert();
    void OnChange();
    void OnRemove();
    // Enter in the Y edit adds the point.
    void OnSetfocusEdit() { SetDefID(IDC_ADD); }
    void OnKillfocusEdit() { SetDefID(IDOK); }
    // The title edit changed: the working copy and the graph take the text.
    void OnChangeName();
    void OnEquationDialog();
    void OnImport();
    void OnExport();

    // Appends the point (tag 0) and its row, selects it and shows it in the edits.
    void AddPoint(double x, double y);
    void ClearPoints();

    HFunctions m_Function;
    int m_bLockId = 0;
    UINT m_nID = 0;
    CString m_strTitle;
    double m_dX = 0.0;
    double m_dY = 0.0;
    CDlgEquation m_DlgEquation;
    CEquation* m_pEquation = nullptr;
    CListBox m_List;

private:
    static CString Row(const FunctionEntry& point);
    void FillList();
    // Reads the controls and gives the selected row; -1 (nothing to do) when a control holds a bad
    // entry or, with needRow, when no row is selected.
    int ReadForEdit(bool needRow);
    CNTGraph* m_pGraph = nullptr;
};

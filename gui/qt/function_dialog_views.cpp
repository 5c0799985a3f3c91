// The windows of the function editor, with its graph on Qt Charts, and of the equation editor.
#include "gui/dialogs/equation_dialog.h"
#include "gui/dialogs/function_dialog.h"
#include "gui/qt/chart_graph.h"
#include "gui/qt/dialog_builders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void BuildEditFunction(CDialogWindow& w, CDlgEditFunction& d) {
    using D = CDlgEditFunction;
    w.setWindowTitle("Function definition");
    auto* layout = new QHBoxLayout(&w);
    auto* left = new QGridLayout;
    left->addWidget(new QLabel("ID", &w), 0, 0);
    left->addWidget(w.Edit(D::IDC_ID), 0, 1);
    left->addWidget(new QLabel("Title", &w), 1, 0);
    QLineEdit* title = w.Edit(D::IDC_TITLE);
    QObject::connect(title, &QLineEdit::textEdited, &w, [&w, &d] { w.Press([&d] { d.OnChangeName(); }); });
    left->addWidget(title, 1, 1);
    left->addWidget(w.List(
                        D::IDC_LIST, [&d] { d.OnSelchangeList(); }, nullptr),
                    2, 0, 1, 2);
    left->addWidget(w.Radio(D::IDC_SINGLE_VALUE, "Single value", [&d] { d.OnSingleValue(); }), 3, 0);
    left->addWidget(w.Radio(D::IDC_EQUATION, "Equation", [&d] { d.OnEquation(); }), 3, 1);
    left->addWidget(w.Label(D::IDC_X_LABEL, "X"), 4, 0);
    left->addWidget(w.Edit(D::IDC_X), 4, 1);
    left->addWidget(w.Label(D::IDC_Y_LABEL, "Y"), 5, 0);
    QLineEdit* y = w.Edit(D::IDC_Y);
    y->installEventFilter(new CFocusWatch(
        y, [&w, &d] { w.Press([&d] { d.OnSetfocusEdit(); }); },
        [&w, &d] { w.Press([&d] { d.OnKillfocusEdit(); }); }));
    left->addWidget(y, 5, 1);
    auto* edits = new QHBoxLayout;
    edits->addWidget(w.Button(D::IDC_ADD, "Add", [&d] { d.OnAdd(); }));
    edits->addWidget(w.Button(D::IDC_INSERT, "Insert", [&d] { d.OnInsert(); }));
    edits->addWidget(w.Button(D::IDC_REMOVE, "Remove", [&d] { d.OnRemove(); }));
    edits->addWidget(w.Button(D::IDC_CHANGE, "Change", [&d] { d.OnChange(); }));
    left->addLayout(edits, 6, 0, 1, 2);
    auto* equation = new QHBoxLayout;
    equation->addWidget(w.Label(D::IDC_EQUATION_LABEL, "Equation"));
    equation->addWidget(w.Edit(D::IDC_EQUATION_TEXT, nullptr, true));
    equation->addWidget(w.Button(D::IDC_EQUATION_DIALOG, ">>", [&d] { d.OnEquationDialog(); }));
    left->addLayout(equation, 7, 0, 1, 2);
    auto* files = new QHBoxLayout;
    files->addWidget(w.Button(D::IDC_IMPORT, "Import", [&d] { d.OnImport(); }));
    files->addWidget(w.Button(D::IDC_EXPORT, "Export", [&d] { d.OnExport(); }));
    left->addLayout(files, 8, 0, 1, 2);
    left->addLayout(w.OkCancel(), 9, 0, 1, 2);
    layout->addLayout(left);

    auto* graph = new CQtChartGraph(&w);
    layout->addWidget(graph, 1);
    d.SetGraph(graph);
    d.RedrawGraph();
    w.AtClose([&d] { d.SetGraph(nullptr); });
}

void BuildEquation(CDialogWindow& w, CDlgEquation& d) {
    using D = CDlgEquation;
    w.setWindowTitle("Equation definition");
    auto* layout = new QGridLayout(&w);
    layout->addWidget(w.Combo(d.m_Type, [&d] { d.OnSelchangeType(); }), 0, 0, 1, 2);
    layout->addWidget(w.Edit(D::IDC_FORMULA, nullptr, true), 1, 0, 1, 2);
    const char* names[4] = {"A", "B", "C", "D"};
    for (int k = 0; k < 4; ++k) {
        layout->addWidget(w.Label(D::IDC_A_LABEL + k, names[k]), 2 + k, 0);
        layout->addWidget(w.Edit(D::IDC_A + k), 2 + k, 1);
    }
    layout->addWidget(w.Check(D::IDC_DISCRETE, "Discrete", [&d] { d.OnDiscrete(); }), 6, 0, 1, 2);
    QGroupBox* group = w.Group(D::IDC_DISCRETISATION, "Discretisation parameters");
    auto* steps = new QGridLayout(group);
    steps->addWidget(w.Label(D::IDC_FROM_LABEL, "From"), 0, 0);
    steps->addWidget(w.Edit(D::IDC_FROM), 0, 1);
    steps->addWidget(w.Label(D::IDC_TO_LABEL, "To"), 1, 0);
    steps->addWidget(w.Edit(D::IDC_TO), 1, 1);
    steps->addWidget(w.Label(D::IDC_POINTS_LABEL, "Number of points"), 2, 0);
    steps->addWidget(w.Edit(D::IDC_POINTS), 2, 1);
    layout->addWidget(group, 7, 0, 1, 2);
    layout->addLayout(w.OkCancel(), 8, 0, 1, 2);
}

} // namespace

bool BuildFunctionDialogWindow(CDialogWindow& window, CDialog& dialog) {
    if (auto* function = dynamic_cast<CDlgEditFunction*>(&dialog))
        BuildEditFunction(window, *function);
    else if (auto* equation = dynamic_cast<CDlgEquation*>(&dialog))
        BuildEquation(window, *equation);
    else
        return false;
    return true;
}

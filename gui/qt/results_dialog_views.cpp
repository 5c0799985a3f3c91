// The window of the result options sheet: a tab a page, each page's controls on its own records.
#include "gui/dialogs/results_dialog.h"
#include "gui/qt/dialog_builders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QWidget* ContourPage(CDialogWindow& w, CDlgResultsContourPlot& p) {
    using P = CDlgResultsContourPlot;
    auto* page = new QWidget(&w);
    auto* layout = new QGridLayout(page);
    layout->addWidget(w.Check(P::IDC_ENABLED, "Enabled", nullptr, &p), 0, 0, 1, 2);
    auto* variable = new QGroupBox("Variable", page);
    auto* v = new QGridLayout(variable);
    v->addWidget(w.Combo(p.m_Quantity, [&p] { p.OnSelchangeQuantity(); }), 0, 0, 1, 2);
    v->addWidget(w.Label(P::IDC_VARIABLE_LABEL, "Variable code", &p), 1, 0);
    v->addWidget(w.Edit(P::IDC_VARIABLE, &p), 1, 1);
    v->addWidget(w.Label(P::IDC_COMPONENT_LABEL, "Component", &p), 2, 0);
    v->addWidget(w.Combo(p.m_Component, nullptr), 2, 1);
    layout->addWidget(variable, 1, 0, 1, 2);
    auto* range = new QGroupBox("Range", page);
    auto* r = new QGridLayout(range);
    r->addWidget(w.Check(
                     P::IDC_AUTO, "Auto", [&p] { p.OnAuto(); }, &p),
                 0, 0, 1, 2);
    r->addWidget(w.Label(P::IDC_MIN_LABEL, "Min", &p), 1, 0);
    r->addWidget(w.Edit(P::IDC_MIN, &p), 1, 1);
    r->addWidget(w.Label(P::IDC_MAX_LABEL, "Max", &p), 2, 0);
    r->addWidget(w.Edit(P::IDC_MAX, &p), 2, 1);
    layout->addWidget(range, 2, 0);
    auto* side = new QGroupBox("Shell side", page);
    auto* s = new QVBoxLayout(side);
    s->addWidget(w.Radio(P::IDC_TOP, "Top", nullptr, &p));
    s->addWidget(w.Radio(P::IDC_BOTTOM, "Bottom", nullptr, &p));
    layout->addWidget(side, 2, 1);
    return page;
}

// The first rows of the vectors and deformed pages: Enabled, the quantity, its component.
template <class Page> QGridLayout* QuantityRows(CDialogWindow& w, Page& p, QWidget* page) {
    auto* layout = new QGridLayout(page);
    layout->addWidget(w.Check(Page::IDC_ENABLED, "Enabled", nullptr, &p), 0, 0, 1, 2);
    layout->addWidget(w.Combo(p.m_Quantity, [&p] { p.OnSelchangeQuantity(); }), 1, 0, 1, 2);
    layout->addWidget(new QLabel("Component", page), 2, 0);
    layout->addWidget(w.Combo(p.m_Component, nullptr), 2, 1);
    return layout;
}

QWidget* VectorsPage(CDialogWindow& w, CDlgResultsVectors& p) {
    using P = CDlgResultsVectors;
    auto* page = new QWidget(&w);
    QGridLayout* layout = QuantityRows(w, p, page);
    layout->addWidget(w.Check(
                          P::IDC_AUTO, "Auto", [&p] { p.OnAuto(); }, &p),
                      3, 0, 1, 2);
    layout->addWidget(w.Label(P::IDC_MIN_LABEL, "Min", &p), 4, 0);
    layout->addWidget(w.Edit(P::IDC_MIN, &p), 4, 1);
    layout->addWidget(w.Label(P::IDC_MAX_LABEL, "Max", &p), 5, 0);
    layout->addWidget(w.Edit(P::IDC_MAX, &p), 5, 1);
    return page;
}

QWidget* DeformedPage(CDialogWindow& w, CDlgResultsDeformed& p) {
    using P = CDlgResultsDeformed;
    auto* page = new QWidget(&w);
    QGridLayout* layout = QuantityRows(w, p, page);
    auto* scale = new QGroupBox("Scale", page);
    auto* s = new QGridLayout(scale);
    s->addWidget(w.Check(
                     P::IDC_AUTO, "Auto", [&p] { p.OnAuto(); }, &p),
                 0, 0, 1, 2);
    s->addWidget(w.Label(P::IDC_SCALE_LABEL, "Scale factor", &p), 1, 0);
    s->addWidget(w.Edit(P::IDC_SCALE, &p), 1, 1);
    layout->addWidget(scale, 3, 0, 1, 2);
    layout->addWidget(w.Check(P::IDC_SHOW_ORIGINAL, "Show original configuration", nullptr, &p), 4, 0, 1, 2);
    return page;
}

QWidget* MiscPage(CDialogWindow& w, CDlgResultsMisc& p) {
    using P = CDlgResultsMisc;
    auto* page = new QWidget(&w);
    auto* layout = new QGridLayout(page);
    auto* at = new QGroupBox("Element results at", page);
    auto* a = new QVBoxLayout(at);
    a->addWidget(w.Radio(P::IDC_CENTROID, "Centroid", nullptr, &p));
    a->addWidget(w.Radio(P::IDC_GAUSS_POINTS, "Gauss points", nullptr, &p));
    a->addWidget(w.Radio(P::IDC_NODES, "Nodes", nullptr, &p));
    layout->addWidget(at, 0, 0);
    auto* symmetry = new QGroupBox("Symmetry", page);
    auto* s = new QVBoxLayout(symmetry);
    for (auto [id, text] :
         {std::pair{P::IDC_NONE, "None"}, {P::IDC_AXIAL, "Axial"}, {P::IDC_PLANAR, "Planar"}})
        s->addWidget(w.Radio(
            id, text, [&p] { p.OnSymmetryMode(); }, &p));
    s->addWidget(w.Button(
        P::IDC_PLANES, "Planes...", [&p] { p.OnPlanes(); }, &p));
    layout->addWidget(symmetry, 0, 1);
    auto* palette = new QGroupBox("Palette", page);
    auto* c = new QGridLayout(palette);
    c->addWidget(w.Combo(p.m_Palette, nullptr), 0, 0, 1, 2);
    c->addWidget(new QLabel("Colors", page), 1, 0);
    c->addWidget(w.Edit(P::IDC_COLORS, &p), 1, 1);
    c->addWidget(w.Check(P::IDC_INVERSE, "Inverse", nullptr, &p), 2, 0, 1, 2);
    layout->addWidget(palette, 1, 0);
    layout->addWidget(w.Check(P::IDC_SHOW_MESH, "Show mesh", nullptr, &p), 1, 1);
    return page;
}

void BuildResults(CDialogWindow& w, CDlgResults& sheet) {
    w.setWindowTitle(QString::fromLocal8Bit(sheet.GetCaption().GetString()));
    auto* layout = new QVBoxLayout(&w);
    auto* tabs = new QTabWidget(&w);
    tabs->setObjectName("Pages");
    tabs->addTab(ContourPage(w, sheet.m_ContourPlot), "Contour Plot");
    tabs->addTab(VectorsPage(w, sheet.m_Vectors), "Vectors");
    tabs->addTab(DeformedPage(w, sheet.m_Deformed), "Deformed");
    tabs->addTab(MiscPage(w, sheet.m_Misc), "Misc");
    // A page left with a bad entry stays: the tab goes back to it.
    QObject::connect(tabs, &QTabWidget::currentChanged, &w, [&w, &sheet, tabs](int index) {
        if (index == sheet.GetActiveIndex())
            return;
        w.Press([&sheet, index] { sheet.SetActivePage(index); });
        if (sheet.GetActiveIndex() != index)
            tabs->setCurrentIndex(sheet.GetActiveIndex());
    });
    w.AddRefresher(tabs, [tabs, &sheet] {
        if (sheet.GetActiveIndex() >= 0 && tabs->currentIndex() != sheet.GetActiveIndex())
            tabs->setCurrentIndex(sheet.GetActiveIndex());
    });
    layout->addWidget(tabs);
    layout->addLayout(w.OkCancel());
}

} // namespace

bool BuildResultsDialogWindow(CDialogWindow& window, CDialog& dialog) {
    auto* sheet = dynamic_cast<CDlgResults*>(&dialog);
    if (!sheet)
        return false;
    BuildResults(window, *sheet);
    return true;
}

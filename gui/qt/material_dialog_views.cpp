// The windows of the material definition dialog, whose lower half is laid out from the page table
// of the chosen model, and of the material and property pickers.
#include "gui/dialogs/material_dialog.h"
#include "gui/dialogs/pickers.h"
#include "gui/qt/dialog_builders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>
#include <string>

namespace {

// The page's controls: its fields grouped as the table groups them, the curve buttons beside the
// fields of their curves, the fibre combo of the two-fibre page.
QWidget* BuildPage(CDialogWindow& w, CDlgMaterialPage& page) {
    auto* area = new QWidget(&w);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    const MaterialModel& model = page.GetModel();
    if (model.fibres) {
        QGroupBox* fibres = new QGroupBox("Fiber type", area);
        (new QVBoxLayout(fibres))
            ->addWidget(w.Combo(
                page.m_Fibre, [&page] { page.OnSelchangeFibre(); }, false,
                [&page] { page.OnDropdownFibre(); }));
        layout->addWidget(fibres);
    }
    std::map<std::string, QGridLayout*> groups;
    auto grid_of = [&](const char* group) {
        const std::string name = group ? group : "";
        auto it = groups.find(name);
        if (it != groups.end())
            return it->second;
        QGridLayout* grid = nullptr;
        if (group) {
            QGroupBox* box = new QGroupBox(group, area);
            grid = new QGridLayout(box);
            layout->addWidget(box);
        } else {
            grid = new QGridLayout;
            layout->addLayout(grid);
        }
        return groups[name] = grid;
    };
    for (const MaterialField& field : model.fields) {
        QGridLayout* grid = grid_of(field.group);
        const int row = grid->rowCount();
        if (field.kind == MaterialFieldKind::Check) {
            grid->addWidget(w.Check(
                                field.id, field.label, [&page] { page.OnEnabled(); }, &page),
                            row, 0, 1, 2);
            continue;
        }
        grid->addWidget(new QLabel(field.label, area), row, 0);
        grid->addWidget(w.Edit(field.id, &page), row, 1);
        for (const MaterialCurve& curve : model.curves)
            if (std::string(curve.label) == field.label)
                grid->addWidget(
                    w.Button(
                        curve.id, "Edit", [&page, id = curve.id] { page.OnEditFunction(id); }, &page),
                    row, 2);
    }
    // Curves without an edit of their own (the hysteresis page's) come last.
    QGridLayout* rest = nullptr;
    for (const MaterialCurve& curve : model.curves) {
        if (area->findChild<QPushButton*>(ControlName(curve.id)))
            continue;
        if (!rest) {
            rest = new QGridLayout;
            layout->addLayout(rest);
        }
        const int row = rest->rowCount();
        rest->addWidget(new QLabel(curve.label, area), row, 0);
        rest->addWidget(w.Button(
                            curve.id, "Edit", [&page, id = curve.id] { page.OnEditFunction(id); }, &page),
                        row, 1);
    }
    return area;
}

void BuildMaterialDefinition(CDialogWindow& w, CDlgMaterialDefinition& d) {
    using D = CDlgMaterialDefinition;
    w.setWindowTitle("Material definition");
    auto* layout = new QVBoxLayout(&w);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel("ID", &w), 0, 0);
    top->addWidget(w.Edit(D::IDC_ID), 0, 1);
    top->addWidget(new QLabel("Title", &w), 1, 0);
    top->addWidget(w.Edit(D::IDC_TITLE), 1, 1);
    top->addWidget(new QLabel("Type", &w), 2, 0);
    layout->addLayout(top);
    auto* pageArea = new QVBoxLayout;
    pageArea->addWidget(w.Label(D::IDC_NO_PAGE, "Input dialog is not available for this material type."));
    auto* current = new QPointer<QWidget>;
    w.AtClose([current] { delete current; });
    // The page's widgets go with the page: the old ones are deleted before the records are shown.
    auto show_page = [&w, &d, pageArea, current] {
        delete current->data();
        if (CDlgMaterialPage* page = d.GetPage()) {
            *current = BuildPage(w, *page);
            pageArea->addWidget(current->data());
        }
    };
    top->addWidget(w.Combo(d.m_Type,
                           [&d, show_page] {
                               d.OnSelchangeModel();
                               show_page();
                           }),
                   2, 1);
    layout->addLayout(pageArea);
    layout->addStretch();
    layout->addLayout(w.OkCancel());
    show_page();
}

void BuildChooseMaterial(CDialogWindow& w) {
    w.setWindowTitle("Choose Material");
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(w.List(CDlgChooseMaterial::IDC_LIST, nullptr, nullptr));
    layout->addLayout(w.OkCancel());
}

void BuildMatAndPropSelect(CDialogWindow& w, CDlgMatAndPropSelect& d) {
    w.setWindowTitle(QString::fromLocal8Bit(d.GetCaption().GetString()));
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(w.Label(CDlgMatAndPropSelect::IDC_LABEL, ""));
    layout->addWidget(w.Combo(d.m_Choice, nullptr, true));
    layout->addLayout(w.OkCancel());
}

} // namespace

bool BuildMaterialDialogWindow(CDialogWindow& window, CDialog& dialog) {
    if (auto* material = dynamic_cast<CDlgMaterialDefinition*>(&dialog))
        BuildMaterialDefinition(window, *material);
    else if (dynamic_cast<CDlgChooseMaterial*>(&dialog))
        BuildChooseMaterial(window);
    else if (auto* select = dynamic_cast<CDlgMatAndPropSelect*>(&dialog))
        BuildMatAndPropSelect(window, *select);
    else
        return false;
    return true;
}

// The windows of the view dialogs: view options, layers, clip plane, grid and snap, symmetry planes.
#include "gui/dialogs/clip_plane_dialog.h"
#include "gui/dialogs/grid_snap_dialog.h"
#include "gui/dialogs/layers_dialog.h"
#include "gui/dialogs/symmetry_planes_dialog.h"
#include "gui/dialogs/view_options_dialog.h"
#include "gui/qt/dialog_builders.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void BuildViewOptions(CDialogWindow& w, CDlgViewOptions& d) {
    using D = CDlgViewOptions;
    w.setWindowTitle("View Options");
    auto* layout = new QGridLayout(&w);
    layout->addWidget(w.List(
                          D::IDC_LIST, [&d] { d.OnSelchangeList(); }, nullptr),
                      0, 0, 6, 1);
    layout->addWidget(w.Check(D::IDC_VISIBILITY, "Visibility", [&d] { d.OnVisibility(); }), 0, 1, 1, 2);
    layout->addWidget(w.Check(D::IDC_LABEL, "Label", [&d] { d.OnLabel(); }), 1, 1, 1, 2);
    layout->addWidget(new QLabel("Color", &w), 2, 1);
    layout->addWidget(
        w.ColourButton(
            D::IDC_COLOUR, [&d] { return d.GetButtonColour(D::IDC_COLOUR); }, [&d] { d.OnColour(); }),
        2, 2);
    layout->addWidget(new QLabel("Background", &w), 3, 1);
    layout->addWidget(w.ColourButton(
                          D::IDC_BACKGROUND, [&d] { return d.GetButtonColour(D::IDC_BACKGROUND); },
                          [&d] { d.OnBackground(); }),
                      3, 2);
    layout->addWidget(new QLabel("Line thickness", &w), 4, 1);
    layout->addWidget(w.Edit(D::IDC_LINE_THICKNESS), 4, 2);
    layout->addWidget(w.Button(D::IDC_FONT, "Font...", [&d] { d.OnFont(); }), 5, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(w.Button(D::IDC_APPLY, "Apply", [&d] { d.OnApply(); }));
    buttons->addLayout(w.OkCancel());
    layout->addLayout(buttons, 6, 0, 1, 3);
}

void BuildLayers(CDialogWindow& w, CDlgLayers& d) {
    using D = CDlgLayers;
    w.setWindowTitle("Layers");
    auto* layout = new QGridLayout(&w);
    layout->addWidget(w.List(
                          D::IDC_LIST, [&d] { d.OnSelchangeList(); }, nullptr),
                      0, 0, 3, 1);
    layout->addWidget(w.Check(D::IDC_VISIBILITY, "Visibility", [&d] { d.OnVisibility(); }), 0, 1, 1, 2);
    layout->addWidget(new QLabel("Color", &w), 1, 1);
    layout->addWidget(w.ColourButton(
                          D::IDC_COLOUR, [&d] { return d.GetButtonColour(); }, [&d] { d.OnColour(); }),
                      1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(w.Button(D::IDC_APPLY, "Apply", [&d] { d.OnApply(); }));
    buttons->addLayout(w.OkCancel());
    layout->addLayout(buttons, 3, 0, 1, 3);
}

// Three labelled edits in a group box.
QGroupBox* Triple(CDialogWindow& w, int groupId, const char* title, const int edits[3], const int labels[3]) {
    QGroupBox* group = w.Group(groupId, title);
    auto* grid = new QGridLayout(group);
    const char* axes[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        grid->addWidget(w.Label(labels[k], axes[k]), k, 0);
        grid->addWidget(w.Edit(edits[k]), k, 1);
    }
    return group;
}

void BuildClipPlane(CDialogWindow& w, CDlgEditClipPlane& d) {
    using D = CDlgEditClipPlane;
    w.setWindowTitle("Edit Clip Plane");
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(w.Check(D::IDC_ENABLED, "Enabled", [&d] { d.OnEnabled(); }));
    auto* planes = new QHBoxLayout;
    const int base[3] = {D::IDC_BASE_X, D::IDC_BASE_Y, D::IDC_BASE_Z};
    const int baseLabels[3] = {D::IDC_BASE_X_LABEL, D::IDC_BASE_Y_LABEL, D::IDC_BASE_Z_LABEL};
    const int normal[3] = {D::IDC_NORMAL_X, D::IDC_NORMAL_Y, D::IDC_NORMAL_Z};
    const int normalLabels[3] = {D::IDC_NORMAL_X_LABEL, D::IDC_NORMAL_Y_LABEL, D::IDC_NORMAL_Z_LABEL};
    planes->addWidget(Triple(w, D::IDC_BASE_GROUP, "Base", base, baseLabels));
    planes->addWidget(Triple(w, D::IDC_NORMAL_GROUP, "Normal", normal, normalLabels));
    layout->addLayout(planes);
    auto* offset = new QHBoxLayout;
    offset->addWidget(w.Label(D::IDC_OFFSET_LABEL, "Offset"));
    offset->addWidget(w.Edit(D::IDC_OFFSET));
    layout->addLayout(offset);
    layout->addLayout(w.OkCancel());
}

void BuildGridAndSnap(CDialogWindow& w) {
    using D = CDlgGridAndSnap;
    w.setWindowTitle("Grid and Snap");
    auto* layout = new QVBoxLayout(&w);
    auto* group = new QGroupBox("Grid and Snap", &w);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("U axis", &w), 0, 0);
    grid->addWidget(w.Edit(D::IDC_STEP_U), 0, 1);
    grid->addWidget(w.Check(D::IDC_SNAP_U, "Snap"), 0, 2);
    grid->addWidget(new QLabel("V axis", &w), 1, 0);
    grid->addWidget(w.Edit(D::IDC_STEP_V), 1, 1);
    grid->addWidget(w.Check(D::IDC_SNAP_V, "Snap"), 1, 2);
    layout->addWidget(group);
    layout->addLayout(w.OkCancel());
}

void BuildSymmetryPlanes(CDialogWindow& w) {
    w.setWindowTitle("Symmetry Planes");
    auto* layout = new QVBoxLayout(&w);
    // Each box named by the mirrored copies (the coordinates reflected) that it takes part in.
    const struct {
        int id;
        const char* text;
    } boxes[] = {{1347, "x"},       {1349, "xy"},    {1348, "y"},    {1350, "xz, xyz"},
                 {1352, "yz, xyz"}, {1351, "z, yz"}, {1353, "z, xz"}};
    auto* grid = new QGridLayout;
    int k = 0;
    for (const auto& box : boxes) {
        grid->addWidget(w.Check(box.id, box.text), k / 4, k % 4);
        ++k;
    }
    layout->addLayout(grid);
    layout->addLayout(w.OkCancel());
}

} // namespace

bool BuildViewDialogWindow(CDialogWindow& window, CDialog& dialog) {
    if (auto* options = dynamic_cast<CDlgViewOptions*>(&dialog))
        BuildViewOptions(window, *options);
    else if (auto* layers = dynamic_cast<CDlgLayers*>(&dialog))
        BuildLayers(window, *layers);
    else if (auto* clip = dynamic_cast<CDlgEditClipPlane*>(&dialog))
        BuildClipPlane(window, *clip);
    else if (dynamic_cast<CDlgGridAndSnap*>(&dialog))
        BuildGridAndSnap(window);
    else if (dynamic_cast<CDlgSymmetryPlanes*>(&dialog))
        BuildSymmetryPlanes(window);
    else
        return false;
    return true;
}

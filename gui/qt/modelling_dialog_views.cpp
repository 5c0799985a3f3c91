// The windows of the modelling dialogs: current coordinates (modeless), new-entity parameters, merge
// distance, constraint presets, and the particle-tracking options.
#include "gui/dialogs/modelling_dialogs.h"
#include "gui/dialogs/particle_options_dialog.h"
#include "gui/qt/dialog_builders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

void BuildCurrentCoord(CDialogWindow& w) {
    using D = CDlgCurrentCoord;
    w.setWindowTitle("Tekuce koordinate");
    auto* layout = new QGridLayout(&w);
    const char* axes[3] = {"X", "Y", "Z"};
    const int ids[3] = {D::IDC_X, D::IDC_Y, D::IDC_Z};
    for (int k = 0; k < 3; ++k) {
        layout->addWidget(new QLabel(axes[k], &w), k, 0);
        layout->addWidget(w.Edit(ids[k], nullptr, true), k, 1);
    }
}

void BuildParamGeo(CDialogWindow& w, CDlgParamGeo& d) {
    using D = CDlgParamGeo;
    w.setWindowTitle("Parametri novih entiteta");
    auto* layout = new QVBoxLayout(&w);
    auto group = [&](const char* title, int colour, int palette, std::function<void()> choose,
                     std::vector<std::pair<const char*, int>> counts) {
        auto* box = new QGroupBox(title, &w);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel("Boja", &w), 0, 0);
        grid->addWidget(w.Edit(colour), 0, 1);
        grid->addWidget(w.Button(palette, "Paleta", std::move(choose)), 0, 2);
        int row = 1;
        for (auto [label, id] : counts) {
            grid->addWidget(new QLabel(label, &w), row, 0);
            grid->addWidget(w.Edit(id), row++, 1);
        }
        layout->addWidget(box);
    };
    group("Tacka", D::IDC_POINT_COLOR, D::IDC_POINT_PALETTE, [&d] { d.OnPalettePoints(); }, {});
    group("Kriva", D::IDC_CURVE_COLOR, D::IDC_CURVE_PALETTE, [&d] { d.OnPaletteCurves(); },
          {{"Broj elemenata", D::IDC_CURVE_ELEMENTS}});
    group("Poligon", D::IDC_POLYGON_COLOR, D::IDC_POLYGON_PALETTE, [&d] { d.OnPaletteSurfaces(); },
          {{"Broj elemenata (u)", D::IDC_POLYGON_ELEMENTS_U},
           {"Broj elemenata (w)", D::IDC_POLYGON_ELEMENTS_W}});
    layout->addLayout(w.OkCancel());
}

void BuildMergeParams(CDialogWindow& w) {
    w.setWindowTitle("Preklapanje entiteta");
    auto* layout = new QVBoxLayout(&w);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Maksimalna udaljenost", &w));
    row->addWidget(w.Edit(CDlgMergeParams::IDC_DISTANCE));
    layout->addLayout(row);
    layout->addLayout(w.OkCancel());
}

void BuildPermConstrain(CDialogWindow& w, CDlgDefinePermConstrain& d) {
    using D = CDlgDefinePermConstrain;
    w.setWindowTitle("Ogranicenja");
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(w.Combo(
        d.m_Preset, [&d] { d.OnSelchangeCombo(); }, true));
    auto* dof = new QGroupBox("DOF", &w);
    auto* grid = new QGridLayout(dof);
    const std::pair<int, const char*> boxes[] = {{D::IDC_TX, "TX"}, {D::IDC_TY, "TY"}, {D::IDC_TZ, "TZ"},
                                                 {D::IDC_RX, "RX"}, {D::IDC_RY, "RY"}, {D::IDC_RZ, "RZ"}};
    int k = 0;
    for (auto [id, text] : boxes) {
        grid->addWidget(w.Check(id, text), k / 3, k % 3);
        ++k;
    }
    layout->addWidget(dof);
    layout->addLayout(w.OkCancel());
}

void BuildParticleOptions(CDialogWindow& w, CDlgParticleOptions& d) {
    using D = CDlgParticleOptions;
    w.setWindowTitle("Opcije za particle tracking");
    auto* layout = new QGridLayout(&w);
    auto* source = new QGroupBox(&w);
    auto* s = new QHBoxLayout(source);
    s->addWidget(w.Radio(D::IDC_LINEAR, "Linijski", [&d] { d.OnLinear(); }));
    s->addWidget(w.Radio(D::IDC_CIRCULAR, "Kruzni", [&d] { d.OnCircular(); }));
    s->addWidget(w.Radio(D::IDC_FROM_NODES, "Iz cvorova"));
    layout->addWidget(source, 0, 0, 1, 4);
    auto point = [&](int row, QLabel* label, const int ids[3]) {
        layout->addWidget(label, row, 0);
        for (int k = 0; k < 3; ++k)
            layout->addWidget(w.Edit(ids[k]), row, 1 + k);
    };
    const int start[3] = {D::IDC_START_X, D::IDC_START_Y, D::IDC_START_Z};
    const int end[3] = {D::IDC_END_X, D::IDC_END_Y, D::IDC_END_Z};
    point(1, new QLabel("Pocetak", &w), start);
    point(2, w.Label(D::IDC_END_LABEL, "Kraj"), end);
    const std::pair<const char*, int> fields[] = {
        {"Radijus", D::IDC_RADIUS},
        {"Od cvora", D::IDC_FIRST_NODE},
        {"Do cvora", D::IDC_LAST_NODE},
        {"Broj cestica", D::IDC_COUNT},
        {"Bias", D::IDC_BIAS},
        {"Preciznost", D::IDC_PRECISION},
        {"Maksimalno koraka", D::IDC_MAX_STEPS},
        {"Toler. elementa", D::IDC_TOLERANCE},
    };
    int row = 3;
    for (auto [label, id] : fields) {
        layout->addWidget(new QLabel(label, &w), row, 0);
        layout->addWidget(w.Edit(id), row++, 1, 1, 3);
    }
    auto* unsteady = new QGroupBox("Nestacionarno strujanje", &w);
    auto* u = new QGridLayout(unsteady);
    u->addWidget(w.Check(D::IDC_UNSTEADY, "Ukljuceno", [&d] { d.OnEnabled(); }), 0, 0, 1, 3);
    u->addWidget(w.Label(D::IDC_INPUT_LABEL, "Ulazne datoteke"), 1, 0);
    u->addWidget(w.Edit(D::IDC_INPUT_FILE), 1, 1);
    u->addWidget(w.Button(D::IDC_BROWSE, ">>", [&d] { d.OnBrowse(); }), 1, 2);
    u->addWidget(w.Check(D::IDC_INI, "INI fajl", [&d] { d.OnIniFile(); }), 2, 0);
    u->addWidget(w.Edit(D::IDC_INI_FILE), 2, 1);
    u->addWidget(w.Button(D::IDC_INI_BROWSE, ">>", nullptr), 2, 2);
    layout->addWidget(unsteady, row++, 0, 1, 4);
    layout->addWidget(w.Button(D::IDC_CONVERT, "Konvertuj...", [&d] { d.OnConvert(); }), row++, 0, 1, 2);
    layout->addLayout(w.OkCancel(), row, 0, 1, 4);
}

} // namespace

bool BuildModellingDialogWindow(CDialogWindow& window, CDialog& dialog) {
    if (dynamic_cast<CDlgCurrentCoord*>(&dialog))
        BuildCurrentCoord(window);
    else if (auto* param = dynamic_cast<CDlgParamGeo*>(&dialog))
        BuildParamGeo(window, *param);
    else if (dynamic_cast<CDlgMergeParams*>(&dialog))
        BuildMergeParams(window);
    else if (auto* constraints = dynamic_cast<CDlgDefinePermConstrain*>(&dialog))
        BuildPermConstrain(window, *constraints);
    else if (auto* particles = dynamic_cast<CDlgParticleOptions*>(&dialog))
        BuildParticleOptions(window, *particles);
    else
        return false;
    return true;
}

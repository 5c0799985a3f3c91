// The dialogs' windows: the index-colour selector as a picker (a cell clicked in the drawn ramp is
// the entry returned, the edit buttons stay off), the About box with its texts, and every dialog
// opened from its menu entry and driven as a person would.
#include "gui/app/about_dialog.h"
#include "gui/dialogs/clip_plane_dialog.h"
#include "gui/dialogs/custom_view_dialog.h"
#include "gui/dialogs/equation_dialog.h"
#include "gui/dialogs/function_dialog.h"
#include "gui/dialogs/grid_snap_dialog.h"
#include "gui/dialogs/layers_dialog.h"
#include "gui/dialogs/material_dialog.h"
#include "gui/dialogs/modelling_dialogs.h"
#include "gui/dialogs/palette_dialog.h"
#include "gui/dialogs/particle_options_dialog.h"
#include "gui/dialogs/pickers.h"
#include "gui/dialogs/results_dialog.h"
#include "gui/dialogs/symmetry_planes_dialog.h"
#include "gui/dialogs/time_steps_dialog.h"
#include "gui/dialogs/title_dialog.h"
#include "gui/dialogs/view_options_dialog.h"
#include "gui/document/resource.h"
#include "gui/qt/dialog_views.h"

#include "tesk_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtCharts/QChartView>

#include <fstream>
#include <iterator>

using window_test::KeepFrame;

namespace {

// Runs the dialogs through the window driver, handing each window to the test's hook.
class WindowDriver : public ::testing::Test {
protected:
    void SetUp() override { scoped = std::make_unique<platform::ScopedDialogDriver>(driver); }
    CQtDialogDriver driver;
    std::unique_ptr<platform::ScopedDialogDriver> scoped;
};

CColorPalette Ramp() {
    CColorPalette palette;
    palette.AddKeyPoint(0, 0, 0, 1);
    palette.AddKeyPoint(255, 1, 0, 0);
    return palette;
}

} // namespace

TEST_F(WindowDriver, ThePickerReturnsTheCellClickedInTheRamp) {
    CDialogPalette picker;
    const int entry = 16 * 5 + 3; // row 5, column 3
    driver.SetOnShow([&](QDialog& dialog, CDialog&) {
        EXPECT_EQ(dialog.windowTitle(), "Index color selector");
        QTimer::singleShot(0, &dialog, [&] {
            QWidget* ramp = dialog.findChild<QWidget*>("Ramp");
            ASSERT_NE(ramp, nullptr);
            const int pitch = picker.m_nWidth + picker.m_nGap;
            const QPoint cell(3 * pitch + picker.m_nWidth / 2, 5 * pitch + picker.m_nHeight / 2);
            QTest::mouseClick(ramp, Qt::LeftButton, {}, cell);
            const QImage drawn = ramp->grab().toImage();
            KeepFrame(drawn, "palette_picker");
            // The cell's inside is the entry's colour, the strip below shows every entry.
            EXPECT_EQ(drawn.pixel(cell),
                      qRgb(picker.m_Red[entry], picker.m_Green[entry], picker.m_Blue[entry]));
            const int strip = 16 * (picker.m_nGap + picker.m_nHeight) + 20;
            EXPECT_EQ(drawn.pixel(255, strip), qRgb(255, 0, 0));
            EXPECT_EQ(drawn.pixel(0, strip), qRgb(0, 0, 255));
            EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(CDialogPalette::IDC_SELECTION))->text(),
                      QString::number(entry));
            for (int id : {CDialogPalette::IDC_ADD_NODE, CDialogPalette::IDC_DELETE_NODE,
                           CDialogPalette::IDC_CHANGE_COLOUR, CDialogPalette::IDC_DELETE_ALL})
                EXPECT_FALSE(dialog.findChild<QPushButton*>(ControlName(id))->isEnabled()) << id;
            EXPECT_TRUE(dialog.findChild<QPushButton*>(ControlName(CDialogPalette::IDC_SAVE))->isEnabled());
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
        });
    });
    EXPECT_EQ(picker.ChooseIndex(Ramp()), IDOK);
    EXPECT_EQ(picker.GetSelection(), entry);
}

TEST_F(WindowDriver, EscapeCancelsADialog) {
    CDialogPalette picker;
    driver.SetOnShow([](QDialog& dialog, CDialog&) {
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    });
    EXPECT_EQ(picker.ChooseIndex(Ramp()), IDCANCEL);
}

TEST_F(WindowDriver, TheAboutBoxShowsTheProgramAndEndsWithOk) {
    CAboutDlg about;
    QStringList texts;
    driver.SetOnShow([&](QDialog& dialog, CDialog&) {
        EXPECT_EQ(dialog.windowTitle(), "About Vantora");
        for (QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        QTimer::singleShot(0, &dialog, [&dialog] {
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
        });
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(texts.contains("Vantora 1.0"));
    EXPECT_TRUE(texts.contains(CAboutDlg::Origin[0]));
}

// Every dialog's window opened from its menu entry (or, for the dialogs no command opens, from its
// own runner), driven with Qt Test as a person would, and the document or options afterwards as the
// headless test of the same dialog says. One row a dialog; frames of the windows are kept.
namespace {

using doc_test::RecordingSink;
using doc_test::ScriptedChooser;
using vykf::testing_support::ScratchDir;
using window_test::TeskWindow;

template <class W> W* Control(QDialog& d, int id) {
    W* w = d.findChild<W*>(ControlName(id));
    EXPECT_NE(w, nullptr) << d.windowTitle().toStdString() << " has no control " << id;
    return w;
}

void Type(QDialog& d, int id, const char* text) {
    if (auto* edit = Control<QLineEdit>(d, id)) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
}

void Click(QDialog& d, int id) {
    if (auto* button = Control<QAbstractButton>(d, id)) {
        EXPECT_TRUE(button->isEnabled()) << d.windowTitle().toStdString() << " " << id;
        // A check box or radio button takes the click on its mark, at its left.
        const bool marked = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
        QTest::mouseClick(button, Qt::LeftButton, {},
                          marked ? QPoint(8, button->height() / 2) : button->rect().center());
    }
}

void Choose(QDialog& d, int id, const char* text) {
    if (auto* combo = Control<QComboBox>(d, id)) {
        const int row = combo->findText(text);
        ASSERT_GE(row, 0) << text;
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }
}

void SelectRow(QDialog& d, int id, int row) {
    if (auto* list = Control<QListWidget>(d, id))
        list->setCurrentRow(row);
}

QString EditText(QDialog& d, int id) {
    auto* edit = Control<QLineEdit>(d, id);
    return edit ? edit->text() : QString();
}

// What the user does in one window: the template of the dialog and the actions.
struct WindowScript {
    UINT templateId;
    std::function<void(QDialog&)> act;
};

class DialogWindows : public TeskWindow {
protected:
    void SetUp() override {
        TeskWindow::SetUp();
        // The dialogs' scripts expect a new document without the example.
        EmptyDocument();
        // The program's hooks are installed: put the recording ones over them for the test.
        platform::SetMessageSink(&sink);
        platform::SetFileChooser(&chooser);
    }
    void TearDown() override {
        program->GetPlatform().GetDialogDriver().SetOnShow(nullptr);
        TeskWindow::TearDown();
    }
    // Runs open with the scripts given to the windows in turn (a window with none is cancelled),
    // keeping a frame of each window under the row's name.
    void Drive(const std::string& name, std::vector<WindowScript> scripts,
               const std::function<void()>& open) {
        std::size_t next = 0;
        program->GetPlatform().GetDialogDriver().SetOnShow([&](QDialog& window, CDialog& dialog) {
            QTimer::singleShot(0, &window, [&] {
                const std::string frame = name + (next ? "_" + std::to_string(next) : "");
                if (next < scripts.size() && scripts[next].templateId == dialog.GetTemplateId()) {
                    WindowScript& script = scripts[next++];
                    window_test::KeepFrame(window.grab().toImage(), "dialog_" + frame);
                    script.act(window);
                } else {
                    ADD_FAILURE() << name << ": window " << dialog.GetTemplateId() << " was not expected";
                }
                if (window.isVisible()) {
                    ADD_FAILURE() << name << ": the script left window " << dialog.GetTemplateId() << " open";
                    window.reject();
                }
            });
        });
        open();
        program->GetPlatform().GetDialogDriver().SetOnShow(nullptr);
        EXPECT_EQ(next, scripts.size()) << name << ": windows that did not open";
    }
    RecordingSink sink;
    ScriptedChooser chooser;
};

TEST_F(DialogWindows, EveryDialogFromItsMenuEntryChangesWhatItsHeadlessTestSays) {
    ScratchDir scratch("tesk_dialog_windows");
    // The documents of the rows: a fluid, materials for the picker, custom views, results.
    HMaterial blood;
    blood.m_nID = 7;
    blood.m_nModel = 1001;
    blood.m_strName = "Blood";
    blood.m_dDensity = 1050.0;
    Doc().m_MatData.AddMaterial(blood);
    HMaterial steel;
    steel.m_nID = 1234;
    steel.m_strName = "Steel";
    Doc().m_MatData.AddMaterial(steel);
    // A biaxial material whose uniaxial curve is function 8 of the document.
    HMaterial biaxial;
    biaxial.m_nID = 9;
    biaxial.m_nModel = 36;
    biaxial.m_strName = "Surfactant";
    biaxial.m_nFunctionIDs[0] = 8;
    Doc().m_MatData.AddMaterial(biaxial);
    HFunctions curve;
    curve.m_nID = 8;
    curve.m_strName = "Uniaxial";
    curve.AddPoint(0, 0.0, 0.0);
    Doc().m_FuncData.AddFunction(curve);
    for (auto [name, scale] : {std::pair{"Front", 2.0}, {"Side", 0.5}}) {
        CCustomView view;
        view.m_strName = name;
        view.m_dScale = scale;
        Doc().m_CustomViews.Add(view);
    }
    ASSERT_EQ(Doc().ImportUNV(0, 1, TEST_DATA_DIR "/unv/plane_lf.unv"), 0);
    ASSERT_GT(Doc().m_ModelData.m_OutSets.GetSize(), 0);
    const INT_PTR functions = Doc().m_FuncData.GetSize();
    CDialogPalette frameSelector;
    CDlgParamGeo paramGeo;
    paramGeo.SetDefaults();
    CDlgMergeParams merge;
    CDlgDefinePermConstrain constraints;
    CDlgParticleOptions particles;
    CDlgMatAndPropSelect select;
    select.m_pDoc = &Doc();
    CDlgEquation equations;
    CEquation* chosen = nullptr;
    auto command = [this](UINT id) { return [this, id] { window->RunCommand(id); }; };

    struct Row {
        std::string name;
        std::function<void()> open;
        std::vector<WindowScript> scripts;
        std::function<void()> check;
        std::vector<std::string> messages;
    };
    using VO = CDlgViewOptions;
    const std::vector<Row> rows = {
        {"view_options",
         command(ID_VIEW_OPTIONS),
         {{VO::IDD,
           [](QDialog& d) {
               SelectRow(d, VO::IDC_LIST, 5); // "Elements -> Orientation", hidden
               EXPECT_FALSE(Control<QCheckBox>(d, VO::IDC_VISIBILITY)->isChecked());
               Click(d, VO::IDC_VISIBILITY);
               Click(d, VO::IDC_COLOUR);
               Type(d, VO::IDC_LINE_THICKNESS, "0.05");
               Click(d, IDOK);
               Type(d, VO::IDC_LINE_THICKNESS, "2.5");
               Click(d, IDOK);
           }},
          {CDialogPalette::IDD,
           [](QDialog& d) {
               QWidget* ramp = d.findChild<QWidget*>("Ramp");
               ASSERT_NE(ramp, nullptr);
               QTest::mouseClick(ramp, Qt::LeftButton, {}, QPoint(13 * 22 + 10, 4 * 22 + 10)); // entry 77
               EXPECT_EQ(EditText(d, CDialogPalette::IDC_SELECTION), "77");
               Click(d, IDOK);
           }}},
         [this] {
             EXPECT_EQ(Doc().m_ViewOptions.m_Entities[5].m_bVisible, 1);
             EXPECT_EQ(Doc().m_ViewOptions.m_Entities[5].m_nColor, 77);
             EXPECT_EQ(Doc().m_ViewOptions.m_fLineWidth, 2.5f);
         },
         {"Enter a number between 0.1 and 100."}},
        {"layers",
         command(ID_VIEW_LAYERS),
         {{CDlgLayers::IDD,
           [](QDialog& d) {
               ASSERT_EQ(Control<QListWidget>(d, CDlgLayers::IDC_LIST)->count(), 3);
               SelectRow(d, CDlgLayers::IDC_LIST, 1);
               Click(d, CDlgLayers::IDC_VISIBILITY);
               Click(d, IDOK);
           }}},
         [this] {
             EXPECT_EQ(Doc().m_Layers.GetLayerById(2).m_strName, "Solid");
             EXPECT_EQ(Doc().m_Layers.GetLayerById(2).m_nVisible, 0);
             EXPECT_EQ(Doc().m_Layers.GetLayerById(3).m_nVisible, 1);
         },
         {}},
        {"clip_plane",
         command(ID_VIEW_CLIP_PLANE),
         {{CDlgEditClipPlane::IDD,
           [](QDialog& d) {
               EXPECT_FALSE(Control<QLineEdit>(d, CDlgEditClipPlane::IDC_OFFSET)->isEnabled());
               Click(d, CDlgEditClipPlane::IDC_ENABLED);
               Type(d, CDlgEditClipPlane::IDC_NORMAL_Z, "10");
               Type(d, CDlgEditClipPlane::IDC_OFFSET, "2");
               Click(d, IDOK);
           }}},
         [this] {
             const double* plane = View().GetScene().m_ClipPlane;
             EXPECT_EQ(View().GetScene().m_bClipPlane, 1);
             EXPECT_DOUBLE_EQ(plane[2], 1.0);
             EXPECT_DOUBLE_EQ(plane[3], -2.0);
         },
         {}},
        {"grid",
         command(ID_EDIT_GRID),
         {{CDlgGridAndSnap::IDD,
           [](QDialog& d) {
               Type(d, CDlgGridAndSnap::IDC_STEP_U, "0");
               Click(d, IDOK);
               Type(d, CDlgGridAndSnap::IDC_STEP_U, "1e-6");
               Click(d, CDlgGridAndSnap::IDC_SNAP_V);
               Click(d, IDOK);
           }}},
         [this] {
             EXPECT_EQ(Doc().m_Workplane.m_dStepX, 1e-6);
             EXPECT_EQ(Doc().m_Workplane.m_bSnapY, 1);
         },
         {"Enter a number between 1e-006 and 999999."}},
        {"function",
         command(ID_MODEL_FUNCTION),
         {{CDlgEditFunction::IDD,
           [&](QDialog& d) {
               using F = CDlgEditFunction;
               Type(d, F::IDC_ID, "3");
               Type(d, F::IDC_TITLE, "Inlet");
               for (auto [x, y] : {std::pair{"1", "2"}, {"3", "4"}}) {
                   Type(d, F::IDC_X, x);
                   Type(d, F::IDC_Y, y);
                   Click(d, F::IDC_ADD);
               }
               EXPECT_EQ(Control<QListWidget>(d, F::IDC_LIST)->count(), 2);
               auto* graph = d.findChild<QChartView*>("Graph");
               ASSERT_NE(graph, nullptr);
               EXPECT_EQ(graph->chart()->title(), "Inlet");
               // The chart lays itself out on the event loop.
               QCoreApplication::processEvents();
               const QImage frame = d.grab().toImage();
               window_test::KeepFrame(frame, "dialog_function_graph");
               // The curve is drawn in green across the graph, rising to the right.
               const QRect area(graph->mapTo(&d, QPoint(0, 0)), graph->size());
               int green = 0, left = area.right(), right = area.left(), top = 0, bottom = 0;
               for (int y = area.top(); y <= area.bottom(); ++y)
                   for (int x = area.left(); x <= area.right(); ++x) {
                       const QColor c = frame.pixelColor(x, y);
                       if (c.green() > 150 && c.red() < 100 && c.blue() < 100) {
                           ++green;
                           if (x < left)
                               left = x, bottom = y;
                           if (x > right)
                               right = x, top = y;
                       }
                   }
               EXPECT_GT(green, 100);
               EXPECT_GT(right - left, area.width() / 2);
               EXPECT_LT(top, bottom);
               chooser.answer = (scratch.dir / "inlet").string();
               Click(d, F::IDC_EXPORT);
               Click(d, IDOK);
           }}},
         [&] {
             std::ifstream in(scratch.dir / "inlet.csv", std::ios::binary);
             EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                       "1.000000, 2.000000\n3.000000, 4.000000\n");
             EXPECT_EQ(Doc().m_FuncData.GetSize(), functions); // the record goes nowhere
         },
         {}},
        {"equation",
         [&] { equations.ChooseEquation(chosen); },
         {{CDlgEquation::IDD,
           [](QDialog& d) {
               Choose(d, CDlgEquation::IDC_TYPE, "Sinusoidal");
               EXPECT_TRUE(Control<QLineEdit>(d, CDlgEquation::IDC_D)->isEnabled());
               Choose(d, CDlgEquation::IDC_TYPE, "Linear");
               EXPECT_FALSE(Control<QLineEdit>(d, CDlgEquation::IDC_D)->isEnabled());
               Type(d, CDlgEquation::IDC_A, "2");
               Type(d, CDlgEquation::IDC_B, "1");
               Type(d, CDlgEquation::IDC_POINTS, "3");
               Click(d, IDOK);
           }}},
         [&] {
             ASSERT_NE(chosen, nullptr);
             ASSERT_EQ(chosen->m_Points.GetSize(), 3);
             EXPECT_EQ(chosen->m_Points[1].x, 0.5);
             EXPECT_EQ(chosen->m_Points[1].y, 2.0);
             EXPECT_EQ(chosen->m_Points[2].y, 3.0);
         },
         {}},
        {"time_steps",
         command(ID_CALCULATION_TIME_STEPS),
         {{CDlgEditTimeSteps::IDD,
           [](QDialog& d) {
               Type(d, CDlgEditTimeSteps::IDC_STEPS, "10");
               Type(d, CDlgEditTimeSteps::IDC_DURATION, "0.1");
               Click(d, CDlgEditTimeSteps::IDC_ADD);
               Click(d, IDOK);
           }}},
         [this] {
             ASSERT_EQ(Doc().m_FEGeneral.m_TimeSteps.GetCount(), 1);
             EXPECT_EQ(Doc().m_FEGeneral.m_TimeSteps.GetSteps(0), 10);
             EXPECT_EQ(Doc().m_FEGeneral.m_TimeSteps.GetStep(0), 0.1);
         },
         {}},
        {"title",
         command(ID_VIEW_CUSTOM_VIEWS_SAVE),
         {{CDlgEditTitle::IDD,
           [](QDialog& d) {
               Type(d, CDlgEditTitle::IDC_TITLE, "Top");
               Click(d, IDOK);
           }}},
         [this] { EXPECT_TRUE(Doc().m_CustomViews.Find("Top")); },
         {}},
        {"custom_view",
         command(ID_VIEW_CUSTOM_VIEWS_LOAD),
         {{CDlgChooseCustomView::IDD,
           [](QDialog& d) {
               SelectRow(d, CDlgChooseCustomView::IDC_LIST, 1);
               Click(d, IDOK);
           }}},
         [this] { EXPECT_EQ(View().m_Camera.m_camera.m_targetScale, 0.5); },
         {}},
        {"material",
         command(ID_EDIT_MATERIAL),
         {{CDlgChooseMaterial::IDD,
           [](QDialog& d) {
               auto* list = Control<QListWidget>(d, CDlgChooseMaterial::IDC_LIST);
               ASSERT_EQ(list->count(), 3);
               EXPECT_EQ(list->currentRow(), 0);
               Click(d, IDOK);
           }},
          {CDlgMaterialDefinition::IDD,
           [](QDialog& d) {
               EXPECT_FALSE(Control<QLineEdit>(d, CDlgMaterialDefinition::IDC_ID)->isEnabled());
               EXPECT_EQ(EditText(d, 1261), "1050");
               Type(d, 1261, "1060");
               Type(d, 1262, "0.0035");
               Choose(d, CDlgMaterialDefinition::IDC_TYPE, "VYK Elastic Isotropic");
               EXPECT_EQ(EditText(d, 1261), "1060");
               EXPECT_EQ(d.findChildren<QLineEdit*>(ControlName(1262)).size(), 0);
               Click(d, IDOK);
           }}},
         [this] {
             const HMaterial& m = Doc().m_MatData.GetMaterialById(7);
             EXPECT_EQ(m.m_nModel, 1);
             EXPECT_EQ(m.m_dDensity, 1060.0);
             EXPECT_EQ(m.m_dExtra[0], 0.0035);
         },
         {}},
        {"material_curve",
         command(ID_EDIT_MATERIAL),
         {{CDlgChooseMaterial::IDD,
           [](QDialog& d) {
               SelectRow(d, CDlgChooseMaterial::IDC_LIST, 2);
               Click(d, IDOK);
           }},
          {CDlgMaterialDefinition::IDD,
           [](QDialog& d) {
               Type(d, 1259, "3");
               Click(d, 1536); // the uniaxial curve's Edit
               Click(d, IDCANCEL);
           }},
          {CDlgEditFunction::IDD,
           [](QDialog& d) {
               EXPECT_FALSE(Control<QLineEdit>(d, CDlgEditFunction::IDC_ID)->isEnabled());
               EXPECT_EQ(EditText(d, CDlgEditFunction::IDC_TITLE), "Uniaxial");
               Type(d, CDlgEditFunction::IDC_X, "1");
               Type(d, CDlgEditFunction::IDC_Y, "2");
               Click(d, CDlgEditFunction::IDC_ADD);
               Click(d, IDOK);
           }}},
         [this] {
             // The curve edited and confirmed stays, though the material dialog was cancelled.
             EXPECT_EQ(Doc().m_FuncData.GetFunctionById(8).m_Points.GetSize(), 2);
             EXPECT_EQ(Doc().m_MatData.GetMaterialById(9).m_dE[0], 0.0);
         },
         {}},
        {"results",
         command(ID_RESULTS_OPTIONS),
         {{0,
           [](QDialog& d) {
               using C = CDlgResultsContourPlot;
               Choose(d, C::IDC_QUANTITY, "Custom");
               EXPECT_TRUE(Control<QLineEdit>(d, C::IDC_VARIABLE)->isEnabled());
               EXPECT_EQ(Control<QComboBox>(d, C::IDC_COMPONENT)->count(), 7);
               Type(d, C::IDC_VARIABLE, "99999");
               d.findChild<QTabWidget*>("Pages")->setCurrentIndex(3);
               Type(d, CDlgResultsMisc::IDC_COLORS, "257");
               Click(d, IDOK);
               Type(d, CDlgResultsMisc::IDC_COLORS, "2");
               Click(d, CDlgResultsMisc::IDC_PLANAR);
               Click(d, CDlgResultsMisc::IDC_PLANES);
               Click(d, IDOK);
           }},
          {CDlgSymmetryPlanes::IDD,
           [](QDialog& d) {
               Click(d, 1353);
               Click(d, 1351);
               Click(d, IDOK);
           }}},
         [this] {
             const CResultOptions& o = Doc().m_ResultOptions;
             EXPECT_EQ(o.m_ContourPlot.m_nQuantity, 17);
             EXPECT_EQ(o.m_ContourPlot.m_nCustomVariable, 99999);
             EXPECT_EQ(o.m_Misc.m_nColors, 2);
             EXPECT_EQ(o.m_Misc.m_nSymmetry, 2);
             EXPECT_EQ(std::vector<int>(o.m_Misc.m_nSymmetryPlane, o.m_Misc.m_nSymmetryPlane + 7),
                       (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
         },
         {"Enter an integer between 2 and 256."}},
        {"palette_editor",
         [&] { frameSelector.DoModal(); },
         {{CDialogPalette::IDD,
           [](QDialog& d) {
               QWidget* ramp = d.findChild<QWidget*>("Ramp");
               ASSERT_NE(ramp, nullptr);
               QTest::mouseClick(ramp, Qt::LeftButton, {}, QPoint(4 * 22 + 5, 6 * 22 + 5)); // entry 100
               Click(d, CDialogPalette::IDC_ADD_NODE);
               EXPECT_TRUE(Control<QPushButton>(d, CDialogPalette::IDC_DELETE_NODE)->isEnabled());
               Click(d, IDOK);
           }}},
         [&] {
             ASSERT_EQ(frameSelector.m_Palette.GetKeyPointCount(), 3);
             EXPECT_EQ(frameSelector.m_Palette.GetKeyPoint(1).position, 100u);
         },
         {}},
        {"new_entities",
         [&] { paramGeo.DoModal(); },
         {{CDlgParamGeo::IDD,
           [](QDialog& d) {
               Type(d, CDlgParamGeo::IDC_POINT_COLOR, "256");
               Click(d, IDOK);
               Type(d, CDlgParamGeo::IDC_POINT_COLOR, "42");
               Click(d, IDOK);
           }}},
         [&] { EXPECT_EQ(paramGeo.m_nPointColor, 42); },
         {"Enter an integer between 0 and 255."}},
        {"merge",
         [&] { merge.DoModal(); },
         {{CDlgMergeParams::IDD,
           [](QDialog& d) {
               Type(d, CDlgMergeParams::IDC_DISTANCE, "1e-11");
               Click(d, IDOK);
               Type(d, CDlgMergeParams::IDC_DISTANCE, "0.001");
               Click(d, IDOK);
           }}},
         [&] { EXPECT_EQ(merge.m_dDistance, 0.001); },
         {"Enter a number between 1e-010 and 999999."}},
        {"constraints",
         [&] { constraints.DoModal(); },
         {{CDlgDefinePermConstrain::IDD,
           [](QDialog& d) {
               EXPECT_TRUE(Control<QCheckBox>(d, CDlgDefinePermConstrain::IDC_RZ)->isChecked());
               Choose(d, CDlgDefinePermConstrain::IDC_PRESET, "Y simetrija");
               Click(d, IDOK);
           }}},
         [&] {
             EXPECT_EQ((std::vector<int>{constraints.m_bTX, constraints.m_bTY, constraints.m_bTZ,
                                         constraints.m_bRX, constraints.m_bRY, constraints.m_bRZ}),
                       (std::vector<int>{0, 1, 0, 1, 0, 1}));
         },
         {}},
        {"particles",
         [&] { particles.DoModal(); },
         {{CDlgParticleOptions::IDD,
           [](QDialog& d) {
               using P = CDlgParticleOptions;
               EXPECT_FALSE(Control<QLineEdit>(d, P::IDC_RADIUS)->isEnabled());
               Click(d, P::IDC_CIRCULAR);
               EXPECT_TRUE(Control<QLineEdit>(d, P::IDC_RADIUS)->isEnabled());
               EXPECT_EQ(Control<QLabel>(d, P::IDC_END_LABEL)->text(), "Centar");
               Type(d, P::IDC_COUNT, "0");
               Click(d, IDOK);
               Type(d, P::IDC_COUNT, "25");
               Click(d, IDOK);
           }}},
         [&] {
             EXPECT_EQ(particles.m_nSource, 1);
             EXPECT_EQ(particles.m_nParticles, 25u);
         },
         {"Enter an integer between 1 and 1000."}},
        {"material_picker",
         [&] { select.DoModal(); },
         {{CDlgMatAndPropSelect::IDD,
           [](QDialog& d) {
               EXPECT_EQ(d.windowTitle(), "Izbor materijala za editovanje.");
               auto* combo = Control<QComboBox>(d, CDlgMatAndPropSelect::IDC_CHOICE);
               ASSERT_EQ(combo->count(), 3);
               EXPECT_EQ(combo->itemText(0), "1234..Steel"); // sorted as text
               EXPECT_EQ(combo->itemText(1), "7..Blood");
               Choose(d, CDlgMatAndPropSelect::IDC_CHOICE, "1234..Steel");
               Click(d, IDOK);
           }}},
         [&] { EXPECT_EQ(select.m_nChosenId, 1234); },
         {}},
    };
    for (const Row& row : rows) {
        sink.messages.clear();
        Drive(row.name, row.scripts, row.open);
        row.check();
        std::vector<std::string> texts;
        for (const auto& m : sink.messages)
            texts.push_back(m.text);
        EXPECT_EQ(texts, row.messages) << row.name;
    }
}

TEST_F(DialogWindows, CurrentCoordinatesIsAWindowOfItsOwnThatTheMenuShowsAndHides) {
    CDlgCurrentCoord& dialog = App().GetMainFrame().GetCurrentCoordinates();
    window->RunCommand(ID_VIEW_CURRENT_COORDINATES);
    QDialog* coords = program->GetPlatform().GetDialogDriver().ModelessWindow(dialog);
    ASSERT_NE(coords, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(coords));
    EXPECT_EQ(coords->windowTitle(), "Tekuce koordinate");
    EXPECT_TRUE(window->ActionOf(ID_VIEW_CURRENT_COORDINATES)->isChecked());
    window_test::KeepFrame(coords->grab().toImage(), "dialog_current_coordinates");
    // The window's close button hides it as the menu does.
    coords->reject();
    EXPECT_FALSE(dialog.IsWindowVisible());
    window->RunCommand(ID_VIEW_CURRENT_COORDINATES);
    EXPECT_TRUE(coords->isVisible());
    window->RunCommand(ID_VIEW_CURRENT_COORDINATES);
    EXPECT_FALSE(coords->isVisible());
    EXPECT_FALSE(window->ActionOf(ID_VIEW_CURRENT_COORDINATES)->isChecked());
}

} // namespace

// The result options sheet: its pages, the component lists of each quantity, the range and symmetry
// controls, and what OK and Cancel write back.
#include "gui/dialogs/results_dialog.h"
#include "gui/dialogs/symmetry_planes_dialog.h"
#include "tests/gui/dialogs/dialog_test_util.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Contour = CDlgResultsContourPlot;

std::vector<std::string> Rows(const CComboBox& combo) {
    std::vector<std::string> rows;
    for (int k = 0; k < combo.GetCount(); ++k)
        rows.push_back(combo.GetLBText(k).str());
    return rows;
}

void ChooseQuantity(CComboBox& combo, const char* text) {
    for (int k = 0; k < combo.GetCount(); ++k)
        if (combo.GetLBText(k) == text)
            combo.SetCurSel(k);
}

const std::vector<std::string> kTranslations = {
    "Effective", "Translation X", "Translation Y", "Translation Z", "Rotation X", "Rotation Y", "Rotation Z"};
const std::vector<std::string> kTensor = {"Effective", "Normal X", "Normal Y", "Normal Z",
                                          "Shear XY",  "Shear YZ", "Shear ZX"};

TEST(ResultOptions, ContourComponentListsPerQuantity) {
    struct Case {
        const char* quantity;
        int code;
        std::vector<std::string> components;
        bool comboEnabled;
        bool variableEnabled;
    };
    const std::vector<Case> cases = {
        {"Displacement", 0, kTranslations, true, false},
        {"Stress", 2, kTensor, true, false},
        {"Strain", 3, kTensor, true, false},
        {"Velocity", 5, kTranslations, true, false},
        {"Concentration", 6, {"Effective"}, true, false},
        {"Pressure", 10, {"Effective"}, true, false},
        {"Shear Stress", 14, {"Effective", "Translation X", "Translation Y", "Translation Z"}, true, false},
        {"Stream Function", 13, {"Effective"}, true, false},
        {"Intima Wall Pressure", 18, {"Effective"}, true, false},
        {"Potential Atherosclerosis Grow", 19, {"Effective"}, true, false},
        {"Custom",
         17,
         {"Effective", "Component 1", "Component 2", "Component 3", "Component 4", "Component 5",
          "Component 6"},
         true,
         true},
        {"Oxidized LDL", 7, {"Effective"}, true, false},
        {"Macrophages", 8, {"Effective"}, true, false},
        {"Cytokines", 9, {"Effective"}, true, false},
        {"Oscillatory Shear Index", 20, {"Effective"}, true, false},
        {"Residence Time", 21, {"Effective"}, true, false},
    };
    Contour page;
    page.m_Record.m_nComponent = 3;
    page.OnSetActive();
    ASSERT_EQ(page.m_Quantity.GetCount(), 16);
    EXPECT_EQ(page.m_Component.GetCurSel(), 3); // the stored component is reselected at the start
    for (const Case& c : cases) {
        ChooseQuantity(page.m_Quantity, c.quantity);
        page.OnSelchangeQuantity();
        EXPECT_EQ(page.m_Record.m_nQuantity, c.code) << c.quantity;
        EXPECT_EQ(Rows(page.m_Component), c.components) << c.quantity;
        EXPECT_EQ(page.m_Component.GetCurSel(), 0) << c.quantity; // always the first row again
        EXPECT_EQ(page.m_Component.IsWindowEnabled(), c.comboEnabled) << c.quantity;
        EXPECT_EQ(page.GetDlgItem(Contour::IDC_VARIABLE)->IsWindowEnabled(), c.variableEnabled) << c.quantity;
        EXPECT_EQ(page.GetDlgItem(Contour::IDC_VARIABLE_LABEL)->IsWindowEnabled(), c.variableEnabled);
    }
    // Codes without a row of their own, set by others: no quantity row; 11 and 12 show a disabled
    // "N/A", codes 1, 15, 16 and above 21 an empty list.
    const std::vector<std::pair<int, std::vector<std::string>>> codes = {
        {1, {}}, {11, {"N/A"}}, {12, {"N/A"}}, {15, {}}, {16, {}}, {22, {}}, {4, {"Effective"}}};
    for (const auto& [code, components] : codes) {
        Contour other;
        other.m_Record.m_nQuantity = code;
        other.OnSetActive();
        EXPECT_EQ(other.m_Quantity.GetCurSel(), CComboBox::CB_ERR) << code;
        EXPECT_EQ(other.m_Record.m_nQuantity, code);
        EXPECT_EQ(Rows(other.m_Component), components) << code;
        EXPECT_EQ(other.m_Component.IsWindowEnabled(), code != 11 && code != 12) << code;
    }
}

TEST(ResultOptions, VectorAndDeformedComponentLists) {
    CDlgResultsVectors vectors;
    vectors.m_Record.m_nQuantity = 5;
    vectors.OnSetActive();
    EXPECT_EQ(Rows(vectors.m_Quantity), (std::vector<std::string>{"Displacement", "Velocity"}));
    EXPECT_EQ(vectors.m_Quantity.GetCurSel(), 1);
    EXPECT_EQ(Rows(vectors.m_Component), (std::vector<std::string>{"Effective"}));
    for (int code : {2, 3}) {
        vectors.m_Record.m_nQuantity = code;
        vectors.FillComponents();
        EXPECT_EQ(Rows(vectors.m_Component), kTensor);
    }
    vectors.m_Record.m_nQuantity = 10;
    vectors.FillComponents();
    EXPECT_TRUE(Rows(vectors.m_Component).empty());

    CDlgResultsDeformed deformed;
    deformed.OnSetActive();
    EXPECT_EQ(Rows(deformed.m_Quantity), (std::vector<std::string>{"Displacement"}));
    EXPECT_EQ(Rows(deformed.m_Component), (std::vector<std::string>{"Effective"}));
    CDlgResultsDeformed other;
    other.m_Record.m_nQuantity = 5;
    other.OnSetActive();
    EXPECT_EQ(other.m_Quantity.GetCurSel(), CComboBox::CB_ERR);
    EXPECT_TRUE(Rows(other.m_Component).empty());
}

TEST(ResultOptions, AutoBoxesDisableTheirFields) {
    Contour contour;
    contour.OnSetActive(); // Auto is set by default
    for (int id : {Contour::IDC_MIN, Contour::IDC_MAX, Contour::IDC_MIN_LABEL, Contour::IDC_MAX_LABEL})
        EXPECT_FALSE(contour.GetDlgItem(id)->IsWindowEnabled()) << id;
    contour.CheckDlgButton(Contour::IDC_AUTO, 0);
    contour.OnAuto();
    EXPECT_TRUE(contour.GetDlgItem(Contour::IDC_MIN)->IsWindowEnabled());

    CDlgResultsDeformed deformed; // Auto clear by default
    deformed.OnSetActive();
    EXPECT_TRUE(deformed.GetDlgItem(CDlgResultsDeformed::IDC_SCALE)->IsWindowEnabled());
    deformed.CheckDlgButton(CDlgResultsDeformed::IDC_AUTO, 1);
    deformed.OnAuto();
    EXPECT_FALSE(deformed.GetDlgItem(CDlgResultsDeformed::IDC_SCALE)->IsWindowEnabled());
    EXPECT_FALSE(deformed.GetDlgItem(CDlgResultsDeformed::IDC_SCALE_LABEL)->IsWindowEnabled());

    CDlgResultsIsolines isolines; // quantity 4: the component radios are disabled
    isolines.OnSetActive();
    EXPECT_FALSE(isolines.GetDlgItem(CDlgResultsIsolines::IDC_X)->IsWindowEnabled());
    isolines.m_Quantity.SetCurSel(1);
    isolines.OnSelchangeQuantity();
    EXPECT_TRUE(isolines.GetDlgItem(CDlgResultsIsolines::IDC_X)->IsWindowEnabled());
    EXPECT_FALSE(isolines.GetDlgItem(CDlgResultsIsolines::IDC_STEP)->IsWindowEnabled());
}

TEST(ResultOptions, SheetShowsFourPagesAndTheirClassesAreCreatable) {
    CDlgResults sheet;
    ASSERT_EQ(sheet.GetPageCount(), 4);
    EXPECT_EQ(sheet.GetCaption(), "Options");
    const char* captions[] = {"Contour Plot", "Vectors", "Deformed", "Misc"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(sheet.GetPage(k)->GetCaption(), captions[k]);
    EXPECT_EQ(sheet.m_Isolines.GetCaption(), "Isolines");
    for (const CRuntimeClass* cls : {RUNTIME_CLASS(CDlgResultsContourPlot), RUNTIME_CLASS(CDlgResultsVectors),
                                     RUNTIME_CLASS(CDlgResultsIsolines), RUNTIME_CLASS(CDlgResultsDeformed),
                                     RUNTIME_CLASS(CDlgResultsMisc)}) {
        std::unique_ptr<CObject> page(cls->CreateObject());
        EXPECT_NE(dynamic_cast<CPropertyPage*>(page.get()), nullptr) << cls->m_lpszClassName;
        EXPECT_TRUE(page->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    }
}

// Options that differ from the defaults in every record the sheet edits.
CResultOptions Options() {
    CResultOptions o;
    o.m_ContourPlot.m_nQuantity = 10;
    o.m_ContourPlot.m_nOption = 7;
    o.m_Vectors.m_bEnabled = 1;
    o.m_Isolines.m_dStep = 0.125;
    o.m_Isolines.m_nQuantity = 5;
    o.m_Deformed.m_dScale = 3.0;
    o.m_Misc.m_nColors = 12;
    o.m_Misc.m_nSymmetryPlane[2] = 1;
    o.m_nCurrentStep = 4;
    return o;
}

TEST(ResultOptions, OkWritesAllFiveRecordsCancelWritesNone) {
    for (int answer : {IDOK, IDCANCEL}) {
        CResultOptions doc = Options();
        ScriptedDialogs dialogs;
        dialogs.On<CDlgResults>([&](CDlgResults& s) {
            auto& contour = *static_cast<Contour*>(s.GetActivePage());
            ChooseQuantity(contour.m_Quantity, "Custom");
            contour.OnSelchangeQuantity();
            contour.m_Component.SetCurSel(4);
            contour.SetDlgItemText(Contour::IDC_VARIABLE, "99999");
            contour.CheckRadioButton(Contour::IDC_BOTTOM);
            ASSERT_TRUE(s.SetActivePage(1));
            auto& vectors = *static_cast<CDlgResultsVectors*>(s.GetActivePage());
            vectors.CheckDlgButton(CDlgResultsVectors::IDC_ENABLED, 0);
            ASSERT_TRUE(s.SetActivePage(3));
            auto& misc = *static_cast<CDlgResultsMisc*>(s.GetActivePage());
            EXPECT_EQ(misc.GetDlgItemText(CDlgResultsMisc::IDC_COLORS), "12");
            misc.SetDlgItemText(CDlgResultsMisc::IDC_COLORS, "2");
            misc.m_Palette.SetCurSel(1);
            answer == IDOK ? s.OnOK() : s.OnCancel();
        });
        CDlgResults sheet;
        EXPECT_EQ(sheet.EditOptions(doc), answer);
        const CResultOptions before = Options();
        if (answer == IDCANCEL) {
            EXPECT_EQ(doc.m_ContourPlot.m_nQuantity, 10);
            EXPECT_EQ(doc.m_Vectors.m_bEnabled, 1);
            EXPECT_EQ(doc.m_Misc.m_nColors, 12);
            EXPECT_EQ(doc.m_Misc.m_nPalette, 0);
            continue;
        }
        EXPECT_EQ(doc.m_ContourPlot.m_nQuantity, 17);
        EXPECT_EQ(doc.m_ContourPlot.m_nComponent, 4);
        EXPECT_EQ(doc.m_ContourPlot.m_nCustomVariable, 99999);
        EXPECT_EQ(doc.m_ContourPlot.m_nShellSide, 1);
        EXPECT_EQ(doc.m_ContourPlot.m_nOption, 7);
        EXPECT_EQ(doc.m_Vectors.m_bEnabled, 0);
        EXPECT_EQ(doc.m_Misc.m_nColors, 2);
        EXPECT_EQ(doc.m_Misc.m_nPalette, 1);
        EXPECT_EQ(doc.m_Misc.m_nSymmetryPlane[2], 1);
        // The isolines record passes through, the unvisited deformed page too.
        EXPECT_EQ(doc.m_Isolines.m_dStep, 0.125);
        EXPECT_EQ(doc.m_Isolines.m_nQuantity, 5);
        EXPECT_EQ(doc.m_Deformed.m_dScale, before.m_Deformed.m_dScale);
        EXPECT_EQ(doc.m_nCurrentStep, 4u);
    }
}

TEST(ResultOptions, BadEntriesKeepTheirPage) {
    struct Case {
        int page;
        int id;
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {0, Contour::IDC_VARIABLE, "100000", "Enter an integer between 0 and 99999."},
        {0, Contour::IDC_MIN, "low", "Enter a number."},
        {2, CDlgResultsDeformed::IDC_SCALE, "", "Enter a number."},
        {3, CDlgResultsMisc::IDC_COLORS, "1", "Enter an integer between 2 and 256."},
        {3, CDlgResultsMisc::IDC_COLORS, "257", "Enter an integer between 2 and 256."},
    };
    for (const Case& c : cases) {
        CResultOptions doc;
        ScopedRecordingSink sink;
        ScriptedDialogs dialogs;
        dialogs.On<CDlgResults>([&](CDlgResults& s) {
            ASSERT_TRUE(s.SetActivePage(c.page));
            s.GetActivePage()->SetDlgItemText(c.id, c.text);
            EXPECT_FALSE(s.SetActivePage(c.page == 0 ? 1 : 0)) << c.text;
            EXPECT_EQ(s.GetActiveIndex(), c.page);
            s.OnOK();
            EXPECT_TRUE(s.IsRunning());
            s.OnCancel();
        });
        CDlgResults sheet;
        EXPECT_EQ(sheet.EditOptions(doc), IDCANCEL);
        EXPECT_EQ(sink.texts, (std::vector<std::string>{c.message, c.message})) << c.text;
    }
    // 2 and 256 colours are taken.
    for (const char* colours : {"2", "256"}) {
        CResultOptions doc;
        ScriptedDialogs dialogs;
        dialogs.On<CDlgResults>([&](CDlgResults& s) {
            s.SetActivePage(3);
            s.GetActivePage()->SetDlgItemText(CDlgResultsMisc::IDC_COLORS, colours);
            s.OnOK();
        });
        CDlgResults sheet;
        EXPECT_EQ(sheet.EditOptions(doc), IDOK);
        EXPECT_EQ(doc.m_Misc.m_nColors, std::atoi(colours));
    }
}

TEST(ResultOptions, PlanarSymmetryEnablesThePlanesDialogOnThePagesCopy) {
    CResultOptions doc;
    ScriptedDialogs dialogs;
    dialogs.On<CDlgSymmetryPlanes>([](CDlgSymmetryPlanes& d) {
        d.CheckDlgButton(1347, 0); // mirror x
        d.OnOK();
    });
    dialogs.On<CDlgResults>([](CDlgResults& s) {
        s.SetActivePage(3);
        auto& misc = *static_cast<CDlgResultsMisc*>(s.GetActivePage());
        EXPECT_FALSE(misc.GetDlgItem(CDlgResultsMisc::IDC_PLANES)->IsWindowEnabled());
        for (auto [radio, enabled] : std::vector<std::pair<int, bool>>{{CDlgResultsMisc::IDC_PLANAR, true},
                                                                       {CDlgResultsMisc::IDC_AXIAL, false},
                                                                       {CDlgResultsMisc::IDC_NONE, false},
                                                                       {CDlgResultsMisc::IDC_PLANAR, true}}) {
            misc.CheckRadioButton(radio);
            misc.OnSymmetryMode();
            EXPECT_EQ(misc.GetDlgItem(CDlgResultsMisc::IDC_PLANES)->IsWindowEnabled(), enabled) << radio;
        }
        misc.OnPlanes();
        EXPECT_EQ(misc.m_Record.m_nSymmetryPlane[0], 1);
        EXPECT_EQ(misc.IsDlgButtonChecked(CDlgResultsMisc::IDC_PLANAR), 1);
        s.OnOK();
    });
    CDlgResults sheet;
    EXPECT_EQ(sheet.EditOptions(doc), IDOK);
    EXPECT_EQ(doc.m_Misc.m_nSymmetry, 2);
    EXPECT_EQ(doc.m_Misc.m_nSymmetryPlane[0], 1);
}

} // namespace

// The modelling dialogs and the pickers: coordinates, new-entity parameters with their colour
// selector, the constraint presets, and the material and property choices.
#include "gui/dialogs/modelling_dialogs.h"
#include "gui/dialogs/pickers.h"
#include "tests/gui/dialogs/dialog_test_util.h"

#include <gtest/gtest.h>

namespace {

using Math3d::M3d;

TEST(CurrentCoordinates, ShownWithSixDecimals) {
    CDlgCurrentCoord dlg;
    dlg.Create();
    dlg.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dlg.IsWindowVisible());
    dlg.SetCoordinates(1, -2.5, 0);
    EXPECT_EQ(dlg.GetDlgItemText(CDlgCurrentCoord::IDC_X), "1.000000");
    EXPECT_EQ(dlg.GetDlgItemText(CDlgCurrentCoord::IDC_Y), "-2.500000");
    EXPECT_EQ(dlg.GetDlgItemText(CDlgCurrentCoord::IDC_Z), "0.000000");
    dlg.ShowWindow(SW_HIDE);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST(NewEntityParameters, DefaultsAndColoursFromTheFramesSelector) {
    CDlgParamGeo dlg;
    EXPECT_EQ(dlg.m_nPointColor, 0);
    dlg.SetDefaults();
    EXPECT_EQ((std::vector<int>{dlg.m_nPointColor, dlg.m_nCurveColor, dlg.m_nPolygonColor,
                                dlg.m_nCurveElements, dlg.m_nPolygonElementsU, dlg.m_nPolygonElementsW}),
              (std::vector<int>{255, 175, 200, 5, 3, 4}));
    CDialogPalette selector;
    dlg.m_pPalette = &selector;
    ScriptedDialogs dialogs;
    int pick = 42;
    dialogs.On<CDialogPalette>([&](CDialogPalette& p) {
        if (pick < 0)
            return p.OnCancel();
        p.SelectEntry(pick);
        p.OnOK();
    });
    dialogs.On<CDlgParamGeo>([&](CDlgParamGeo& d) {
        d.SetDlgItemText(CDlgParamGeo::IDC_CURVE_ELEMENTS, "12");
        d.OnPaletteCurves();
        EXPECT_EQ(d.GetDlgItemText(CDlgParamGeo::IDC_CURVE_COLOR), "42");
        pick = -1;
        d.OnPalettePoints(); // cancelled: the colour stays
        EXPECT_EQ(d.GetDlgItemText(CDlgParamGeo::IDC_POINT_COLOR), "255");
        d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCurveColor, 42);
    EXPECT_EQ(dlg.m_nPointColor, 255);
    // The edit typed before the selector ran is shown again from the member, as the filling does.
    EXPECT_EQ(dlg.m_nCurveElements, 5);
    // The frame's selector is an editor that keeps its palette between runs.
    EXPECT_EQ(selector.m_Palette.GetKeyPointCount(), 2);
}

TEST(PermanentConstraints, PresetsSetTheBoxes) {
    using Dlg = CDlgDefinePermConstrain;
    Dlg dlg;
    ScriptedDialogs dialogs;
    dialogs.On<Dlg>([](Dlg& d) {
        ASSERT_EQ(d.m_Preset.GetCount(), 7);
        EXPECT_EQ(d.m_Preset.GetCurSel(), 0);
        for (int id = Dlg::IDC_TX; id <= Dlg::IDC_RZ; ++id)
            EXPECT_EQ(d.IsDlgButtonChecked(id), 1) << id; // "Fiksirano"
        const auto& presets = Dlg::Presets();
        for (int row = 0; row < 7; ++row) {
            d.m_Preset.SetCurSel(row);
            d.OnSelchangeCombo();
            const Dlg::Preset& p = presets[static_cast<std::size_t>(row)];
            EXPECT_EQ(
                (std::vector<int>{d.IsDlgButtonChecked(Dlg::IDC_TX), d.IsDlgButtonChecked(Dlg::IDC_TY),
                                  d.IsDlgButtonChecked(Dlg::IDC_TZ), d.IsDlgButtonChecked(Dlg::IDC_RX),
                                  d.IsDlgButtonChecked(Dlg::IDC_RY), d.IsDlgButtonChecked(Dlg::IDC_RZ)}),
                (std::vector<int>{p.tx, p.ty, p.tz, p.rx, p.ry, p.rz}))
                << p.name;
        }
        EXPECT_EQ(d.m_Preset.GetLBText(5), "Y simetrija");
        // Typed text that matches no row leaves the boxes as they are; they stay editable.
        d.m_Preset.SetWindowText("Moje");
        d.OnSelchangeCombo();
        d.CheckDlgButton(Dlg::IDC_TX, 1);
        d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ((std::vector<int>{dlg.m_bTX, dlg.m_bTY, dlg.m_bTZ, dlg.m_bRX, dlg.m_bRY, dlg.m_bRZ}),
              (std::vector<int>{1, 0, 1, 1, 1, 0})); // "Z simetrija" with TX
    EXPECT_EQ(dlg.m_strPreset, "Moje");
}

HMaterial Material(int id, const char* title) {
    HMaterial m;
    m.m_nID = id;
    m.m_strName = title;
    return m;
}

TEST(ChooseMaterial, RowsPreselectionAndAnEmptyTable) {
    CMatData materials;
    materials.AddMaterial(Material(3, "Blood"));
    materials.AddMaterial(Material(1234, "Steel"));
    struct Case {
        int given;
        int preselected;
        int choose; // -2: leave
        INT_PTR result;
        int id;
    };
    const std::vector<Case> cases = {
        {1234, 1, -2, IDOK, 1234},
        {77, 0, -2, IDOK, 3}, // no material of the id: the first row
        {3, 0, 1, IDOK, 1234},
        {3, 0, -1, IDCANCEL, 3}, // no row chosen
    };
    for (const Case& c : cases) {
        int id = c.given;
        ScriptedDialogs dialogs;
        dialogs.On<CDlgChooseMaterial>([&](CDlgChooseMaterial& d) {
            ASSERT_EQ(d.m_List.GetCount(), 2);
            EXPECT_EQ(d.m_List.GetText(1), "1234\tSteel");
            EXPECT_EQ(d.m_List.GetTabStops(), 20);
            EXPECT_EQ(d.m_List.GetCurSel(), c.preselected);
            if (c.choose != -2)
                d.m_List.SetCurSel(c.choose);
            d.OnOK();
        });
        CDlgChooseMaterial dlg;
        EXPECT_EQ(dlg.ChooseMaterial(materials, id), c.result) << c.given;
        EXPECT_EQ(id, c.id) << c.given;
    }
    CMatData empty;
    int id = 5;
    ScriptedDialogs dialogs;
    dialogs.On<CDlgChooseMaterial>([](CDlgChooseMaterial& d) {
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        d.OnOK();
    });
    CDlgChooseMaterial dlg;
    EXPECT_EQ(dlg.ChooseMaterial(empty, id), IDCANCEL);
    EXPECT_EQ(id, 5);
}

// A document with materials 9 "Bone", 10 "Blood", 1234 "Steel" and properties 2 (material 10, used
// by a brick) and 7 (material 1234, unused).
struct PickerDoc {
    PickerDoc() {
        doc.OnNewDocument();
        for (auto [id, title] :
             std::vector<std::pair<int, const char*>>{{9, "Bone"}, {10, "Blood"}, {1234, "Steel"}})
            doc.m_MatData.AddMaterial(Material(id, title));
        for (auto [id, material, title] :
             std::vector<std::tuple<int, int, const char*>>{{2, 10, "Fluid"}, {7, 1234, "Wall"}}) {
            HProperties p;
            p.m_nID = id;
            p.m_nMaterial = material;
            p.m_nType = 25;
            p.m_strName = title;
            doc.m_PropData.AddProperty(p);
        }
        int nodes[8];
        for (int k = 0; k < 8; ++k) {
            nodes[k] = k + 1;
            doc.AddNode(k + 1, 1, 255, M3d(k & 1, (k >> 1) & 1, (k >> 2) & 1));
        }
        doc.AddElement3D(1, 1, 255, nodes, 2);
    }
    CFEMDoc doc;
};

TEST(MaterialOrPropertyPicker, RowsSortedAsTextCaptionsAndTheDeletionFilter) {
    struct Case {
        int materials;
        int deletion;
        const char* label;
        const char* caption;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {1, 0, "Materijal", "Izbor materijala za editovanje.", {"10..Blood", "1234..Steel", "9..Bone"}},
        {1, 1, "Materijal", "Izbor materijala za brisanje.", {"9..Bone"}},
        {0, 0, "Karakteristika", "Izbor karakteristike za editovanje.", {"2..Fluid", "7..Wall"}},
        {0, 1, "Karakteristika", "Izbor karakteristike za brisanje.", {"7..Wall"}},
    };
    PickerDoc fixture;
    ASSERT_TRUE(fixture.doc.IsPropertyUsed(2));
    for (const Case& c : cases) {
        CDlgMatAndPropSelect dlg;
        dlg.m_bMaterials = c.materials;
        dlg.m_bDeletion = c.deletion;
        dlg.m_pDoc = &fixture.doc;
        ScriptedDialogs dialogs;
        dialogs.On<CDlgMatAndPropSelect>([&](CDlgMatAndPropSelect& d) {
            EXPECT_EQ(d.GetDlgItemText(CDlgMatAndPropSelect::IDC_LABEL), c.label);
            EXPECT_EQ(d.GetCaption(), c.caption);
            std::vector<std::string> rows;
            for (int k = 0; k < d.m_Choice.GetCount(); ++k)
                rows.push_back(d.m_Choice.GetLBText(k).str());
            EXPECT_EQ(rows, c.rows) << c.caption;
            EXPECT_EQ(d.m_Choice.GetCurSel(), 0);
            d.OnOK();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nChosenId, std::atoi(c.rows[0].c_str()));
    }
}

TEST(MaterialOrPropertyPicker, TheChosenIdIsTheNumberAtTheStartOfTheRow) {
    PickerDoc fixture;
    struct Case {
        const char* text; // typed into the editable combo (null: choose the 1234 row)
        INT_PTR result;
        int id;
        const char* message;
    };
    const std::vector<Case> cases = {
        {nullptr, IDOK, 1234, ""},
        {"55..anything", IDOK, 55, ""},
        {"Steel", IDCANCEL, 0, "Enter an integer."},
        {"123456789012345678901234567890123456789012345678901", IDCANCEL, 0,
         "Enter no more than 50 characters."},
    };
    for (const Case& c : cases) {
        ScopedRecordingSink sink;
        CDlgMatAndPropSelect dlg;
        dlg.m_pDoc = &fixture.doc;
        ScriptedDialogs dialogs;
        dialogs.On<CDlgMatAndPropSelect>([&](CDlgMatAndPropSelect& d) {
            EXPECT_EQ(d.m_Choice.GetLimitText(), 50);
            if (c.text)
                d.m_Choice.SetWindowText(c.text);
            else
                d.m_Choice.SetCurSel(1);
            d.OnOK();
            if (d.IsRunning())
                d.OnCancel();
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << (c.text ? c.text : "row");
        EXPECT_EQ(dlg.m_nChosenId, c.id);
        EXPECT_EQ(sink.texts, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

} // namespace

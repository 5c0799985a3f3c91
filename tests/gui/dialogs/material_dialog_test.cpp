// The material definition dialog: the Type rows and their pages, the record words each page edits,
// switching pages and fibres, the fatigue group, the curve buttons and what OK and Cancel leave.
#include "gui/dialogs/function_dialog.h"
#include "gui/dialogs/material_dialog.h"
#include "gui/dialogs/material_fields.h"
#include "tests/gui/dialogs/dialog_test_util.h"

#include <gtest/gtest.h>

namespace {

using Dlg = CDlgMaterialDefinition;

HMaterial Material(int id, int model, const char* title = "Steel") {
    HMaterial m;
    m.m_nID = id;
    m.m_nModel = model;
    m.m_strName = title;
    return m;
}

void SelectType(Dlg& d, int row) {
    d.m_Type.SetCurSel(row);
    d.OnSelchangeModel();
}

CString PageText(Dlg& d, int id) {
    return d.GetPage()->GetDlgItemText(id);
}

INT_PTR Edit(HMaterial& m, CFuncData* functions, std::function<void(Dlg&)> script,
             ScriptedDialogs* outer = nullptr, int lockId = 1) {
    std::unique_ptr<ScriptedDialogs> own;
    if (!outer)
        outer = (own = std::make_unique<ScriptedDialogs>()).get();
    outer->On<Dlg>(script);
    Dlg dlg;
    return dlg.EditMaterial(m, functions, lockId, 1);
}

TEST(MaterialDefinition, EachTypeRowShowsItsPageOrTheNoPageText) {
    struct Row {
        const char* text;
        int model;
        const char* page; // null: none
        UINT templateId;
    };
    const std::vector<Row> rows = {
        {"VYK Elastic Isotropic", 1, "CDlgMatVYK_ElastIso", 217},
        {"VYK Elastic Orthotropic", 2, nullptr, 0},
        {"VYK Thermoelastic", 3, "CDlgMatVYK_ThermoElastIso", 310},
        {"VYK Mises Plastic", 5, nullptr, 0},
        {"VYK Elastic with hysteresis", 100, "CDlgMatVYK_HysterElast", 219},
        {"VYK Biomaterial 32", 32, "CDlgMatVYK_Bio32", 218},
        {"VYK Biaxial (36)", 36, "CDlgMatVYK_Biaxial", 220},
        {"VYK Model 37 (Surfactant)", 37, "CDlgMatVYK_Model_37", 223},
        {"VYK Model 38 (Stress-Stretch)", 38, "CDlgMatVYK_Model_38", 222},
        {"VYK Model 39", 39, "CDlgMatVYK_Model_39", 221},
        {"VYK Model 41", 41, "CDlgMatVYK_Model_41", 357},
        {"VYK Carter&Hayes Bone model (62)", 62, "CDlgMatVYK_Model_62", 361},
        {"VYK Hill's muscle model (2002)", 31, "CDlgMatVYK_Hills2002", 336},
        {"VYK Hill's muscle model", 310, "CDlgMatVYK_Hills", 224},
        {"VYK Hill's 2 fiber muscle model", 312, "CDlgMatVYK_Hills2Fiber", 252},
        {"VYK Fung SEF (83)", 83, "CDlgMatVYK_FungSEF", 343},
        {"VYK Delfino SEF 2D (81)", 81, "CDlgMatVYK_DelfinoSEF_2D", 334},
        {"VYK Fluid", 1001, "CDlgMatVYK_Fluid", 358},
        {"VYK Porous deformable model", 200, "CDlgMatVYK_Cartilage", 354},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        HMaterial m = Material(1, row.model);
        Edit(m, nullptr, [&](Dlg& d) {
            ASSERT_EQ(d.m_Type.GetCount(), 19);
            EXPECT_EQ(d.m_Type.GetLBText(static_cast<int>(r)), row.text);
            EXPECT_EQ(static_cast<int>(d.m_Type.GetItemData(static_cast<int>(r))), row.model);
            EXPECT_EQ(d.m_Type.GetCurSel(), static_cast<int>(r)) << row.text;
            EXPECT_EQ(d.GetDlgItem(Dlg::IDC_NO_PAGE)->IsWindowVisible(), row.page == nullptr) << row.text;
            if (row.page) {
                ASSERT_NE(d.GetPage(), nullptr) << row.text;
                EXPECT_STREQ(d.GetPage()->GetModel().page, row.page);
                EXPECT_EQ(d.GetPage()->GetTemplateId(), row.templateId);
                EXPECT_TRUE(d.GetPage()->IsWindowVisible());
            } else {
                EXPECT_EQ(d.GetPage(), nullptr) << row.text;
            }
            d.OnCancel();
        });
    }
}

// Every edit of every page reaches its record word: a distinct value is put in each word, shown,
// replaced by typing and read back into exactly that word.
TEST(MaterialDefinition, EveryPageFieldEditsItsRecordWord) {
    for (const MaterialModel& model : MaterialModels()) {
        HMaterial m = Material(5, model.model);
        int n = 0;
        for (const MaterialField& f : model.fields) {
            ++n;
            if (f.kind == MaterialFieldKind::Double)
                *MaterialDouble(m, f.word) = 100.0 + n + 0.25;
            else if (f.kind == MaterialFieldKind::Int)
                *MaterialInt(m, f.word) = 100 + n;
        }
        HMaterial before = m;
        Edit(m, nullptr, [&](Dlg& d) {
            int k = 0;
            for (const MaterialField& f : model.fields) {
                ++k;
                CWnd* edit = d.GetPage()->GetDlgItem(f.id);
                if (f.kind == MaterialFieldKind::Double) {
                    EXPECT_EQ(edit->GetWindowText(), CString(std::to_string(100 + k) + ".25"))
                        << model.page << " " << f.label;
                    edit->SetWindowText(std::to_string(-k).c_str());
                } else if (f.kind == MaterialFieldKind::Int) {
                    EXPECT_EQ(edit->GetWindowText(), CString(std::to_string(100 + k))) << f.label;
                    edit->SetWindowText(std::to_string(-k).c_str());
                }
            }
            d.OnOK();
        });
        int k = 0;
        for (const MaterialField& f : model.fields) {
            ++k;
            if (f.kind == MaterialFieldKind::Double) {
                EXPECT_EQ(*MaterialDouble(m, f.word), -k) << model.page << " " << f.label;
                *MaterialDouble(m, f.word) = *MaterialDouble(before, f.word);
            } else if (f.kind == MaterialFieldKind::Int) {
                EXPECT_EQ(*MaterialInt(m, f.word), -k) << f.label;
                *MaterialInt(m, f.word) = *MaterialInt(before, f.word);
            }
        }
        // Nothing else of the record changed.
        for (int w = 5; w <= 57; ++w)
            EXPECT_EQ(*MaterialDouble(m, w), *MaterialDouble(before, w)) << model.text << " word " << w;
    }
}

TEST(MaterialDefinition, RecordWordsAreTheFieldsTheCardWritersUse) {
    HMaterial m;
    *MaterialDouble(m, 55) = 1060.0;
    *MaterialDouble(m, 42) = 0.0035;
    *MaterialDouble(m, 5) = 2.1e11;
    *MaterialDouble(m, 11) = 0.3;
    *MaterialDouble(m, 49) = 0.8;
    *MaterialInt(m, 163) = 7;
    *MaterialInt(m, 151) = 9;
    *MaterialInt(m, 234) = 1;
    *MaterialInt(m, 4) = 2;
    EXPECT_EQ(m.GetDensity(), 1060.0);
    EXPECT_EQ(m.GetViscosity(), 0.0035);
    EXPECT_EQ(m.m_dE[0], 2.1e11);
    EXPECT_EQ(m.m_dNu[0], 0.3);
    EXPECT_EQ(m.m_dFurther[1], 0.8); // porosity
    EXPECT_EQ(m.m_nFunctionIDs[0], 7);
    EXPECT_EQ(m.m_nCurveIDs[16], 9); // the fast fibre's first curve
    EXPECT_EQ(m.m_nINDFAT[0], 1);
    EXPECT_EQ(m.m_nMainAxes, 2);
    EXPECT_EQ(MaterialDouble(m, 4), nullptr);
    EXPECT_EQ(MaterialDouble(m, 58), nullptr);
    EXPECT_EQ(MaterialInt(m, 5), nullptr);
}

TEST(MaterialDefinition, SwitchingTypesKeepsSharedWordsAndAPagelessTypeKeepsTheConstants) {
    HMaterial fluid = Material(2, 1001, "Blood");
    fluid.m_dDensity = 1050.0;
    fluid.m_dExtra[0] = 0.004;
    Edit(fluid, nullptr, [](Dlg& d) {
        EXPECT_EQ(d.m_Type.GetCurSel(), 17);
        EXPECT_EQ(PageText(d, 1261), "1050");
        EXPECT_EQ(PageText(d, 1262), "0.004");
        d.GetPage()->SetDlgItemText(1261, "1060");
        SelectType(d, 0); // Elastic Isotropic shows the same word as "Density - Rho"
        EXPECT_EQ(PageText(d, 1261), "1060");
        SelectType(d, 1); // Orthotropic: no page
        EXPECT_EQ(d.GetPage(), nullptr);
        EXPECT_TRUE(d.GetDlgItem(Dlg::IDC_NO_PAGE)->IsWindowVisible());
        d.OnOK();
    });
    EXPECT_EQ(fluid.m_nModel, 2);
    EXPECT_EQ(fluid.m_dDensity, 1060.0);
    EXPECT_EQ(fluid.m_dExtra[0], 0.004);
    EXPECT_EQ(fluid.m_strName, "Blood");

    // A model that no row offers: no row selected, no page, and OK keeps the model number.
    HMaterial odd = Material(3, 92);
    Edit(odd, nullptr, [](Dlg& d) {
        EXPECT_EQ(d.m_Type.GetCurSel(), CComboBox::CB_ERR);
        EXPECT_EQ(d.GetPage(), nullptr);
        d.OnOK();
    });
    EXPECT_EQ(odd.m_nModel, 92);
}

TEST(MaterialDefinition, BadEntriesKeepTheDialogOpenCancelKeepsTheRecord) {
    struct Case {
        bool onPage;
        int id;
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {false, Dlg::IDC_ID, "0", "Enter an integer between 1 and 4294967295."},
        {false, Dlg::IDC_ID, "", "Enter an integer."},
        {true, 1259, "1e", "Enter a number."},
        {true, 1260, "0,3", "Enter a number."},
    };
    for (const Case& c : cases) {
        HMaterial m = Material(4, 1);
        m.m_dE[0] = 7.0;
        ScopedRecordingSink sink;
        INT_PTR result = Edit(
            m, nullptr,
            [&](Dlg& d) {
                EXPECT_TRUE(d.GetDlgItem(Dlg::IDC_ID)->IsWindowEnabled());
                d.GetPage()->SetDlgItemText(1259, "9");
                (c.onPage ? static_cast<CDialog&>(*d.GetPage()) : static_cast<CDialog&>(d))
                    .SetDlgItemText(c.id, c.text);
                d.OnOK();
                EXPECT_TRUE(d.IsRunning()) << c.text;
                d.OnCancel();
            },
            nullptr, 0);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(sink.texts, (std::vector<std::string>{c.message})) << c.text;
        EXPECT_EQ(m.m_dE[0], 7.0);
        EXPECT_EQ(m.m_nID, 4);
    }
}

TEST(MaterialDefinition, TwoFibrePageKeepsEachFibresValuesAndSharesTheFatigueSwitch) {
    HMaterial m = Material(6, 312);
    m.m_dMuscle[0] = 1.5;  // slow Alpha (word 14)
    m.m_dMuscle[10] = 2.5; // fast Alpha (word 24)
    m.m_dE[0] = 3.0;       // shared E
    m.m_nINDFAT[0] = 1;
    Edit(m, nullptr, [](Dlg& d) {
        CDlgMaterialPage& page = *d.GetPage();
        ASSERT_EQ(page.m_Fibre.GetCount(), 2);
        EXPECT_EQ(page.m_Fibre.GetLBText(1), "Fast  Fibers ( II )");
        EXPECT_EQ(page.GetDlgItemText(1261), "1.5");
        EXPECT_EQ(page.IsDlgButtonChecked(1372), 1);
        page.SetDlgItemText(1261, "11");
        page.SetDlgItemText(1259, "33");
        page.CheckDlgButton(1372, 0);
        page.OnEnabled();
        page.OnDropdownFibre();
        page.m_Fibre.SetCurSel(1);
        page.OnSelchangeFibre();
        EXPECT_EQ(page.GetFibre(), 1);
        EXPECT_EQ(page.GetDlgItemText(1261), "2.5");
        EXPECT_EQ(page.GetDlgItemText(1259), "33");
        EXPECT_EQ(page.IsDlgButtonChecked(1372), 0);
        EXPECT_FALSE(page.GetDlgItem(1287)->IsWindowEnabled());
        page.SetDlgItemText(1261, "22");
        page.OnDropdownFibre();
        page.m_Fibre.SetCurSel(0);
        page.OnSelchangeFibre();
        EXPECT_EQ(page.GetDlgItemText(1261), "11");
        d.OnOK();
    });
    EXPECT_EQ(m.m_dMuscle[0], 11.0);
    EXPECT_EQ(m.m_dMuscle[10], 22.0);
    EXPECT_EQ(m.m_dE[0], 33.0);
    EXPECT_EQ(m.m_nINDFAT[0], 0);
}

TEST(MaterialDefinition, AClearedFatigueSwitchDisablesTheGroupButItsValuesAreStillExchanged) {
    HMaterial m = Material(7, 310);
    m.m_dMuscle[8] = 4.0; // fatigue curve scale, word 22
    Edit(m, nullptr, [](Dlg& d) {
        CDlgMaterialPage& page = *d.GetPage();
        EXPECT_EQ(page.IsDlgButtonChecked(1372), 0);
        for (int id = 1286; id <= 1291; ++id)
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_EQ(page.GetDlgItemText(1287), "4");
        page.SetDlgItemText(1287, "5");
        page.CheckDlgButton(1372, 1);
        page.OnEnabled();
        for (int id = 1286; id <= 1291; ++id)
            EXPECT_TRUE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        page.CheckDlgButton(1372, 0);
        page.OnEnabled();
        d.OnOK();
    });
    EXPECT_EQ(m.m_dMuscle[8], 5.0);
    EXPECT_EQ(m.m_nINDFAT[0], 0);
}

TEST(MaterialDefinition, CurveButtonsEditTheDocumentsFunctionEvenWhenTheMaterialIsCancelled) {
    CFuncData functions;
    HFunctions f;
    f.m_nID = 8;
    f.m_strName = "Loading";
    f.AddPoint(0, 0.0, 0.0);
    functions.AddFunction(f);
    HMaterial m = Material(9, 36);
    m.m_nFunctionIDs[0] = 8; // uniaxial curve, int word 163
    m.m_nFunctionIDs[1] = 7; // biaxial curve: no such function
    ScopedRecordingSink sink;
    ScriptedDialogs dialogs;
    dialogs.On<CDlgEditFunction>([](CDlgEditFunction& e) {
        EXPECT_FALSE(e.GetDlgItem(CDlgEditFunction::IDC_ID)->IsWindowEnabled());
        e.SetDlgItemText(CDlgEditFunction::IDC_X, "1");
        e.SetDlgItemText(CDlgEditFunction::IDC_Y, "2");
        e.OnAdd();
        e.OnOK();
    });
    Edit(
        m, &functions,
        [](Dlg& d) {
            d.GetPage()->OnEditFunction(1537);
            d.GetPage()->OnEditFunction(1536);
            d.GetPage()->SetDlgItemText(1259, "99");
            d.OnCancel();
        },
        &dialogs);
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"Function 7 does not exist."}));
    EXPECT_EQ(dialogs.runs, (std::vector<UINT>{Dlg::IDD, CDlgEditFunction::IDD}));
    EXPECT_EQ(functions.GetFunctionById(8).m_Points.GetSize(), 2);
    EXPECT_EQ(m.m_dE[0], 0.0);

    // A function id of 0 does nothing; so does a button the page does not have.
    HMaterial none = Material(10, 310);
    ScriptedDialogs quiet;
    Edit(
        none, &functions,
        [](Dlg& d) {
            for (int id : {1279, 1285, 1288, 1291, 1536})
                d.GetPage()->OnEditFunction(id);
            d.OnOK();
        },
        &quiet);
    EXPECT_EQ(quiet.runs, (std::vector<UINT>{Dlg::IDD}));
}

TEST(MaterialDefinition, EscapeOnTheTwoFibrePageClosesTheDialog) {
    HMaterial m = Material(11, 312);
    m.m_dE[0] = 1.0;
    INT_PTR result = Edit(m, nullptr, [](Dlg& d) {
        d.GetPage()->SetDlgItemText(1259, "2");
        d.GetPage()->OnCancel();
        EXPECT_FALSE(d.IsRunning());
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m.m_dE[0], 1.0);
}

} // namespace

// The equation editor: tabulation, the parameters of each equation type, and what Cancel and a bad
// entry leave.
#include "gui/dialogs/equation_dialog.h"
#include "tests/gui/dialogs/dialog_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Dlg = CDlgEquation;

struct Entry {
    const char* type;                // combo row text
    std::vector<const char*> values; // A, B, C, D as typed (fewer: left as shown)
    const char* from;
    const char* to;
    const char* points;
    int discrete;
};

// Types the run into the dialog and presses OK; returns the result and the chosen equation.
INT_PTR Choose(Dlg& dlg, const Entry& run, CEquation*& chosen) {
    ScriptedDialogs dialogs;
    dialogs.On<Dlg>([&](Dlg& d) {
        for (int k = 0; k < d.m_Type.GetCount(); ++k)
            if (d.m_Type.GetLBText(k) == run.type)
                d.m_Type.SetCurSel(k);
        d.OnSelchangeType();
        for (std::size_t k = 0; k < run.values.size(); ++k)
            d.SetDlgItemText(Dlg::IDC_A + static_cast<int>(k), run.values[k]);
        d.SetDlgItemText(Dlg::IDC_FROM, run.from);
        d.SetDlgItemText(Dlg::IDC_TO, run.to);
        d.SetDlgItemText(Dlg::IDC_POINTS, run.points);
        d.CheckDlgButton(Dlg::IDC_DISCRETE, run.discrete);
        d.OnDiscrete();
        d.OnOK();
    });
    return dlg.ChooseEquation(chosen);
}

std::vector<std::pair<double, double>> Points(const CEquation& eq) {
    std::vector<std::pair<double, double>> v;
    for (const CEquation::Point& p : eq.m_Points)
        v.emplace_back(p.x, p.y);
    return v;
}

TEST(EquationDialog, TabulatesEvenlyFromFromToTo) {
    struct Case {
        Entry run;
        std::vector<std::pair<double, double>> points;
    };
    const double s1 = std::sin(1.0);
    const std::vector<Case> cases = {
        {{"Linear", {"2", "1"}, "0", "1", "3", 1}, {{0, 1}, {0.5, 2}, {1, 3}}},
        {{"Sinusoidal", {}, "0", "1", "2", 1}, {{0, 0}, {1, s1}}},
        {{"Linear", {"1", "0"}, "2", "0", "3", 1}, {{2, 2}, {1, 1}, {0, 0}}},
        {{"Linear", {"0", "5"}, "1", "1", "3", 1}, {{1, 5}, {1, 5}, {1, 5}}},
        {{"Linear", {"2", "1"}, "0", "1", "3", 0}, {}},
    };
    for (const Case& c : cases) {
        Dlg dlg;
        CEquation* chosen = nullptr;
        ASSERT_EQ(Choose(dlg, c.run, chosen), IDOK) << c.run.type;
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->m_strName, c.run.type);
        auto got = Points(*chosen);
        ASSERT_EQ(got.size(), c.points.size()) << c.run.type << " " << c.run.from;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_DOUBLE_EQ(got[k].first, c.points[k].first) << k;
            EXPECT_DOUBLE_EQ(got[k].second, c.points[k].second) << k;
        }
    }
}

TEST(EquationDialog, TypeSwitchEnablesParametersAndShowsTheStoredValues) {
    Dlg dlg;
    CEquation* chosen = nullptr;
    ASSERT_EQ(Choose(dlg, {"Sinusoidal", {"3", "0.5", "2", "-1"}, "0", "1", "2", 0}, chosen), IDOK);
    ScriptedDialogs dialogs;
    dialogs.On<Dlg>([](Dlg& d) {
        // The second run opens on the type chosen last, with its values.
        EXPECT_EQ(d.m_Type.GetCurSel(), 1);
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_FORMULA), "C * sin( A*x + B ) + D");
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_C), "2");
        EXPECT_EQ(d.IsDlgButtonChecked(Dlg::IDC_DISCRETE), 0);
        EXPECT_FALSE(d.GetDlgItem(Dlg::IDC_FROM)->IsWindowEnabled());
        d.SetDlgItemText(Dlg::IDC_A, "99"); // typed, never confirmed
        d.m_Type.SetCurSel(0);
        d.OnSelchangeType();
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_FORMULA), "A*x +B");
        for (int id : {Dlg::IDC_C, Dlg::IDC_D, Dlg::IDC_C_LABEL, Dlg::IDC_D_LABEL})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_A), "1");
        d.m_Type.SetCurSel(1);
        d.OnSelchangeType();
        EXPECT_TRUE(d.GetDlgItem(Dlg::IDC_D)->IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_A), "3");
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_D), "-1");
        d.CheckDlgButton(Dlg::IDC_DISCRETE, 1);
        d.OnDiscrete();
        EXPECT_TRUE(d.GetDlgItem(Dlg::IDC_POINTS)->IsWindowEnabled());
        d.OnCancel();
    });
    EXPECT_EQ(dlg.ChooseEquation(chosen), IDCANCEL);
    double a = 0.0;
    dlg.GetEquation(1).GetParameter("A", a);
    EXPECT_EQ(a, 3.0);
    EXPECT_TRUE(dlg.GetEquation(1).m_Points.IsEmpty());
}

TEST(EquationDialog, BadEntriesKeepTheDialogOpenAndTheEquationUnchanged) {
    struct Case {
        const char* field;
        int id;
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"A", Dlg::IDC_A, "two", "Enter a number."},
        {"From", Dlg::IDC_FROM, "", "Enter a number."},
        {"To", Dlg::IDC_TO, "1,5", "Enter a number."},
        {"points", Dlg::IDC_POINTS, "1", "Enter an integer between 2 and 4294967295."},
        {"points", Dlg::IDC_POINTS, "-3", "Enter an integer between 0 and 4294967295."},
        {"points", Dlg::IDC_POINTS, "2.5", "Enter an integer."},
        {"points", Dlg::IDC_POINTS, "4294967296", "Enter an integer between 0 and 4294967295."},
        {"points", Dlg::IDC_POINTS, "2000000", "At most 1000000 points can be tabulated."},
    };
    for (const Case& c : cases) {
        ScopedRecordingSink sink;
        Dlg dlg;
        ScriptedDialogs dialogs;
        dialogs.On<Dlg>([&](Dlg& d) {
            d.SetDlgItemText(Dlg::IDC_B, "7");
            d.SetDlgItemText(c.id, c.text);
            d.OnOK();
            EXPECT_TRUE(d.IsRunning()) << c.field << " " << c.text;
            EXPECT_EQ(d.GetFocusId(), c.id) << c.text;
            d.OnCancel();
        });
        CEquation* chosen = nullptr;
        EXPECT_EQ(dlg.ChooseEquation(chosen), IDCANCEL);
        EXPECT_EQ(sink.texts, (std::vector<std::string>{c.message})) << c.field << " " << c.text;
        double b = -1.0;
        dlg.GetEquation(0).GetParameter("B", b);
        EXPECT_EQ(b, 0.0) << c.text;
        EXPECT_TRUE(dlg.GetEquation(0).m_Points.IsEmpty());
    }
}

} // namespace

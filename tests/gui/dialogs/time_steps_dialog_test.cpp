// The time-step and title editors: editing the working copy through the buttons, and what reaches
// the caller on OK and on Cancel.
#include "gui/dialogs/time_steps_dialog.h"
#include "gui/dialogs/title_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dlg = CDlgEditTimeSteps;

struct RecordingSink : platform::MessageSink {
    int Show(const CString& text, const CString&, UINT) override {
        texts.push_back(text.str());
        return IDOK;
    }
    std::vector<std::string> texts;
};

CTimeSteps Periods(const std::vector<std::pair<int, double>>& periods) {
    CTimeSteps t;
    for (auto [n, dt] : periods)
        t.AddPeriod(n, dt);
    return t;
}

std::vector<std::pair<int, double>> Contents(const CTimeSteps& t) {
    std::vector<std::pair<int, double>> v;
    for (INT_PTR k = 0; k < t.GetCount(); ++k)
        v.emplace_back(t.GetSteps(k), t.GetStep(k));
    return v;
}

std::vector<std::string> Rows(const CListBox& list) {
    std::vector<std::string> rows;
    for (int k = 0; k < list.GetCount(); ++k)
        rows.push_back(list.GetText(k).str());
    return rows;
}

bool RowButtonsEnabled(Dlg& d) {
    bool r = d.GetDlgItem(Dlg::IDC_REMOVE)->IsWindowEnabled();
    EXPECT_EQ(r, d.GetDlgItem(Dlg::IDC_INSERT)->IsWindowEnabled());
    EXPECT_EQ(r, d.GetDlgItem(Dlg::IDC_CHANGE)->IsWindowEnabled());
    return r;
}

void Type(Dlg& d, const char* steps, const char* duration) {
    d.SetDlgItemText(Dlg::IDC_STEPS, steps);
    d.SetDlgItemText(Dlg::IDC_DURATION, duration);
}

// Runs the editor on table with a script; returns the dialog result.
INT_PTR Edit(CTimeSteps& table, const std::function<void(Dlg&)>& script) {
    Dlg dlg;
    platform::DialogScript driver([&](CDialog& d) { script(static_cast<Dlg&>(d)); });
    platform::ScopedDialogDriver scoped(driver);
    return dlg.EditTimeSteps(table);
}

TEST(TimeStepEditor, AddToAnEmptyTableAndOkCopiesBack) {
    CTimeSteps table;
    INT_PTR result = Edit(table, [](Dlg& d) {
        EXPECT_EQ(d.m_List.GetCount(), 0);
        EXPECT_FALSE(RowButtonsEnabled(d));
        EXPECT_EQ(d.m_List.GetTabStops(), 30);
        Type(d, "10", "0.1");
        d.OnSetfocusDuration();
        EXPECT_EQ(d.GetDefID(), Dlg::IDC_ADD);
        d.OnAdd();
        d.OnKillfocusDuration();
        EXPECT_EQ(d.GetDefID(), IDOK);
        EXPECT_EQ(Rows(d.m_List), (std::vector<std::string>{"1\t10\t0.100000"}));
        EXPECT_EQ(d.m_List.GetCurSel(), 0);
        EXPECT_TRUE(RowButtonsEnabled(d));
        EXPECT_EQ(d.GetFocusId(), Dlg::IDC_STEPS);
        Type(d, "5", "2.5");
        d.OnAdd();
        EXPECT_EQ(d.m_List.GetCurSel(), 1);
        d.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Contents(table), (std::vector<std::pair<int, double>>{{10, 0.1}, {5, 2.5}}));
}

TEST(TimeStepEditor, CancelLeavesTheCallersTableUntouched) {
    CTimeSteps table = Periods({{10, 0.1}, {20, 0.2}});
    INT_PTR result = Edit(table, [](Dlg& d) {
        d.m_List.SetCurSel(0);
        d.OnSelchangeList();
        d.OnRemove();
        Type(d, "7", "0.7");
        d.OnChange();
        d.OnAdd();
        EXPECT_EQ(d.m_TimeSteps.GetCount(), 2);
        d.OnCancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Contents(table), (std::vector<std::pair<int, double>>{{10, 0.1}, {20, 0.2}}));
}

TEST(TimeStepEditor, RemoveSelectsTheSameRowOrTheNewLast) {
    CTimeSteps table = Periods({{1, 0.1}, {2, 0.2}, {3, 0.3}});
    Edit(table, [](Dlg& d) {
        d.m_List.SetCurSel(2);
        d.OnSelchangeList();
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_STEPS), "3");
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_DURATION), "0.3");
        d.OnRemove();
        EXPECT_EQ(Rows(d.m_List), (std::vector<std::string>{"1\t1\t0.100000", "2\t2\t0.200000"}));
        EXPECT_EQ(d.m_List.GetCurSel(), 1);
        d.m_List.SetCurSel(0);
        d.OnSelchangeList();
        d.OnRemove();
        EXPECT_EQ(Rows(d.m_List), (std::vector<std::string>{"1\t2\t0.200000"}));
        EXPECT_EQ(d.m_List.GetCurSel(), 0);
        d.OnRemove();
        EXPECT_EQ(d.m_List.GetCount(), 0);
        EXPECT_EQ(d.m_List.GetCurSel(), CListBox::LB_ERR);
        EXPECT_FALSE(RowButtonsEnabled(d));
        // Nothing selected: the row buttons do nothing.
        d.OnRemove();
        d.OnChange();
        d.OnInsert();
        EXPECT_EQ(d.m_TimeSteps.GetCount(), 0);
        d.OnOK();
    });
    EXPECT_EQ(table.GetCount(), 0);
}

TEST(TimeStepEditor, InsertAndChangeAtTheSelectedRow) {
    CTimeSteps table = Periods({{1, 0.1}, {2, 0.2}});
    Edit(table, [](Dlg& d) {
        d.m_List.SetCurSel(0);
        d.OnSelchangeList();
        Type(d, "9", "0.9");
        d.OnInsert();
        EXPECT_EQ(Rows(d.m_List),
                  (std::vector<std::string>{"1\t9\t0.900000", "2\t1\t0.100000", "3\t2\t0.200000"}));
        EXPECT_EQ(d.m_List.GetCurSel(), 0);
        d.m_List.SetCurSel(2);
        d.OnSelchangeList();
        Type(d, "4", "0.4");
        d.OnChange();
        EXPECT_EQ(d.m_List.GetCurSel(), 2);
        d.OnOK();
    });
    EXPECT_EQ(Contents(table), (std::vector<std::pair<int, double>>{{9, 0.9}, {1, 0.1}, {4, 0.4}}));
}

TEST(TimeStepEditor, EntriesThatAreNoNumbersAreRefusedZeroAndNegativeAccepted) {
    struct Case {
        const char* steps;
        const char* duration;
        const char* message; // empty: accepted
        int n;
        double dt;
    };
    const std::vector<Case> cases = {
        {"abc", "0.1", "Enter an integer.", 0, 0},
        {"", "0.1", "Enter an integer.", 0, 0},
        {"1.5", "0.1", "Enter an integer.", 0, 0},
        {"99999999999", "0.1", "Enter an integer.", 0, 0},
        {"3", "x", "Enter a number.", 0, 0},
        {"3", "0.1s", "Enter a number.", 0, 0},
        {"0", "-0.5", "", 0, -0.5},
        {" -2 ", "1e-3", "", -2, 1e-3},
    };
    for (const Case& c : cases) {
        CTimeSteps table = Periods({{1, 0.1}});
        RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        Edit(table, [&](Dlg& d) {
            Type(d, c.steps, c.duration);
            d.OnAdd();
            if (*c.message) {
                // The dialog stays open on a bad entry, OK included.
                d.OnOK();
                EXPECT_TRUE(d.IsRunning()) << c.steps;
                Type(d, "1", "0.1");
            }
            d.OnOK();
        });
        if (*c.message) {
            ASSERT_EQ(sink.texts.size(), 2u) << c.steps << " " << c.duration;
            EXPECT_EQ(sink.texts[0], c.message);
            EXPECT_EQ(sink.texts[1], c.message);
            EXPECT_EQ(Contents(table), (std::vector<std::pair<int, double>>{{1, 0.1}}));
        } else {
            EXPECT_TRUE(sink.texts.empty());
            EXPECT_EQ(Contents(table), (std::vector<std::pair<int, double>>{{1, 0.1}, {c.n, c.dt}}));
        }
    }
}

TEST(TimeSteps, RemovePeriodOutsideTheListRaisesAndKeepsThePeriods) {
    CTimeSteps t = Periods({{1, 0.1}, {2, 0.2}});
    EXPECT_THROW(t.RemovePeriod(2), CInvalidArgException);
    EXPECT_THROW(t.RemovePeriod(-1), CInvalidArgException);
    EXPECT_EQ(t.GetCount(), 2);
}

TEST(TitleEditor, OkCopiesTheTextBackCancelDoesNot) {
    for (int answer : {IDOK, IDCANCEL}) {
        CString title("Front view");
        CDlgEditTitle dlg;
        platform::DialogScript script([&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(CDlgEditTitle::IDC_TITLE), "Front view");
            d.SetDlgItemText(CDlgEditTitle::IDC_TITLE, "Canal, top");
            if (answer == IDOK)
                d.OnOK();
            else
                d.OnCancel();
        });
        platform::ScopedDialogDriver scoped(script);
        EXPECT_EQ(dlg.EditTitle(title), answer);
        EXPECT_EQ(title, answer == IDOK ? "Canal, top" : "Front view");
    }
}

} // namespace

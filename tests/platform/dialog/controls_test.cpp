// The headless controls and the property sheet: sorted combos, typed combo text, radio groups, page
// initialisation and refusal, and the hooks without an installed window layer.
#include "platform/core/exceptions.h"
#include "platform/dialog/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Rows(const CComboBox& c) {
    std::vector<std::string> rows;
    for (int k = 0; k < c.GetCount(); ++k)
        rows.push_back(c.GetLBText(k).str());
    return rows;
}

TEST(ComboBox, SortedRowsKeepTheSelectedRowAndTypedTextSelectsNone) {
    CComboBox c;
    c.SetSorted(true);
    c.AddString("9..Bone");
    c.SetCurSel(0);
    EXPECT_EQ(c.AddString("10..Blood"), 0);
    EXPECT_EQ(c.AddString("b"), 2);
    EXPECT_EQ(c.AddString("A"), 2); // case-insensitive, after equal rows
    EXPECT_EQ(Rows(c), (std::vector<std::string>{"10..Blood", "9..Bone", "A", "b"}));
    EXPECT_EQ(c.GetCurSel(), 1);
    EXPECT_EQ(c.GetWindowText(), "9..Bone");
    c.SetWindowText("typed");
    EXPECT_EQ(c.GetCurSel(), CComboBox::CB_ERR);
    EXPECT_EQ(c.GetWindowText(), "typed");
    EXPECT_EQ(c.SetCurSel(4), CComboBox::CB_ERR);
    EXPECT_EQ(c.GetWindowText(), "");
    EXPECT_EQ(static_cast<int>(c.GetItemData(9)), CComboBox::CB_ERR);
    EXPECT_THROW(c.GetLBText(4), CInvalidArgException);

    CComboBox u;
    u.AddString("b");
    u.SetItemData(u.AddString("a"), 7);
    EXPECT_EQ(Rows(u), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(u.GetItemData(1), 7u);
}

class RadioDialog : public CDialog {
public:
    RadioDialog() : CDialog(1) { AddRadioGroup({10, 11, 12}); }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, 10, value); }
    int value = 1;
};

TEST(RadioGroup, ExchangesTheIndexOfTheSetButton) {
    RadioDialog d;
    d.UpdateData(FALSE);
    EXPECT_EQ(
        (std::vector<int>{d.IsDlgButtonChecked(10), d.IsDlgButtonChecked(11), d.IsDlgButtonChecked(12)}),
        (std::vector<int>{0, 1, 0}));
    d.CheckRadioButton(12);
    EXPECT_EQ(d.IsDlgButtonChecked(11), 0);
    d.UpdateData(TRUE);
    EXPECT_EQ(d.value, 2);
    d.value = 5; // no such button: none set, and none reads back as -1
    d.UpdateData(FALSE);
    d.UpdateData(TRUE);
    EXPECT_EQ(d.value, -1);
}

class CountingPage : public CPropertyPage {
public:
    CountingPage() : CPropertyPage(2, "Page") {}
    BOOL OnInitDialog() override {
        ++inits;
        return CPropertyPage::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 20, value); }
    int inits = 0;
    int value = 3;
};

TEST(PropertySheet, PagesInitialiseOnceWhenFirstShownAndABadEntryKeepsThePage) {
    CountingPage a, b;
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.OnInitDialog();
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(b.inits, 0);
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(sheet.SetActivePage(0));
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(b.inits, 1);
    b.SetDlgItemText(20, "x");
    struct Sink : platform::MessageSink {
        int Show(const CString& text, const CString&, UINT) override {
            texts.push_back(text.str());
            return IDOK;
        }
        std::vector<std::string> texts;
    } sink;
    platform::ScopedMessageSink scoped(sink);
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"Enter an integer."}));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_FALSE(sheet.SetActivePage(7));
}

TEST(Hooks, WithoutAWindowLayerChoosersCancelAndTheBusyCursorIsQuiet) {
    LOGFONT font = MakePointFont(90, "Arial");
    EXPECT_FALSE(platform::ChooseFont(font, platform::CF_SCREENFONTS));
    EXPECT_STREQ(font.lfFaceName, "Arial");
    std::vector<CString> paths;
    int filter = 0;
    platform::FileRequest request;
    request.filterIndex = 2;
    EXPECT_FALSE(platform::ChooseFile(request, paths, filter));
    EXPECT_EQ(filter, 2);

    struct Counting : platform::BusyCursor {
        void Begin() override { ++begun; }
        void End() override { ++ended; }
        int begun = 0, ended = 0;
    } cursor;
    platform::SetBusyCursor(&cursor);
    {
        CWaitCursor wait;
        EXPECT_EQ(cursor.begun, 1);
        EXPECT_EQ(cursor.ended, 0);
    }
    platform::SetBusyCursor(nullptr);
    EXPECT_EQ(cursor.ended, 1);
    CWaitCursor none;
}

} // namespace

// The custom-view chooser: the row of the given name, or the first; OK only with a chosen row.
#include "gui/dialogs/custom_view_dialog.h"

#include <gtest/gtest.h>

namespace {

CCustomViewCollection Views(std::initializer_list<const char*> names) {
    CCustomViewCollection views;
    for (const char* name : names) {
        CCustomView v;
        v.m_strName = name;
        views.Add(v);
    }
    return views;
}

} // namespace

TEST(ChooseCustomView, OpensOnTheNamedRowAndReturnsTheChosenName) {
    const CCustomViewCollection views = Views({"front", "side", "Side"});
    struct Case {
        const char* given;
        int openRow;
        int chosenRow;
        const char* result;
    };
    const Case cases[] = {{"Side", 2, 2, "Side"}, {"side", 1, 0, "front"}, {"none", 0, 1, "side"}};
    for (const Case& c : cases) {
        int opened = -1;
        platform::DialogScript script([&](CDialog& dialog) {
            auto& chooser = static_cast<CDlgChooseCustomView&>(dialog);
            opened = chooser.m_List.GetCurSel();
            EXPECT_EQ(chooser.m_List.GetCount(), 3);
            EXPECT_TRUE(chooser.GetDlgItem(IDOK)->IsWindowEnabled());
            chooser.m_List.SetCurSel(c.chosenRow);
            chooser.OnDblclkList();
        });
        platform::ScopedDialogDriver scoped(script);
        CDlgChooseCustomView dialog;
        CString name = c.given;
        EXPECT_EQ(dialog.ChooseView(views, name), IDOK);
        EXPECT_EQ(opened, c.openRow) << c.given;
        EXPECT_EQ(name, c.result);
    }
}

TEST(ChooseCustomView, WithTheSelectionClearedOkDoesNothing) {
    const CCustomViewCollection views = Views({"front", "side"});
    platform::DialogScript script([](CDialog& dialog) {
        auto& chooser = static_cast<CDlgChooseCustomView&>(dialog);
        chooser.m_List.SetCurSel(-1);
        chooser.OnDblclkList();
        EXPECT_TRUE(chooser.IsRunning());
    });
    platform::ScopedDialogDriver scoped(script);
    CDlgChooseCustomView dialog;
    CString name = "side";
    EXPECT_EQ(dialog.ChooseView(views, name), IDCANCEL);
    EXPECT_EQ(name, "side");
}

TEST(ChooseCustomView, WithoutARowOkDoesNothingAndCancelKeepsTheName) {
    platform::DialogScript script([](CDialog& dialog) {
        auto& chooser = static_cast<CDlgChooseCustomView&>(dialog);
        EXPECT_FALSE(chooser.GetDlgItem(IDOK)->IsWindowEnabled()) << "an empty list";
        chooser.OnOK();
        EXPECT_TRUE(chooser.IsRunning()) << "no row, so the dialog stays";
        chooser.OnCancel();
    });
    platform::ScopedDialogDriver scoped(script);
    CDlgChooseCustomView dialog;
    CString name = "kept";
    EXPECT_EQ(dialog.ChooseView(CCustomViewCollection(), name), IDCANCEL);
    EXPECT_EQ(name, "kept");
}

// The examples' and navigators' dialogs on their own: the range checks of their edits with the
// framework's texts, the path dialog and the canal's geometry dialog working on copies, the
// Play/Stop state and the listing the examples bar opens for each analysis type.
#include "gui/dialogs/canal_bar.h"
#include "gui/dialogs/examples_bar.h"
#include "gui/dialogs/navigators.h"

#include "../model/doc_test_util.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A dialog of one edit of each kind.
class Edits : public CDialog {
public:
    Edits() : CDialog(1) {}
    void DoDataExchange(CDataExchange* pDX) override {
        ExchangeInt(pDX, 10, step, 1, 1000000);
        ExchangeUnsigned(pDX, 11, count);
        ExchangeDouble(pDX, 12, scale, 0.0001, 1000000);
    }
    int step = 1;
    unsigned count = 1;
    double scale = 1.0;
};

} // namespace

TEST(ExampleDialogs, RangesOfTheEditsWithTheFrameworksTexts) {
    const struct {
        int id;
        const char* text;
        const char* message; // null: accepted
    } cases[] = {
        {10, "1", nullptr},
        {10, "1000000", nullptr},
        {10, "0", "Enter an integer between 1 and 1000000."},
        {10, "1000001", "Enter an integer between 1 and 1000000."},
        {10, "2.5", "Enter an integer."},
        {11, "0", nullptr},
        {11, "4294967295", nullptr},
        {11, "-1", "Enter an integer between 0 and 4294967295."},
        {11, "4294967296", "Enter an integer between 0 and 4294967295."},
        {11, "ten", "Enter an integer."},
        {11, "", "Enter an integer."},
        {12, "0.0001", nullptr},
        {12, "1e6", nullptr},
        {12, "0.00009", "Enter a number between 0.0001 and 1000000."},
        {12, "-3", "Enter a number between 0.0001 and 1000000."},
        {12, "x", "Enter a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.id));
        doc_test::RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        Edits dialog;
        dialog.UpdateData(FALSE);
        dialog.SetDlgItemText(c.id, c.text);
        EXPECT_EQ(dialog.UpdateData(TRUE), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0].text, c.message);
            EXPECT_EQ(dialog.GetFocusId(), c.id);
        } else {
            EXPECT_TRUE(sink.messages.empty());
        }
    }
    Edits dialog;
    dialog.UpdateData(FALSE);
    dialog.SetDlgItemText(11, " 4294967295 ");
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.count, 4294967295u);
}

// The path dialog and the geometry dialog copy back only on OK; the geometry's division counts are
// truncated, and a count beyond an integer's range saturates instead of overflowing.
TEST(ExampleDialogs, PathAndGeometryDialogsWorkOnCopies) {
    for (bool ok : {false, true}) {
        platform::DialogScript script([ok](CDialog& dialog) {
            EXPECT_EQ(dialog.GetDlgItemText(CDlgCameraCentralLine::IDC_COUNT), "1000");
            EXPECT_EQ(dialog.GetDlgItemText(CDlgCameraCentralLine::IDC_SCALE_Y), "1");
            dialog.SetDlgItemText(CDlgCameraCentralLine::IDC_COUNT, "50");
            dialog.SetDlgItemText(CDlgCameraCentralLine::IDC_POINT_STEP, "3");
            dialog.SetDlgItemText(CDlgCameraCentralLine::IDC_SCALE_X, "2.5");
            ok ? dialog.OnOK() : dialog.OnCancel();
        });
        platform::ScopedDialogDriver scoped(script);
        unsigned count = 1000, step = 1;
        double x = 1, y = 1, z = 1;
        CDlgCameraCentralLine dialog;
        EXPECT_EQ(dialog.EditParameters(count, step, x, y, z), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(count, ok ? 50u : 1000u);
        EXPECT_EQ(step, ok ? 3u : 1u);
        EXPECT_EQ(x, ok ? 2.5 : 1.0);
    }

    CTeskDoc doc;
    doc.OnNewDocument();
    CSCC canal;
    canal.AttachDocument(&doc);
    // Counts are truncated; a count below 1 is refused at OK with the field selected, and the dialog
    // stays open (here its driver then leaves it, which cancels it).
    const struct {
        const char* divUV;
        int expected; // 0: refused
    } counts[] = {{"3.99", 3}, {"-1.5", 0}, {"1e12", INT_MAX}, {"-1e12", 0}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.divUV);
        const int before = canal.m_nDivUV;
        int focus = -1;
        platform::DialogScript script([&](CDialog& dialog) {
            EXPECT_EQ(dialog.GetDlgItemText(CDlgSCC_Geometry::IDC_R1), "0.2");
            dialog.SetDlgItemText(CDlgSCC_Geometry::IDC_R3, "1.25");
            dialog.SetDlgItemText(CDlgSCC_Geometry::IDC_DIV_UV, c.divUV);
            dialog.OnOK();
            focus = dialog.GetFocusId();
        });
        platform::ScopedDialogDriver scoped(script);
        CDlgSCC_Geometry geometry;
        if (c.expected == 0) {
            EXPECT_EQ(geometry.EditGeometry(canal), IDCANCEL);
            EXPECT_EQ(focus, CDlgSCC_Geometry::IDC_DIV_UV);
            EXPECT_EQ(canal.m_nDivUV, before);
            continue;
        }
        ASSERT_EQ(geometry.EditGeometry(canal), IDOK);
        EXPECT_EQ(canal.m_dR3, 1.25);
        EXPECT_EQ(canal.m_nDivUV, c.expected);
        EXPECT_EQ(canal.m_nDivUV2, c.expected);
    }
    platform::DialogScript cancel([](CDialog& dialog) {
        dialog.SetDlgItemText(CDlgSCC_Geometry::IDC_L1, "0.7");
        dialog.OnCancel();
    });
    platform::ScopedDialogDriver scoped(cancel);
    CDlgSCC_Geometry geometry;
    EXPECT_EQ(geometry.EditGeometry(canal), IDCANCEL);
    EXPECT_EQ(canal.m_dL1, 0.5);
}

TEST(ExampleDialogs, PlayStateAndTheListingOfEachAnalysisType) {
    CDlgTimeNavigator navigator;
    navigator.SetPlaying(true);
    EXPECT_EQ(navigator.GetDlgItemText(IDC_PLAY), "Stop");
    EXPECT_FALSE(navigator.GetDlgItem(IDC_STEP)->IsWindowEnabled());
    EXPECT_FALSE(navigator.GetDlgItem(IDC_STEP_SPIN)->IsWindowEnabled());
    navigator.SetPlaying(false);
    EXPECT_EQ(navigator.GetDlgItemText(IDC_PLAY), "Play");
    EXPECT_TRUE(navigator.GetDlgItem(IDC_STEP)->IsWindowEnabled());

    const struct {
        int type;
        const char* listing;
    } listings[] = {{0, "/p/VYKS/Vyk.lst"},
                    {1, "/p/VYKF/Vyk.lst"},
                    {2, "/p/VYKSF/Vyk.lst"},
                    {3, "/p/VYKP/Vyk.lst"},
                    {4, "/p/VYKC/Vyk.lst"},
                    {10, ""},
                    {11, ""}};
    for (const auto& l : listings)
        EXPECT_EQ(CDlgExamplesMain::ListingPath(l.type, "/p/"), l.listing) << l.type;

    // The spin's table: forward past the last to 1, back before 1 to the last (1 without any).
    const struct {
        int step, delta, count, expected;
    } spins[] = {{3, -1, 3, 1}, {1, 1, 3, 3}, {2, 0, 3, 3}, {1, 1, 0, 1}, {1, -1, 0, 1}, {7, -1, 3, 1}};
    for (const auto& s : spins)
        EXPECT_EQ(SpinStep(s.step, s.delta, s.count), s.expected)
            << s.step << " " << s.delta << " " << s.count;
}

// The view dialogs: what reaches the document on OK, Apply and Cancel, the colour and font choosers,
// the clip plane's point, the grid's bounds and the symmetry mapping.
#include "gui/dialogs/clip_plane_dialog.h"
#include "gui/dialogs/grid_snap_dialog.h"
#include "gui/dialogs/layers_dialog.h"
#include "gui/dialogs/palette_dialog.h"
#include "gui/dialogs/symmetry_planes_dialog.h"
#include "gui/dialogs/view_options_dialog.h"
#include "tests/gui/dialogs/dialog_test_util.h"

#include <gtest/gtest.h>

namespace {

// Black at 0 to white at 255: entry i is grey i.
CColorPalette GreyPalette() {
    CColorPalette p;
    p.AddKeyPoint(0, 0.0, 0.0, 0.0);
    p.AddKeyPoint(255, 1.0, 1.0, 1.0);
    return p;
}

struct RecordingView : CDocView {
    void PostMessage(UINT message, WPARAM, LPARAM) override { posted.push_back(message); }
    void OnUpdate(CDocView*, LPARAM) override {}
    void ZoomAll() override {}
    std::vector<UINT> posted;
};

// The picker answers by choosing the entry and pressing OK (or Cancel when entry < 0).
void PickerChooses(ScriptedDialogs& dialogs, int entry) {
    dialogs.On<CDialogPalette>([entry](CDialogPalette& p) {
        if (entry < 0)
            return p.OnCancel();
        p.SelectEntry(entry);
        p.OnOK();
    });
}

TEST(ViewOptionsDialog, ApplyWritesAndPostsCancelAfterApplyKeepsIt) {
    const CColorPalette grey = GreyPalette();
    CViewOptions doc;
    RecordingView view;
    ScriptedDialogs dialogs;
    PickerChooses(dialogs, 77);
    dialogs.On<CDlgViewOptions>([&](CDlgViewOptions& d) {
        ASSERT_EQ(d.m_List.GetCount(), 14);
        EXPECT_EQ(d.m_List.GetText(0), "Points");
        EXPECT_EQ(d.m_List.GetCurSel(), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(CDlgViewOptions::IDC_VISIBILITY), 1);
        EXPECT_EQ(d.GetButtonColour(CDlgViewOptions::IDC_COLOUR).red, 255);
        // "Elements -> Orientation" is hidden and without labels.
        d.m_List.SetCurSel(5);
        d.OnSelchangeList();
        EXPECT_EQ(d.IsDlgButtonChecked(CDlgViewOptions::IDC_VISIBILITY), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(CDlgViewOptions::IDC_LABEL), 0);
        d.CheckDlgButton(CDlgViewOptions::IDC_VISIBILITY, 1);
        d.OnVisibility();
        d.OnColour();
        EXPECT_EQ(d.GetButtonColour(CDlgViewOptions::IDC_COLOUR).green, 77);
        // Nothing reaches the document before Apply.
        EXPECT_EQ(doc.m_Entities[5].m_bVisible, 0);
        d.OnApply();
        EXPECT_EQ(doc.m_Entities[5].m_bVisible, 1);
        EXPECT_EQ(doc.m_Entities[5].m_nColor, 77);
        EXPECT_EQ(view.posted, (std::vector<UINT>{WM_VIEW_OPTIONS_CHANGED}));
        EXPECT_TRUE(d.IsRunning());
        // Edited after Apply and cancelled: the applied state stays.
        d.OnBackground();
        EXPECT_EQ(d.m_Options.m_nBackground, 77);
        d.OnCancel();
    });
    CDlgViewOptions dlg(grey);
    EXPECT_EQ(dlg.EditOptions(doc, &view), IDCANCEL);
    EXPECT_EQ(doc.m_Entities[5].m_bVisible, 1);
    EXPECT_EQ(doc.m_Entities[5].m_nColor, 77);
    EXPECT_EQ(doc.m_nBackground, 0);
    EXPECT_EQ(view.posted.size(), 1u);
}

TEST(ViewOptionsDialog, OkWritesTheCopyCancelledPickerAndFontChangeNothing) {
    const CColorPalette grey = GreyPalette();
    LOGFONT chosen = MakePointFont(120, "Courier New");
    FixedFont fonts(chosen);
    for (int answer : {IDOK, IDCANCEL}) {
        CViewOptions doc;
        ScriptedDialogs dialogs;
        PickerChooses(dialogs, -1);
        dialogs.On<CDlgViewOptions>([&](CDlgViewOptions& d) {
            d.OnColour();
            d.OnBackground();
            d.OnFont();
            d.SetDlgItemText(CDlgViewOptions::IDC_LINE_THICKNESS, "2.5");
            answer == IDOK ? d.OnOK() : d.OnCancel();
        });
        CDlgViewOptions dlg(grey);
        EXPECT_EQ(dlg.EditOptions(doc, nullptr), answer);
        EXPECT_EQ(doc.m_Entities[0].m_nColor, 255);
        EXPECT_EQ(doc.m_nBackground, 0);
        EXPECT_STREQ(doc.m_LabelFont.lfFaceName, answer == IDOK ? "Courier New" : "Arial");
        EXPECT_EQ(doc.m_fLineWidth, answer == IDOK ? 2.5f : 1.0f);
    }
    EXPECT_EQ(fonts.flags, platform::CF_SCREENFONTS | platform::CF_EFFECTS);
    EXPECT_STREQ(fonts.given.lfFaceName, "Arial");
}

TEST(LayersDialog, VisibilityColourApplyAndTheIdMapOfACopy) {
    const CColorPalette grey = GreyPalette();
    CLayers doc;
    doc.AddLayer(CLayers::CLayer(2, "Solid"));
    doc.AddLayer(CLayers::CLayer(2, "Fluid")); // the same id twice: the later record is mapped
    RecordingView view;
    ScriptedDialogs dialogs;
    PickerChooses(dialogs, 200);
    dialogs.On<CDlgLayers>([&](CDlgLayers& d) {
        EXPECT_EQ(d.m_Layers.GetLayerById(2).m_strName, "Fluid");
        ASSERT_EQ(d.m_List.GetCount(), 3);
        EXPECT_EQ(d.m_List.GetText(1), "Solid");
        d.m_List.SetCurSel(1);
        d.OnSelchangeList();
        d.CheckDlgButton(CDlgLayers::IDC_VISIBILITY, 0);
        d.OnVisibility();
        d.OnColour();
        EXPECT_EQ(d.GetButtonColour().blue, 200);
        d.OnApply();
        EXPECT_EQ(view.posted, (std::vector<UINT>{WM_REBUILD_SCENE}));
        EXPECT_EQ(doc.GetAt(1).m_nVisible, 0);
        d.OnCancel();
    });
    CDlgLayers dlg(grey);
    EXPECT_EQ(dlg.EditLayers(doc, &view), IDCANCEL);
    EXPECT_EQ(doc.GetAt(1).m_nColor, 200);
    EXPECT_EQ(doc.GetLayerById(2).m_strName, "Fluid");
    EXPECT_EQ(doc.GetLayerById(1).m_strName, "Default layer");
}

TEST(LayersDialog, AnEmptyTableDisablesVisibilityAndColour) {
    const CColorPalette grey = GreyPalette();
    CLayers doc;
    doc.RemoveAll();
    ScriptedDialogs dialogs;
    dialogs.On<CDlgLayers>([&](CDlgLayers& d) {
        EXPECT_FALSE(d.GetDlgItem(CDlgLayers::IDC_VISIBILITY)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CDlgLayers::IDC_COLOUR)->IsWindowEnabled());
        d.OnVisibility();
        d.OnColour();
        d.OnOK();
    });
    CDlgLayers dlg(grey);
    EXPECT_EQ(dlg.EditLayers(doc, nullptr), IDOK);
    EXPECT_EQ(dialogs.runs, (std::vector<UINT>{CDlgLayers::IDD}));
}

TEST(ClipPlaneDialog, OffsetMovesThePointAlongTheUnitNormal) {
    struct Case {
        Math3d::M3d base, normal;
        const char* offset;
        Math3d::M3d point;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 10}, "2", {0, 0, 2}},
        {{1, 2, 3}, {3, 4, 0}, "-5", {-2, -2, 3}},
        {{1, 2, 3}, {0, 0, 0}, "7", {1, 2, 3}}, // no direction: the base point
    };
    for (const Case& c : cases) {
        Math3d::M3d point = c.base, normal = c.normal;
        int enabled = 1;
        ScriptedDialogs dialogs;
        dialogs.On<CDlgEditClipPlane>([&](CDlgEditClipPlane& d) {
            EXPECT_EQ(d.GetDlgItemText(CDlgEditClipPlane::IDC_OFFSET), "0");
            d.SetDlgItemText(CDlgEditClipPlane::IDC_OFFSET, c.offset);
            d.OnOK();
        });
        CDlgEditClipPlane dlg;
        ASSERT_EQ(dlg.EditPlane(point, normal, enabled), IDOK);
        EXPECT_NEAR(point.x, c.point.x, 1e-12) << c.offset;
        EXPECT_NEAR(point.y, c.point.y, 1e-12) << c.offset;
        EXPECT_NEAR(point.z, c.point.z, 1e-12) << c.offset;
        EXPECT_EQ(normal, c.normal); // as typed, not normalised
    }
}

TEST(ClipPlaneDialog, DisabledPlaneGreysEveryFieldUntilEnabledIsTicked) {
    Math3d::M3d point(1, 1, 1), normal(0, 1, 0);
    int enabled = 0;
    ScopedRecordingSink sink;
    ScriptedDialogs dialogs;
    dialogs.On<CDlgEditClipPlane>([&](CDlgEditClipPlane& d) {
        for (int id = CDlgEditClipPlane::IDC_BASE_X; id <= CDlgEditClipPlane::IDC_NORMAL_Z; ++id)
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_FALSE(d.GetDlgItem(CDlgEditClipPlane::IDC_OFFSET)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(CDlgEditClipPlane::IDC_ENABLED)->IsWindowEnabled());
        d.CheckDlgButton(CDlgEditClipPlane::IDC_ENABLED, 1);
        d.OnEnabled();
        for (int id = CDlgEditClipPlane::IDC_BASE_X; id <= CDlgEditClipPlane::IDC_NORMAL_Z; ++id)
            EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        d.SetDlgItemText(CDlgEditClipPlane::IDC_NORMAL_X, "x");
        d.OnOK();
        EXPECT_TRUE(d.IsRunning());
        d.OnCancel();
    });
    CDlgEditClipPlane dlg;
    EXPECT_EQ(dlg.EditPlane(point, normal, enabled), IDCANCEL);
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"Enter a number."}));
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(point, Math3d::M3d(1, 1, 1));
}

TEST(GridAndSnapDialog, ValuesComeFromTheWorkplaneAndGoBackOnOk) {
    CWorkplane wp;
    wp.m_dStepX = 0.25;
    wp.m_bSnapY = 1;
    ScriptedDialogs dialogs;
    dialogs.On<CDlgGridAndSnap>([&](CDlgGridAndSnap& d) {
        EXPECT_EQ(d.GetDlgItemText(CDlgGridAndSnap::IDC_STEP_U), "0.25");
        EXPECT_EQ(d.GetDlgItemText(CDlgGridAndSnap::IDC_STEP_V), "0.1");
        EXPECT_EQ(d.IsDlgButtonChecked(CDlgGridAndSnap::IDC_SNAP_V), 1);
        d.SetDlgItemText(CDlgGridAndSnap::IDC_STEP_V, "1e-6");
        d.CheckDlgButton(CDlgGridAndSnap::IDC_SNAP_U, 1);
        d.OnOK();
    });
    CDlgGridAndSnap dlg;
    EXPECT_EQ(dlg.EditGrid(wp), IDOK);
    EXPECT_EQ(wp.m_dStepX, 0.25);
    EXPECT_EQ(wp.m_dStepY, 1e-6);
    EXPECT_EQ(wp.m_bSnapX, 1);
    EXPECT_EQ(wp.m_bSnapY, 1);
    // Reopened, the kept dialog shows the workplane again, not what it held.
    wp.m_dStepX = 3.0;
    dialogs.On<CDlgGridAndSnap>([&](CDlgGridAndSnap& d) {
        EXPECT_EQ(d.GetDlgItemText(CDlgGridAndSnap::IDC_STEP_U), "3");
        d.OnCancel();
    });
    EXPECT_EQ(dlg.EditGrid(wp), IDCANCEL);
}

TEST(SymmetryPlanesDialog, BoxesShowTheInverseOfTheMapping) {
    using Dlg = CDlgSymmetryPlanes;
    // With every flag 0 every box is ticked; unticking 1353 and 1351 gives m4 (z) alone.
    CResultOptions::CMisc misc;
    ScriptedDialogs dialogs;
    dialogs.On<Dlg>([](Dlg& d) {
        for (int id : Dlg::kBoxes)
            EXPECT_EQ(d.IsDlgButtonChecked(id), 1) << id;
        d.CheckDlgButton(1353, 0);
        d.CheckDlgButton(1351, 0);
        d.OnOK();
    });
    Dlg dlg;
    EXPECT_EQ(dlg.EditPlanes(misc), IDOK);
    EXPECT_EQ(std::vector<int>(misc.m_nSymmetryPlane, misc.m_nSymmetryPlane + 7),
              (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));

    // Each single mirror: the boxes it clears, and OK without a change gives it back.
    const std::vector<std::vector<int>> cleared = {{1347},       {1348},       {1349},      {1351, 1353},
                                                   {1353, 1350}, {1351, 1352}, {1350, 1352}};
    for (int k = 0; k < 7; ++k) {
        CResultOptions::CMisc single;
        single.m_nSymmetryPlane[k] = 1;
        ScriptedDialogs again;
        again.On<Dlg>([&](Dlg& d) {
            for (int id : Dlg::kBoxes) {
                bool clear = std::find(cleared[k].begin(), cleared[k].end(), id) != cleared[k].end();
                EXPECT_EQ(d.IsDlgButtonChecked(id), clear ? 0 : 1) << "m" << k + 1 << " box " << id;
            }
            d.OnOK();
        });
        Dlg round;
        round.EditPlanes(single);
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(single.m_nSymmetryPlane[j], j == k) << "m" << k + 1;
    }
    // Cancel changes nothing.
    CResultOptions::CMisc kept;
    kept.m_nSymmetryPlane[6] = 1;
    ScriptedDialogs cancel;
    cancel.On<Dlg>([](Dlg& d) {
        for (int id : Dlg::kBoxes)
            d.CheckDlgButton(id, 0);
        d.OnCancel();
    });
    Dlg c;
    EXPECT_EQ(c.EditPlanes(kept), IDCANCEL);
    EXPECT_EQ(kept.m_nSymmetryPlane[6], 1);
    EXPECT_EQ(kept.m_nSymmetryPlane[0], 0);
}

} // namespace

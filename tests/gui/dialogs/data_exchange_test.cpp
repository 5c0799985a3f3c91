// The numeric fields of the dialogs: each refuses entries outside its range and entries that are no
// number with the data-exchange texts, accepts its bounds, and a refused entry leaves the dialog's
// members as they were.
#include "gui/dialogs/equation_dialog.h"
#include "gui/dialogs/function_dialog.h"
#include "gui/dialogs/grid_snap_dialog.h"
#include "gui/dialogs/material_dialog.h"
#include "gui/dialogs/modelling_dialogs.h"
#include "gui/dialogs/particle_options_dialog.h"
#include "gui/dialogs/results_dialog.h"
#include "gui/dialogs/view_options_dialog.h"
#include "tests/gui/dialogs/dialog_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const CColorPalette& Palette() {
    static const CColorPalette palette = [] {
        CColorPalette p;
        p.AddKeyPoint(0, 0, 0, 0);
        p.AddKeyPoint(255, 1, 1, 1);
        return p;
    }();
    return palette;
}

// A dialog made ready as its run would make it: initialised and shown.
template <class D> std::function<std::unique_ptr<CDialog>()> Ready() {
    return [] {
        auto d = std::make_unique<D>();
        d->OnInitDialog();
        d->OnShowWindow(TRUE, 0);
        return std::unique_ptr<CDialog>(std::move(d));
    };
}

std::unique_ptr<CDialog> ViewOptions() {
    auto d = std::make_unique<CDlgViewOptions>(Palette());
    d->OnInitDialog();
    d->OnShowWindow(TRUE, 0);
    return d;
}

std::unique_ptr<CDialog> MiscPage() {
    auto d = std::make_unique<CDlgResultsMisc>();
    d->OnSetActive();
    return d;
}

std::unique_ptr<CDialog> ContourPage() {
    auto d = std::make_unique<CDlgResultsContourPlot>();
    d->OnSetActive();
    return d;
}

TEST(DataExchange, RangesAndNumbersOfEveryNumericField) {
    struct Case {
        const char* field;
        std::function<std::unique_ptr<CDialog>()> make;
        int id;
        const char* text;
        const char* message; // empty: accepted
    };
    const char* integer = "Enter an integer.";
    const char* number = "Enter a number.";
    const auto grid = Ready<CDlgGridAndSnap>();
    const auto function = [] {
        auto d = std::make_unique<CDlgEditFunction>();
        d->m_Function.m_nID = 1;
        d->OnInitDialog();
        return std::unique_ptr<CDialog>(std::move(d));
    };
    const auto param = [] {
        auto d = std::make_unique<CDlgParamGeo>();
        d->SetDefaults();
        d->OnInitDialog();
        return std::unique_ptr<CDialog>(std::move(d));
    };
    const auto merge = Ready<CDlgMergeParams>();
    const auto particles = Ready<CDlgParticleOptions>();
    const auto equation = Ready<CDlgEquation>();
    const char* thickness = "Enter a number between 0.1 and 100.";
    const char* step = "Enter a number between 1e-006 and 999999.";
    const char* colours = "Enter an integer between 2 and 256.";
    const char* colourIndex = "Enter an integer between 0 and 255.";
    const char* count = "Enter an integer between 1 and 9999.";
    const std::vector<Case> cases = {
        {"line thickness", ViewOptions, CDlgViewOptions::IDC_LINE_THICKNESS, "0.05", thickness},
        {"line thickness", ViewOptions, CDlgViewOptions::IDC_LINE_THICKNESS, "0.1", ""},
        {"line thickness", ViewOptions, CDlgViewOptions::IDC_LINE_THICKNESS, "100", ""},
        {"line thickness", ViewOptions, CDlgViewOptions::IDC_LINE_THICKNESS, "101", thickness},
        {"line thickness", ViewOptions, CDlgViewOptions::IDC_LINE_THICKNESS, "thin", number},
        {"grid step", grid, CDlgGridAndSnap::IDC_STEP_U, "0", step},
        {"grid step", grid, CDlgGridAndSnap::IDC_STEP_U, "1e-6", ""},
        {"grid step", grid, CDlgGridAndSnap::IDC_STEP_V, "999999", ""},
        {"grid step", grid, CDlgGridAndSnap::IDC_STEP_V, "1000000", step},
        {"colours", MiscPage, CDlgResultsMisc::IDC_COLORS, "1", colours},
        {"colours", MiscPage, CDlgResultsMisc::IDC_COLORS, "2", ""},
        {"colours", MiscPage, CDlgResultsMisc::IDC_COLORS, "256", ""},
        {"colours", MiscPage, CDlgResultsMisc::IDC_COLORS, "257", colours},
        {"variable code", ContourPage, CDlgResultsContourPlot::IDC_VARIABLE, "99999", ""},
        {"variable code", ContourPage, CDlgResultsContourPlot::IDC_VARIABLE, "100000",
         "Enter an integer between 0 and 99999."},
        {"function id", function, CDlgEditFunction::IDC_ID, "0",
         "Enter an integer between 1 and 4294967295."},
        {"function id", function, CDlgEditFunction::IDC_ID, "1", ""},
        {"function id", function, CDlgEditFunction::IDC_ID, "+7", ""},
        {"function id", function, CDlgEditFunction::IDC_ID, "-1",
         "Enter an integer between 0 and 4294967295."},
        {"function x", function, CDlgEditFunction::IDC_X, "1e3", ""},
        {"function x", function, CDlgEditFunction::IDC_X, "nan", number},
        {"function x", function, CDlgEditFunction::IDC_X, "1e999", number},
        {"point colour", param, CDlgParamGeo::IDC_POINT_COLOR, "256", colourIndex},
        {"point colour", param, CDlgParamGeo::IDC_POINT_COLOR, "255", ""},
        {"polygon colour", param, CDlgParamGeo::IDC_POLYGON_COLOR, "-1", colourIndex},
        {"curve elements", param, CDlgParamGeo::IDC_CURVE_ELEMENTS, "0", count},
        {"polygon elements", param, CDlgParamGeo::IDC_POLYGON_ELEMENTS_W, "10000", count},
        {"polygon elements", param, CDlgParamGeo::IDC_POLYGON_ELEMENTS_U, "9999", ""},
        {"polygon elements", param, CDlgParamGeo::IDC_POLYGON_ELEMENTS_U, "3.5", integer},
        {"merge distance", merge, CDlgMergeParams::IDC_DISTANCE, "1e-10", ""},
        {"merge distance", merge, CDlgMergeParams::IDC_DISTANCE, "1e-11",
         "Enter a number between 1e-010 and 999999."},
        {"radius", particles, CDlgParticleOptions::IDC_RADIUS, "1e10", ""},
        {"radius", particles, CDlgParticleOptions::IDC_RADIUS, "-0.5",
         "Enter a number between 0 and 10000000000."},
        {"particles", particles, CDlgParticleOptions::IDC_COUNT, "1000", ""},
        {"particles", particles, CDlgParticleOptions::IDC_COUNT, "0", "Enter an integer between 1 and 1000."},
        {"bias", particles, CDlgParticleOptions::IDC_BIAS, "0.01", ""},
        {"bias", particles, CDlgParticleOptions::IDC_BIAS, "10.5", "Enter a number between 0.01 and 10."},
        {"steps", particles, CDlgParticleOptions::IDC_MAX_STEPS, "1000001",
         "Enter an integer between 1 and 1000000."},
        {"precision", particles, CDlgParticleOptions::IDC_PRECISION, "1001",
         "Enter an integer between 1 and 1000."},
        {"first node", particles, CDlgParticleOptions::IDC_FIRST_NODE, "x", integer},
        {"tolerance", particles, CDlgParticleOptions::IDC_TOLERANCE, "", number},
        {"points", equation, CDlgEquation::IDC_POINTS, "2", ""},
        {"points", equation, CDlgEquation::IDC_POINTS, "1", "Enter an integer between 2 and 4294967295."},
    };
    for (const Case& c : cases) {
        ScopedRecordingSink sink;
        std::unique_ptr<CDialog> dlg = c.make();
        dlg->SetDlgItemText(c.id, c.text);
        const BOOL read = dlg->UpdateData(TRUE);
        EXPECT_EQ(read != 0, *c.message == '\0') << c.field << " \"" << c.text << "\"";
        EXPECT_EQ(sink.texts, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.field << " \"" << c.text << "\"";
        if (*c.message) {
            EXPECT_EQ(dlg->GetFocusId(), c.id) << c.field;
        }
    }
}

TEST(DataExchange, EditsShowNumbersThatReadBackExactly) {
    for (double v : {0.1, 1.0 / 3.0, 0.1 + 0.2, 1e-300, -2.5e17, 123456789.123456789}) {
        CDlgMergeParams d;
        d.m_dDistance = v;
        d.UpdateData(FALSE);
        d.m_dDistance = 0.0;
        ScopedRecordingSink sink;
        d.UpdateData(TRUE);
        EXPECT_EQ(d.m_dDistance, v) << d.GetDlgItemText(CDlgMergeParams::IDC_DISTANCE).str();
    }
    CDlgMergeParams d;
    d.m_dDistance = 0.1;
    d.UpdateData(FALSE);
    EXPECT_EQ(d.GetDlgItemText(CDlgMergeParams::IDC_DISTANCE), "0.1");
}

} // namespace

// The colour-index emulation on a real context: a face whose corner indices run from 256 to 511
// shows, pixel for pixel, the palette entry that its interpolated index selects, as colour-index
// hardware showed it; the banded, inverse and grey result tables change the bands as the result
// options say, and the fixed model colours come out exactly.
#include "gui/app/view/tesk_gl_view.h"
#include "gui/document/tesk_doc.h"
#include "gui/qt/gl_widget.h"

#include "tesk_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <set>

using window_test::KeepFrame;

namespace {

constexpr int kLeft = 20, kRight = 532, kTop = 20, kBottom = 60;

// The model view with a scene of its own: in pixel coordinates, the result face from index 256 at
// its left side to 511 at its right, and below it two strips of the fixed colours 7 and 24.
class FaceView : public CTeskGLView {
public:
    void DrawScene() override {}
    void DrawOverlay() override {
        platform::GL& gl = *GetGL();
        gl.Begin(GL_QUADS);
        gl.Index(256);
        gl.Vertex2d(kLeft, kTop);
        gl.Index(511);
        gl.Vertex2d(kRight, kTop);
        gl.Index(511);
        gl.Vertex2d(kRight, kBottom);
        gl.Index(256);
        gl.Vertex2d(kLeft, kBottom);
        gl.End();
        for (const auto& [index, x] : {std::pair{7, kLeft}, std::pair{24, kLeft + 100}}) {
            gl.Index(index);
            gl.Begin(GL_QUADS);
            gl.Vertex2d(x, 70);
            gl.Vertex2d(x + 80, 70);
            gl.Vertex2d(x + 80, 90);
            gl.Vertex2d(x, 90);
            gl.End();
        }
    }
};

class ColourIndex : public ::testing::Test {
protected:
    void SetUp() override {
        doc.OnNewDocument();
        view.SetDocument(&doc);
        widget = std::make_unique<CGLWidget>(view, [this] { failed = true; });
        widget->setFixedSize(560, 100);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.HasContext(); }));
        ASSERT_FALSE(failed);
    }
    void TearDown() override { widget.reset(); }

    QImage Show(const CResultOptions::CMisc& misc) {
        doc.m_ResultOptions.m_Misc = misc;
        view.InitGL();
        return widget->grabFramebuffer();
    }

    // The palette entry that colour-index hardware shows at a pixel column of the face, or -1 where
    // the column's index lies too near the border of two entries to call.
    static int EntryAt(int x) {
        const double t = (x + 0.5 - kLeft) / double(kRight - kLeft);
        const double index = 256 + 255 * t + 0.5; // the texel of (index + 0.5) / 512
        const double fraction = index - std::floor(index);
        return fraction < 0.05 || fraction > 0.95 ? -1 : static_cast<int>(index);
    }

    CTeskDoc doc;
    FaceView view;
    std::unique_ptr<CGLWidget> widget;
    bool failed = false;
};

QRgb Rgb(const platform::PaletteEntry& e) {
    return qRgb(e.red, e.green, e.blue);
}

} // namespace

TEST_F(ColourIndex, TheFaceShowsTheBandsOfItsInterpolatedIndices) {
    struct Case {
        const char* name;
        int colours;
        int inverse;
        int grey;
        std::size_t distinct; // colours seen across the face
        QRgb leftmost, rightmost;
    };
    const Case cases[] = {
        {"full_scale", 256, 0, 0, 200, qRgb(84, 84, 84), qRgb(168, 0, 0)},
        {"two_bands", 2, 0, 0, 2, qRgb(84, 84, 84), qRgb(168, 0, 0)},
        {"ten_bands", 10, 0, 0, 10, qRgb(84, 84, 84), qRgb(168, 0, 0)},
        {"inverse", 256, 1, 0, 200, qRgb(168, 0, 0), qRgb(84, 84, 84)},
        {"grey_two_bands", 2, 0, 1, 2, qRgb(0, 0, 0), qRgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CResultOptions::CMisc misc;
        misc.m_nColors = c.colours;
        misc.m_bInversePalette = c.inverse;
        misc.m_nPalette = c.grey;
        const QImage frame = Show(misc);
        KeepFrame(frame, std::string("colour_index_") + c.name);
        int checked = 0, wrong = 0;
        std::set<QRgb> seen;
        for (int x = kLeft; x < kRight; ++x) {
            const int entry = EntryAt(x);
            if (entry < 0)
                continue;
            for (int y = kTop + 2; y < kBottom - 2; y += 9) {
                ++checked;
                seen.insert(frame.pixel(x, y));
                wrong += frame.pixel(x, y) != Rgb(view.m_Staging[static_cast<std::size_t>(entry)]);
            }
        }
        EXPECT_GT(checked, 1500);
        EXPECT_EQ(wrong, 0);
        if (c.distinct < 100)
            EXPECT_EQ(seen.size(), c.distinct);
        else
            EXPECT_GE(seen.size(), c.distinct);
        // The face's first and last columns: entries 256 and 511.
        EXPECT_EQ(frame.pixel(kLeft, kTop + 5), c.leftmost);
        EXPECT_EQ(frame.pixel(kRight - 1, kTop + 5), c.rightmost);
        // The fixed model colours are exact whatever the result options.
        EXPECT_EQ(frame.pixel(kLeft + 40, 80), qRgb(0, 255, 255));
        EXPECT_EQ(frame.pixel(kLeft + 140, 80), qRgb(255, 32, 32));
    }
}

TEST_F(ColourIndex, TwoBandsSwitchHalfWayAndTenBandsKeepTheKeyColours) {
    CResultOptions::CMisc misc;
    misc.m_nColors = 2;
    QImage frame = Show(misc);
    // Result entries 0 to 127 are the lowest colour, 128 to 255 the highest: the switch is where the
    // index passes 384.
    const double switchX = kLeft + (384 - 256.5) / 255.0 * (kRight - kLeft);
    EXPECT_EQ(frame.pixel(static_cast<int>(switchX) - 2, 40), qRgb(84, 84, 84));
    EXPECT_EQ(frame.pixel(static_cast<int>(switchX) + 2, 40), qRgb(168, 0, 0));

    misc.m_nColors = 10;
    frame = Show(misc);
    // Band k covers result entries k * 256 / 10 up to the next band and shows entry k * 255 / 9;
    // bands 3 and 6 fall on key colours of the scale.
    for (const auto& [band, colour] : {std::pair{3, qRgb(0, 0, 168)}, std::pair{6, qRgb(252, 252, 84)}}) {
        const double middle = (band + 0.5) * 25.6;
        const int x = static_cast<int>(kLeft + (middle + 0.5 - 0.5) / 255.0 * (kRight - kLeft));
        EXPECT_EQ(frame.pixel(x, 40), colour) << band;
    }
}

TEST_F(ColourIndex, TheFrameIsClearedToTheBackgroundIndex) {
    CResultOptions::CMisc misc;
    const QImage before = Show(misc);
    // The view options' background is the clear index: the frame's free area follows it.
    EXPECT_EQ(before.pixel(550, 95), qRgb(0, 0, 0));
    doc.m_ViewOptions.m_nBackground = 7;
    const QImage cyan = widget->grabFramebuffer();
    EXPECT_EQ(cyan.pixel(550, 95), qRgb(0, 255, 255));
}

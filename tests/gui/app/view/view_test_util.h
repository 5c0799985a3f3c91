// The model view without a window system: a window that records what the view asks of it, a font
// of fixed glyphs, and the view attached to a new document on the recording OpenGL facade.
#pragma once

#include "gui/app/view/tesk_view.h"
#include "gui/document/tesk_doc.h"
#include "platform/gl/recording_gl.h"

#include "../../model/doc_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace view_test {

class RecordingWindow : public CViewWindow {
public:
    void Invalidate() override { ++invalidated; }
    void RedrawNow() override { ++redrawn; }
    bool MakeCurrent() override { return hasContext; }
    void SetCursor(UINT id) override { cursors.push_back(id); }
    void BeginWaitCursor() override { ++waits; }
    void EndWaitCursor() override { --waits; }
    CDibClipboard* GetClipboard() override { return nullptr; }

    int invalidated = 0;
    int redrawn = 0;
    int waits = 0;
    bool hasContext = true;
    std::vector<UINT> cursors;
};

// Glyph k is k % 7 + 3 pixels wide, a one-pixel box for every printable code.
class FixedFont : public platform::FontRasterizer {
public:
    bool Rasterize(const LOGFONT& font, platform::GlyphFont& out) override {
        requested.push_back(font);
        for (int code = 32; code < 256; ++code) {
            platform::Glyph& g = out.glyphs[static_cast<std::size_t>(code)];
            g.width = g.height = 1;
            g.Set(0, 0);
            g.advance = static_cast<float>(code % 7 + 3);
        }
        return true;
    }
    std::vector<LOGFONT> requested;
};

class ScopedFont {
public:
    explicit ScopedFont(platform::FontRasterizer& font) : m_previous(platform::SetFontRasterizer(&font)) {}
    ~ScopedFont() { platform::SetFontRasterizer(m_previous); }

private:
    platform::FontRasterizer* m_previous;
};

// A clock that stands still unless the test moves it.
struct StillClock {
    std::shared_ptr<std::uint32_t> now = std::make_shared<std::uint32_t>(1000000);
    HTickSource source() const {
        auto p = now;
        return [p] { return *p; };
    }
};

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        doc.OnNewDocument();
        view = std::make_unique<CTeskView>(clock.source());
        view->SetDocument(&doc);
        doc.AddView(view.get());
        view->Attach(&window, &gl);
        view->OnSize(800, 600);
        ASSERT_EQ(view->OnCreate(), 0);
    }
    void TearDown() override { platform::PumpMessages(); }

    // Runs a view command as the frame routes it.
    void Command(UINT id) { ASSERT_TRUE(view->OnCmdMsg(id, nullptr)) << id; }
    CCmdUI Update(UINT id) {
        CCmdUI ui(id);
        EXPECT_TRUE(view->OnCmdMsg(id, &ui)) << id;
        return ui;
    }
    HCamera2D& Camera() { return view->m_Camera.m_camera; }

    FixedFont font;
    ScopedFont scopedFont{font};
    StillClock clock;
    CTeskDoc doc;
    RecordingWindow window;
    platform::RecordingGL gl;
    std::unique_ptr<CTeskView> view;
};

} // namespace view_test

// The application started without a window system: windows that record what the frame asks of
// them, and the view on the recording OpenGL facade.
#pragma once

#include "gui/app/tesk_app.h"
#include "gui/dialogs/modeless_dialog.h"

#include "../model/doc_test_util.h"
#include "view/view_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

class RecordingFrameWindow : public CFrameWindow {
public:
    void SetWindowText(const char* caption) override { captions.emplace_back(caption); }
    void FocusView() override { ++focused; }
    bool CreateBarWindow(CModelessDialog& bar, BarPlace place) override {
        bars.push_back({&bar, place});
        return true;
    }
    void DestroyBarWindow(CModelessDialog& bar) override {
        for (auto it = bars.begin(); it != bars.end(); ++it)
            if (it->first == &bar) {
                bars.erase(it);
                break;
            }
    }
    void SetMessageText(const char* text) override { statusTexts.emplace_back(text); }
    void KeepPainting() override {
        ++kept;
        if (whileWaiting)
            whileWaiting();
    }
    void OnCalculationEnded() override { ++calculationsEnded; }

    // The bar windows that exist, in the order they were made.
    bool HasBar(const CModelessDialog& bar) const {
        for (const auto& [b, place] : bars)
            if (b == &bar)
                return true;
        return false;
    }

    std::vector<std::string> captions;
    int focused = 0;
    std::vector<std::pair<CModelessDialog*, BarPlace>> bars;
    std::vector<std::string> statusTexts;
    int kept = 0;
    int calculationsEnded = 0;
    std::function<void()> whileWaiting; // runs while the frame waits for the solver
};

class RecordingAppWindows : public CAppWindows {
public:
    bool CreateFrame(CMainFrame& frame, CTeskView& view) override {
        ++created;
        frame.SetWindow(&frameWindow);
        view.Attach(&viewWindow, &gl);
        view.OnSize(800, 600);
        view.OnCreate();
        return create;
    }
    void ShowFrame() override { ++shown; }

    RecordingFrameWindow frameWindow;
    view_test::RecordingWindow viewWindow;
    platform::RecordingGL gl;
    bool create = true;
    int created = 0, shown = 0;
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* argv[] = {"Tesk"};
        ASSERT_TRUE(app.InitInstance(1, argv, windows));
        platform::PumpMessages();
    }
    void TearDown() override { platform::PumpMessages(); }

    void Command(UINT id) { ASSERT_TRUE(app.GetMainFrame().OnCmdMsg(id, nullptr)) << id; }
    CTeskDoc& Doc() { return app.GetDocument(); }

    view_test::FixedFont font;
    view_test::ScopedFont scopedFont{font};
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scopedSink{sink};
    doc_test::ScriptedChooser chooser;
    platform::ScopedFileChooser scopedChooser{chooser};
    RecordingAppWindows windows;
    CTeskApp app;
};

} // namespace app_test

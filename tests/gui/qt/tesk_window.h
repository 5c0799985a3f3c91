// The window tests' fixture: the whole program started in the test process as it starts on a
// desktop, its main window shown and active, and helpers to drive it and read its frames.
#pragma once

#include "gui/qt/tesk_application.h"

#include "../../gui/model/doc_test_util.h"
#include "fixtures/solver/scratch_dir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <filesystem>
#include <string>

namespace window_test {

// A frame grab kept in the build folder for a person to look at.
inline void KeepFrame(const QImage& image, const std::string& name) {
    image.save(QString::fromStdString((std::filesystem::path(TEST_FRAMES_DIR) / (name + ".png")).string()));
}

class TeskWindow : public ::testing::Test {
protected:
    void SetUp() override { Start(true); }
    void TearDown() override { program.reset(); }

    void Start(bool openGL) {
        program = std::make_unique<CTeskProgram>(openGL && OpenGLAvailable());
        program->GetApp().m_bOpenDefaultExample = withExample;
        const char* argv[] = {"Tesk"};
        ASSERT_TRUE(program->Start(1, argv));
        window = program->GetMainWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Without a window manager a shown window does not become active by itself, and shortcuts
        // need an active window.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The messages posted at start-up (the fit of the view among them).
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The document and the view as a new document without the example, for the tests of the plain
    // view: the model emptied, the display, result and analysis settings at their defaults, the
    // results display off, the trackball at its start and the view fitted.
    void EmptyDocument() {
        Doc().DeleteContents();
        Doc().OnNewDocument();
        Doc().SetTitle("Untitled");
        Doc().m_ViewOptions = CViewOptions();
        Doc().m_ResultOptions = CResultOptions();
        // The example's analysis settings, which no document file holds, go too.
        Doc().m_FEGeneral = CFEGeneral();
        Doc().m_ModelData.m_General = CVykGeneral();
        if (View().GetScene().m_bResultsShown)
            View().OnResultsShow();
        View().m_Camera.m_trackball.SetQuat(Math3d::MQuat());
        View().m_Camera.m_trackball.UpdateMatrix();
        App().GetMainFrame().UpdateFrameTitle();
        QCoreApplication::processEvents();
        View().ZoomAll();
    }

    CTeskApp& App() { return program->GetApp(); }
    CTeskDoc& Doc() { return App().GetDocument(); }
    CTeskView& View() { return App().GetView(); }
    CGLWidget* GL() { return window->GetGLWidget(); }
    HCamera2D& Camera() { return View().m_Camera.m_camera; }

    // Gives the view a size of its own (the window is then no longer maximised).
    void SetViewSize(int width, int height) {
        window->showNormal();
        GL()->setFixedSize(width, height);
        window->adjustSize();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return View().GetWidth() == width && View().GetHeight() == height; }));
    }

    // The camera on its targets, then a frame.
    QImage Frame() {
        Camera().Animate(0.0);
        return GL()->grabFramebuffer();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window, key, modifiers);
        QCoreApplication::processEvents();
    }

    // The tests of the plain window start without the example, which takes long to build and draw
    // under the sanitizers; the tests of the example's road set this first.
    bool withExample = false;
    std::unique_ptr<CTeskProgram> program;
    CMainWindow* window = nullptr;
};

// The window as it starts on a desktop, with the semicircular-canal example generated.
class TeskWindowWithExample : public TeskWindow {
protected:
    void SetUp() override {
        withExample = true;
        TeskWindow::SetUp();
    }
};

} // namespace window_test

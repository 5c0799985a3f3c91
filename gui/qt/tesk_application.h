// The program on Qt: the OpenGL format every context gets, the numeric locale, the window layer's
// implementations of the platform hooks (messages, file and colour choosers, dialogs, settings,
// fonts, the message loop) and the windows of the application's start-up.
#pragma once

#include "gui/app/tesk_app.h"
#include "gui/qt/dialog_views.h"
#include "gui/qt/font_rasterizer.h"
#include "gui/qt/main_window.h"
#include "gui/qt/message_loop.h"
#include "gui/qt/qt_messages.h"
#include "gui/qt/qt_settings.h"
#include "gui/qt/video_codec_chooser.h"

#include <QApplication>

#include <memory>

// Before the QApplication exists: a compatibility-profile context with a 16-bit depth buffer and no
// multisampling for every OpenGL widget.
void SetDefaultSurfaceFormat();
// After the QApplication exists: numbers in files keep their decimal point whatever the user's
// locale (Qt set the C library's locale from the environment).
void RestoreNumericLocale();
// Whether this display can give an OpenGL context of the default format.
bool OpenGLAvailable();

class CQtAppWindows : public CAppWindows {
public:
    // openGL false makes the view an empty window, as when the display has no OpenGL.
    CQtAppWindows(CTeskApp& app, bool openGL) : m_app(app), m_bOpenGL(openGL) {}
    bool CreateFrame(CMainFrame& frame, CTeskView& view) override;
    void ShowFrame() override;
    CMainWindow* GetMainWindow() const { return m_pWindow.get(); }
    void DestroyFrame() { m_pWindow.reset(); }

private:
    // "OpenGL could not be started ..." once; the program goes on with the view empty.
    void ReportNoOpenGL();

    CTeskApp& m_app;
    bool m_bOpenGL;
    bool m_bReported = false;
    std::unique_ptr<CMainWindow> m_pWindow;
};

// The hooks of the window layer, installed for the life of the object.
class CQtPlatform {
public:
    CQtPlatform();
    ~CQtPlatform();
    CQtPlatform(const CQtPlatform&) = delete;
    CQtPlatform& operator=(const CQtPlatform&) = delete;

    CQtMessageLoop& GetMessageLoop() { return m_loop; }
    CQtDialogDriver& GetDialogDriver() { return m_dialogs; }
    CQtProfileStore& GetProfileStore() { return m_settings; }

private:
    CQtMessageSink m_messages;
    CQtFileChooser m_files;
    CQtColorChooser m_colours;
    CQtFontChooser m_fontChooser;
    CQtBusyCursor m_busy;
    CQtDialogDriver m_dialogs;
    CQtFontRasterizer m_fonts;
    CQtMessageLoop m_loop;
    CQtProfileStore m_settings;
    CQtVideoCodecChooser m_codecs;
};

// The application with its windows and hooks, once the QApplication exists.
class CTeskProgram {
public:
    // openGL false starts the program as on a display without OpenGL.
    explicit CTeskProgram(bool openGL = OpenGLAvailable());
    ~CTeskProgram();
    CTeskProgram(const CTeskProgram&) = delete;
    CTeskProgram& operator=(const CTeskProgram&) = delete;

    // The application's start-up; false when the program must end at once.
    bool Start(int argc, const char* const argv[]);
    // The application's exit and the windows closed.
    void Finish();

    CQtPlatform& GetPlatform() { return m_platform; }
    CTeskApp& GetApp() { return m_app; }
    CMainWindow* GetMainWindow() const { return m_windows.GetMainWindow(); }

private:
    CQtPlatform m_platform;
    CTeskApp m_app;
    CQtAppWindows m_windows;
    bool m_bStarted = false;
};

// The program: start-up, the event loop, exit; returns the exit code.
int RunTesk(int argc, char** argv);

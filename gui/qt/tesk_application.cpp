#include "gui/qt/tesk_application.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>

#include <clocale>

void SetDefaultSurfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(16);
    format.setSamples(0);
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
}

void RestoreNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

bool OpenGLAvailable() {
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.create();
    const bool current = surface.isValid() && context.makeCurrent(&surface);
    if (current)
        context.doneCurrent();
    return current && context.format().profile() != QSurfaceFormat::CoreProfile;
}

void CQtAppWindows::ReportNoOpenGL() {
    if (m_bReported)
        return;
    m_bReported = true;
    AfxMessageBox("OpenGL could not be started on this display: the view stays empty.",
                  MB_OK | MB_ICONWARNING);
}

bool CQtAppWindows::CreateFrame(CMainFrame& frame, CTeskView& view) {
    m_pWindow = std::make_unique<CMainWindow>(m_app, frame, view, m_bOpenGL, [this] { ReportNoOpenGL(); });
    SetDialogParent(m_pWindow.get());
    if (!m_bOpenGL)
        ReportNoOpenGL();
    return true;
}

void CQtAppWindows::ShowFrame() {
    // The screen's working area first, so the window fills it also where no window manager
    // maximises it.
    if (QScreen* screen = m_pWindow->screen())
        m_pWindow->setGeometry(screen->availableGeometry());
    m_pWindow->showMaximized();
    // The OpenGL widget makes its context as it is first laid out; one that failed says nothing.
    if (CGLWidget* view = m_pWindow->GetGLWidget(); view && !view->isValid())
        ReportNoOpenGL();
}

CQtPlatform::CQtPlatform() : m_settings(CTeskApp::RegistryKey, CTeskApp::AppTitle) {
    platform::SetMessageSink(&m_messages);
    platform::SetFileChooser(&m_files);
    platform::SetColorChooser(&m_colours);
    platform::SetFontChooser(&m_fontChooser);
    platform::SetBusyCursor(&m_busy);
    platform::SetDialogDriver(&m_dialogs);
    platform::SetFontRasterizer(&m_fonts);
    platform::SetMessageLoop(&m_loop);
    platform::SetProfileStore(&m_settings);
    platform::SetVideoCodecChooser(&m_codecs);
}

CQtPlatform::~CQtPlatform() {
    platform::SetVideoCodecChooser(nullptr);
    platform::SetProfileStore(nullptr);
    platform::SetMessageLoop(nullptr);
    platform::SetFontRasterizer(nullptr);
    platform::SetDialogDriver(nullptr);
    platform::SetBusyCursor(nullptr);
    platform::SetFontChooser(nullptr);
    platform::SetColorChooser(nullptr);
    platform::SetFileChooser(nullptr);
    platform::SetMessageSink(nullptr);
}

CTeskProgram::CTeskProgram(bool openGL) : m_windows(m_app, openGL) {
    // The commands' states follow every message the loop delivers.
    m_platform.GetMessageLoop().SetAfterMessage([this] {
        if (CMainWindow* window = m_windows.GetMainWindow())
            window->UpdateCommandStates();
    });
}

CTeskProgram::~CTeskProgram() {
    Finish();
    m_platform.GetMessageLoop().SetAfterMessage(nullptr);
}

bool CTeskProgram::Start(int argc, const char* const argv[]) {
    m_bStarted = m_app.InitInstance(argc, argv, m_windows) != FALSE;
    return m_bStarted;
}

void CTeskProgram::Finish() {
    if (m_bStarted)
        m_app.ExitInstance();
    m_bStarted = false;
    m_windows.DestroyFrame();
}

int RunTesk(int argc, char** argv) {
    SetDefaultSurfaceFormat();
    QApplication application(argc, argv);
    RestoreNumericLocale();
    QApplication::setApplicationName(CTeskApp::AppTitle);
    CTeskProgram program;
    if (!program.Start(argc, argv))
        return 1;
    return QApplication::exec();
}

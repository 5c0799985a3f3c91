// CTeskApp: the application. Start-up (settings, the recent-file list, the document with its frame
// and view, the command line, the first new document), the framework's document commands (new, open,
// save, with the question whether to save changes) and the About box. The window layer creates the
// windows around the frame and the view through CAppWindows.
#pragma once

#include "gui/app/main_frame.h"
#include "gui/app/view/tesk_view.h"
#include "gui/document/tesk_doc.h"
#include "platform/core/profile.h"

#include <memory>

// The command line: each argument loses one leading slash or hyphen and is compared exactly with the
// four switches; every other argument, a file name included, is ignored.
class CTeskCommandLineInfo {
public:
    void ParseParam(const char* param, BOOL isSwitch, BOOL isLast);
    // Hands every argument after the program's name to ParseParam.
    void ParseCommandLine(int argc, const char* const argv[]);

    int m_bBF = 0;
    int m_bFSI = 0;
    int m_bBBF = 0;
    int m_bBFSI = 0;
};

// The windows of the application, made by the window layer.
class CAppWindows {
public:
    virtual ~CAppWindows() = default;
    // The frame's window with its menu, accelerators and status bar, and the view's window in it;
    // false when they cannot be created.
    virtual bool CreateFrame(CMainFrame& frame, CTeskView& view) = 0;
    // Shows the frame window as it was created (maximised).
    virtual void ShowFrame() = 0;
};

class CTeskApp : public CCmdTarget {
public:
    static constexpr const char* AppTitle = "Tesk";
    // The settings key, under which the settings and the recent-file list are kept.
    static constexpr const char* RegistryKey = "Local AppWizard-Generated Applications";
    static constexpr int RecentFileCount = 4;

    CTeskApp();
    ~CTeskApp() override;

    // The start-up sequence; FALSE ends the program at once.
    BOOL InitInstance(int argc, const char* const argv[], CAppWindows& windows);
    // Stores the recent-file list.
    void ExitInstance();

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnAppAbout();
    // Asks whether to save a modified document: false when the user cancels or the save fails.
    bool SaveModified();

    CTeskDoc& GetDocument() { return *m_pDocument; }
    CMainFrame& GetMainFrame() { return *m_pFrame; }
    CTeskView& GetView() { return *m_pView; }
    const CRecentFileList& GetRecentFiles() const { return m_RecentFiles; }

    int m_bBF = 0;
    int m_bFSI = 0;
    int m_bBBF = 0;
    int m_bBFSI = 0;
    // A new document gets the semicircular-canal example (at start-up and on File/New); the window
    // tests of the plain view start without it.
    bool m_bOpenDefaultExample = true;

private:
    // A new, empty document shown in the view; FALSE when the document refuses.
    BOOL NewDocument();
    bool SaveDocument(bool askForName);
    void DocumentShown();

    std::unique_ptr<CTeskDoc> m_pDocument;
    std::unique_ptr<CTeskView> m_pView;
    std::unique_ptr<CMainFrame> m_pFrame;
    CRecentFileList m_RecentFiles{RecentFileCount};
};

// Registers the archivable classes of the model and the analysis model by name, in the order the
// document file was always written with.
void RegisterModelClasses();

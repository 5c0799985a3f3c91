// CMainFrame: the application's frame window. It routes every command to the active view first,
// then to itself, then to the application, and handles the commands that concern the whole
// application: importing a universal file, the time steps, the custom views, the hidden-line
// display, the orientation check and the user manual.
#pragma once

#include "platform/core/command_target.h"
#include "platform/core/string.h"

class CTeskApp;
class CTeskDoc;
class CTeskView;

// What the frame needs of its window.
class CFrameWindow {
public:
    virtual ~CFrameWindow() = default;
    virtual void SetWindowText(const char* caption) = 0;
    // Gives the keyboard focus to the frame's view.
    virtual void FocusView() = 0;
};

class CMainFrame : public CCmdTarget {
public:
    CMainFrame();
    ~CMainFrame() override = default;

    void Attach(CTeskApp* app, CTeskDoc* document, CTeskView* view);
    void SetWindow(CFrameWindow* window) { m_pWindow = window; }
    CTeskView* GetActiveView() const { return m_pView; }
    CTeskDoc* GetActiveDocument() const { return m_pDocument; }

    // The view, then the frame, then the application.
    bool OnCmdMsg(UINT id, CCmdUI* ui) override;
    // The caption: the document's title and the application's.
    void UpdateFrameTitle();
    CString GetFrameTitle() const;

    void OnFileImportUnv();
    void OnCalculationTimeSteps();
    void OnViewHiddenLines();
    void OnViewCustomViewsSave();
    void OnViewCustomViewsLoad();
    void OnHelpUserManual();

private:
    bool OwnCmdMsg(UINT id, CCmdUI* ui) { return CCmdTarget::OnCmdMsg(id, ui); }

    CTeskApp* m_pApp = nullptr;
    CTeskDoc* m_pDocument = nullptr;
    CTeskView* m_pView = nullptr;
    CFrameWindow* m_pWindow = nullptr;
};

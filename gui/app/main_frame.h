// CMainFrame: the application's frame window. It routes every command to the active view first,
// then to itself, then to the application, and handles the commands that concern the whole
// application: importing a universal file, the time steps, the custom views, the hidden-line
// display, the orientation check and the user manual.
#pragma once

#include "gui/dialogs/grid_snap_dialog.h"
#include "gui/dialogs/modelling_dialogs.h"
#include "platform/core/command_target.h"
#include "platform/core/string.h"

#include <memory>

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
    // Edit/Grid...: the kept grid dialog on the document's workplane, the view repainted on OK.
    void OnEditGrid();
    // Model/Function...: the function editor on a new record of its own; nothing reaches the document.
    void OnModelFunction();
    // The material command: a material chosen, then edited with the document's functions.
    void OnEditMaterial();
    // Results/Options and the examples bar's Options: the result options, the lists and the palette
    // again on OK.
    void OnResultsOptions();
    // View/Current coordinates: the modeless coordinates window shown or hidden.
    void OnViewCurrentCoordinates();
    CDlgCurrentCoord& GetCurrentCoordinates() { return *m_pDlgCurrentCoord; }

private:
    bool OwnCmdMsg(UINT id, CCmdUI* ui) { return CCmdTarget::OnCmdMsg(id, ui); }

    CTeskApp* m_pApp = nullptr;
    CTeskDoc* m_pDocument = nullptr;
    CTeskView* m_pView = nullptr;
    CFrameWindow* m_pWindow = nullptr;
    CDlgGridAndSnap m_DlgGrid;
    std::unique_ptr<CDlgCurrentCoord> m_pDlgCurrentCoord = std::make_unique<CDlgCurrentCoord>();
};

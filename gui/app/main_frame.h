// CMainFrame: the application's frame window. It routes every command to the active view first,
// then to itself, then to the application, and handles the commands that concern the whole
// application: running the solver on the current model, importing a universal file, the examples
// with their bars, the time steps, the result animation and the navigators, camera travel with its
// video recording, the custom views, the hidden-line display, the orientation check and the user
// manual.
#pragma once

#include "gui/analysis/run_settings.h"
#include "gui/document/texture_image.h"
#include "gui/math/polyline.h"
#include "platform/core/command_target.h"
#include "platform/core/string.h"
#include "platform/video/avi_writer.h"

#include <memory>

class CTeskApp;
class CTeskDoc;
class CTeskView;
class CExample;
class CModelessDialog;
class CDlgExample;
class CDlgExamplesMain;
class CDlgTimeNavigator;
class CDlgCameraInteraction;
class CDlgGridAndSnap;
class CDlgCurrentCoord;

// What the frame needs of its window.
class CFrameWindow {
public:
    // Where a bar or navigator window goes.
    enum BarPlace { BarLeft, BarRight, BarTop, BarBottom, BarFloating };

    virtual ~CFrameWindow() = default;
    virtual void SetWindowText(const char* caption) = 0;
    // Gives the keyboard focus to the frame's view.
    virtual void FocusView() = 0;
    // A window for the bar's or navigator's controls, docked or floating; false when it cannot be
    // made. The window shows the dialog's control records and hands presses to its handlers.
    virtual bool CreateBarWindow(CModelessDialog&, BarPlace) { return true; }
    virtual void DestroyBarWindow(CModelessDialog&) {}
    // The text of the status bar's message pane.
    virtual void SetMessageText(const char*) {}
    // Called while the frame waits for the solver: the window paints what waits to be painted and
    // takes no input.
    virtual void KeepPainting() {}
    // The solver run starts: the window offers its Stop button and takes Esc as Stop.
    virtual void OnCalculationStarted() {}
    // The solver run has ended (a window whose closing waited for it closes now).
    virtual void OnCalculationEnded() {}
};

class CMainFrame : public CCmdTarget {
public:
    static constexpr UINT_PTR AnimationTimer = 1;
    static constexpr UINT AnimationInterval = 200;

    CMainFrame();
    ~CMainFrame() override;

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

    // The solver run and the examples (main_frame_run.cpp).
    void OnCalculationRun();
    LRESULT OnOpenDefaultExample();
    void OpenCanalExample();
    // Replaces the example's parameter bar (and with withMainBar the examples bar), makes the bar's
    // example current and generates it; the frame owns the bar.
    void SetExampleBar(std::unique_ptr<CDlgExample> bar, UINT dialogId, int withMainBar);
    // 0 after generating the current example from its bar's controls, -1 when they or its parameters
    // are refused.
    LRESULT OnExampleGenerate();
    // Calculate: the example generated anew from its bar, then the run; for a model opened from its
    // file (the canal's parameters are not in the file) the run goes on the opened model as it is.
    LRESULT OnExampleCalculate();
    // A model was read from its file: Calculate no longer regenerates the example over it until the
    // next Generate.
    void OnDocumentOpened() { m_bModelFromFile = true; }
    bool IsModelFromFile() const { return m_bModelFromFile; }
    LRESULT OnExportScreenShot();
    // While Calculation/Run waits for the solver; StopCalculation ends that run as soon as it can.
    bool IsCalculating() const { return m_bCalculating; }
    void StopCalculation() { m_bStopCalculation = true; }

    // Result animation, navigators and camera travel (main_frame_animation.cpp).
    void OnResultsTimeNavigator();
    LRESULT OnPlayClicked();
    LRESULT OnStepChanged();
    LRESULT OnCameraStepChanged() { return MoveCameraToIndex(); }
    LRESULT OnCameraPlayClicked();
    void OnTimer(UINT_PTR id);
    void OnViewCameraTravel();
    void ImportCentralLine();
    // Reads the central-line file; 1, or 0 after a message when it cannot be opened or holds fewer
    // than two points (a bad line ends the reading there, with a message naming it).
    int LoadCentralLine(const char* path);
    void BuildPathCurve();
    void BuildCameraPath();
    LRESULT MoveCameraToIndex();

    CExample* GetExample() const { return m_pExample; }
    CDlgExample* GetExampleBar() const { return m_pExampleBar.get(); }
    CDlgExamplesMain* GetExamplesBar() const { return m_pExamplesBar.get(); }
    CDlgTimeNavigator& GetTimeNavigator() { return *m_pTimeNavigator; }
    CDlgCameraInteraction& GetCameraNavigator() { return *m_pCameraNavigator; }

    // The installation's folder (the program's, ending with a separator) with the solver folders.
    CString m_strProgramDirectory = GetProgramDirectory();
    int m_bAnimation = 0;
    UINT_PTR m_nTimer = 0;
    int m_bCameraRecording = 0;
    // Camera travel: the central-line points (later the path samples), the path directions, the
    // polyline through the scaled points, the sample count, the look-ahead step, the scale factors.
    CArray<Math3d::M3d, Math3d::M3d&> m_CentralLine;
    CArray<Math3d::M3d, Math3d::M3d&> m_PathDirections;
    C3DPolyLine m_PathCurve;
    unsigned m_nPathSamples = 1000;
    unsigned m_nLookAhead = 1;
    double m_dScaleX = 1.0, m_dScaleY = 1.0, m_dScaleZ = 1.0;
    CAviWriter m_AviWriter;
    CTextureImage m_CaptureImage;

private:
    bool OwnCmdMsg(UINT id, CCmdUI* ui) { return CCmdTarget::OnCmdMsg(id, ui); }
    // The frame's own handlers of the solver run, the examples, the animation and camera travel.
    void AddRunHandlers();
    void AddAnimationHandlers();
    // Writes the card files of the run; false when one could not be written.
    bool WriteCardFiles(const struct CSolverFiles& files);
    // The timer runs while the animation or the recording does.
    void UpdateTimer();
    // Ends the camera recording: the video completed, the timer and the navigator's button updated.
    void StopCameraRecording();
    void SetPlayStates();
    // The view's display lists again and a repaint.
    void RebuildView();
    void DestroyBar(CModelessDialog* bar);

    std::unique_ptr<CDlgExample> m_pExampleBar;
    std::unique_ptr<CDlgExamplesMain> m_pExamplesBar;
    CExample* m_pExample = nullptr;
    std::unique_ptr<CDlgTimeNavigator> m_pTimeNavigator;
    std::unique_ptr<CDlgCameraInteraction> m_pCameraNavigator;
    bool m_bCalculating = false;
    bool m_bStopCalculation = false;
    bool m_bModelFromFile = false;

    CTeskApp* m_pApp = nullptr;
    CTeskDoc* m_pDocument = nullptr;
    CTeskView* m_pView = nullptr;
    CFrameWindow* m_pWindow = nullptr;
    // The kept dialogs of the commands the frame handles.
    std::unique_ptr<CDlgGridAndSnap> m_pDlgGrid;
    std::unique_ptr<CDlgCurrentCoord> m_pDlgCurrentCoord;
};

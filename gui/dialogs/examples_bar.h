// CDlgExamplesMain: the examples bar, docked at the frame's right, whose buttons generate the current
// example's model, run the solver, show, animate and step through the results, and open the tutorial,
// the solver's listing and a screen shot. Every message goes to the owner, the frame.
#pragma once

#include "gui/dialogs/modeless_dialog.h"
#include "platform/core/command_target.h"

class CExample;

class CDlgExamplesMain : public CModelessDialog {
public:
    enum : UINT { IDD = 103 };
    enum : int {
        IDC_GENERATE = 1223,
        IDC_CALCULATE = 1220,
        IDC_SHOW = 1284,
        IDC_OPTIONS = 1293,
        IDC_TUTORIAL = 1295,
        IDC_NUMERICAL_VALUES = 1297,
        IDC_APPLY = 1551,
        IDC_EXPORT_SCREEN_SHOT = 1614,
    };

    CDlgExamplesMain() : CModelessDialog(IDD) {}

    // The window from the template; then OnInitDialogBar.
    BOOL Create(CMessageTarget* owner, UINT templateId);
    // The tooltips of Generate and Calculate; TRUE.
    BOOL OnInitDialogBar();
    // The text of the control's tooltip, or null.
    static const char* ToolText(int id);
    // The tooltips show after the pointer has rested this long on their control, in milliseconds.
    static constexpr int ToolTipDelay = 500;

    // Filling takes the current example's document's current result step; reading (1 to 1000000)
    // stores it there.
    void DoDataExchange(CDataExchange* pDX) override;
    // The states of the buttons: Show and Options as the owner's commands say (a button without a
    // handler stays enabled), Tutorial while the example has a tutorial.
    void OnUpdateCmdUI(CCmdTarget& owner);

    // Read the controls; when that succeeds, post "CDlgExamplesMain::WM_EXAMPLE_GENERATE" or
    // "...CALCULATE".
    void OnGenerate();
    void OnCalculate();
    // Enter in the step edit: read the controls and, when that succeeds, send
    // "CDlgExamplesMain::WM_STEPCHANGED_STRING".
    void OnStepEntered();
    // As the time navigator's spin, then the step message sent.
    void OnDeltaPosSpin(int delta);
    // Post "CDlgExamplesMain::WM_PLAYCLICKED_STRING" and "...WM_EXPORT_SCREEN_SHOT".
    void OnPlay();
    void OnExportScreenShot();
    // Show and Options are the owner's commands.
    void OnCommandButton(int id);
    // The desktop's opener on the example's tutorial in the program folder's "Tutorials/", and on the
    // solver's listing of the document's analysis type, without waiting.
    void OnTutorial();
    void OnNumericalValues();

    // The listing that Numerical values opens for the analysis type; empty for a type without one.
    static CString ListingPath(int analysisType, const CString& programDirectory);

    void SetExample(CExample* example) { m_pExample = example; }
    CExample* GetExample() const { return m_pExample; }

    int m_nStep = 1;

private:
    CExample* m_pExample = nullptr;
};

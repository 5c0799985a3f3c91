// The navigators: the time navigator steps through the document's result sets, the camera navigator
// moves the perspective camera along the camera path. Each edits one number of the document (the
// current result step, the camera index) and tells its owner, the frame, which redraws; each has a
// Play/Stop button that asks the frame to start or stop the animation or the camera recording. The
// path dialog sets the parameters of the camera path.
#pragma once

#include "gui/dialogs/modeless_dialog.h"

class CTeskDoc;

// What the two navigators share: the document, the step edit tied to one number of it (1 to
// 1000000), Enter sending the step message and Play posting the play message to the owner.
class CStepNavigator : public CModelessDialog {
public:
    CStepNavigator(UINT templateId, const UINT& stepMessage, const UINT& playMessage)
        : CModelessDialog(templateId), m_stepMessage(stepMessage), m_playMessage(playMessage) {}

    // Keeps the document and creates the window.
    BOOL Create(CMessageTarget* owner, CTeskDoc* document);
    // Filling takes the document's number; reading stores it there.
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter: the controls are read and the step message sent whether or not that succeeded; the
    // window stays open.
    void OnOK() override;
    // Escape: the navigator closes, as its window's Close does (the owner's command that opened it).
    void OnCancel() override;
    void OnPlay();

    int m_nStep = 0;
    CTeskDoc* m_pDocument = nullptr;

protected:
    virtual int GetDocumentStep() const = 0;
    virtual void SetDocumentStep(int step) = 0;
    void SendStepChanged() { SendMessage(m_pOwner, m_stepMessage, 0, 0); }

private:
    const UINT& m_stepMessage;
    const UINT& m_playMessage;

protected:
    // The owner's command that opens and closes the navigator.
    virtual UINT GetToggleCommand() const = 0;
};

// The time navigator, on the document's current result step.
class CDlgTimeNavigator : public CStepNavigator {
public:
    enum : UINT { IDD = 229 };
    static constexpr const char* Caption = "Time Navigator";

    CDlgTimeNavigator();
    BOOL Create(UINT, CMessageTarget* owner, CTeskDoc* document) {
        return CStepNavigator::Create(owner, document);
    }
    // A delta of 0 or less moves forward (after the last result set, to 1), a positive one back (before
    // 1, to the last); then the controls again and the step message sent.
    void OnDeltaPosSpin(int delta);

protected:
    int GetDocumentStep() const override;
    void SetDocumentStep(int step) override;
    UINT GetToggleCommand() const override;
};

// The camera navigator, on the document's camera index.
class CDlgCameraInteraction : public CStepNavigator {
public:
    enum : UINT { IDD = 381 };
    static constexpr const char* Caption = "Camera Navigator";

    CDlgCameraInteraction();
    // Nothing reads the point count.
    BOOL Create(UINT, CMessageTarget* owner, CTeskDoc* document, unsigned) {
        return CStepNavigator::Create(owner, document);
    }
    // With P the camera-path points: forward c + 1 while c < P - 1, else c = 1 and the play message is
    // posted (the recording starts); back c - 1 while c >= 2, else P - 1 (1 when P <= 1). Then the
    // controls again and the step message sent.
    void OnDeltaPosSpin(int delta);

protected:
    int GetDocumentStep() const override;
    void SetDocumentStep(int step) override;
    UINT GetToggleCommand() const override;
};

class CDlgCameraCentralLine : public CDialog {
public:
    enum : UINT { IDD = 382 };
    enum : int {
        IDC_SCALE_X = 1623,
        IDC_SCALE_Y = 1622,
        IDC_SCALE_Z = 1624,
        IDC_COUNT = 1625,
        IDC_POINT_STEP = 1626
    };
    static constexpr const char* Caption = "Camera Central Line";

    CDlgCameraCentralLine() : CDialog(IDD) {}

    // Runs the dialog on copies of the five values and copies them back only on OK.
    INT_PTR EditParameters(unsigned& pointCount, unsigned& pointStep, double& scaleX, double& scaleY,
                           double& scaleZ);
    // Scales 0.0001 to 1000000; the count and the step unsigned integers.
    void DoDataExchange(CDataExchange* pDX) override;

    double m_dScaleX = 0.0;
    double m_dScaleY = 0.0;
    double m_dScaleZ = 0.0;
    unsigned m_nPointCount = 1;
    unsigned m_nPointStep = 1;
};

// The step of a spin: forward (delta 0 or less) to step + 1, past count back to 1; back to step - 1,
// before 1 round to count (1 when count is 0).
int SpinStep(int step, int delta, int count);

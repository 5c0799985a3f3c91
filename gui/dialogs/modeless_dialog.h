// Dialogs that stay open beside the view: the bars docked in the frame and the navigators. The
// frame creates one (its controls are filled from its members), the window layer shows its controls
// and hands presses back to its handlers, and the dialog reports to its owner, the frame, by window
// messages: step changes are sent, so the frame has redrawn when the handler returns; play toggles
// and button commands are posted. Also the range checks of their number edits.
#pragma once

#include "platform/core/window_messages.h"
#include "platform/dialog/dialog.h"

// The ids that the time navigator, the camera navigator and the examples bar share.
enum : int { IDC_STEP_LABEL = 1139, IDC_STEP = 1140, IDC_STEP_SPIN = 1312, IDC_PLAY = 1582 };

class CModelessDialog : public CDialog {
public:
    using CDialog::CDialog;

    // Remembers the owner the messages go to and fills the controls; TRUE.
    virtual BOOL Create(CMessageTarget* owner);
    // The window is gone; the dialog object stays with its members.
    virtual void DestroyWindow() { m_bCreated = false; }
    bool IsCreated() const { return m_bCreated; }
    CMessageTarget* GetOwner() const { return m_pOwner; }

    // While playing: the step edit and its spin disabled and the Play button reading "Stop"; otherwise
    // enabled and "Play".
    void SetPlaying(bool playing);

protected:
    CMessageTarget* m_pOwner = nullptr;
    bool m_bCreated = false;
};

// Exchanges of number edits with a range. Reading refuses a text that is not a number of the type
// ("Enter an integer.", "Enter a number.") and one outside the range ("Enter an integer between %1
// and %2.", "Enter a number between %1 and %2."); the unsigned edit's range is 0 to 4294967295.
void ExchangeInt(CDataExchange* pDX, int id, int& value, int min, int max);
void ExchangeUnsigned(CDataExchange* pDX, int id, unsigned& value);
void ExchangeDouble(CDataExchange* pDX, int id, double& value, double min, double max);

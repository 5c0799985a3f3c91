#include "gui/document/show_notices.h"

#include "platform/core/messages.h"

void ShowNotices(CNotices& notices) {
    // Taken first: a message box runs the loop, which may start another write.
    CNotices shown;
    shown.swap(notices);
    for (const SNotice& notice : shown)
        AfxMessageBox(notice.text, notice.type);
}

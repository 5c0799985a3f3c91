// CAboutDlg: the About box (dialog 100) with the program's name, version and origin.
#pragma once

#include "gui/document/resource.h"
#include "platform/dialog/dialog.h"

class CAboutDlg : public CDialog {
public:
    static constexpr const char* Caption = "About Vantora";
    static constexpr const char* Version = "Vantora 1.0";
    static constexpr const char* Origin[2] = {
        "Pre- and post-processor of the vykf flow solver,",
        "part of the vykf and Tesk finite-element package.",
    };

    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};

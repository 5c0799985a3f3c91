// The frame's menu and accelerator table (resource 187), as data: the window layer builds its menu
// bar and shortcuts from it, and a test walks it.
#pragma once

#include "platform/core/types.h"

#include <vector>

struct MenuItem {
    const char* text = nullptr;  // null: a separator
    UINT id = 0;                 // 0 with items: a popup
    std::vector<MenuItem> items; // the popup's items
};

// A key of the accelerator table in the portable notation "Ctrl+N", "Shift+Del", "Num++", "Esc".
struct Accelerator {
    const char* key;
    UINT id;
};

const std::vector<MenuItem>& MainMenu();
const std::vector<Accelerator>& MainAccelerators();

// What the analysis model and the modelling document have to tell the user, in the order it arose:
// each text with the type of the message box it is shown in. These floors never show a message box;
// the floor that called them shows the notices (and clears them).
#pragma once

#include "platform/core/string.h"
#include "platform/core/types.h"

#include <vector>

struct SNotice {
    CString text;
    UINT type;
};

using CNotices = std::vector<SNotice>;

// Shows what the model and analysis floors had to tell the user: each notice in a message box of its
// type, in the order they arose, then none are left.
#pragma once

#include "gui/analysis/notices.h"

void ShowNotices(CNotices& notices);

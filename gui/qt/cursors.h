// The cursors of the views' mouse modes, drawn once: an open hand (104), a closed, grabbing hand
// (151), arrows circling an axis (147) and a cross-hair circle beside the corner of a dotted
// rectangle (150); other ids give the arrow.
#pragma once

#include "platform/core/types.h"

#include <QCursor>

QCursor CursorOf(UINT cursorId);

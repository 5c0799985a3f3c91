// The window messages of the application: the private messages with their numbers, and the
// registered messages, whose numbers come from their names at start-up.
#pragma once

#include "platform/core/window_messages.h"

// Posted by the view to the frame at every initial update: the frame opens the default example.
constexpr UINT WM_OPEN_DEFAULT_EXAMPLE = WM_USER + 100;
// Posted to every view after a model edit: the view rebuilds its display lists.
constexpr UINT WM_DOCUMENT_CHANGED = WM_USER + 102;
// Posted to the view after its view options changed: fonts, contrast colour and lists again.
constexpr UINT WM_VIEW_OPTIONS_CHANGED = WM_USER + 105;
// Posted to the view when its display lists must be rebuilt.
constexpr UINT WM_REBUILD_SCENE = WM_USER + 107;

// Registered messages, by their registration strings.
extern const UINT WM_DLGCAMERAINTERACTION_STEPCHANGED;
extern const UINT WM_DLGCAMERAINTERACTION_PLAYCLICKED;
extern const UINT WM_DLGTIMENAVIGATOR_STEPCHANGED;
extern const UINT WM_DLGTIMENAVIGATOR_PLAYCLICKED;
extern const UINT WM_EXAMPLE_GENERATE;
extern const UINT WM_EXAMPLE_CALCULATE;
extern const UINT WM_STEPCHANGED_STRING;
extern const UINT WM_PLAYCLICKED_STRING;
extern const UINT WM_EXPORT_SCREEN_SHOT;

// CDocView: what the document needs of a view attached to it: a posted window message, the
// framework's view update and fitting the model into the view. The windowed views implement it; a
// test implements it to watch what the document asks of its views.
#pragma once

#include "platform/core/types.h"

using WPARAM = UINT_PTR;
using LPARAM = INT_PTR;

constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_USER = 0x0400;
// Posted to every view after a model edit: the view rebuilds its display lists.
constexpr UINT WM_DOCUMENT_CHANGED = WM_USER + 102;
// Posted to a view when its view options changed: the view rebuilds its fonts and display lists.
constexpr UINT WM_VIEW_OPTIONS_CHANGED = WM_USER + 105;
// Posted to a view when its scene must be compiled again (layers changed).
constexpr UINT WM_REBUILD_SCENE = WM_USER + 107;
// Command id of View/Zoom/All.
constexpr UINT ID_VIEW_ZOOM_ALL = 32944;

class CDocView {
public:
    virtual ~CDocView() = default;
    // Queues the message for the view's window; it is handled after the caller returns to the loop.
    virtual void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The framework's view update: sender is the view that caused the change (null: none).
    virtual void OnUpdate(CDocView* sender, LPARAM hint) = 0;
    // Fits the model box into the view.
    virtual void ZoomAll() = 0;
};

// CDocView: what the document needs of a view attached to it: a posted window message, the
// framework's view update and fitting the model into the view. The windowed views implement it; a
// test implements it to watch what the document asks of its views.
#pragma once

#include "gui/document/app_messages.h"
#include "gui/document/resource.h"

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

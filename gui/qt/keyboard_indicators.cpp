#include "gui/qt/keyboard_indicators.h"

#include <QGuiApplication>

// Xlib's names clash with Qt's, so they stay in this file.
#include <X11/XKBlib.h>

bool IndicatorLit(const char* name) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    Bool on = False;
    const Atom atom = XInternAtom(display, name, True);
    return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

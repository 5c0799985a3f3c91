// The state of the keyboard's lock indicators, for the status bar.
#pragma once

// Whether the named indicator ("Caps Lock", "Num Lock", "Scroll Lock") is lit; false when the
// window system does not say (no X display).
bool IndicatorLit(const char* name);

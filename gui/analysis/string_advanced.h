// CStringAdvanced: the string every card writer builds its lines with. Its Format accepts, besides the
// ordinary printf conversions, the field %w.p.xe: the value in e-form with p decimals and an exponent
// of exactly x digits, right-aligned in w characters ("%10.4.1e" of 12345.678 gives " 1.2346e+4").
// Each field is formatted by itself, so a value that needs more room (a negative value, an exponent
// of more than x digits) widens its own field and never damages its neighbours; the card writers
// detect such fields with FormatChecked.
#pragma once

#include "platform/core/printf_format.h"
#include "platform/core/string.h"

#include <cstdarg>

class CStringAdvanced : public CString {
public:
    CStringAdvanced() = default;
    virtual ~CStringAdvanced() = default;

    void Format(const char* format, ...);
    void FormatV(const char* format, va_list args);
    // The length the format gives when every field prints exactly its stated width.
    int MeasureFormat(const char* format, va_list args) const;

    // Formats like FormatV; returns the 0-based index of the first field that printed wider than its
    // stated width, or -1 when every field kept its width.
    int FormatChecked(const char* format, ...);
    int FormatCheckedV(const char* format, va_list args);
};

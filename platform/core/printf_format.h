// The printf engine behind CString::Format and CStringAdvanced::Format: walks the format one conversion
// at a time, formats each field by itself in the C locale and reports fields that print wider than
// their stated width.
#pragma once

#include <cstdarg>
#include <string>

namespace platform {

struct FormatReport {
    int fields = 0;         // conversions that consumed an argument
    int firstOverflow = -1; // 0-based index of the first field printed wider than its stated width
    int statedWidth = 0;    // sum of literal lengths and stated field widths (the card layout)
    bool allWidthsStated = true;
};

// extended: accept the %w.p.xe field (width w, p decimals, exactly x exponent digits).
std::string format_printf(const char* format, va_list args, bool extended, FormatReport* report = nullptr);

} // namespace platform

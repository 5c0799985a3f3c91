#include "gui/analysis/string_advanced.h"

void CStringAdvanced::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CStringAdvanced::FormatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    str() = platform::format_printf(format, copy, true);
    va_end(copy);
}

int CStringAdvanced::MeasureFormat(const char* format, va_list args) const {
    va_list copy;
    va_copy(copy, args);
    platform::FormatReport report;
    (void)platform::format_printf(format, copy, true, &report);
    va_end(copy);
    return report.statedWidth;
}

int CStringAdvanced::FormatChecked(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int r = FormatCheckedV(format, args);
    va_end(args);
    return r;
}

int CStringAdvanced::FormatCheckedV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    platform::FormatReport report;
    str() = platform::format_printf(format, copy, true, &report);
    va_end(copy);
    return report.firstOverflow;
}

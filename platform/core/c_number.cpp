#include "platform/core/c_number.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace platform {

bool ParseCDouble(const char* text, double& value, const char** end, bool* rangeError) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* stop = nullptr;
    errno = 0;
    double v = c_locale ? strtod_l(text, &stop, c_locale) : std::strtod(text, &stop);
    if (rangeError)
        *rangeError = errno == ERANGE;
    if (stop == text) {
        if (end)
            *end = text;
        return false;
    }
    value = v;
    if (end)
        *end = stop;
    return true;
}

} // namespace platform

#include "platform/core/printf_format.h"

#include <clocale>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <sys/types.h>

namespace platform {
namespace {

// The C locale for the duration of one format call, so a decimal point is always a point.
locale_t c_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

class CLocaleScope {
public:
    CLocaleScope() : m_old(c_locale() ? uselocale(c_locale()) : nullptr) {}
    ~CLocaleScope() {
        if (m_old)
            uselocale(m_old);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_old;
};

std::string print_one(const std::string& spec, auto value) {
    char small[128];
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0)
        return std::string();
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Rewrites the exponent of an e-form text: exact >= 0 gives exactly that many digits where the value
// allows (significant digits are never dropped), otherwise at least minimum digits.
void set_exponent_digits(std::string& text, int minimum, int exact) {
    std::size_t e = text.find_last_of("eE");
    if (e == std::string::npos || e + 1 >= text.size())
        return;
    std::size_t d = e + 1;
    if (text[d] == '+' || text[d] == '-')
        ++d;
    std::size_t end = d;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    std::string digits = text.substr(d, end - d);
    if (digits.empty())
        return;
    if (exact >= 0) {
        while (static_cast<int>(digits.size()) > exact && digits.size() > 1 && digits[0] == '0')
            digits.erase(0, 1);
        while (static_cast<int>(digits.size()) < exact)
            digits.insert(0, 1, '0');
    } else {
        while (static_cast<int>(digits.size()) < minimum)
            digits.insert(0, 1, '0');
    }
    text.replace(d, end - d, digits);
}

void pad(std::string& text, int width, bool left, bool zeros) {
    if (width <= 0 || static_cast<int>(text.size()) >= width)
        return;
    std::size_t fill = static_cast<std::size_t>(width) - text.size();
    if (left) {
        text.append(fill, ' ');
    } else if (zeros) {
        std::size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+' || text[0] == ' ')) ? 1 : 0;
        text.insert(at, fill, '0');
    } else {
        text.insert(0, fill, ' ');
    }
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string format_printf(const char* format, va_list args, bool extended, FormatReport* report) {
    CLocaleScope locale;
    FormatReport local;
    FormatReport& rep = report ? *report : local;
    rep = FormatReport{};
    std::string out;
    if (!format)
        return out;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            ++rep.statedWidth;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            ++rep.statedWidth;
            continue;
        }
        std::string flags;
        while (*p && std::strchr("-+ #0'", *p))
            flags += *p++;
        int width = -1;
        if (*p == '*') {
            width = va_arg(args, int);
            if (width < 0) {
                flags += '-';
                width = -width;
            }
            ++p;
        } else if (is_digit(*p)) {
            width = 0;
            while (is_digit(*p) && width < 100000)
                width = width * 10 + (*p++ - '0');
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            if (*p == '*') {
                precision = va_arg(args, int);
                ++p;
            } else {
                while (is_digit(*p) && precision < 100000)
                    precision = precision * 10 + (*p++ - '0');
            }
        }
        int expDigits = -1;
        if (extended && *p == '.' && is_digit(p[1])) {
            const char* q = p + 1;
            int x = 0;
            while (is_digit(*q) && x < 1000)
                x = x * 10 + (*q++ - '0');
            if (*q == 'e' || *q == 'E') {
                expDigits = x;
                p = q;
            }
        }
        std::string length;
        if (p[0] == 'h' && p[1] == 'h') {
            length = "hh";
            p += 2;
        } else if (p[0] == 'l' && p[1] == 'l') {
            length = "ll";
            p += 2;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            length = "ll";
            p += 3;
        } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
            p += 3;
        } else if (*p && std::strchr("hlLzjtq", *p)) {
            length = *p == 'q' ? "ll" : std::string(1, *p);
            ++p;
        }
        char conv = *p;
        if (!conv || !std::strchr("diuoxXcspnfFeEgGaA", conv)) {
            // Not a conversion: written as it stands.
            out.append(start, static_cast<std::size_t>(p - start));
            rep.statedWidth += static_cast<int>(p - start);
            continue;
        }
        ++p;
        const bool left = flags.find('-') != std::string::npos;
        const bool zeros = flags.find('0') != std::string::npos && !left;
        std::string field;
        auto spec_of = [&](bool withWidth, const char* len, char c) {
            std::string s = "%" + flags;
            if (withWidth && width >= 0)
                s += std::to_string(width);
            if (precision >= 0)
                s += "." + std::to_string(precision);
            s += len;
            s += c;
            return s;
        };
        switch (conv) {
        case 'd':
        case 'i': {
            long long v;
            if (length == "hh")
                v = static_cast<signed char>(va_arg(args, int));
            else if (length == "h")
                v = static_cast<short>(va_arg(args, int));
            else if (length == "l")
                v = va_arg(args, long);
            else if (length == "ll")
                v = va_arg(args, long long);
            else if (length == "z")
                v = va_arg(args, ssize_t);
            else if (length == "j")
                v = va_arg(args, intmax_t);
            else if (length == "t")
                v = va_arg(args, std::ptrdiff_t);
            else
                v = va_arg(args, int);
            field = print_one(spec_of(true, "ll", conv), v);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            unsigned long long v;
            if (length == "hh")
                v = static_cast<unsigned char>(va_arg(args, unsigned));
            else if (length == "h")
                v = static_cast<unsigned short>(va_arg(args, unsigned));
            else if (length == "l")
                v = va_arg(args, unsigned long);
            else if (length == "ll")
                v = va_arg(args, unsigned long long);
            else if (length == "z")
                v = va_arg(args, size_t);
            else if (length == "j")
                v = va_arg(args, uintmax_t);
            else if (length == "t")
                v = static_cast<unsigned long long>(va_arg(args, std::ptrdiff_t));
            else
                v = va_arg(args, unsigned);
            field = print_one(spec_of(true, "ll", conv), v);
            break;
        }
        case 'c':
            field = print_one(spec_of(true, "", 'c'), va_arg(args, int));
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            field = print_one(spec_of(true, "", 's'), s ? s : "(null)");
            break;
        }
        case 'p':
            field = print_one(spec_of(true, "", 'p'), va_arg(args, void*));
            break;
        case 'n':
            // Writing through an argument pointer is never done: the pointer is consumed and ignored.
            (void)va_arg(args, void*);
            break;
        default: {
            long double v = length == "L" ? va_arg(args, long double) : va_arg(args, double);
            std::string f = flags;
            std::erase(f, '-');
            std::erase(f, '0');
            std::string s = "%" + f;
            if (precision >= 0)
                s += "." + std::to_string(precision);
            s += 'L';
            s += conv;
            field = print_one(s, v);
            const bool finite =
                field.find_first_of("0123456789") != std::string::npos &&
                field.find("inf") == std::string::npos && field.find("INF") == std::string::npos &&
                field.find("nan") == std::string::npos && field.find("NAN") == std::string::npos;
            if (finite && conv != 'a' && conv != 'A' && conv != 'f' && conv != 'F')
                set_exponent_digits(field, 3, expDigits);
            pad(field, width, left, zeros && finite);
            break;
        }
        }
        if (conv != 'n') {
            if (width >= 0) {
                rep.statedWidth += width;
                if (static_cast<int>(field.size()) > width && rep.firstOverflow < 0)
                    rep.firstOverflow = rep.fields;
            } else {
                rep.allWidthsStated = false;
                rep.statedWidth += static_cast<int>(field.size());
            }
            ++rep.fields;
        }
        out += field;
    }
    return out;
}

} // namespace platform

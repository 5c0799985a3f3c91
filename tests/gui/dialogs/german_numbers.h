#pragma once
// Runs a test with a German LC_NUMERIC (decimal comma): the de_DE.UTF-8 that the build compiles into
// its locale folder, else an installed one. Active() tells whether either could be had.
#include <clocale>
#include <cstdlib>
#include <filesystem>

class GermanNumbers {
public:
    GermanNumbers() {
        if (std::filesystem::exists(std::filesystem::path(TEST_LOCALE_DIR) / "de_DE.UTF-8" / "LC_NUMERIC")) {
            ::setenv("LOCPATH", TEST_LOCALE_DIR, 1);
            m_setPath = true;
        }
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ~GermanNumbers() {
        std::setlocale(LC_NUMERIC, "C");
        if (m_setPath)
            ::unsetenv("LOCPATH");
    }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;
    // True when the decimal separator of the C library is now a comma.
    static bool Active() { return *std::localeconv()->decimal_point == ','; }

private:
    bool m_setPath = false;
};

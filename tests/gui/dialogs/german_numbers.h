#pragma once
// Runs a test with a German LC_NUMERIC (decimal comma): the installed de_DE.UTF-8, or one made with
// localedef in a scratch folder when none is installed. Skips the test when neither can be had.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class GermanNumbers {
public:
    GermanNumbers() {
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            return;
        m_dir = std::filesystem::temp_directory_path() / ("tesk_locale_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (m_dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", m_dir.c_str(), 1);
            std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        }
    }
    ~GermanNumbers() {
        std::setlocale(LC_NUMERIC, "C");
        if (!m_dir.empty()) {
            ::unsetenv("LOCPATH");
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;
    // True when the decimal separator of the C library is now a comma.
    static bool Active() { return *std::localeconv()->decimal_point == ','; }

private:
    std::filesystem::path m_dir;
};

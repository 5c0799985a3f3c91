// The window tests' program: the application object of Qt before the tests, the settings in a
// configuration folder of the test's own, and, when the build has compiled it, a German locale, so
// every window test runs where numbers are written with a decimal comma.
#include "gui/qt/tesk_application.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("tesk_qt_test_" + std::to_string(::getpid()));
    fs::create_directories(home / "config");
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    if (fs::exists(fs::path(TEST_LOCALE_DIR) / "de_DE.UTF-8")) {
        setenv("LOCPATH", TEST_LOCALE_DIR, 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
    }

    SetDefaultSurfaceFormat();
    int code = 0;
    {
        QApplication application(argc, argv);
        RestoreNumericLocale();
        code = RUN_ALL_TESTS();
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    return code;
}

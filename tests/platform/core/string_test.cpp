#include "platform/core/file.h"
#include "platform/core/string.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct FormatCase {
    const char* format;
    double value;
    const char* expected;
};

TEST(CStringFormat, ExponentHasThreeDigitsAndTheWidthHolds) {
    const FormatCase cases[] = {
        {"%10.2e", 0.05, " 5.00e-002"},    {"%10.2e", 1.0e9, " 1.00e+009"},  {"%10.2e", 1.0, " 1.00e+000"},
        {"%-11.2e|", 2.5, "2.50e+000  |"}, {"%011.2e", -2.5, "-02.50e+000"}, {"%g", 1e10, "1e+010"},
        {"%10.3f", -1.5, "    -1.500"},    {"%.2E", 1e-300, "1.00E-300"},
    };
    for (const FormatCase& c : cases) {
        CString s;
        s.Format(c.format, c.value);
        EXPECT_EQ(s, c.expected) << c.format;
    }
}

TEST(CStringFormat, IntegersStringsAndPercent) {
    CString s;
    s.Format("%5u%10u%5d|%s|%%|%c", 7u, 1234u, -3, "ab", 'Z');
    EXPECT_EQ(s, "    7      1234   -3|ab|%|Z");
    s.Format("%*d|%-4s|", 4, 12, "x");
    EXPECT_EQ(s, "  12|x   |");
}

TEST(CStringOps, SubstringsClampAndFindsMiss) {
    CString s("Vyk.dat");
    EXPECT_EQ(s.Left(3), "Vyk");
    EXPECT_EQ(s.Mid(4), "dat");
    EXPECT_EQ(s.Mid(10), "");
    EXPECT_EQ(s.Right(20), "Vyk.dat");
    EXPECT_EQ(s.Find('.'), 3);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_THROW(s.GetAt(7), CInvalidArgException);
    CString t("  a b  ");
    EXPECT_EQ(t.Trim(), "a b");
}

TEST(CStdioFileLines, ReaderAcceptsLfAndCrLf) {
    auto path = std::filesystem::temp_directory_path() /
                ("platform_core_lines_" + std::to_string(::getpid()) + ".txt");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("one\r\ntwo\nthree", f);
        std::fclose(f);
    }
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    CString line;
    std::vector<std::string> lines;
    while (file.ReadString(line))
        lines.push_back(line.str());
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    file.Close();
    std::filesystem::remove(path);
}

TEST(CFileOpen, MissingFileIsReportedNotThrownByOpen) {
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open("/nonexistent-dir/x.bin", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_THROW(CFile("/nonexistent-dir/x.bin", CFile::modeRead), CFileException);
}

TEST(CMemFileData, WritesSeeksAndReads) {
    CMemFile mem(16);
    mem.Write("abcdef", 6);
    mem.Seek(2, CFile::begin);
    mem.Write("XY", 2);
    EXPECT_EQ(mem.GetLength(), 6u);
    mem.SeekToBegin();
    char buf[8] = {};
    EXPECT_EQ(mem.Read(buf, 8), 6u);
    EXPECT_STREQ(buf, "abXYef");
    EXPECT_THROW(mem.Seek(-1, CFile::begin), CFileException);
}

} // namespace

namespace {

// A locale with a decimal comma, compiled into a temporary folder; empty when the machine cannot.
std::string comma_locale(const std::filesystem::path& dir) {
    std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8"))
        return {};
    setenv("LOCPATH", dir.c_str(), 1);
    return "de_DE.UTF-8";
}

TEST(CStringFormat, DecimalPointWhateverTheUserLocale) {
    auto dir =
        std::filesystem::temp_directory_path() / ("platform_core_locale_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string name = comma_locale(dir);
    const char* previous = setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (name.empty() || !setlocale(LC_NUMERIC, name.c_str())) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no locale with a decimal comma can be made on this machine";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    CString s;
    s.Format("%.1f|%10.2e", 1.5, 0.05);
    setlocale(LC_NUMERIC, saved.c_str());
    unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);
    ASSERT_STREQ(probe, "1,5") << "the locale does not use a decimal comma";
    EXPECT_EQ(s, "1.5| 5.00e-002");
}

} // namespace

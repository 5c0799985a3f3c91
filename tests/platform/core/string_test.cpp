#include "platform/core/file.h"
#include "platform/core/string.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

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
    auto path = std::filesystem::temp_directory_path() / "platform_core_lines.txt";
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

#include "gui/analysis/unv_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A temporary file holding the given bytes, open for reading.
class TempText {
public:
    explicit TempText(const std::string& bytes) {
        m_file = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), m_file);
        std::rewind(m_file);
    }
    ~TempText() { std::fclose(m_file); }
    std::FILE* get() const { return m_file; }

private:
    std::FILE* m_file;
};

TEST(UnvNumberParse, FieldForms) {
    struct Case {
        const char* text;
        double value;
        std::size_t used;
    } cases[] = {
        {"  1.23450E+00", 1.2345, 13},
        {"-1.234567890123E-05", -1.234567890123e-05, 19},
        {" 5.00D-02", 0.05, 9},
        {"  1.25-100", 1.25e-100, 10}, // Fortran form of a three-digit exponent
        {"  7", 7.0, 3},
        {" .5e1", 5.0, 5},
        {" 2.0 3.0", 2.0, 4},
    };
    for (const Case& c : cases) {
        double v = 0.0;
        EXPECT_EQ(unv::ParseDouble(c.text, v), c.used) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    for (const char* bad :
         {"*************", "abc", "", "   ", "1.0E", "-", "nan", "1e999", "0.2000XE+01", "1.5*"}) {
        double v = 42.0;
        EXPECT_EQ(unv::ParseDouble(bad, v), 0u) << bad;
        EXPECT_EQ(v, 42.0);
    }
}

TEST(UnvNumberParse, IntegerWidthLimitSeparatesFullFields) {
    long long v = 0;
    std::string joined = "12345678901234567890"; // two full I10 fields that touch
    std::size_t used = unv::ParseInt(joined, v, 10);
    EXPECT_EQ(used, 10u);
    EXPECT_EQ(v, 1234567890);
    EXPECT_EQ(unv::ParseInt(std::string_view(joined).substr(used), v, 10), 10u);
    EXPECT_EQ(v, 1234567890);
    EXPECT_EQ(unv::ParseInt("    -1", v), 6u);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(unv::ParseInt("x1", v), 0u);
    EXPECT_EQ(unv::ParseInt("12a", v), 0u);
    EXPECT_EQ(unv::ParseInt("1.5", v), 0u);
}

TEST(UnvTextReader, OffsetsAndLinesWithBothLineEnds) {
    for (const char* eol : {"\n", "\r\n"}) {
        std::string e = eol;
        std::string text = "    -1" + e + "    15" + e + "  1 2 3" + e + "last";
        TempText f(text);
        unv::TextReader r(f.get(), "t.unv");
        std::string line;
        ASSERT_TRUE(r.ReadLine(line));
        EXPECT_EQ(line, "    -1");
        EXPECT_EQ(r.LineStart(), 0);
        ASSERT_TRUE(r.ReadLine(line));
        EXPECT_EQ(line, "    15");
        EXPECT_EQ(r.LineStart(), static_cast<std::int64_t>(6 + e.size()));
        long long a = 0, b = 0;
        ASSERT_EQ(r.ReadInt(a), unv::NumberStatus::Ok);
        EXPECT_EQ(a, 1);
        r.UnreadLine();
        ASSERT_TRUE(r.ReadLine(line));
        EXPECT_EQ(line, "  1 2 3");
        EXPECT_EQ(r.LineNumber(), 3);
        ASSERT_TRUE(r.ReadLine(line));
        EXPECT_EQ(line, "last");
        EXPECT_FALSE(r.ReadLine(line));
        ASSERT_TRUE(r.Seek(6 + static_cast<std::int64_t>(e.size())));
        ASSERT_EQ(r.ReadInt(a), unv::NumberStatus::Ok);
        ASSERT_EQ(r.ReadInt(b), unv::NumberStatus::Ok); // continues on the next line
        EXPECT_EQ(a, 15);
        EXPECT_EQ(b, 1);
    }
}

TEST(UnvTextReader, NumbersRunOverLinesAndReportBadFields) {
    TempText f("  1.0  2.0\n\n  3.0 *******\n");
    unv::TextReader r(f.get(), "t.unv");
    double v[3];
    for (double& x : v)
        ASSERT_EQ(r.ReadDouble(x), unv::NumberStatus::Ok);
    EXPECT_EQ(v[2], 3.0);
    EXPECT_EQ(r.LineNumber(), 3);
    double x = 0;
    EXPECT_EQ(r.ReadDouble(x), unv::NumberStatus::NotNumeric);
    EXPECT_EQ(r.FailedField(), "*******");
    r.DropRestOfLine();
    EXPECT_EQ(r.ReadDouble(x), unv::NumberStatus::EndOfFile);
}

} // namespace

#include "solver/base/fortran_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace vykf {
namespace {

TEST(FortranFormat, RecordsGroupsAndReversion) {
    EXPECT_EQ(fortran_format("(6X,'PERIOD NUMBER..... NPER=',I5,/)", 3),
              "      PERIOD NUMBER..... NPER=    3\n\n");
    EXPECT_EQ(fortran_format("(3I4)", 1, 2, 3, 4, 5, 6, 7), "   1   2   3\n   4   5   6\n   7\n");
    EXPECT_EQ(fortran_format("(I3,2(I4,F6.2))", 1, 2, 3.0, 4, 5.0, 6, 7.0, 8),
              "  1   2  3.00   4  5.00\n   6  7.00   8\n");
    EXPECT_EQ(fortran_format("(1PE13.5,F10.3,/,F10.3)", 1.234, 1.234, 1.234),
              "  1.23400E+00    12.340\n    12.340\n");
    EXPECT_EQ(fortran_format("(A,5X)", "ab"), "ab\n");
    EXPECT_EQ(fortran_format("(A,5X,A)", "ab", "cd"), "ab     cd\n");
    EXPECT_EQ(fortran_format("(6X,51('-'))"), "      ---------------------------------------------------\n");
    std::vector<double> v{1, 2, 3, 4, 5};
    EXPECT_EQ(
        fortran_format("(4(1PD18.9))", v),
        "   1.000000000D+00   2.000000000D+00   3.000000000D+00   4.000000000D+00\n   5.000000000D+00\n");
}

TEST(FortranFormat, ListDirected) {
    EXPECT_EQ(list_format("NOT ENOUGH FOR WORKING VECTOR", 25000000, "MEMORY"),
              " NOT ENOUGH FOR WORKING VECTOR    25000000 MEMORY\n");
    EXPECT_EQ(list_format(1, 2, "abc", "def", 3), "           1           2 abcdef           3\n");
    EXPECT_EQ(list_format(1.5, "x", 1.0e20, -2.5e-5, 0.0),
              "   1.5000000000000000      x   1.0000000000000000E+020  -2.5000000000000001E-005   "
              "0.0000000000000000     \n");
    EXPECT_EQ(list_format(" CLEAR"), "  CLEAR\n");
}

} // namespace
} // namespace vykf

#include <charconv>
#include <fstream>
#include <sstream>

namespace vykf {
namespace {

// Every descriptor/value pair of the table written by gfortran (tests/data/fortran_format).
TEST(FortranFormat, MatchesGfortranTable) {
    std::ifstream in(TEST_DATA_DIR "/fortran_format/edit_descriptors.tsv");
    ASSERT_TRUE(in) << "missing table";
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream ls(line);
        std::string desc, value, expected;
        std::getline(ls, desc, '\t');
        std::getline(ls, value, '\t');
        std::getline(ls, expected);
        ASSERT_GE(expected.size(), 2u) << line;
        expected = expected.substr(1, expected.size() - 2);
        std::string v = value.substr(2);
        std::string got;
        if (value[0] == 'r') {
            double x = std::stod(v);
            got = desc == "*" ? list_format(x) : fortran_format("(" + desc + ")", x);
        } else {
            long long i = std::stoll(v);
            got =
                desc == "*" ? list_format(static_cast<std::int32_t>(i)) : fortran_format("(" + desc + ")", i);
        }
        ASSERT_FALSE(got.empty());
        got.pop_back(); // the record's LF
        EXPECT_EQ(got, expected) << desc << " of " << v;
        ++cases;
    }
    EXPECT_GT(cases, 1000);
}

} // namespace
} // namespace vykf

#include <array>

namespace vykf {
namespace {

TEST(FortranFormat, FieldsThatEndEarlyAndTabs) {
    // Output stops at the first descriptor without an item; texts before it are written.
    EXPECT_EQ(fortran_format("(' NP =',I5,/,' NET =',I5)", 7), " NP =    7\n NET =\n");
    EXPECT_EQ(fortran_format("(I3,:,' more')", 1), "  1\n");
    EXPECT_EQ(fortran_format("(A,T2,A)", "abc", "X"), "aXc\n");
    EXPECT_EQ(fortran_format("('ab',TR3,'c',TL2,'d')"), "ab  dc\n");
    std::array<std::int32_t, 3> ids{1, 0, 12};
    EXPECT_EQ(fortran_format("(I10,3I5)", 4, ids), "         4    1    0   12\n");
    // The scale factor stays in force across reversion.
    EXPECT_EQ(fortran_format("(1P,(E10.2))", 1.0, 2.0), "  1.00E+00\n  2.00E+00\n");
    EXPECT_THROW(fortran_format("(I5)", 1.5), std::invalid_argument);
    EXPECT_THROW(fortran_format("(F5.1)", "x"), std::invalid_argument);
    EXPECT_THROW(fortran_format("(I5"), std::invalid_argument);
    EXPECT_THROW(fortran_format("(Q5)"), std::invalid_argument);
    EXPECT_THROW(fortran_format("(I5,(' text'))", 1, 2), std::invalid_argument); // would never end
}

// A value for a sentence: the field's leading blanks and the record's end go, the digits stay.
TEST(FortranFormat, ValueWithoutItsBlanks) {
    EXPECT_EQ(fortran_value("(1PD10.3)", 1.0), "1.000D+00");
    EXPECT_EQ(fortran_value("(1PG12.5)", -0.5), "-0.50000");
    EXPECT_EQ(fortran_value("(1PE12.4)", 0.0), "0.0000E+00");
    EXPECT_EQ(fortran_value("(F8.2,3X)", 2.0), "2.00");
}

} // namespace
} // namespace vykf

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>
#include <utility>

namespace vykf {
namespace {

// Edit descriptors on values whose text follows from the rules: the exact binary value rounded to
// nearest, ties to even; a carry into the next power of ten; the exponent's forms and widths;
// fields too narrow; values beyond ordinary size.
TEST(FortranFormat, RoundingCarriesExponentsAndWidths) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"(1PE13.5)", 9.9999951, "  1.00000E+01"}, // carry into 10
        {"(E13.5)", 0.999995001, "  0.10000E+01"}, // carry into 1
        {"(1PE13.5)", 9.9999949, "  9.99999E+00"}, // no carry
        {"(D13.5)", -0.0, " -0.00000D+00"},        // negative zero keeps its sign
        {"(D13.5)", 1.0e-5, "  0.10000D-04"},      //
        {"(1PE20.12)", 3.14159265358979, "  3.141592653590E+00"},
        {"(1PE20.12)", -2.0 / 3.0, " -6.666666666667E-01"},
        {"(1PE10.1)", 1.25, "   1.2E+00"}, // 1.25 is exact: the tie goes to the even digit
        {"(1PE10.1)", 1.75, "   1.8E+00"},
        {"(1PE10.1)", -0.125, "  -1.2E-01"},
        {"(-1PE13.5)", 1.2345678, "  0.01235E+02"},
        {"(2PE13.5)", 1.2345678, "  12.3457E-01"},
        {"(E12.4E1)", 1.5e10, "************"}, // a two-digit exponent in E1
        {"(E10.3E3)", 1.5e-5, "0.150E-004"},
        {"(1PE13.5)", 1.0e100, "  1.00000+100"}, // three exponent digits drop the letter
        {"(1PE13.5)", 1.234567e-300, "  1.23457-300"},
        {"(1PE13.5)", 1.5e-30, "  1.50000E-30"},
        {"(1PE13.5)", 6.02214076e23, "  6.02214E+23"},
        {"(1PE13.5)", 1.7976931348623157e308, "  1.79769+308"},
        {"(1PE13.5)", 4.9406564584124654e-324, "  4.94066-324"},
        {"(E8.3)", 1.0, ".100E+01"}, // no room for the leading zero
        {"(E7.3)", 1.0, "*******"},
        {"(E13.5)", inf, "     Infinity"},
        {"(E13.5)", -inf, "    -Infinity"},
        {"(E13.5)", std::numeric_limits<double>::quiet_NaN(), "          NaN"},
        {"(F5.1)", 0.25, "  0.2"}, // ties to even
        {"(F5.1)", 0.75, "  0.8"},
        {"(F4.0)", 2.5, "  2."},
        {"(F4.0)", 3.5, "  4."},
        {"(F10.3)", 999.9996, "  1000.000"},
        {"(F10.3)", -0.0004, "    -0.000"},
        {"(F10.3)", 1234567.89149, "**********"},
        {"(F4.3)", 0.123, ".123"},
        {"(F30.3)", 1.0e25, "10000000000000000905969664.000"}, // the exact binary value
        {"(F12.5)", 1.0e-20, "     0.00000"},
        {"(1PF10.3)", 1.2345, "    12.345"},
        {"(G12.4)", 1234.5, "   1234.    "},
        {"(G12.4)", 9999.5, "  0.1000E+05"}, // rounds to 10000: E editing
        {"(G12.4)", 0.5, "  0.5000    "},
    };
    for (const Case& c : cases) {
        std::string got = fortran_format(c.format, c.value);
        got.pop_back();
        EXPECT_EQ(got, c.text) << c.format << " of " << c.value;
    }
}

std::string printf_text(const char* spec, double x) {
    char buf[128];
    std::snprintf(buf, sizeof buf, spec, x);
    return buf;
}

// Many values of every size through E, D and F, against the text printf gives for the same
// rounding.
TEST(FortranFormat, RandomValuesMatchPrintf) {
    std::mt19937_64 g(7);
    std::vector<double> values;
    for (int i = 0; i < 4000; ++i) {
        const double x = std::bit_cast<double>(g());
        if (std::isfinite(x))
            values.push_back(x);
    }
    std::uniform_real_distribution<double> mant(-10.0, 10.0);
    std::uniform_int_distribution<int> ex(-40, 40);
    for (int i = 0; i < 8000; ++i)
        values.push_back(mant(g) * std::pow(10.0, ex(g)));
    for (const double x : values) {
        // 1PEw.d is printf's %w.dE while the exponent has two digits.
        for (const auto& [fmt, spec] : {std::pair{"(1PE13.5)", "%13.5E"}, std::pair{"(1PE20.12)", "%20.12E"},
                                        std::pair{"(1PE10.2)", "%10.2E"}}) {
            const std::string p = printf_text(spec, x);
            const int e = std::stoi(p.substr(p.find('E') + 1));
            if (std::abs(e) > 99)
                continue;
            std::string got = fortran_format(fmt, x);
            got.pop_back();
            ASSERT_EQ(got, p) << fmt << " of " << x;
        }
        // 0PDw.d: the digits of %.(d-1)E after "0.", the exponent one more.
        {
            const std::string p = printf_text("%.4E", x);
            const bool neg = p[0] == '-';
            const std::size_t at = p.find('E');
            const int e = std::stoi(p.substr(at + 1)) + 1;
            if (std::abs(e) <= 99) {
                std::string digits = p.substr(neg ? 1 : 0, at - (neg ? 1 : 0));
                digits.erase(1, 1); // the point
                char t[32];
                std::snprintf(t, sizeof t, "%s0.%sD%c%02d", neg ? "-" : "", digits.c_str(), e < 0 ? '-' : '+',
                              std::abs(e));
                std::string expect = std::string(13 - std::strlen(t), ' ') + t;
                std::string got = fortran_format("(D13.5)", x);
                got.pop_back();
                ASSERT_EQ(got, expect) << "D13.5 of " << x;
            }
        }
        // Fw.d is printf's %w.df when that fits, without the leading zero when only that is too much,
        // else asterisks.
        for (const auto& [fmt, spec, w] : {std::tuple{"(F10.3)", "%.3f", 10}, std::tuple{"(F6.5)", "%.5f", 6},
                                           std::tuple{"(F20.10)", "%.10f", 20}}) {
            std::string p = printf_text(spec, x);
            const int len = static_cast<int>(p.size());
            std::string expect;
            if (len <= w)
                expect = std::string(static_cast<std::size_t>(w - len), ' ') + p;
            else if (len == w + 1 && p.find("0.") == (p[0] == '-' ? 1u : 0u))
                expect = p.erase(p[0] == '-' ? 1 : 0, 1);
            else
                expect = std::string(static_cast<std::size_t>(w), '*');
            std::string got = fortran_format(fmt, x);
            got.pop_back();
            ASSERT_EQ(got, expect) << fmt << " of " << x;
        }
    }
}

} // namespace
} // namespace vykf

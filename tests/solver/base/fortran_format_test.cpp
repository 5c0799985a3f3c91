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

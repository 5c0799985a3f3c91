#include "gui/analysis/string_advanced.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringAdvanced, ExtendedFieldsOfTheCardWriters) {
    CStringAdvanced s;
    s.Format("%10.4.1e", 12345.678);
    EXPECT_EQ(s, " 1.2346e+4");
    s.Format("%9.2.2e", 100.0);
    EXPECT_EQ(s, " 1.00e+02");
    s.Format("%5u%10.4.2e", 7u, 0.5);
    EXPECT_EQ(s, "    75.0000e-01");
    s.Format("%10.3.2e%10.3.2e", 0.0, 1.0e9);
    EXPECT_EQ(s, " 0.000e+00 1.000e+09");
    s.Format("%12.3.1e|%15.6.2e", 2.5, -0.125);
    EXPECT_EQ(s, "    2.500e+0|  -1.250000e-01");
}

TEST(CStringAdvanced, LiteralsAndPercentDoNotShiftAField) {
    CStringAdvanced s;
    s.Format("%%x%9.2.2e", 100.0);
    EXPECT_EQ(s, "%x 1.00e+02");
}

TEST(CStringAdvanced, ThreeExponentDigitsLeaveTheFieldAsPrinted) {
    CStringAdvanced s;
    CString plain;
    s.Format("%10.2.3e", 0.05);
    plain.Format("%10.2e", 0.05);
    EXPECT_EQ(s, plain);
    EXPECT_EQ(s, " 5.00e-002");
}

TEST(CStringAdvanced, WithoutExtendedFieldsItIsTheOrdinaryFormat) {
    CStringAdvanced s;
    CString plain;
    s.Format("%5u%10u%10.4f%10.2e|%s", 3u, 42u, -1.5, 0.05, "x");
    plain.Format("%5u%10u%10.4f%10.2e|%s", 3u, 42u, -1.5, 0.05, "x");
    EXPECT_EQ(s, plain);
}

TEST(CStringAdvanced, TenExtendedFieldsOnOneLineAreEachShortened) {
    CStringAdvanced s;
    s.Format("%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e", 1.0, 2.0,
             3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0);
    EXPECT_EQ(s, "  1.00e+00  2.00e+00  3.00e+00  4.00e+00  5.00e+00  6.00e+00  7.00e+00  8.00e+00  9.00e+00 "
                 " 1.00e+01");
}

TEST(CStringAdvanced, AFieldThatNeedsMoreRoomWidensOnlyItself) {
    CStringAdvanced s;
    // A negative value and a three-digit exponent in two-digit fields: each keeps its own digits and
    // the neighbours are untouched.
    int overflow = s.FormatChecked("%5u%10.4.2e%5u", 7u, -0.5, 8u);
    EXPECT_EQ(s, "    7-5.0000e-01    8");
    EXPECT_EQ(overflow, 1);
    overflow = s.FormatChecked("%10.3.2e%5u", -1.0e-100, 9u);
    EXPECT_EQ(s, "-1.000e-100    9");
    EXPECT_EQ(overflow, 0);
    overflow = s.FormatChecked("%10.3.2e%5u", 1.0e-10, 9u);
    EXPECT_EQ(s, " 1.000e-10    9");
    EXPECT_EQ(overflow, -1);
}

TEST(CStringAdvanced, MeasureCountsStatedWidths) {
    auto measure = [](const char* format, ...) {
        va_list args;
        va_start(args, format);
        CStringAdvanced s;
        int n = s.MeasureFormat(format, args);
        va_end(args);
        return n;
    };
    EXPECT_EQ(measure("%5u%10.4.2e\n", 7u, 0.5), 16);
    EXPECT_EQ(measure("ab%%%9.2.2e", 1.0), 12);
}

} // namespace

// Prescribed values, surface tractions, end card and time functions.
#include "solver/control/cards_prescribed.h"
#include "solver/control/time_functions.h"
#include "solver/step/time_function.h"

#include "reader_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing::HasSubstr;
using vykf_test::fatal_message;
using vykf_test::lines_of;
using vykf_test::ReaderRun;

TEST(PrescribedValueCards, FreeLayoutWithCommasAndChecks) {
    ReaderRun r("12, 2, 1, 0.5\n3 5 2 20\n");
    std::vector<std::int32_t> nzad(6);
    std::vector<double> zadvr(2);
    std::vector<long> lines;
    vykf::RDPRES(r.run, nzad, zadvr, 2, 12, lines);
    EXPECT_EQ(nzad, (std::vector<std::int32_t>{12, 2, 1, 3, 5, 2}));
    EXPECT_DOUBLE_EQ(zadvr[0], 0.5);
    EXPECT_EQ(lines, (std::vector<long>{1, 2}));
    EXPECT_THAT(r.listing(), HasSubstr("                  12         2         1     0.500\n"));
    // Time-function numbers are checked once NTABFT is known.
    EXPECT_NO_THROW(vykf::check_prescribed_functions(r.run, nzad, 2, 2, lines));
    const std::string msg =
        fatal_message([&] { vykf::check_prescribed_functions(r.run, nzad, 2, 1, lines); });
    EXPECT_THAT(msg, HasSubstr("line 2, prescribed-value card, field time function = 2"));
    nzad[2] = 0;
    EXPECT_THAT(fatal_message([&] { vykf::check_prescribed_functions(r.run, nzad, 2, 2, lines); }),
                HasSubstr("line 1, prescribed-value card, field time function = 0"));
}

TEST(PrescribedValueCards, NoCardForZeroValuesButTheTitle) {
    ReaderRun r("");
    std::vector<long> lines;
    vykf::RDPRES(r.run, {}, {}, 0, 4, lines);
    EXPECT_EQ(r.listing(), "      NUM. NODE, IND. ABOUT QUANTITIES, TIME FUNC. NUM., VALUE\n\n");
}

TEST(PrescribedValueCards, BadNodeOrDegreeOfFreedomStops) {
    struct Case {
        const char* card;
        const char* expect;
    };
    const Case cases[] = {{"5 1 1 1.0\n", "field node = 5: must lie between 1 and NP = 4"},
                          {"0 1 1 1.0\n", "field node = 0"},
                          {"1 7 1 1.0\n", "field degree of freedom = 7: must lie between 1 and 6"},
                          {"1 1 1\n", "prescribed-value card"}};
    for (const Case& c : cases) {
        ReaderRun r(c.card);
        std::vector<std::int32_t> nzad(3);
        std::vector<double> zadvr(1);
        std::vector<long> lines;
        EXPECT_THAT(fatal_message([&] { vykf::RDPRES(r.run, nzad, zadvr, 1, 4, lines); }),
                    HasSubstr(c.expect))
            << c.card;
    }
}

TEST(SurfaceTractionCards, RecordsAndChecks) {
    {
        ReaderRun r("         5        10        11         1         0\n");
        std::vector<std::int32_t> rec(8, -1);
        vykf::RDSURF(r.run, rec, 1, 2, 5, 11);
        EXPECT_EQ(rec, (std::vector<std::int32_t>{5, 10, 11, 1, 0, -1, -1, -1}));
        EXPECT_THAT(r.listing(), HasSubstr("\n                   5   10   11    1    0\n"));
    }
    {
        ReaderRun r("junk\n");
        vykf::RDSURF(r.run, {}, 0, 2, 5, 11);
        EXPECT_EQ(r.listing(), "") << "no card and no title";
    }
    {
        // A triangular face of a spatial element leaves node 4 at 0.
        ReaderRun r("         2         1         2         3         0         1\n");
        std::vector<std::int32_t> rec(8, 0);
        vykf::RDSURF(r.run, rec, 1, 3, 2, 3);
        EXPECT_EQ(rec, (std::vector<std::int32_t>{2, 1, 2, 3, 0, 1, 0, 0}));
    }
    {
        ReaderRun r("         6        10        11         1         0\n");
        std::vector<std::int32_t> rec(8);
        EXPECT_THAT(fatal_message([&] { vykf::RDSURF(r.run, rec, 1, 2, 5, 11); }),
                    HasSubstr("surface-traction card, field element = 6: must lie between 1 and NET = 5"));
    }
    {
        ReaderRun r("         5        10        12         1         0\n");
        std::vector<std::int32_t> rec(8);
        EXPECT_THAT(fatal_message([&] { vykf::RDSURF(r.run, rec, 1, 2, 5, 11); }),
                    HasSubstr("field node 2 = 12"));
    }
}

TEST(EndCard, MissingStopIsReportedAndTheInputGoesOn) {
    {
        ReaderRun r("stop\n");
        vykf::RDEND(r.run);
        EXPECT_EQ(r.console(), " Missing end of file\n");
    }
    {
        ReaderRun r("STOP here\n");
        vykf::RDEND(r.run);
        EXPECT_EQ(r.console(), "");
    }
    {
        ReaderRun r("C only a comment\n");
        const std::string msg = fatal_message([&] { vykf::RDEND(r.run); });
        EXPECT_THAT(msg, HasSubstr("end card \"STOP\""));
        EXPECT_THAT(msg, HasSubstr("line 1"));
    }
}

TEST(TimeFunctionCards, HeadersChooseTheTableInAnyOrder) {
    ReaderRun r("    2    1\n       5.0       6.0\n    1    2\n       0.0       1.0\n       1.0       3.0\n");
    std::vector<double> tabf(2 * 2 * 2, -1.0);
    std::vector<std::int32_t> itfma(2, -1);
    vykf::RDTFUN(r.run, tabf, itfma, 2, 2);
    EXPECT_EQ(itfma, (std::vector<std::int32_t>{2, 1}));
    // Pairs of point J of all functions follow each other: (f1 p1, f2 p1, f1 p2, f2 p2).
    EXPECT_EQ(tabf, (std::vector<double>{0.0, 1.0, 5.0, 6.0, 1.0, 3.0, -1.0, -1.0}));
}

TEST(TimeFunctionCards, HeaderNumbersAreChecked) {
    struct Case {
        const char* cards;
        const char* expect;
    };
    const Case cases[] = {
        {"    3    1\n", "field IFSC = 3: must lie between 1 and NTABFT = 2"},
        {"    1    4\n", "field IMAX = 4: must lie between 1 and MAXTFT = 2"},
        {"    1    1\n       0.0       0.0\n    1    1\n",
         "line 3, time-function header card, field IFSC = 1: the "
         "function is given twice (also on line 1)"},
    };
    for (const Case& c : cases) {
        ReaderRun r(c.cards);
        std::vector<double> tabf(8);
        std::vector<std::int32_t> itfma(2);
        EXPECT_THAT(fatal_message([&] { vykf::RDTFUN(r.run, tabf, itfma, 2, 2); }), HasSubstr(c.expect))
            << c.cards;
    }
}

class Timfun : public testing::Test {
protected:
    // Function 1: (0, 0), (10, 1); function 2: (0, 0), (1, 1); function 3: the constant 4.
    // Function 4: (1, 2), (3, 4), (5, 0).
    std::vector<double> tabf = {0,  0, 0, 0, 0, 4, 1, 2,  // point 1 of functions 1 to 4
                                10, 1, 1, 1, 0, 0, 3, 4,  // point 2
                                0,  0, 0, 0, 0, 0, 5, 0}; // point 3
    std::vector<std::int32_t> itfma = {2, 2, 1, 3};
    ReaderRun r{""};

    double value(int k, double t, double previous = -99.0) {
        double f = previous;
        vykf::TIMFUN(r.run, tabf, f, t, itfma[k - 1], k, 4, vykf::kListingUnit);
        return f;
    }
    bool warned() const {
        return r.listing().find("WRONG DATA INPUT FOR TIME FUNCTION") != std::string::npos;
    }
};

TEST_F(Timfun, InterpolatesBetweenAndAtTablePoints) {
    EXPECT_DOUBLE_EQ(value(1, 5.0), 0.5);
    EXPECT_DOUBLE_EQ(value(1, 2.5), 0.25);
    EXPECT_DOUBLE_EQ(value(4, 3.0), 4.0) << "a time equal to an inner table time";
    EXPECT_DOUBLE_EQ(value(4, 4.0), 2.0);
    EXPECT_FALSE(warned());
}

TEST_F(Timfun, TimeZeroIsRaisedInTheCallersVariable) {
    double t = 0.0, f = -1.0;
    vykf::TIMFUN(r.run, tabf, f, t, 2, 1, 4, vykf::kListingUnit);
    EXPECT_EQ(t, 1.0e-20);
    EXPECT_NEAR(f, 1.0e-21, 1e-30);
}

TEST_F(Timfun, TheLastTableTimeLiesInTheTable) {
    EXPECT_DOUBLE_EQ(value(1, 10.0), 1.0);
    // Two steps of 0.5 reach the end of (0,0),(1,1) exactly at step 2.
    double time = 0.0;
    for (int step = 1; step <= 2; ++step)
        time += 0.5;
    EXPECT_DOUBLE_EQ(value(2, time), 1.0);
    EXPECT_DOUBLE_EQ(value(4, 5.0), 0.0);
    EXPECT_FALSE(warned());
}

TEST_F(Timfun, SinglePointFunctionIsAConstant) {
    EXPECT_DOUBLE_EQ(value(3, 0.0), 4.0);
    EXPECT_DOUBLE_EQ(value(3, 1.0e6), 4.0);
    EXPECT_FALSE(warned());
}

TEST_F(Timfun, OutsideTheTableWarnsAndTakesTheNearestEnd) {
    EXPECT_DOUBLE_EQ(value(1, 12.0), 1.0);
    EXPECT_EQ(r.listing(), " WRONG DATA INPUT FOR TIME FUNCTION\n TIME STEP OVER SIZE OF TIME FUNCTION\n");
    EXPECT_DOUBLE_EQ(value(4, 0.5), 2.0) << "before the first table time";
    EXPECT_EQ(lines_of(r.listing()).size(), 4u);
}

} // namespace

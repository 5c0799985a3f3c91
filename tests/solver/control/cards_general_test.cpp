#include "solver/control/cards_general.h"

#include "reader_fixture.h"

#include <gtest/gtest.h>

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using vykf_test::fatal_message;
using vykf_test::lines_of;
using vykf_test::ReaderRun;

struct BasicData {
    std::int32_t METOD = -1, IFORM = -1, MAXIT = -1, MBAND = -1, IALFA = -1;
    double EPSTA = -1, EPSTR = -1;
};

BasicData read_basic_data(ReaderRun& r) {
    BasicData d;
    vykf::RDBAS2(r.run, d.METOD, d.IFORM, d.MAXIT, d.EPSTA, d.EPSTR, d.MBAND, d.IALFA);
    return d;
}

// Columns: IALFA 1-5, INDSC 6-10, IFORM 11-15, MAXIT 16-20, EPSTA 21-30, EPSTR 31-40, METOD 41-45,
// MBAND 46-50, ISKIPF 51-55, ISYMM 56-60, ISPARS 61-65, RELAX 66-75.
TEST(BasicDataCard, DefaultsAndReplacements) {
    struct Case {
        const char* card;
        std::int32_t maxit, metod, ialfa;
        double epstr, relax;
    };
    const Case cases[] = {
        // Everything blank: MAXIT 15, METOD 1, IALFA stays 0, EPSTR the single-precision 1.E-3.
        {"", 15, 1, 0, 0.0010000000474974513, 0.0},
        // RELAX without a point: the last five digits are the fraction.
        {"                                                                     150", 15, 1, 0,
         0.0010000000474974513, 0.0015},
        // A typed point fixes the value wherever it stands in the field.
        {"                                                                    0.7", 15, 1, 0,
         0.0010000000474974513, 0.7},
        // EPSTA given, EPSTR blank: no default.
        {"    2    0    0    7      0.01              4", 7, 4, 2, 0.0, 0.0},
        {"                               1.0E-5    2", 15, 2, 0, 1.0e-5, 0.0},
    };
    for (const Case& c : cases) {
        ReaderRun r(std::string(c.card) + "\n");
        const BasicData d = read_basic_data(r);
        EXPECT_EQ(d.MAXIT, c.maxit) << c.card;
        EXPECT_EQ(d.METOD, c.metod) << c.card;
        EXPECT_EQ(d.IALFA, c.ialfa) << c.card;
        EXPECT_EQ(d.EPSTR, c.epstr) << c.card;
        EXPECT_DOUBLE_EQ(r.run.RELAX, c.relax) << c.card;
    }
}

TEST(BasicDataCard, SwitchesAndEcho) {
    ReaderRun r("    0    1    1    0                        1    1    1    1    1\n");
    const BasicData d = read_basic_data(r);
    EXPECT_EQ(r.run.INDSC, 1);
    EXPECT_EQ(d.IFORM, 1);
    EXPECT_EQ(d.MBAND, 1);
    EXPECT_EQ(r.run.ISKIPF, 1);
    EXPECT_EQ(r.run.ISYMM, 1);
    EXPECT_EQ(r.run.ISPARS, 1);
    const std::string lst = r.listing();
    EXPECT_THAT(lst, HasSubstr("           TIME INTEGRATION METHOD USED ................... IALFA =    0\n"));
    EXPECT_THAT(lst, HasSubstr("           MAXIMUM NUMBER OF ITERATIONS ................... MAXIT =   15\n"));
    EXPECT_THAT(lst, HasSubstr("           RELATIVELY ACCURANCU AT ITERATIONS ........ EPSTR = 1.000D-03\n"));
    EXPECT_THAT(lst, HasSubstr("           DEFINITION EQUATION METHOD EMPLOYED............. MBAND =    1\n"));
}

TEST(BasicDataCard, MethodsThatNeverUpdateAreRejected) {
    for (int metod : {3, 5, -1}) {
        std::string card = std::string(40, ' ') + std::to_string(metod);
        card.insert(40, 5 - std::to_string(metod).size(), ' ');
        ReaderRun r("\n" + card + "\n");
        std::string msg = fatal_message([&] {
            std::string h;
            vykf::RDHEAD(r.run, h);
            read_basic_data(r);
        });
        EXPECT_THAT(msg, HasSubstr("line 2")) << metod;
        EXPECT_THAT(msg, HasSubstr("basic data card"));
        EXPECT_THAT(msg, HasSubstr("METOD = " + std::to_string(metod)));
    }
}

TEST(BasicProblemCard, ZerosBecomeOneAndTheEchoEndsAtTheAleLabel) {
    ReaderRun r("        12    0    0    1    0    3    1    1    1    1\n");
    std::int32_t NP = 0, NSTAC = -1, NPER = -1, INDFL = -1, IPENAL = -1;
    vykf::RDBAS1(r.run, NP, NSTAC, NPER, INDFL, IPENAL, 0);
    EXPECT_EQ(NP, 12);
    EXPECT_EQ(NSTAC, 1);
    EXPECT_EQ(NPER, 1);
    EXPECT_EQ(INDFL, 1);
    EXPECT_EQ(IPENAL, 1);
    EXPECT_EQ(r.run.NPRINT, 3);
    EXPECT_EQ(r.run.IBOUND, 1);
    EXPECT_EQ(r.run.IALE, 0) << "the ALE field is decoded and kept nowhere";
    const std::string lst = r.listing();
    EXPECT_THAT(lst, HasSubstr("           NUMBER OF ELEMENT GROUPS ........................ NGET =    1\n"));
    EXPECT_THAT(lst, HasSubstr("           NUMBER OF DIFERENT MATERIALS ................... NMATT =    1\n"));
    EXPECT_THAT(lst, HasSubstr("           NUMBER OF CONSTANT TIME STEP PERIODS ............ NPER =    1\n"));
    EXPECT_THAT(lst, EndsWith("\n           INDICATOR FOR ALE FORMULATION...................  IALE =\n"));
}

TEST(RestartCard, TwoLayoutsByIndsc) {
    {
        ReaderRun r("    1    1    7    8\n");
        std::int32_t IREST = -1;
        vykf::RDREST(r.run, IREST);
        EXPECT_EQ(IREST, 1);
        EXPECT_EQ(r.run.INIVAL, 1);
        EXPECT_EQ(r.run.KORINT, 0);
        EXPECT_THAT(r.listing(), HasSubstr("INDICATOR FOR JOB EXECUTION ................... IREST =    1\n"));
    }
    {
        ReaderRun r("    0    2    5   20\n");
        r.run.INDSC = 1;
        std::int32_t IREST = -1;
        vykf::RDREST(r.run, IREST);
        EXPECT_EQ(IREST, 0);
        EXPECT_EQ(r.run.INIVAL, 0);
        EXPECT_EQ(r.run.KORINT, 2);
        EXPECT_EQ(r.run.KORPOC, 5);
        EXPECT_EQ(r.run.KORKRA, 20);
    }
}

TEST(TimeStepCards, OneCardAPeriodStoredAsRead) {
    ReaderRun r("   10 1.0D-2\n    3   5.0\n");
    std::vector<double> dt(2, 9.0);
    std::vector<std::int32_t> nkorp(2, 9);
    vykf::RDSTEP(r.run, dt, 2, nkorp);
    EXPECT_EQ(nkorp, (std::vector<std::int32_t>{10, 3}));
    EXPECT_DOUBLE_EQ(dt[0], 0.01);
    EXPECT_DOUBLE_EQ(dt[1], 5.0);
    const auto lines = lines_of(r.listing());
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "      D A T A  F O R  T I M E  S T E P S");
    EXPECT_EQ(lines[4], "      PERIOD NUMBER..... NPER=    1");
    EXPECT_EQ(lines[6], "           NUMBER OF TIME STEPS PER PERIOD................. NKORP =   10");
    EXPECT_EQ(lines[7], "                TIME IN STEP...........DT  = 0.100D-01");
}

TEST(CardInput, EarlyEndOfFileNamesTheLineAndTheCardExpected) {
    ReaderRun r("C a comment\n    2    0\n");
    std::int32_t INDFOR = 0;
    vykf::RDFORM(r.run, INDFOR);
    EXPECT_EQ(INDFOR, 2);
    std::string msg = fatal_message([&] { read_basic_data(r); });
    EXPECT_THAT(msg, HasSubstr("line 2"));
    EXPECT_THAT(msg, HasSubstr("basic data card"));
}

TEST(CardInput, UnreadableNumberNamesTheLineTheCardAndTheField) {
    ReaderRun r("         6    0    x\n");
    std::int32_t NP = 0, NSTAC = 0, NPER = 0, INDFL = 0, IPENAL = 0;
    std::string msg = fatal_message([&] { vykf::RDBAS1(r.run, NP, NSTAC, NPER, INDFL, IPENAL, 0); });
    EXPECT_THAT(msg, HasSubstr("line 1"));
    EXPECT_THAT(msg, HasSubstr("basic problem card"));
    EXPECT_THAT(msg, HasSubstr("NMATT"));
}

} // namespace

namespace {

TEST(EchoLanguage, SerbianEnglishAndNone) {
    struct Case {
        int ilang;
        const char* heading_title; // "" when no title
        const char* restart_title;
    };
    const Case cases[] = {
        {1, "H E A D I N G  O F  P R O B L E M", "D A T A   F O R   R E S T A R T"},
        {0, "N A S L O V   P R O B L E M A", "P O D A C I   Z A   R E S T A R T O V A NJ E"},
        {2, "", "D A T A   F O R   R E S T A R T"}};
    for (const Case& c : cases) {
        ReaderRun r("Channel\n    1    0\n");
        r.run.ILANG = c.ilang;
        std::string heading;
        vykf::RDHEAD(r.run, heading);
        std::int32_t IREST = 0;
        vykf::RDREST(r.run, IREST);
        const std::string lst = r.listing();
        if (*c.heading_title)
            EXPECT_THAT(lst, HasSubstr(c.heading_title)) << c.ilang;
        else
            EXPECT_EQ(lst.find("H E A D I N G"), std::string::npos) << c.ilang;
        EXPECT_THAT(lst, HasSubstr("\n" + std::string(78, '*') + "\nChannel" + std::string(73, ' ') + "\n"))
            << "the boxed heading is written in every language";
        EXPECT_THAT(lst, HasSubstr(c.restart_title)) << c.ilang;
        EXPECT_EQ(heading.size(), 130u);
    }
}

TEST(OlderBasicProblemCard, SixFieldsWithTheirReplacements) {
    ReaderRun r("   12    0    0    1    0    0\n");
    std::int32_t NP, NGET, NMATT, NSTAC, NPER, print_interval;
    vykf::read_basic_problem_older(r.run, NP, NGET, NMATT, NSTAC, NPER, print_interval);
    EXPECT_EQ(NP, 12);
    EXPECT_EQ(NGET, 1);
    EXPECT_EQ(NMATT, 1);
    EXPECT_EQ(NSTAC, 1);
    EXPECT_EQ(NPER, 1);
    EXPECT_EQ(print_interval, 1);
    EXPECT_THAT(r.listing(), EndsWith("OUTPUT PRINTING INTERVAL ...................... NPRINT =    1\n"
                                      "                EQ.0; DEFAULT SET \"1\"\n\n\n\n"));
}

} // namespace

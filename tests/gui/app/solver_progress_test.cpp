// The status bar's reading of the flow solver's console: lines exactly as the solver writes them
// (list-directed records and the convergence report), in the order of a run.
#include "gui/app/solver_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string text;
};

class SolverProgressLines : public ::testing::TestWithParam<Case> {};

TEST_P(SolverProgressLines, SayWhereTheRunIs) {
    CSolverProgress progress;
    for (const std::string& line : GetParam().lines)
        progress.Feed(line);
    EXPECT_EQ(std::string(progress.GetText().GetString()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SolverProgressLines,
    ::testing::Values(
        Case{"Nothing", {}, "Calculating..."},
        Case{"PromptsOnly", {" ENTER NAME OF OUTPUT FILE FOR GRAPHICS /\"Vyk.unv\"", " "}, "Calculating..."},
        Case{"StepHeader",
             {" ITER=            0", " PERIOD=            1", " STEP=            2",
              " TIME=   0.50000000000000000     "},
             "Calculating: period 1, step 2, time 0.5, iteration 0"},
        Case{"PhaseOfTheSparseSolver",
             {" ITER=            1", " PERIOD=            1", " STEP=            1",
              " TIME=   0.50000000000000000     ", " Starting analysis..."},
             "Calculating: period 1, step 1, time 0.5, iteration 1 - Starting analysis..."},
        Case{"IterationWithItsNorm",
             {" ITER=            3", " PERIOD=            2", " STEP=           14",
              " TIME=    7.0000000000000000     ", " Starting factorization...", "",
              "      ITERATION =     3     NORM   =   1.2340D-03",
              "          NORM (  3) / NORM ( 0 )  =   2.5000D-02"},
             "Calculating: period 2, step 14, time 7, iteration 3, norm 1.2340E-03 - Starting "
             "factorization..."},
        Case{"SerbianReport",
             {" ITER=            2", "      ITERACIJA =     2     NORMA  =   4.5000D+01",
              "        NORMA (  2) / NORMA ( 0 )  =   1.0000D+00"},
             "Calculating: iteration 2, norm 4.5000E+01"},
        Case{"NextIterationForgetsTheOldNormAndPhase",
             {" ITER=            1", " Starting factorization...",
              "      ITERATION =     1     NORM   =   1.0000D+00", " ITER=            2"},
             "Calculating: iteration 2"},
        // The stream-function pass and the explicit step counter are other counters.
        Case{"OtherCountersAreNotTheIteration",
             {" ITER_S=            0", " ISTEP=            5", " ITER=  bad"},
             "Calculating..."}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SolverProgress, FeedSaysWhetherTheTextChanged) {
    CSolverProgress progress;
    EXPECT_FALSE(progress.Feed(" ENTER NAME OF INPUT FILE"));
    EXPECT_FALSE(progress.Feed("   "));
    EXPECT_TRUE(progress.Feed(" PERIOD=            1"));
    EXPECT_TRUE(progress.Feed("      ITERATION =     0     NORM   =   1.0000D+00"));
    EXPECT_FALSE(progress.Feed("      ITERATION =  x"));
}

} // namespace

// The older step driver on card files through the real input phase and step loop: the implicit
// method gives exactly what ITSTEP gives, the segregated method with the self-solving group the
// solution of the implicit pass, IBOUND 1 repeats the step after the constraint switch without a
// first listing, and the post-processing hook runs only for 3D groups of 4- or 10-node elements.
#include "solver/control/older/older_step_driver.h"

#include "solver/base/run_stop.h"
#include "solver/control/mainfl.h"
#include "solver/control/time_loop.h"
#include "tests/solver/elements/flow2d/card_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vykf {
namespace {

using testing_support::CardRun;
using testing_support::count;
using testing_support::flow2d_cards;
using testing_support::run_card_text;

// Runs card text through the input phase and the step loop with the older driver (`older`) or
// ITSTEP; `posout` counts the calls of the post-processing hook.
std::unique_ptr<CardRun> solve(const std::string& cards, bool older, int* posout = nullptr) {
    return run_card_text(
        cards,
        [older, posout](Run& run) {
            input_phase(run);
            ElementPasses passes = default_element_passes();
            if (older)
                passes.driver = ITSTP0;
            passes.POSOUT = [posout](Run&, StepData&) {
                if (posout)
                    ++*posout;
            };
            TIMLOP(run, run.NKORP, run.DT, run.NPER, kLMODDIR, run.LMAX, passes);
        },
        2'000'000);
}

// The card text with one line replaced.
std::string with_line(std::string cards, const std::string& from, const std::string& to) {
    const std::size_t at = cards.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        cards.replace(at, from.size(), to);
    return cards;
}

TEST(ITSTP0, ImplicitMethodGivesWhatTheLiveDriverGives) {
    for (const char* name : {"poiseuille9_mixed", "couette4_penalty", "pipe9_axisym"}) {
        const auto live = solve(flow2d_cards(name), false);
        const auto older = solve(flow2d_cards(name), true);
        ASSERT_EQ(live->kind, StopKind::Normal) << name << live->message;
        ASSERT_EQ(older->kind, StopKind::Normal) << name << older->message;
        EXPECT_EQ(older->G, live->G) << name;
        EXPECT_EQ(older->listing, live->listing) << name;
        EXPECT_EQ(older->unv, live->unv) << name;
        EXPECT_EQ(older->out.str(), live->out.str()) << name;
    }
}

// The segregated channel (outlet pressure prescribed) with the self-solving group converges to the
// solution the implicit method gives for the same card, which is the exact Poiseuille flow.
TEST(ITSTP0, SegregatedMethodRunsTheSelfSolvingGroupToTheImplicitSolution) {
    const std::string cards = flow2d_cards("poiseuille9_segregated");
    const std::string basic = "    1    0    0  400 0.000e+00 1.000e-06    4    1    0    0    0 9.000e-01";
    const auto implicit =
        solve(with_line(cards, basic,
                        "    1    0    0  400 0.000e+00 1.000e-06    1    1    0    0    0 9.000e-01"),
              false);
    const auto older =
        solve(with_line(cards, basic,
                        "    1    0    0  400 0.000e+00 1.000e-09    4    1    0    0    0 9.000e-01"),
              true);
    ASSERT_EQ(implicit->kind, StopKind::Normal) << implicit->message;
    ASSERT_EQ(older->kind, StopKind::Normal) << older->message << older->err.str();
    const double U = 1.0, H = 1.0, Lx = 4.0, mu = 0.05, ps = 8.0 * mu * U * Lx / (H * H);
    for (int k = 1; k <= older->NP; ++k) {
        const double x = older->x(k), y = older->y(k);
        EXPECT_NEAR(older->g(2, 1, k), implicit->g(2, 1, k), 1e-6) << k;
        EXPECT_NEAR(older->g(2, 2, k), implicit->g(2, 2, k), 1e-6) << k;
        EXPECT_NEAR(older->g(2, 1, k), 4.0 * U * y * (H - y) / (H * H), 1e-5) << k;
        const int i = static_cast<int>(std::lround(x / 0.5)), j = static_cast<int>(std::lround(y / 0.25));
        if (i % 2 == 0 && j % 2 == 0) {
            EXPECT_NEAR(older->g(2, 4, k), implicit->g(2, 4, k), 1e-6 * ps) << k;
        }
    }
    EXPECT_GT(count(older->listing, "PRITIS 1,2="), 0);
    EXPECT_NE(older->out.str().find("ITER="), std::string::npos);
    EXPECT_EQ(older->out.str().find("IPASS="), std::string::npos); // no live segregated passes
}

// IBOUND 1 with no sensor or switch elements: the switch changes no constraint, so the repeat gives
// the solution of the live driver, which also runs the step twice (to the iteration tolerance: the
// older repeat starts again from the previous level); but only the repeat lists it.
TEST(ITSTP0, RepeatOfTheStepAfterTheConstraintSwitch) {
    const std::string cards = flow2d_cards("couette4_stokes");
    const std::string basic = "        16    1    1    1    1    0    1    1    0    0";
    const std::string twice =
        with_line(cards, basic, "        16    1    1    1    1    0    1    1    0    1");
    const auto live = solve(twice, false);
    const auto older = solve(twice, true);
    ASSERT_EQ(live->kind, StopKind::Normal) << live->message;
    ASSERT_EQ(older->kind, StopKind::Normal) << older->message;
    for (int k = 1; k <= live->NP; ++k) {
        for (int d : {1, 2})
            EXPECT_NEAR(older->g(2, d, k), live->g(2, d, k), 1e-8) << k << " " << d;
        // The repeat started from the values before the step: no velocity at rest before it moved.
        EXPECT_EQ(older->g(1, 2, k), 0.0) << k;
    }
    const std::string table = "N O D A L    V E L O C I T I E S";
    const int live_tables = count(live->listing, table);
    ASSERT_GT(live_tables, 0);
    EXPECT_EQ(count(older->listing, table) * 2, live_tables);
}

// A sensor element (extra word 1) whose vertical velocities sum to a negative value switches the
// outlet element of its strip (extra word 2) to rest: its nodes lose their velocity equations in
// the switch, and the repeat solves with them fixed at 0.
TEST(ITSTP0, SwitchedOutletIsSolvedWithItsVelocitiesFixed) {
    std::string cards = flow2d_cards("couette4_stokes");
    cards = with_line(cards, "        16    1    1    1    1    0    1    1    0    0",
                      "        16    1    1    1    1    0    1    1    0    1");
    // Elements 1 to 4 form the first strip (|node 2 - node 6| = 4 elements): element 1 is a sensor,
    // element 3 (the outlet corner x = 2) a switch; the prescribed vy = -1 at node 1 of the sensor
    // makes its sum negative.
    cards = with_line(cards, "         1         6         5         1         2         0",
                      "         1         6         5         1         2         1");
    cards = with_line(cards, "         3         8         7         3         4         0",
                      "         3         8         7         3         4         2");
    cards = with_line(cards, "    6    0\n", "    7    0\n");
    cards =
        with_line(cards, "        16    1    1 1\n", "        16    1    1 1\n         1    2    1 -1.0\n");
    const auto older = solve(cards, true);
    ASSERT_EQ(older->kind, StopKind::Normal) << older->message;
    for (int k : {7, 8})
        for (int d : {1, 2})
            EXPECT_EQ(older->g(2, d, k), 0.0) << k << " " << d;
    const auto live = solve(cards, false);
    ASSERT_EQ(live->kind, StopKind::Normal) << live->message;
    EXPECT_GT(std::fabs(live->g(2, 1, 8)), 1e-3); // the live driver leaves the node free
}

// The card file of one tetrahedron at rest, every velocity prescribed, with the one-digit method
// `metod`.
std::string one_tetrahedron(int metod) {
    return "ONE TETRAHEDRON\n"
           "    1\n"
           "         4    1    1    1    1    0    1    1    0    0\n"
           "    1    0    0   20       0.0   1.0D-10    " +
           std::to_string(metod) +
           "    1    0    0    0       0.0\n"
           "    1    0\n"
           "    1 1.000D+00\n"
           "1 1 1 1 1 1 0 0 0\n"
           "2 1 1 1 1 1 1 0 0\n"
           "3 1 1 1 1 1 0 1 0\n"
           "4 1 1 1 1 1 0 0 1\n"
           "    3         1    0    0\n"
           "    1    1    4 1.000E+08\n"
           "         1         1         2         3         4         0\n"
           "       1.0    0\n"
           "       0.0       0.0       0.0       1.0\n"
           "    0    0\n"
           "       0.0       0.0       0.0       0.0       0.0\n"
           "    1    2\n    1    2\n 0.000e+00 1.000e+00\n 1.000e+02 1.000e+00\n"
           "STOP\n";
}

TEST(ITSTP0, PostProcessingHookOnlyFor3DGroupsOfFourOrTenNodes) {
    int calls = 0;
    const auto flat = solve(flow2d_cards("couette4_penalty"), true, &calls);
    ASSERT_EQ(flat->kind, StopKind::Normal);
    EXPECT_EQ(calls, 0);
    const std::string tet = one_tetrahedron(1);
    const auto older = solve(tet, true, &calls);
    ASSERT_EQ(older->kind, StopKind::Normal) << older->message << older->listing;
    EXPECT_EQ(calls, 1);
    calls = 0;
    const auto live = solve(tet, false, &calls);
    ASSERT_EQ(live->kind, StopKind::Normal) << live->message;
    EXPECT_EQ(calls, 0); // the live driver never calls it
}

TEST(ITSTP0, SegregatedMethodOf3DGroupsIsRefused) {
    const auto older = solve(one_tetrahedron(4), true);
    EXPECT_EQ(older->kind, StopKind::Fatal);
    EXPECT_NE(older->message.find("NO SEGREGATED METHOD (METOD = 4) FOR 3D GROUPS"), std::string::npos)
        << older->message;
}

} // namespace
} // namespace vykf

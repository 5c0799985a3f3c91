#include "strip_model.h"
#include "tests/solver/text_files.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/layouts.h"
#include "solver/control/run_checks.h"
#include "solver/control/step_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace vykf {
namespace {

namespace fs = std::filesystem;
using test::StripModel;
using testing_support::count;

struct TimeLoop : test::StripRunTest {
    std::string listing() const { return run.units.memory_text(kListingUnit); }
    std::string unv() const { return run.units.memory_text(kUniversalUnit); }
    double temperature(int node) {
        const auto g = run.A.reals(run.imodel(im::LGNODE), 12 * run.imodel(im::NPT));
        return g[gnode_at(kCurrent, kTemperature, node)];
    }
};

TEST_F(TimeLoop, TwoPeriodsStepNumbersTimesAndLinearTemperature) {
    StripModel m;
    m.nel = 4;
    const auto lmax = test::build_strip(run, m);
    const RunStop end = test::run_to_end(run, lmax, test::strip_passes());
    EXPECT_EQ(end.kind(), StopKind::Normal);
    EXPECT_EQ(end.exit_status(), 0);
    // Every step converges in its second iteration (the problem is linear).
    const auto steps = console_values("STEP=");
    const auto times = console_values("TIME=");
    const auto iters = console_values("ITER=");
    ASSERT_EQ(steps, (std::vector<double>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    const double expect[5] = {0.1, 0.2, 0.7, 1.2, 1.7};
    ASSERT_EQ(times.size(), 10u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(times[static_cast<std::size_t>(2 * k)], expect[k], 1e-12);
        EXPECT_EQ(iters[static_cast<std::size_t>(2 * k)], 0);
        EXPECT_EQ(iters[static_cast<std::size_t>(2 * k + 1)], 1);
    }
    // The steady conduction solution between T = 0 and T = f(1.7) = 1.7 is linear in x.
    for (int i = 0; i <= m.nel; ++i) {
        EXPECT_NEAR(temperature(2 * i + 1), 1.7 * i / m.nel, 1e-12) << i;
        EXPECT_NEAR(temperature(2 * i + 2), 1.7 * i / m.nel, 1e-12) << i;
    }
    // Memory report at step 1 only; tables at every step; end texts; the console end line.
    EXPECT_EQ(count(listing(), "D A T A   F O R   M E M O R Y"), 1);
    EXPECT_EQ(count(console.str(), "YOU NEED FOR SOLVING THIS PROBLEM"), 1);
    EXPECT_EQ(count(listing(), "N O D A L    T E M P E R A T U R E S"), 5);
    EXPECT_NE(listing().find(".............................END OF ANALYSIS"), std::string::npos);
    EXPECT_NE(console.str().find(" END OF CALCULATION\n"), std::string::npos);
    // NPRINT 0: seven datasets at each of the five steps in the main universal file.
    EXPECT_EQ(count(unv(), "\n    55\n"), 5 * 6);
    EXPECT_EQ(count(unv(), "\n    57\n"), 5);
}

TEST_F(TimeLoop, TransientConductionFollowsBackwardEuler) {
    // Two elements: one unknown pair (the middle nodes, equal by symmetry). Backward Euler with
    // capacity c per element node and conductance k per edge: each middle node has neighbours at
    // T = 0 and T = R(t) and two element edges to its twin (no flow), capacity 2c:
    // 2c (T - T0) / dt = k (0 - T) + k (R - T).
    StripModel m;
    m.nel = 2;
    m.nstac = 0;
    m.cc = 0.5;
    m.akt = 2.0;
    m.nkorp = {3};
    m.dt = {0.25};
    const auto lmax = test::build_strip(run, m);
    const RunStop end = test::run_to_end(run, lmax, test::strip_passes());
    ASSERT_EQ(end.kind(), StopKind::Normal) << end.message();
    double t = 0.0, T = 0.0;
    for (int k = 1; k <= 3; ++k) {
        t += 0.25;
        const double c2 = 2 * m.cc / 0.25;
        T = (c2 * T + m.akt * t) / (c2 + 2 * m.akt);
    }
    EXPECT_NEAR(temperature(3), T, 1e-12);
    EXPECT_NEAR(temperature(4), T, 1e-12);
}

TEST_F(TimeLoop, RepeatedStepsWithIbound) {
    StripModel m;
    m.nkorp = {2};
    m.dt = {0.5};
    const auto lmax = test::build_strip(run, m);
    run.IBOUND = 1;
    const RunStop end = test::run_to_end(run, lmax, test::strip_passes());
    EXPECT_EQ(end.kind(), StopKind::Normal);
    // Each step runs twice with its number and time; the repeat starts from converged values.
    EXPECT_EQ(console_values("STEP="), (std::vector<double>{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(console_values("TIME="), (std::vector<double>{0.5, 0.5, 0.5, 1.0, 1.0, 1.0}));
    EXPECT_EQ(console_values("ITER="), (std::vector<double>{0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(count(listing(), "D A T A   F O R   M E M O R Y"), 2);
    EXPECT_EQ(count(console.str(), "YOU NEED FOR SOLVING THIS PROBLEM"), 2);
}

TEST_F(TimeLoop, PeriodsWithoutStepsEndAtOnce) {
    StripModel m;
    m.nkorp = {0, 0};
    const auto lmax = test::build_strip(run, m);
    const RunStop end = test::run_to_end(run, lmax, test::strip_passes());
    EXPECT_EQ(end.kind(), StopKind::Normal);
    EXPECT_EQ(console.str(), " END OF CALCULATION\n");
    EXPECT_NE(listing().find("END OF ANALYSIS"), std::string::npos);
}

TEST_F(TimeLoop, IterationLimitStop) {
    StripModel m;
    m.maxit = 3;
    const auto lmax = test::build_strip(run, m);
    ElementPasses p;
    int passes = 0;
    // A pass whose system never settles: a right-hand side that grows with every iteration.
    p.G2IMPL = [&](vykf::Run& r, StepData& a) {
        ++passes;
        test::conduction_pass(r, a);
        for (auto& x : a.RHS)
            x += passes;
    };
    const RunStop end = test::run_to_end(run, lmax, p);
    EXPECT_EQ(end.kind(), StopKind::Fatal);
    EXPECT_NE(end.exit_status(), 0);
    EXPECT_EQ(passes, 4); // iterations 0 to 3
    EXPECT_EQ(console_values("ITER=").back(), 3);
    const std::string l = listing();
    const std::string tail =
        "\n\nIT IS ACHIEVED MAXIMUM     3 ITERATIONS WITHOUT MAKING CONVERGENCE !!\n\n\n";
    ASSERT_GE(l.size(), tail.size());
    EXPECT_EQ(l.substr(l.size() - tail.size()), tail);
    EXPECT_EQ(l.find("END OF ANALYSIS"), std::string::npos);
    EXPECT_EQ(console.str().find("END OF CALCULATION"), std::string::npos);
}

TEST_F(TimeLoop, PerStepFilesWithNprint) {
    StripModel m;
    m.nkorp = {5};
    m.dt = {0.1};
    const auto lmax = test::build_strip(run, m);
    run.NPRINT = 2;
    const RunStop end = test::run_to_end(run, lmax, test::strip_passes());
    EXPECT_EQ(end.kind(), StopKind::Normal);
    run.units.close_all();
    EXPECT_TRUE(fs::exists("VYKF0002.UNV"));
    EXPECT_TRUE(fs::exists("VYKF0004.UNV"));
    EXPECT_FALSE(fs::exists("VYKF0001.UNV"));
    EXPECT_FALSE(fs::exists("VYKF0003.UNV"));
    EXPECT_FALSE(fs::exists("VYKF0005.UNV"));
    for (const char* name : {"VYKF0002.UNV", "VYKF0004.UNV"}) {
        std::ifstream f(name);
        const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(count(text, "\n    55\n"), 6) << name;
        EXPECT_EQ(count(text, "\n    57\n"), 1) << name;
        // The mesh datasets first (15, 757, 71), then the results.
        EXPECT_EQ(text.rfind("    -1\n    15\n", 0), 0u) << name;
        EXPECT_LT(text.find("\n    71\n"), text.find("\n    55\n")) << name;
    }
    EXPECT_EQ(count(unv(), "\n    55\n"), 0); // the main file gets no step results
    EXPECT_EQ(count(listing(), "N O D A L    T E M P E R A T U R E S"), 5);
}

TEST_F(TimeLoop, MissingPassAndUnbuiltMethodsStopClearly) {
    StripModel m;
    auto lmax = test::build_strip(run, m);
    RunStop end = test::run_to_end(run, lmax, ElementPasses{});
    EXPECT_EQ(end.kind(), StopKind::Fatal);
    EXPECT_NE(end.message().find("G2IMPL"), std::string::npos) << end.message();
    for (int metod : {2, 4}) {
        run.METOD = metod;
        end = test::run_to_end(run, lmax, test::strip_passes());
        EXPECT_EQ(end.kind(), StopKind::Fatal);
        EXPECT_NE(end.message().find("METOD = " + std::to_string(metod)), std::string::npos) << end.message();
    }
}

TEST_F(TimeLoop, IskipfIsDroppedWithSparsePath) {
    run.ISKIPF = 1;
    run.ISPARS = 1;
    run.METOD = 1;
    settle_run_switches(run, kListingUnit);
    EXPECT_EQ(run.ISKIPF, 0);
    EXPECT_NE(listing().find("WARNING: ISKIPF = 1 IS NOT USED WITH ISPARS = 1"), std::string::npos);
}

} // namespace
} // namespace vykf

namespace vykf {
namespace {

TEST_F(TimeLoop, UnsupportedGroupSwitchesAreRejected) {
    struct Case {
        int netip, ispars, ibmot;
        const char* field; // "" when accepted
    };
    const Case cases[] = {{2, 1, 0, ""},       {3, 1, 0, ""},  {2, 0, 4, ""},  {2, 0, 0, ""},
                          {2, 0, 2, ""},       {3, 0, 11, ""}, {2, 0, 11, ""}, {2, 0, 1, "IBMOT = 1"},
                          {2, 0, 5, "PERMOT"}, {3, 0, 5, ""}}; // no period read: PERMOT is 0
    run.IREST = 1;
    for (const auto& c : cases) {
        run.ISPARS = c.ispars;
        run.IBMOT = c.ibmot;
        std::string message;
        try {
            reject_unsupported_group(run, c.netip);
        } catch (const RunStop& s) {
            EXPECT_EQ(s.exit_status(), 1);
            message = s.message();
        }
        if (*c.field == '\0')
            EXPECT_EQ(message, "");
        else
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
    run.IREST = 0; // a data check reads the model all the same
    reject_unsupported_group(run, 2);
}

} // namespace
} // namespace vykf

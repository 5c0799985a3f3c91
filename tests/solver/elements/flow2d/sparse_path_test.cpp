// 2D groups on the sparse path (ISPARS 1): whole runs of the plane channel by the implicit, penalty
// and segregated methods give the values of the skyline path, and the sparse solver analyses once
// per pattern of the matrix.
#include "card_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace vykf {
namespace {

using testing_support::CardRun;

// The card file `name` of tests/data/flow2d with ISPARS set on its basic data card (columns 61-65),
// when `stokes` the density of its material (the first field of the card after "C /9/") 0 and, when
// `penalt` is given, that penalty factor on the group card (columns 16-25 of the card after "C /8-2/").
std::string cards_of(const std::string& name, int ispars, bool stokes, const char* penalt) {
    std::istringstream src(testing_support::flow2d_cards(name));
    std::ostringstream out;
    std::string previous;
    for (std::string line; std::getline(src, line); previous = line) {
        if (previous.rfind("C /4/", 0) == 0) {
            EXPECT_GE(line.size(), 65u);
            line.replace(60, 5, "    " + std::to_string(ispars));
        }
        if (stokes && previous.rfind("C /9/", 0) == 0)
            line.replace(0, 10, " 0.000e+00");
        if (penalt && previous.rfind("C /8-2/", 0) == 0)
            line.replace(15, 10, penalt);
        out << line << "\n";
    }
    return out.str();
}

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

struct Case {
    const char* name;
    bool stokes;
    bool fixed_pattern; // every linear system has the entries of the first one
    bool parabola;      // the plane Poiseuille channel
    // A penalty factor in place of the card's: with PENALT / AMI near 1e9 the system's condition
    // alone spreads round-off to 1e-7 of the velocities, whatever the solver.
    const char* penalt = nullptr;
};

class SparsePath2D : public ::testing::TestWithParam<Case> {};

TEST_P(SparsePath2D, GivesTheSkylineSolutionWithOneAnalysisPerPattern) {
    const Case& c = GetParam();
    const auto sky = testing_support::run_card_text(cards_of(c.name, 0, c.stokes, c.penalt));
    const auto sparse = testing_support::run_card_text(cards_of(c.name, 1, c.stokes, c.penalt));
    ASSERT_EQ(sky->kind, StopKind::Normal) << sky->message;
    ASSERT_EQ(sparse->kind, StopKind::Normal) << sparse->message << sparse->out.str();
    ASSERT_EQ(sparse->NP, sky->NP);
    ASSERT_GT(sky->NP, 0);
    // Every kind of nodal value relative to the largest magnitude of its field: the velocity
    // components together, the pressure and the temperature each on its own.
    auto field_scale = [&](int dof) {
        double scale = 0.0;
        for (int d = dof <= 3 ? 1 : dof; d <= (dof <= 3 ? 3 : dof); ++d)
            for (int k = 1; k <= sky->NP; ++k)
                scale = std::max(scale, std::fabs(sky->g(2, d, k)));
        return scale;
    };
    ASSERT_GT(field_scale(1), 0.5);
    for (int dof = 1; dof <= 6; ++dof) {
        const double scale = field_scale(dof);
        for (int k = 1; k <= sky->NP; ++k)
            EXPECT_NEAR(sparse->g(2, dof, k), sky->g(2, dof, k), 1e-9 * scale)
                << "dof " << dof << " node " << k;
    }
    // The channel's fully developed profile u = 4 y (1 - y) (the Couette model has no such profile).
    if (c.parabola) {
        for (int k = 1; k <= sparse->NP; ++k)
            EXPECT_NEAR(sparse->g(2, 1, k), 4.0 * sparse->y(k) * (1.0 - sparse->y(k)), 1e-4) << "node " << k;
    }
    const std::string console = sparse->out.str();
    const int solves = count_of(console, " Starting factorization...");
    const int analyses = count_of(console, " Starting analysis...");
    // Each output step's stream function is solved on an instance of its own (analysed, then ended),
    // beside the flow's kept one.
    const int streams = count_of(console, " ITER_S=");
    EXPECT_EQ(count_of(sky->out.str(), " Starting analysis..."), 0);
    ASSERT_GE(streams, 1) << console;
    ASSERT_GE(solves, 2 + streams) << console;
    if (c.fixed_pattern) {
        EXPECT_EQ(analyses, 1 + streams) << console;
        EXPECT_EQ(count_of(console, " Killing solver..."), streams) << console;
    } else {
        // The segregated passes alternate between the pressure and the velocity systems, each with
        // its own numbering: the pattern changes at least twice an iteration.
        const int iterations = count_of(console, "IPASS=            1");
        EXPECT_GE(analyses, 2 * iterations + streams) << console;
        EXPECT_LT(analyses, solves + 1);
        EXPECT_EQ(count_of(console, " Killing solver..."), analyses - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Channel, SparsePath2D,
                         ::testing::Values(Case{"poiseuille9_mixed", true, true, true},
                                           Case{"poiseuille9_penalty", true, true, true, " 1.000e+05"},
                                           Case{"couette4_stokes", false, true, false, " 1.000e+05"},
                                           Case{"poiseuille9_segregated_stokes", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A converged run whose stream function finds no room in the work array (the sparse path keeps the
// flow's matrix outside it): the run ends normally with the step's results and a warning instead of
// the stream-function dataset. The work array is shrunk to the smallest size with a normal end.
TEST(SparsePath2D, StreamFunctionLeftOutWhereTheWorkArrayIsFull) {
    const std::string cards = cards_of("poiseuille9_mixed", 1, true, nullptr);
    auto normal_end = [&](std::int32_t ntot) {
        return testing_support::run_card_text(cards, {}, ntot)->kind == StopKind::Normal;
    };
    std::int32_t lo = 1000, hi = 1'000'000; // lo stops, hi ends
    ASSERT_FALSE(normal_end(lo));
    ASSERT_TRUE(normal_end(hi));
    while (hi - lo > 1) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        (normal_end(mid) ? hi : lo) = mid;
    }
    const auto full = testing_support::run_card_text(cards, {}, hi);
    const auto roomy = testing_support::run_card_text(cards, {}, 1'000'000);
    const std::string warning = "*** WARNING: NO MEMORY FOR THE STREAM FUNCTION";
    ASSERT_EQ(full->kind, StopKind::Normal) << full->message;
    EXPECT_NE(full->listing.find(warning), std::string::npos);
    EXPECT_NE(full->out.str().find(warning), std::string::npos);
    EXPECT_EQ(full->unv.find(" NODAL STREAMLINES"), std::string::npos);
    EXPECT_NE(roomy->unv.find(" NODAL STREAMLINES"), std::string::npos);
    EXPECT_EQ(roomy->listing.find(warning), std::string::npos);
    // The step's other results are all there, with the velocities of the solved flow.
    EXPECT_EQ(count_of(full->unv, " SHEAR STRESSES"), 1);
    EXPECT_EQ(count_of(full->unv, "    -1\n    55\n"), count_of(roomy->unv, "    -1\n    55\n") - 1);
    for (int k = 1; k <= full->NP; ++k)
        EXPECT_NEAR(full->g(2, 1, k), 4.0 * full->y(k) * (1.0 - full->y(k)), 1e-4) << "node " << k;
}

} // namespace
} // namespace vykf

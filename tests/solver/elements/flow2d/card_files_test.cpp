// Whole runs of the solver from the card files of tests/data/flow2d (input phase, step loop with
// the 2D passes, output), checked against exact solutions. The nodal values are read from the run's
// work array after the end of the run; the penalty element pressures from the universal file.
#include "card_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace vykf {
namespace {

using testing_support::CardRun;
using Solved = CardRun;

// Runs the card file `name` of tests/data/flow2d.
std::unique_ptr<Solved> solve(const std::string& name) {
    return testing_support::run_card_text(testing_support::flow2d_cards(name));
}

void expect_converged(const Solved& s) {
    ASSERT_EQ(s.kind, StopKind::Normal) << s.err.str() << s.out.str().substr(0, 2000);
    EXPECT_EQ(s.listing.find("WITHOUT MAKING CONVERGENCE"), std::string::npos);
    EXPECT_NE(s.listing.find("END OF ANALYSIS"), std::string::npos);
}

// The element pressure records of dataset 57 of the universal file: per element the first value
// of each of its records.
std::vector<std::vector<double>> element_pressures(const std::string& unv) {
    std::istringstream in(unv);
    std::string line;
    std::vector<std::vector<double>> p;
    while (std::getline(in, line)) {
        if (line != "    57")
            continue;
        for (int i = 0; i < 8; ++i)
            std::getline(in, line);
        while (std::getline(in, line) && line != "    -1") {
            std::istringstream head(line);
            int e = 0, a = 0, nrec = 0;
            head >> e >> a >> nrec;
            std::vector<double> values;
            for (int i = 0; i < nrec && std::getline(in, line); ++i)
                values.push_back(std::stod(line.substr(0, 13)));
            p.push_back(values);
        }
        break;
    }
    return p;
}

// Plane Poiseuille flow in the 9-node channel of length 4 and height 1 (mu 0.05, peak velocity 1):
// the parabola in vx (and vy = 0 when with_vy), the linear pressure at the corner nodes.
void expect_nine_node_channel(const Solved& s, bool with_vy) {
    const double U = 1.0, H = 1.0, Lx = 4.0, mu = 0.05, ps = 8.0 * mu * U * Lx / (H * H);
    for (int k = 1; k <= s.NP; ++k) {
        const double y = s.y(k);
        EXPECT_NEAR(s.g(2, 1, k), 4.0 * U * y * (H - y) / (H * H), 1e-6 * U) << k;
        if (with_vy) {
            EXPECT_NEAR(s.g(2, 2, k), 0.0, 1e-6 * U) << k;
        }
        const int i = static_cast<int>(std::lround(s.x(k) / 0.5)),
                  j = static_cast<int>(std::lround(y / 0.25));
        if (i % 2 == 0 && j % 2 == 0) { // corner nodes carry the pressure
            EXPECT_NEAR(s.g(2, 4, k), 8.0 * mu * U * (Lx - s.x(k)) / (H * H), 1e-6 * ps) << k;
        }
    }
}

// Conduction between the prescribed ends T = 10 at x = 0 and T = 40 at x = 3.
void expect_linear_conduction(const Solved& s) {
    for (int k = 1; k <= s.NP; ++k)
        EXPECT_NEAR(s.g(2, 5, k), 10.0 + 10.0 * s.x(k), 1e-6 * 40.0) << k;
}

TEST(CardFiles, PlanePoiseuilleNineNodeMixed) {
    auto s = solve("poiseuille9_mixed");
    expect_converged(*s);
    expect_nine_node_channel(*s, true);
    EXPECT_NE(s->unv.find(" NODAL STREAMLINES"), std::string::npos);
}

// The symmetric skyline path (ISYMM 1): each element matrix is replaced by the mean of its pairs;
// for Stokes flow the tangent is symmetric already, so the run is exact (the negative pressure
// pivots are reported and the factorisation goes on).
TEST(CardFiles, StokesChannelOnTheSymmetricSkyline) {
    auto s = solve("stokes9_symmetric");
    expect_converged(*s);
    expect_nine_node_channel(*s, false);
}

// ISKIPF 1: the factors of the first iteration serve the step; later iterations assemble the
// residual alone. The conduction problem is linear, so the run converges to the exact profile.
TEST(CardFiles, ConductionWithTheFactorsOfTheFirstIteration) {
    auto s = solve("conduction9_skipf");
    expect_converged(*s);
    expect_linear_conduction(*s);
}

// A mixed model numbered node by node (MBAND 0) that asks for the Casson law: both input warnings
// are in the listing; the behaviour stays as specified, and with the pressure equation of the first
// node ahead of its velocities the unsymmetric solver skips the zero pivot and the iteration does
// not converge.
TEST(CardFiles, InputWarningsOfAMixedModelNumberedNodeByNode) {
    auto s = solve("channel9_mband0_casson");
    EXPECT_NE(s->listing.find("THE NON-NEWTONIAN LAW (INDAMI = 1) IS NOT APPLIED TO 2D GROUPS"),
              std::string::npos);
    EXPECT_NE(s->listing.find("MIXED MODEL WITH MBAND = 0"), std::string::npos);
    EXPECT_NE(s->listing.find("MBAND = 1 (PRESSURES AT THE END) IS RECOMMENDED"), std::string::npos);
    EXPECT_NE(s->listing.find("WITHOUT MAKING CONVERGENCE"), std::string::npos);
    EXPECT_EQ(s->kind, StopKind::Fatal);
}

TEST(CardFiles, AxisymmetricPipe) {
    auto s = solve("pipe9_axisym");
    expect_converged(*s);
    const double U = 2.0, R = 1.0, Lz = 3.0, mu = 0.1, ps = 4.0 * mu * U * Lz / (R * R);
    for (int k = 1; k <= s->NP; ++k) {
        const double r = s->x(k), z = s->y(k);
        EXPECT_NEAR(s->g(2, 2, k), U * (1.0 - r * r / (R * R)), 1e-6 * U) << k;
        EXPECT_NEAR(s->g(2, 1, k), 0.0, 1e-6 * U) << k;
        const int i = static_cast<int>(std::lround(r / 0.25)), j = static_cast<int>(std::lround(z / 0.5));
        if (i % 2 == 0 && j % 2 == 0) {
            EXPECT_NEAR(s->g(2, 4, k), 4.0 * mu * U * (Lz - z) / (R * R), 1e-6 * ps) << k;
        }
    }
}

TEST(CardFiles, PenaltyCouetteFourNode) {
    auto s = solve("couette4_penalty");
    expect_converged(*s);
    for (int k = 1; k <= s->NP; ++k) {
        EXPECT_NEAR(s->g(2, 1, k), s->y(k), 1e-6) << k;
        EXPECT_NEAR(s->g(2, 2, k), 0.0, 1e-6) << k;
    }
    const auto p = element_pressures(s->unv);
    ASSERT_EQ(p.size(), 9u);
    for (const auto& e : p)
        for (double v : e)
            EXPECT_NEAR(v, 0.0, 1e-4);
}

TEST(CardFiles, PenaltyPoiseuilleNineNodeElementPressures) {
    auto s = solve("poiseuille9_penalty");
    expect_converged(*s);
    const double U = 1.0, H = 1.0, Lx = 4.0, mu = 0.05, ps = 8.0 * mu * U * Lx / (H * H);
    for (int k = 1; k <= s->NP; ++k)
        EXPECT_NEAR(s->g(2, 1, k), 4.0 * U * s->y(k) * (H - s->y(k)) / (H * H), 1e-5 * U) << k;
    // The element pressures lie at the reduced points x = xc +- a / 2 (a = 0.57735...); the
    // extreme values written for an element are the exact pressures there.
    const auto p = element_pressures(s->unv);
    ASSERT_EQ(p.size(), 8u);
    for (int e = 0; e < 8; ++e) {
        ASSERT_FALSE(p[e].empty());
        const double xc = 0.5 + (e % 4), d = 0.5773502588272095 * 0.5;
        const auto [lo, hi] = std::minmax_element(p[e].begin(), p[e].end());
        EXPECT_NEAR(*lo, 8.0 * mu * U * (Lx - xc - d) / (H * H), 1e-4 * ps) << e;
        EXPECT_NEAR(*hi, 8.0 * mu * U * (Lx - xc + d) / (H * H), 1e-4 * ps) << e;
    }
}

TEST(CardFiles, ConductionBetweenPrescribedEnds) {
    auto s = solve("conduction9_linear");
    expect_converged(*s);
    expect_linear_conduction(*s);
}

TEST(CardFiles, HeatFluxEdge) {
    auto s = solve("heatflux9");
    expect_converged(*s);
    const double q = 3.0, kap = 2.0;
    for (int k = 1; k <= s->NP; ++k)
        EXPECT_NEAR(s->g(2, 5, k), q * s->x(k) / kap, 1e-6 * q * 2.0 / kap) << k;
}

TEST(CardFiles, TransientConductionBackwardEuler) {
    auto s = solve("conduction4_transient");
    expect_converged(*s);
    // One unit element, T = 1 held on the left side from rest: rho c / (6 dt) (theta' - theta) +
    // k (theta' - 1) / 2 = 0 for the two right nodes, four steps.
    const double a = 2.0 * 3.0 / (6.0 * 0.05), kap = 0.7;
    double theta = 0.0, before = 0.0;
    for (int step = 0; step < 4; ++step) {
        before = theta;
        theta = (a * theta + 0.5 * kap) / (a + 0.5 * kap);
    }
    for (int k = 1; k <= s->NP; ++k)
        if (s->x(k) == 1.0) {
            EXPECT_NEAR(s->g(2, 5, k), theta, 1e-6 * theta) << k;
            EXPECT_NEAR(s->g(1, 5, k), before, 1e-6 * theta) << k;
        }
}

TEST(CardFiles, BuoyantHydrostaticBox) {
    auto s = solve("hydrostatic9_box");
    expect_converged(*s);
    const double grad = 1.2 * -9.81 * (1.0 - 0.003 * (50.0 - 20.0)), vscale = std::fabs(grad) / 0.01;
    for (int k = 1; k <= s->NP; ++k) {
        EXPECT_NEAR(s->g(2, 1, k), 0.0, 1e-8 * vscale) << k;
        EXPECT_NEAR(s->g(2, 2, k), 0.0, 1e-8 * vscale) << k;
        EXPECT_NEAR(s->g(2, 5, k), 50.0, 1e-6 * 50.0) << k;
        const int i = static_cast<int>(std::lround(s->x(k) / 0.5)),
                  j = static_cast<int>(std::lround(s->y(k) / 0.25));
        if (i % 2 == 0 && j % 2 == 0) {
            EXPECT_NEAR(s->g(2, 4, k), grad * (s->y(k) - 1.0), 1e-6 * std::fabs(grad)) << k;
        }
    }
}

} // namespace
} // namespace vykf

// The explicit-implicit step G2EXIM: lumped areas, a state at rest, prescribed velocities, the
// sub-step sequence, the start-up of a channel flow towards the Poiseuille profile, and the input
// checks of the method.
#include "card_run.h"
#include "flow2d_model.h"

#include "solver/base/run_stop.h"
#include "solver/elements/flow2d/g2exim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

using testing_support::Model2D;
namespace fs = std::filesystem;

struct Exim {
    std::istringstream in;
    std::ostringstream out, err;
    Run run{1000, in, out, err};
    Model2D m;
    std::vector<double> AMLUMP, FLUMP;
    std::vector<int> IDVEL;
    G2EximTail T;

    explicit Exim(double h) : m(Model2D::rect(4, 1, 1, 0.0, h, 0.0, h)) {
        m.free_all(1, true);
        m.free_all(2, true);
    }
    void finish(bool velocity_codes) {
        m.finish();
        m.L.GUSM = 1.0;
        m.L.AMI = 0.1;
        m.L.DT = 0.01;
        m.L.NSTAC = 0;
        AMLUMP.assign(m.NP, 0.0);
        FLUMP.assign(3 * m.NP, 0.0);
        if (velocity_codes) {
            IDVEL.assign(3 * m.NP, 0);
            for (int k = 1; k <= m.NP; ++k)
                for (int d = 1; d <= 2; ++d)
                    IDVEL[3 * (k - 1) + d - 1] = m.c(d, k) == 0 ? 1 : 0;
        }
        T.AMLUMP = AMLUMP;
        T.VMESH = m.VMESH;
        T.CCORD = m.CORD;
        T.FLUMP = FLUMP;
        T.IDVEL = IDVEL;
    }
};

TEST(G2EXIM, LumpedAreasAreAQuarterOfTheSquareInEveryStep) {
    const double h = 0.5;
    Exim x(h);
    x.finish(false);
    for (int step = 0; step < 2; ++step) {
        G2EXIM(x.run, x.m.L, x.T);
        for (int k = 1; k <= x.m.NP; ++k)
            EXPECT_NEAR(x.AMLUMP[k - 1], h * h / 4.0, 1e-14) << "step " << step << " node " << k;
    }
    EXPECT_EQ(x.m.L.NBREL, x.m.NET + 1);
    EXPECT_EQ(x.m.L.NGAUS, 2);
}

TEST(G2EXIM, StateAtRestStaysAtRestAndSubStepsRunInOrder) {
    Exim x(0.5);
    x.finish(true);
    G2EXIM(x.run, x.m.L, x.T);
    for (double v : x.m.GNODE)
        EXPECT_EQ(v, 0.0);
    std::istringstream con(x.out.str());
    std::vector<int> seq;
    std::string w;
    while (con >> w)
        if (w == "ISTEP=") {
            int s = 0;
            con >> s;
            seq.push_back(s);
        }
    EXPECT_EQ(seq, (std::vector<int>{2, 3, 4, 5}));
}

// Driven by a body force, the free nodes move while a node with both velocities prescribed ends
// the step at its values, with the codes from IDVEL or, when absent, from the equation numbers.
// (With every pressure free the pressure system of a closed box is singular.)
TEST(G2EXIM, PrescribedVelocitiesKeepTheirValues) {
    for (bool codes : {true, false}) {
        Exim x(0.5);
        x.m.fix(1, 1, 0.3);
        x.m.fix(1, 2, -0.2);
        x.m.free_all(4, false); // pressures prescribed (zero): the velocities follow the force alone
        x.finish(codes);
        x.m.L.FB2 = 2.0;
        G2EXIM(x.run, x.m.L, x.T);
        EXPECT_DOUBLE_EQ(x.m.g(2, 1, 1), 0.3) << codes;
        EXPECT_DOUBLE_EQ(x.m.g(2, 2, 1), -0.2) << codes;
        for (int k = 2; k <= x.m.NP; ++k)
            EXPECT_GT(x.m.g(2, 1, k), 0.0) << "node " << k << " codes " << codes;
    }
}

using testing_support::CardRun;

// Runs a card file of tests/data/flow2d, with `from` replaced by `to` in the card text.
std::unique_ptr<CardRun> run_cards(const std::string& name, const std::string& from = "",
                                   const std::string& to = "") {
    std::string text = testing_support::flow2d_cards(name);
    if (!from.empty()) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return testing_support::run_card_text(text);
}

// Start-up from rest of the flow between two walls driven by the body force gx: the profile tends
// to rho gx y (H - y) / (2 mu), here 4 y (1 - y); the slowest mode decays as exp(-pi^2 mu t / (rho H^2)),
// about 4e-4 of the maximum after the 200 steps of 0.04.
TEST(G2EXIM, ChannelStartUpApproachesThePoiseuilleProfile) {
    auto s = run_cards("channel4_startup_exim");
    ASSERT_EQ(s->kind, StopKind::Normal) << s->err.str();
    ASSERT_EQ(s->NP, 25);
    for (int k = 1; k <= s->NP; ++k) {
        const double y = s->X[3 * (k - 1) + 1];
        EXPECT_NEAR(s->G[((k - 1) * 6) * 2 + 1], 4.0 * y * (1.0 - y), 2e-3) << "node " << k;
        EXPECT_NEAR(s->G[((k - 1) * 6 + 1) * 2 + 1], 0.0, 1e-12) << "node " << k;
    }
    std::istringstream con(s->out.str());
    std::string w;
    int count = 0, expected = 2;
    bool in_order = true;
    while (con >> w)
        if (w == "ISTEP=") {
            int st = 0;
            con >> st;
            in_order = in_order && st == expected;
            expected = expected == 5 ? 2 : expected + 1;
            ++count;
        }
    EXPECT_TRUE(in_order);
    EXPECT_EQ(count, 4 * 200);
    EXPECT_EQ(s->out.str().find("IPASS="), std::string::npos);
}

// Start-up from rest with a parabolic inlet profile and the outlet pressure prescribed: the pressure
// system of every step carries the flow to the Poiseuille state, u = 4 y (1 - y) and p = 8 mu (1 - x);
// the splitting and the coarse equal-order mesh leave a few per cent. The flow stays mirror-symmetric
// about the centre line.
TEST(G2EXIM, ChannelFromAnInletProfileApproachesPoiseuilleWithItsPressure) {
    auto s = run_cards("channel4_inlet_exim");
    ASSERT_EQ(s->kind, StopKind::Normal) << s->err.str();
    ASSERT_EQ(s->NP, 25);
    auto g = [&](int dof, int k) { return s->G[((k - 1) * 6 + dof - 1) * 2 + 1]; };
    for (int k = 1; k <= s->NP; ++k) {
        const double x = s->X[3 * (k - 1)], y = s->X[3 * (k - 1) + 1];
        const int i = (k - 1) % 5, j = (k - 1) / 5, mirror = (4 - j) * 5 + i + 1;
        EXPECT_NEAR(g(1, k), 4.0 * y * (1.0 - y), 0.05) << "node " << k;
        EXPECT_NEAR(g(4, k), 0.8 * (1.0 - x), 0.12) << "node " << k;
        EXPECT_NEAR(g(1, k), g(1, mirror), 1e-10) << "node " << k;
        EXPECT_NEAR(g(2, k), -g(2, mirror), 1e-10) << "node " << k;
        EXPECT_NEAR(g(2, k), 0.0, 0.01) << "node " << k;
    }
}

TEST(G2EXIM, InputRejectsCombinationsTheStepCannotTake) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"poiseuille9_mixed", "    1    0    0   30 0.000e+00 1.000e-08    1    1    0    0    0",
         "    1    0    0   30 0.000e+00 1.000e-08    2    1    0    0    0", "TAKES 4-NODE ELEMENTS ONLY"},
        {"channel4_startup_exim", "1.000e-08    2    1    0    0    0", "1.000e-08    2    1    0    1    0",
         "ISYMM = 1 NOT ALLOWED"},
        {"channel4_startup_exim", "1.000e-08    2    1    0    0    0", "1.000e-08    2    1    0    0    1",
         "THE EXPLICIT-IMPLICIT METHOD HAS NO SPARSE PATH (ISPARS = 1)"},
    };
    for (const Case& c : cases) {
        auto s = run_cards(c.name, c.from, c.to);
        EXPECT_EQ(s->kind, StopKind::Fatal) << c.name;
        EXPECT_NE(s->listing.find(c.message), std::string::npos) << c.name;
        EXPECT_NE(s->out.str().find(c.message), std::string::npos) << c.name;
    }
}

} // namespace
} // namespace vykf

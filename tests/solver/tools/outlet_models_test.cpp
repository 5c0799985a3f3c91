// Lumped outlet models against their closed forms: the single-outlet ball closed through a
// resistance is a resistance-compliance model whose volume relaxes exponentially (exactly
// geometrically per explicit step); the two-outlet balls relax their pressure halfway to the box
// pressure each step; the tracked points follow the velocity of their nearest node up to their
// height limits; and the mean outlet velocities and distances against their definitions.
#include "solver/tools/outlet_models.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "tests/solver/tools/card_file_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

constexpr int kUnit = 77;

double& gn(std::vector<double>& G, int level, int dof, int n) {
    return G[(n - 1) * 12 + (dof - 1) * 2 + level - 1];
}

// Records of a memory unit; each must end with CR LF.
std::vector<std::string> records(const std::string& text) {
    return testing_support::split_crlf_records(text, "memory unit");
}

// Fixed fields F10.3 then 13-column exponent fields (D or E), as numbers.
std::vector<double> numbers(const std::string& line, int first_width) {
    std::vector<double> v{std::stod(line.substr(0, first_width))};
    for (std::size_t k = first_width; k + 13 <= line.size(); k += 13) {
        std::string f = line.substr(k, 13);
        for (char& c : f)
            if (c == 'D')
                c = 'E';
        v.push_back(std::stod(f));
    }
    return v;
}

struct Outlets : ::testing::Test {
    vykf::Run run{10};
    OutletState st;
    void SetUp() override { run.units.open_memory(kUnit); }
    std::string text() const { return run.units.memory_text(kUnit); }
};

TEST(OutletModels, MeanOutletVelocities) {
    std::vector<double> G(12 * 5, 0.0);
    OutletState st;
    // Nodes 2 .. 4: previous / current vy (1, 3), (2, 0), (-1, 5e-11).
    gn(G, 1, 2, 2) = 1, gn(G, 2, 2, 2) = 3;
    gn(G, 1, 2, 3) = 2, gn(G, 2, 2, 3) = 0;
    gn(G, 1, 2, 4) = -1, gn(G, 2, 2, 4) = 5e-11;
    VSRAVG(st, G, 2, 4); // sum of mid-step values 2 + 1 - 0.5, one node moving
    EXPECT_NEAR(st.VSR, 2.5, 1e-9);
    VSRAVG(st, G, 3, 4); // no node moving: the undivided sum
    EXPECT_NEAR(st.VSR, 0.5, 1e-9);
    VSRAVG(st, G, 4, 3);
    EXPECT_EQ(st.VSR, 0.0);
    VSRCEN(st, G, 2);
    EXPECT_DOUBLE_EQ(st.VSR, 1.0);
    EXPECT_THROW(VSRAVG(st, G, 4, 6), RunStop);
    EXPECT_THROW(VSRCEN(st, G, 0), RunStop);

    const std::vector<double> CORD{0, 0, 0, 3, 4, 12};
    EXPECT_DOUBLE_EQ(DISTND(1, 2, CORD), 13.0);
    EXPECT_THROW(DISTND(1, 3, CORD), RunStop);
}

TEST_F(Outlets, BallprAtItsFirstStepKeepsTheRestVolume) {
    std::vector<double> CORD(3 * 1359, 0.0);
    CORD[3 * 1358] = 0.01; // outlet radius
    double p = -1;
    BALLPR(run, st, CORD, p, 0.01, 0.0, 1, 3, kUnit); // an iteration: the stored PTUBE, nothing written
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(text(), "");
    st.VSR = 123.0;
    BALLPR(run, st, CORD, p, 0.01, 0.0, 1, 0, kUnit);
    EXPECT_EQ(st.VSR, 0.0);
    EXPECT_EQ(st.VOLT, 8.18e-08);
    EXPECT_EQ(st.PBALL, 0.0);
    EXPECT_EQ(p, st.PBOX);
    EXPECT_EQ(p, 0.0);
    const auto lines = records(text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " TIME      PBALL     VOLT          QSRPBOX        PTUBE,  VSR,  A");
    const auto v = numbers(lines[1], 10);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[2], 8.18e-02, 1e-7);                             // VOLT x 1e6
    EXPECT_NEAR(v[7], 0.01 * 0.01 * std::numbers::pi * 1e4, 5e-5); // A x 1e4
}

TEST_F(Outlets, BallprThroughAResistanceRelaxesExponentially) {
    // Inflow Q = (Pin - PTUBE) / Rr into the ball, PTUBE = k (V - V0) at a box pressure of 0 (t = 0):
    // V' = (Pin - k (V - V0)) / Rr, so V - Veq decays as exp(-k t / Rr), Veq = V0 + Pin / k. The
    // explicit step gives (1 - DT k / Rr)^n exactly.
    const double V0 = 8.18e-08, k = 150.0 * 98 * 1e6, Pin = 1470.0, DT = 1e-3;
    const double h = 0.01, Rr = DT * k / h; // DT k / Rr = 0.01
    const double Veq = V0 + Pin / k;
    std::vector<double> CORD(3 * 1400, 0.0);
    const double R = 0.02, A = R * R * std::numbers::pi;
    CORD[3 * 1358] = R;
    double p = 0;
    BALLPR(run, st, CORD, p, DT, 0.0, 1, 0, kUnit);
    for (int n = 1; n <= 300; ++n) {
        st.VSR = (Pin - p) / Rr / A;
        BALLPR(run, st, CORD, p, DT, 0.0, n + 1, 0, kUnit);
        BALLPR(run, st, CORD, p, DT, 0.0, n + 1, 1, kUnit); // later iterations change nothing
        const double discrete = Veq + (V0 - Veq) * std::pow(1 - h, n);
        ASSERT_NEAR(st.VOLT, discrete, 1e-12 * Veq) << "step " << n;
        const double exact = Veq + (V0 - Veq) * std::exp(-k * n * DT / Rr);
        ASSERT_NEAR(st.VOLT, exact, 2e-3 * (Veq - V0)) << "step " << n;
        ASSERT_NEAR(p, k * (st.VOLT - V0), 1e-9 * Pin);
    }
    EXPECT_EQ(records(text()).size(), 2u * 301);
}

TEST_F(Outlets, BallprBoxPressureHasAPeriodOfFive) {
    std::vector<double> CORD(3 * 1359, 0.0);
    CORD[3 * 1358] = 0.01;
    double p = 0;
    BALLPR(run, st, CORD, p, 0.1, 0.0, 1, 0, kUnit);
    for (double t : {1.25, 2.5, 5.0, 7.5}) {
        BALLPR(run, st, CORD, p, 0.1, t, 2, 0, kUnit);
        EXPECT_NEAR(st.PBOX, (std::cos(2 * std::numbers::pi * t / 5) - 1) * 122.5, 1e-9) << t;
        EXPECT_NEAR(p, st.PBOX, 1e-9); // no flow: the ball stays at rest
    }
    EXPECT_NEAR(st.PBOX, -245.0, 1e-9); // t = 7.5: half a period after 5
}

// A node set for BALL2P: nodes on the line x = n / 8 (y = z = 0, exact in binary); node 588 lifted
// to y = 0.3 and node 1137 to z = 0.4 give the outlet radii.
struct Ball2Mesh {
    static constexpr int NP = 1200;
    std::vector<double> CORD = std::vector<double>(3 * NP, 0.0), G = std::vector<double>(12 * NP, 0.0),
                        moved = std::vector<double>(3 * NP, 0.0);
    Ball2Mesh() {
        for (int n = 1; n <= NP; ++n)
            CORD[3 * (n - 1)] = n / 8.0;
        CORD[3 * 587 + 1] = 0.3;
        CORD[3 * 1136 + 2] = 0.4;
    }
    double r1() const { return std::hypot((588 - 586) / 8.0, 0.3); }
    double r2() const { return std::hypot((1137 - 1125) / 8.0, 0.4); }
};

TEST_F(Outlets, Ball2pBallPressuresRelaxHalfwayToTheBoxEachStep) {
    Ball2Mesh m;
    const double DT = 0.05, V0 = 0.0818, PBOX = -2940.0; // t = 0: the box pressure's mean offset only
    const double A1 = m.r1() * m.r1() * std::numbers::pi, A2 = m.r2() * m.r2() * std::numbers::pi;
    double vsr = 0, vsr2 = 0, volt = V0, volt2 = V0;
    for (int n = 1; n <= 12; ++n) {
        BALL2P(run, st, m.G, m.moved, DT, 0.0, n, 0, Ball2Mesh::NP, kUnit, m.CORD);
        BALL2P(run, st, m.G, m.moved, DT, 0.0, n, 2, Ball2Mesh::NP, kUnit, m.CORD); // ignored
        const double pball = PBOX * (1 - std::pow(0.5, n));
        ASSERT_NEAR(st.PBALL, pball, 1e-9) << n;
        ASSERT_NEAR(st.PBALL2, pball, 1e-9) << n;
        const double V = V0 - pball / 147000;
        ASSERT_NEAR(st.VOLT, V, 1e-15) << n;
        vsr = ((V - volt) / (A1 * DT) + vsr) * 0.5;
        vsr2 = ((V - volt2) / (A2 * DT) + vsr2) * 0.5;
        volt = volt2 = V;
        ASSERT_NEAR(st.VSR, vsr, 1e-12) << n;
        ASSERT_NEAR(st.VSR2, vsr2, 1e-12) << n;
    }
    // Each call writes R1, R2, two header and data pairs, the point title and six point lines.
    const auto lines = records(text());
    ASSERT_EQ(lines.size(), 12u * 13);
    EXPECT_EQ(lines[0].substr(0, 5), " R1= ");
    EXPECT_NEAR(std::stod(lines[0].substr(5)), m.r1(), 1e-12);
    EXPECT_NEAR(std::stod(lines[1].substr(5)), m.r2(), 1e-12);
    EXPECT_EQ(lines[2], "    TIME      PBALL1     VOLT1        QSR1PBOX      PTUBE1      VSR1     A1");
    const auto d1 = numbers(lines[3], 10);
    ASSERT_EQ(d1.size(), 8u);
    EXPECT_NEAR(d1[1], PBOX * 0.5 / 980, 5e-5);
    EXPECT_NEAR(d1[7], A1, 5e-5 * A1);
    EXPECT_EQ(lines[4], "    TIME      PBALL2     VOLT2        QSR2PBOX      PTUBE2      VSR2     A2");
    EXPECT_EQ(lines[6], " POSITION OF POINT ");
}

TEST_F(Outlets, Ball2pTracksPointsWithTheirNearestNodes) {
    Ball2Mesh m;
    const double DT = 0.1;
    // Uniform velocity (0.5, 0.15, 0.25) at every node; point 1 starts at node 5, point 4 at node 305.
    for (int n = 1; n <= Ball2Mesh::NP; ++n) {
        gn(m.G, 2, 1, n) = 0.5;
        gn(m.G, 2, 2, n) = 0.15;
        gn(m.G, 2, 3, n) = 0.25;
    }
    BALL2P(run, st, m.G, m.moved, DT, 0.0, 1, 0, Ball2Mesh::NP, kUnit, m.CORD);
    const int start[6] = {5, 6, 11, 305, 306, 311};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(st.point[i][0], m.CORD[3 * (start[i] - 1)]);
        EXPECT_EQ(st.NEAR[i], 0);
    }
    auto point_lines = [&] {
        const auto lines = records(text());
        return std::vector<std::string>(lines.end() - 6, lines.end());
    };
    {
        const auto p = point_lines();
        EXPECT_EQ(p[0].substr(39), "      0"); // 2X then I5: the nearest node is not searched yet
        EXPECT_NEAR(std::stod(p[0].substr(0, 13)), 0.625, 1e-12);
    }
    // The moved coordinates advance by v DT at every call.
    EXPECT_NEAR(m.moved[3 * 99 + 1], 0.015, 1e-15);
    // Step 2: point 1 half-way between nodes 5 (x 0.625) and 6 (x 0.75): the lower number is the
    // nearest at the tie; the point moves by v DT in x, y and z.
    st.point[0] = {0.6875, 0.0, 0.0};
    BALL2P(run, st, m.G, m.moved, DT, 0.0, 2, 0, Ball2Mesh::NP, kUnit, m.CORD);
    EXPECT_EQ(st.NEAR[0], 5);
    EXPECT_NEAR(st.point[0][0], 0.7375, 1e-12);
    EXPECT_NEAR(st.point[0][1], 0.015, 1e-12);
    EXPECT_NEAR(st.point[0][2], 0.025, 1e-12);
    // A point whose y move reaches its limit does not make its z move.
    st.point[0] = {0.2, 0.19, 0.0};
    st.point[3] = {3.0, 0.37, 0.0};
    BALL2P(run, st, m.G, m.moved, DT, 0.0, 3, 0, Ball2Mesh::NP, kUnit, m.CORD);
    EXPECT_NEAR(st.point[0][0], 0.25, 1e-12);
    EXPECT_NEAR(st.point[0][1], 0.205, 1e-12);
    EXPECT_EQ(st.point[0][2], 0.0);
    EXPECT_NEAR(st.point[3][1], 0.385, 1e-12);
    EXPECT_EQ(st.point[3][2], 0.0);
    BALL2P(run, st, m.G, m.moved, DT, 0.0, 4, 0, Ball2Mesh::NP, kUnit, m.CORD);
    EXPECT_NEAR(st.point[0][0], 0.25, 1e-12); // stopped in every direction
    const auto p = point_lines();
    EXPECT_EQ(std::stoi(p[0].substr(41)), st.NEAR[0]);
}

TEST_F(Outlets, Ball2pStopsWhereItWouldDivideByZeroOrLoseAPoint) {
    Ball2Mesh m;
    auto message = [&](auto&& f) {
        try {
            f();
        } catch (const RunStop& s) {
            return s.message();
        }
        return std::string("no stop");
    };
    EXPECT_NE(message([&] {
                  BALL2P(run, st, m.G, m.moved, 0.0, 0.0, 1, 0, Ball2Mesh::NP, kUnit, m.CORD);
              }).find("DT IS 0"),
              std::string::npos);
    std::vector<double> flat = m.CORD;
    flat[3 * 1136 + 2] = 0;
    flat[3 * 1136] = flat[3 * 1124];
    EXPECT_NE(message([&] {
                  BALL2P(run, st, m.G, m.moved, 0.1, 0.0, 1, 0, Ball2Mesh::NP, kUnit, flat);
              }).find("R2 (NODES 1125, 1137) IS 0"),
              std::string::npos);
    // A point farther than 100000 from every node at its first search has no node to follow.
    OutletState far;
    BALL2P(run, far, m.G, m.moved, 0.1, 0.0, 1, 0, Ball2Mesh::NP, kUnit, m.CORD);
    far.point[2] = {1e6, 0, 0};
    EXPECT_NE(message([&] {
                  BALL2P(run, far, m.G, m.moved, 0.1, 0.0, 2, 0, Ball2Mesh::NP, kUnit, m.CORD);
              }).find("TRACKED POINT 3"),
              std::string::npos);
    std::vector<double> few(3 * 1000, 0.0);
    EXPECT_NE(
        message([&] { BALL2P(run, st, m.G, m.moved, 0.1, 0.0, 1, 0, 1000, kUnit, few); }).find("NODE 1137"),
        std::string::npos);
}

} // namespace
} // namespace vykf

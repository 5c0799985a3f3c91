#include "solver/control/convergence.h"
#include "solver/control/nodal_update.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace vykf {
namespace {

struct ConvFixture : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err};
};

// ID of n nodes where only `kind` of every node is numbered 1..n.
std::vector<int> numbered(int n, int kind) {
    std::vector<int> id(static_cast<std::size_t>(6 * n), 0);
    for (int i = 0; i < n; ++i)
        id[static_cast<std::size_t>(6 * i + kind - 1)] = i + 1;
    return id;
}

struct ConvCase {
    const char* what;
    std::vector<double> U, DU;
    double EPSTR;
    int expect;
    bool lines;
};

TEST_F(ConvFixture, ConvckTable) {
    const ConvCase cases[] = {
        {"iterate and increment norms below 1e-10 count as converged, silently",
         {6.324555320336759e-6},
         {3e-6},
         1e-6,
         1,
         false},
        // An iterate that came back near zero while the increment is large (an update that
        // over-corrects) is not converged, whatever EPSTR says.
        {"iterate norm below 1e-10 with a moving increment is not converged",
         {6.324555320336759e-6},
         {1.0},
         1e-6,
         0,
         false},
        {"sum of squares 1e-12 is the norm itself: converged at EPSTR just above 1e-12",
         {1.0},
         {1e-6},
         1.01e-12,
         1,
         true},
        {"and not converged below it", {1.0}, {1e-6}, 0.99e-12, 0, true},
        {"equality converges", {3.0, 4.0}, {0.75, 1.0}, 0.25, 1, true},
        {"just above fails", {3.0, 4.0}, {0.75, 1.0}, 0.2499, 0, true},
    };
    for (const auto& c : cases) {
        console.str("");
        const int n = static_cast<int>(c.U.size());
        const auto id = numbered(n, 2);
        int iconv = -1;
        CONVCK(run, c.U, c.DU, iconv, 2, id, 0, n, c.EPSTR, 1, 6);
        EXPECT_EQ(iconv, c.expect) << c.what;
        EXPECT_EQ(!console.str().empty(), c.lines) << c.what;
    }
}

TEST_F(ConvFixture, KindWithoutEquationsConvergesSilently) {
    const auto id = numbered(3, 1); // only vx numbered
    const std::vector<double> u{1, 2, 3}, du{9, 9, 9};
    for (int kind = 2; kind <= 6; ++kind) {
        int iconv = 0;
        CONVCK(run, u, du, iconv, kind, id, 4, 3, 1e-3, 1, 6);
        EXPECT_EQ(iconv, 1) << kind;
    }
    EXPECT_EQ(console.str(), "");
}

TEST_F(ConvFixture, ConsoleLinesInBothLanguages) {
    const auto id = numbered(2, 5);
    const std::vector<double> u{3, 4}, du{0.75, 1.0};
    int iconv = 0;
    CONVCK(run, u, du, iconv, 5, id, 3, 2, 0.25, 1, 6);
    EXPECT_EQ(console.str(), "\n"
                             "      ITERATION =     3     NORM   =   1.2500D+00\n"
                             "          NORM (  3) / NORM ( 0 )  =   2.5000D-01\n");
    console.str("");
    CONVCK(run, u, du, iconv, 5, id, 12, 2, 0.25, 0, 6);
    EXPECT_EQ(console.str(), "\n"
                             "      ITERACIJA =    12     NORMA  =   1.2500D+00\n"
                             "        NORMA ( 12) / NORMA ( 0 )  =   2.5000D-01\n");
    console.str("");
    CONVCK(run, u, du, iconv, 5, id, 12, 2, 0.25, 2, 6);
    EXPECT_EQ(console.str(), "");
    EXPECT_EQ(iconv, 1);
}

TEST_F(ConvFixture, ConvcrTestsTheRelaxedCorrection) {
    const auto id = numbered(2, 4);
    const std::vector<double> u{3, 4}, du{1.5, 2.0}; // norm 2.5, relaxed by 0.5: 1.25
    int iconv = 0;
    CONVCK(run, u, du, iconv, 4, id, 0, 2, 0.25, 1, 6);
    EXPECT_EQ(iconv, 0);
    CONVCR(run, u, du, iconv, 4, id, 0, 2, 0.25, 1, 6, 0.5);
    EXPECT_EQ(iconv, 1);
    EXPECT_NE(console.str().find("1.2500D+00"), std::string::npos);
}

// GNODE of one node with all six dofs numbered 1..6.
struct UpdateFixture : ConvFixture {
    std::vector<double> g = std::vector<double>(12, 1.0);
    std::vector<int> id{1, 2, 3, 4, 5, 6};
    double cur(int dof) const { return g[static_cast<std::size_t>((dof - 1) * 2 + 1)]; }
    double prev(int dof) const { return g[static_cast<std::size_t>((dof - 1) * 2)]; }
};

TEST_F(UpdateFixture, UpdincAddsFiveKindsNeverTheSixth) {
    const std::vector<double> du{1, 2, 3, 4, 5, 6};
    UPDINC(g, du, id, 1);
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(cur(d), 1.0 + d);
    EXPECT_EQ(cur(6), 1.0);
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(prev(d), 1.0);
}

TEST_F(UpdateFixture, UpdrelPressurePass) {
    id = {0, 0, 0, 1, 0, 0};
    const std::vector<double> du{2.0};
    run.RELAX = 0.0;
    UPDREL(run, g, du, id, 1, 4);
    EXPECT_EQ(cur(4), 3.0); // the whole increment
    EXPECT_EQ(cur(5), 2.0); // stored in the temperature slot
    run.RELAX = 1.0;
    UPDREL(run, g, du, id, 1, 4);
    EXPECT_EQ(cur(4), 3.0); // unchanged
    EXPECT_EQ(cur(5), 0.0);
}

TEST_F(UpdateFixture, UpdrelVelocityAndRelaxedKinds) {
    id = {1, 0, 0, 0, 0, 0};
    const std::vector<double> du{5.0};
    run.RELAX = 0.25;
    UPDREL(run, g, du, id, 1, 1);
    EXPECT_EQ(cur(1), 5.0); // the solution is the new value
    UPDREL(run, g, du, id, 1, 0);
    EXPECT_EQ(cur(1), 0.75 * 5.0 + 0.25 * 5.0);
    g[1] = 1.0;
    UPDREL(run, g, du, id, 1, 0);
    EXPECT_EQ(cur(1), 0.75 * 5.0 + 0.25 * 1.0);
}

// A diverged solve (overflow to infinity, or NaN) is not convergence, whatever EPSTR is.
// A diverged iteration is never converged: the first norm that is not a number stops the run,
// naming the kind, the vector and the iteration.
TEST_F(ConvFixture, DivergedIterationStopsAtTheFirstNonFiniteNorm) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<int> id = numbered(2, 1);
    struct Case {
        std::vector<double> u, du;
        const char* vector;
    };
    const Case cases[] = {{{inf, 1.0}, {inf, 1.0}, "VX SOLUTION INCREMENT"},
                          {{1.0, 1.0}, {nan, 0.0}, "VX SOLUTION INCREMENT"},
                          {{nan, 1.0}, {1.0, 1.0}, "VX ITERATE"},
                          {{0.0, 0.0}, {nan, nan}, "VX SOLUTION INCREMENT"}};
    for (const Case& c : cases) {
        int iconv = 7;
        try {
            CONVCK(run, c.u, c.du, iconv, 1, id, 3, 2, 1.0e-3, 1, 6);
            ADD_FAILURE() << "no stop for " << c.vector;
        } catch (const RunStop& stop) {
            EXPECT_EQ(stop.kind(), StopKind::Fatal);
            EXPECT_NE(stop.message().find(std::string("THE NORM OF THE ") + c.vector), std::string::npos)
                << stop.message();
            EXPECT_NE(stop.message().find("AT ITERATION 3"), std::string::npos) << stop.message();
        }
        EXPECT_EQ(iconv, 7);
    }
}

} // namespace
} // namespace vykf

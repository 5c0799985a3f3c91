// The closed-form profiles against the equations they solve and their values at a few points, the
// initial profiles, the special mesh moves and the equation utilities.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/base/run_stop.h"
#include "solver/coupling/older/analytic_profiles.h"
#include "solver/coupling/older/equation_utilities.h"
#include "solver/coupling/older/special_mesh_moves.h"

namespace vykf {
namespace {

constexpr double kPi = 3.141592653589793;

struct Point {
    double x, t;
};
constexpr Point kPoints[] = {{0.1, 0.0}, {0.37, 0.02}, {-0.8, 0.1}, {1.6, 0.005}};

TEST(ClosedForms, ValuesAtAFewPoints) {
    EXPECT_EQ(EXWAVE(0.0, 0.0), 0.0);
    EXPECT_NEAR(EXWAVE(0.5, 0.25), std::sin(0.5) * std::exp(-1.0), 1e-15);
    EXPECT_EQ(EXBURG(0.0, 0.3), 0.0);
    // At t = 0: 2 pi (0.25 sin(pi x) + sin(2 pi x)) / (1 + 0.25 cos(pi x) + 0.5 cos(2 pi x)).
    EXPECT_NEAR(EXBURG(0.5, 0.0), 2.0 * kPi * 0.25 / 0.5, 1e-14);
    EXPECT_NEAR(EXBURG(0.25, 0.0), 2.0 * kPi * (0.25 * std::sqrt(0.5) + 1.0) / (1.0 + 0.25 * std::sqrt(0.5)),
                1e-13);
    // The fast mode decays with 4 pi^2: at t = 1 only the slow one is left.
    const double a = 0.25 * std::exp(-kPi * kPi);
    EXPECT_NEAR(EXBURG(0.5, 1.0), 2.0 * kPi * a / (1.0 - 0.5 * std::exp(-4.0 * kPi * kPi)), 1e-15);
}

TEST(ClosedForms, TheySolveTheirEquations) {
    // EXWAVE: u_t + u_x = u_xx; EXBURG: u_t + u u_x = u_xx, by central differences.
    const double h = 1e-4;
    for (const Point p : kPoints) {
        auto w = [](double x, double t) { return EXWAVE(x, t); };
        auto b = [](double x, double t) { return EXBURG(x, t); };
        const double wt = (w(p.x, p.t + h) - w(p.x, p.t - h)) / (2 * h);
        const double wx = (w(p.x + h, p.t) - w(p.x - h, p.t)) / (2 * h);
        const double wxx = (w(p.x + h, p.t) - 2 * w(p.x, p.t) + w(p.x - h, p.t)) / (h * h);
        EXPECT_NEAR(wt + wx, wxx, 1e-5) << p.x << " " << p.t;
        const double bt = (b(p.x, p.t + h) - b(p.x, p.t - h)) / (2 * h);
        const double bx = (b(p.x + h, p.t) - b(p.x - h, p.t)) / (2 * h);
        const double bxx = (b(p.x + h, p.t) - 2 * b(p.x, p.t) + b(p.x - h, p.t)) / (h * h);
        EXPECT_NEAR(bt + b(p.x, p.t) * bx, bxx, 1e-4 * (1.0 + std::abs(bxx))) << p.x << " " << p.t;
    }
}

// Three nodes on the x axis at 0.1, 0.28, 0.5; node 2 has no vx equation.
struct Nodes {
    std::vector<double> X = {0.1, 0, 0, 0.28, 0, 0, 0.5, 0, 0};
    std::vector<int> ID = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
    std::vector<double> F = std::vector<double>(2, -1.0), GNODE = std::vector<double>(36, -1.0);
};

TEST(InitialProfiles, BurgersProfileAndStepGoToTheSolutionAndTheNodalValues) {
    Nodes n;
    BURGIN(n.F, n.ID, 3, n.X, n.GNODE);
    EXPECT_EQ(n.F[0], EXBURG(0.1, 0.0));
    EXPECT_EQ(n.F[1], EXBURG(0.5, 0.0));
    EXPECT_EQ(n.GNODE[1], n.F[0]);
    EXPECT_EQ(n.GNODE[0], -1.0);  // previous level left
    EXPECT_EQ(n.GNODE[13], -1.0); // node 2: no equation
    n.X[6] = 0.28;                // node 3 exactly at the step
    STPINI(n.F, n.ID, 3, n.X, n.GNODE);
    EXPECT_EQ(n.F[0], 1.0);
    EXPECT_EQ(n.F[1], 1.0);
    n.X[6] = 0.2800001;
    STPINI(n.F, n.ID, 3, n.X, n.GNODE);
    EXPECT_EQ(n.F[1], 0.0);
    EXPECT_EQ(n.GNODE[24 + 1], 0.0);
    n.ID[12] = 3; // beyond F
    EXPECT_THROW(STPINI(n.F, n.ID, 3, n.X, n.GNODE), RunStop);
}

TEST(InitialProfiles, SolitaryWaveCrestAndFlanks) {
    // Twelve nodes: the crest passes x = 10.387973815908472 at t = 1.
    const int N = 12;
    std::vector<double> X(3 * N, 0.0), Xs(3 * N, -1.0), GNODE(12 * N, -1.0);
    std::vector<int> flags(3 * N, 0);
    for (int i = 0; i < N; ++i) {
        X[3 * i] = 10.387973815908472 + 5.0 * (i - 5);
        X[3 * i + 1] = 4.0;
        flags[3 * i] = flags[3 * i + 1] = i % 2;
    }
    SOLWAV(GNODE, flags, X, Xs, 1.0, N);
    // Node 6 sits at the crest: s = 1, eta = 12, no vertical velocity.
    EXPECT_EQ(Xs[3 * 5 + 1], 12.0);
    EXPECT_EQ(GNODE[12 * 5 + 1], 1.9809088823063015);
    EXPECT_EQ(GNODE[12 * 5 + 3], 0.0);
    EXPECT_EQ(GNODE[12 * 5 + 7], 9810.0 * (12.0 - 4.0));
    // Node 12, 30 ahead: xi = 30 sqrt(0.0015).
    const double xi = 30.0 * 0.03872983346207417, s = 1.0 / (std::cosh(xi) * std::cosh(xi));
    EXPECT_NEAR(Xs[3 * 11 + 1], 2.0 * s + 10.0, 1e-14);
    EXPECT_NEAR(GNODE[12 * 11 + 1], 1.9809088823063015 * s, 1e-15);
    EXPECT_NEAR(GNODE[12 * 11 + 3], 0.4 * 1.5344054223053305 * s * std::tanh(xi), 1e-15);
    EXPECT_EQ(Xs[3 * 10 + 1], -1.0);     // node 11 is not a multiple of 6
    EXPECT_EQ(GNODE[12 * 10 + 1], -1.0); // its flags are 0
    EXPECT_NEAR(GNODE[12 * 10 + 7], 9810.0 * (2.0 / std::pow(std::cosh(25.0 * 0.03872983346207417), 2) + 6.0),
                1e-9);
}

TEST(MeshMoves, OscillationFollowsItsRate) {
    const int NP = 2;
    const std::vector<double> X0 = {1.0, 2.0, 3.0, -1.0, 0.5, 7.0};
    std::vector<double> X(6, 9.0), out(4, -1.0);
    const std::vector<double> in = {0, 0, 42.0, 0};
    const std::vector<int> rec = {1, 1, 1, 2, 2, 1, 2, 3, 1, 1, 5, 1};
    OSCPR3(X, X0, 0.0, NP, in, out, 4, rec);
    EXPECT_EQ(X, (std::vector<double>{1.0, 2.0, 9.0, -1.0, 0.5, 9.0})); // S = 0: at X0, z left
    const double c = std::cbrt(1.25), r = (c - 1) / (c + 1), w = 2 * kPi / 3;
    EXPECT_NEAR(out[0], r * w * 1.0, 1e-15); // the rate is largest at t = 0
    EXPECT_NEAR(out[1], r * w * 0.5, 1e-15);
    EXPECT_EQ(out[2], 42.0);
    EXPECT_NEAR(out[3], r * w * 0.5, 1e-15); // the coordinate of the record before
    // The rate is the derivative of the position.
    const double t = 0.4, h = 1e-6;
    std::vector<double> xp(6), xm(6);
    OSCPR3(xp, X0, t + h, NP, in, out, 4, rec);
    OSCPR3(xm, X0, t - h, NP, in, out, 4, rec);
    OSCPR3(X, X0, t, NP, in, out, 4, rec);
    EXPECT_NEAR(out[0], (xp[0] - xm[0]) / (2 * h), 1e-8);
    EXPECT_NEAR(out[1], (xp[4] - xm[4]) / (2 * h), 1e-8);
    EXPECT_NEAR(X[0], 1.0 + r * std::sin(w * t), 1e-15);
    const std::vector<int> bad = {3, 1, 1};
    EXPECT_THROW(OSCPR3(X, X0, t, NP, in, out, 1, bad), RunStop);
}

TEST(MeshMoves, WallStepLagrangianMoveAndLinesOfSix) {
    std::vector<double> X(3 * 5, 0.0), V(3 * 5, -1.0);
    WALSTP(5, X, 0.5, 50, V, 10.0, 1); // c = 0.15 on nodes 2..4
    EXPECT_EQ(X[0], 0.0);
    EXPECT_NEAR(X[3], 0.15, 1e-15);
    EXPECT_NEAR(X[9], 0.15, 1e-15);
    EXPECT_NEAR(V[3], 0.3, 1e-15);
    EXPECT_EQ(X[12], 0.0);
    WALSTP(5, X, 0.5, 51, V, 10.0, 1);
    EXPECT_NEAR(X[3], 0.0, 1e-15);
    EXPECT_NEAR(V[3], -0.3, 1e-15);
    const std::vector<double> before = X;
    WALSTP(5, X, 0.5, 1, V, 10.0, 3); // 2 m >= N
    EXPECT_EQ(X, before);

    std::vector<double> GNODE(12 * 2, 0.0), Y = {1, 1, 1, 2, 2, 2};
    GNODE[0] = 1.0, GNODE[1] = 3.0, GNODE[2] = -2.0, GNODE[3] = 0.0; // node 1: vx 1 -> 3, vy -2 -> 0
    MOVLAG(GNODE, 2, Y, 0.1);
    EXPECT_NEAR(Y[0], 1.2, 1e-15);
    EXPECT_NEAR(Y[1], 0.9, 1e-15);
    EXPECT_EQ(Y[2], 1.0);
    EXPECT_EQ(Y[3], 2.0);

    // Seven nodes: one full group, node 7 left alone.
    std::vector<double> L(3 * 7, 0.0), LV(3 * 7, 9.0), L1(3 * 7, 0.0);
    for (int i = 0; i < 7; ++i)
        L[3 * i] = 0.1 * i, L[3 * i + 1] = 0.7 * i;
    L1[3 * 5] = 2.0;
    LINE6(L, LV, 7, 0.5, L1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(L[3 * i], 2.0);
        EXPECT_NEAR(L[3 * i + 1], i < 5 ? i * 3.5 / 5.0 : 3.5, 1e-15);
        EXPECT_NEAR(LV[3 * i], (2.0 - 0.1 * i) / 0.5, 1e-14);
        EXPECT_NEAR(LV[3 * i + 1], i < 5 ? (i * 0.7 - 0.7 * i) / 0.5 : 0.0, 1e-14);
    }
    EXPECT_EQ(L[18], 0.1 * 6);
    EXPECT_EQ(LV[18], 9.0);
    std::vector<double> few(15, 1.0), fv(15, 0.0);
    LINE6(few, fv, 5, 1.0, few);
    EXPECT_EQ(few, std::vector<double>(15, 1.0));
}

TEST(EquationUtilities, SortNumbersByDecreasingCoordinate) {
    // Four nodes at x = 0.5, 2, -1, 1.5; node 3 has no equation in x.
    const std::vector<double> X = {0.5, 0, 0, 2.0, 0, 0, -1.0, 0, 0, 1.5, 0, 0};
    std::vector<double> Y = X;
    std::vector<int> IW(24, 0);
    for (int n = 0; n < 4; ++n)
        IW[6 * n] = n == 2 ? 0 : 9, IW[6 * n + 1] = 5, IW[6 * n + 5] = 7;
    EQSORT(IW, X, 4, 1, Y);
    EXPECT_EQ(IW[6 * 1], 1); // x = 2
    EXPECT_EQ(IW[6 * 3], 2); // x = 1.5
    EXPECT_EQ(IW[6 * 0], 3); // x = 0.5
    EXPECT_EQ(IW[6 * 2], 0);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(IW[6 * n + 1], 5); // other degrees of freedom left
        EXPECT_EQ(IW[6 * n + 5], 0);
    }
    EXPECT_EQ(Y, X);
    EXPECT_THROW(EQSORT(IW, X, 4, 4, Y), RunStop);
}

TEST(EquationUtilities, PressurePinsAndDifferenceDots) {
    // Twelve nodes; nodes 6 and 12 have pressure equations 1 and 2, with diagonal addresses 3 and 5.
    std::vector<int> ID(72, 0);
    ID[6 * 5 + 3] = 1, ID[6 * 11 + 3] = 2, ID[6 * 2 + 3] = 3;
    std::vector<double> F(5, 0.0), G = {4, 5, 6};
    const std::vector<int> MAP = {3, 5, 1};
    PPIN6(F, ID, G, MAP, 2, 12);
    EXPECT_EQ(F, std::vector<double>(5, 0.0));
    PPIN6(F, ID, G, MAP, 4, 12);
    EXPECT_EQ(F, (std::vector<double>{0, 0, 1e35, 0, 1e35}));
    EXPECT_EQ(G, (std::vector<double>{0, 0, 6})); // node 3 is not a multiple of 6
    const std::vector<int> far = {3, 6, 1};
    EXPECT_THROW(PPIN6(F, ID, G, far, 1, 12), RunStop);

    const std::vector<double> A = {3, 5, 7, 11}, B = {1, 1, 1, 1}, W1 = {1, 2}, W2 = {-1, 0}, W3 = {0.5, 0.5};
    double s[6];
    DIFDOT(A, B, s[0], s[1], 2, W1, s[2], s[3], s[4], s[5], W2, W3);
    // D1 = (2, 4), D2 = (6, 10).
    EXPECT_EQ(s[0], 10.0);
    EXPECT_EQ(s[1], 26.0);
    EXPECT_EQ(s[2], -2.0);
    EXPECT_EQ(s[3], 8.0);
    EXPECT_EQ(s[4], 3.0);
    EXPECT_EQ(s[5], -6.0);
}

} // namespace
} // namespace vykf

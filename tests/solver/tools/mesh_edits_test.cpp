// Coordinate and nodal-value edits against their formulas: the wall compression and the pulsating
// wall (whose nodal velocities are the time derivative of the positions), the row grading, the
// scalings, the layer shifts, the bulge and the layer copies, and the stops on bad ranges.
#include "solver/tools/mesh_edits.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "tests/solver/tools/card_file_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace vykf {
namespace {

using vykf::testing_support::stop_message;

double& at(std::vector<double>& X, int c, int n) {
    return X[3 * (n - 1) + c];
}
double& gn(std::vector<double>& G, int level, int dof, int n) {
    return G[(n - 1) * 12 + (dof - 1) * 2 + level - 1];
}

// Coordinates with distinct values: x = n, y = n / 7, z = sin(n).
std::vector<double> numbered(int np) {
    std::vector<double> X(3 * np);
    for (int n = 1; n <= np; ++n) {
        at(X, 0, n) = n;
        at(X, 1, n) = n / 7.0;
        at(X, 2, n) = std::sin(n);
    }
    return X;
}

TEST(MeshEdits, ZadsetScattersValuesToTheirComponents) {
    std::vector<double> T(9, -1.0);
    const std::vector<std::int32_t> K{2, 3, 1, 1, 1, 1, 3, 2, 4};
    const std::vector<double> V{0.5, 1.5, 2.5};
    ZADSET(T, V, K, 3);
    EXPECT_EQ(T, (std::vector<double>{1.5, -1, -1, -1, -1, 0.5, -1, 2.5, -1}));
    const std::vector<std::int32_t> bad{2, 5, 1};
    EXPECT_NE(stop_message([&] { ZADSET(T, V, bad, 1); }).find("COMPONENT 5"), std::string::npos);
    const std::vector<std::int32_t> far{4, 1, 1};
    EXPECT_NE(stop_message([&] { ZADSET(T, V, far, 1); }).find("NODE 4"), std::string::npos);
}

TEST(MeshEdits, WalmovCompressesTheWall) {
    // Node 1: initial z 15, node 2: initial z 0 (current z above 0), node 3: current z below 0.
    const std::vector<double> CORD{0, 2, 15, 0, 4, 0, 0, 6, -8};
    struct Case {
        int k;
        double yfactor, vz1, vz2;
    };
    for (const Case& c : {Case{0, 1.5, 0, 0}, Case{10, 1.5 - 0.6375, 0, -50}, Case{20, 0.225, 0, -100},
                          Case{21, 0.225, 0, 0}, Case{40, 0.225, 0, 0}}) {
        std::vector<double> CCORD{0, 0, 15, 0, 0, 0.1, 0, 0, -1};
        std::vector<double> G(36, 9.0);
        WALMOV(CORD, 3, CCORD, c.k, G);
        for (int n = 1; n <= 3; ++n)
            EXPECT_NEAR(CCORD[3 * (n - 1) + 1], c.yfactor * CORD[3 * (n - 1) + 1], 1e-14) << "k " << c.k;
        EXPECT_EQ(CCORD[8], -4.0); // half the initial z
        for (int level : {1, 2}) {
            EXPECT_NEAR(gn(G, level, 3, 1), c.vz1, 1e-12) << "k " << c.k;
            EXPECT_NEAR(gn(G, level, 3, 2), c.vz2, 1e-12) << "k " << c.k;
            EXPECT_EQ(gn(G, level, 3, 3), c.k >= 21 ? 0.0 : 9.0); // z not positive: vz kept until step 21
        }
    }
}

struct Pulse {
    vykf::Run run{10};
    std::vector<double> CORD = numbered(7734), CCORD = std::vector<double>(3 * 7734, -3.0),
                        G = std::vector<double>(12 * 7734, 0.0);
    std::vector<std::int32_t> ID = std::vector<std::int32_t>(6 * 7734, 0);
    double T = 2.0, a = 0.6;
    Pulse() {
        run.IBMOT = 1;
        run.BMPAR.br(22) = T;
        run.BMPAR.br(20) = a;
        ID[6 * (6600 - 1)] = 5; // node 6600 (layer 1, first half) has a vx equation
    }
    double amplitude() const {
        const double r = std::cbrt(1 + a);
        return 4 * (r - 1) / (r + 1);
    }
};

TEST(MeshEdits, PulswlMovesTheHalvesAboutTheirCentres) {
    Pulse p;
    const double w = 2 * std::numbers::pi / p.T, A = p.amplitude();
    for (double t : {p.T / 4, p.T / 2, 0.3}) {
        PULSWL(p.run, p.G, p.CORD, p.CCORD, p.ID, t);
        const double f = 1 + A * std::sin(w * (t - p.T / 4));
        const double g = w * A * std::cos(w * (t - p.T / 4));
        for (int L = 1; L <= 9; ++L)
            for (int k = 0; k < 132; ++k) {
                const int n = 6415 + 132 * L + k, centre = k < 66 ? 6420 : 6486;
                for (int c = 0; c < 3; ++c) {
                    const double d = at(p.CORD, c, n) - at(p.CORD, c, centre);
                    ASSERT_NEAR(at(p.CCORD, c, n), at(p.CORD, c, centre) + f * d, 1e-9) << n;
                    ASSERT_NEAR(gn(p.G, 2, c + 1, n), n == 6600 ? 0.0 : g * d, 1e-9) << n;
                }
            }
        EXPECT_EQ(at(p.CCORD, 0, 6546), -3.0); // layer 0 stays
        if (t == p.T / 4) {
            EXPECT_NEAR(at(p.CCORD, 0, 7000), at(p.CORD, 0, 7000), 1e-12);
        }
        if (t == p.T / 2) {
            EXPECT_NEAR(gn(p.G, 2, 1, 7000), 0.0, 1e-9);
        }
    }
}

TEST(MeshEdits, PulswlVelocitiesAreTheDerivativeOfThePositions) {
    Pulse p;
    const double t = 0.37, h = 1e-6;
    PULSWL(p.run, p.G, p.CORD, p.CCORD, p.ID, t + h);
    std::vector<double> ahead = p.CCORD;
    PULSWL(p.run, p.G, p.CORD, p.CCORD, p.ID, t - h);
    std::vector<double> behind = p.CCORD;
    PULSWL(p.run, p.G, p.CORD, p.CCORD, p.ID, t);
    for (int n : {6547, 6700, 7734})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(gn(p.G, 2, c + 1, n), (at(ahead, c, n) - at(behind, c, n)) / (2 * h), 1e-5) << n;
}

TEST(MeshEdits, PulswlWithoutMotionChangesNothingAndStopsOnAZeroPeriod) {
    Pulse p;
    p.run.IBMOT = 0;
    PULSWL(p.run, p.G, p.CORD, p.CCORD, p.ID, 0.5);
    EXPECT_EQ(p.CCORD, std::vector<double>(3 * 7734, -3.0));
    p.run.IBMOT = 2;
    p.run.BMPAR.br(22) = 0;
    EXPECT_NE(stop_message([&] { PULSWL(p.run, p.G, p.CORD, p.CCORD, p.ID, 0.5); }).find("PULSWL"),
              std::string::npos);
    p.run.BMPAR.br(22) = 1;
    std::vector<double> short_cord(3 * 7733);
    EXPECT_NE(stop_message([&] { PULSWL(p.run, p.G, short_cord, p.CCORD, p.ID, 0.5); }).find("NODE 7734"),
              std::string::npos);
}

TEST(MeshEdits, RowgrdPlacesThirdsOfTheSpacingAtBothEnds) {
    const int N = 10, layers = 2, NP = N * N * layers;
    std::vector<double> X(3 * NP);
    for (int n = 1; n <= NP; ++n) {
        at(X, 0, n) = std::cos(n) * 3;
        at(X, 1, n) = std::sin(2.0 * n);
        at(X, 2, n) = n;
    }
    const std::vector<double> before = X;
    ROWGRD(X, NP, N);
    for (int u = 0; u < layers; ++u)
        for (int r = 0; r < N; ++r) {
            const int A = u * N * N + r * N + 1, B = A + N - 1;
            for (int i = 0; i < N; ++i) {
                const int n = A + i;
                const int j = i >= 1 && i <= 3 ? i : (i >= N - 4 && i <= N - 2 ? N - 1 - i : 0);
                for (int c = 0; c < 3; ++c) {
                    double expect = before[3 * (n - 1) + c];
                    if (r <= 5 && j > 0 && c < 2) {
                        const double from = before[3 * ((i <= 3 ? A : B) - 1) + c];
                        const double to = before[3 * ((i <= 3 ? B : A) - 1) + c];
                        expect = from + j / 27.0 * (to - from);
                    }
                    EXPECT_NEAR(at(X, c, n), expect, 1e-13) << "layer " << u << " row " << r << " node " << i;
                }
            }
        }
    EXPECT_NE(stop_message([&] { ROWGRD(X, NP, 1); }).find("N = 1"), std::string::npos);
    EXPECT_NE(stop_message([&] { ROWGRD(X, NP, 0); }).find("N = 0"), std::string::npos);
}

TEST(MeshEdits, ScalingsAndZdiv3) {
    std::vector<double> X{10000, -20000, 5, 1, 2, 3};
    SCALE4(X, 1);
    EXPECT_EQ(X, (std::vector<double>{1, -2, 0.0005, 1, 2, 3}));

    const int N = 5, NP = 2 * N * N;
    std::vector<double> Z = numbered(NP);
    const std::vector<double> before = Z;
    ZDIV3(Z, NP, N);
    for (int n = 1; n <= NP; ++n) {
        const bool first_rows = (n - 1) % (N * N) < 4 * N;
        EXPECT_DOUBLE_EQ(at(Z, 2, n), first_rows ? before[3 * (n - 1) + 2] / 3 : before[3 * (n - 1) + 2]);
        EXPECT_EQ(at(Z, 0, n), before[3 * (n - 1)]);
    }
    // A partial last layer whose first four rows are not all in the array.
    EXPECT_NE(stop_message([&] { ZDIV3(Z, NP, 4); }).find("ZDIV3"), std::string::npos);
}

TEST(MeshEdits, LayshfMovesLayersByGrowingSteps) {
    std::vector<double> X(3 * 15807, 0.0);
    LAYSHF(X);
    struct Check {
        int node, first, group;
        double growth, dx, dy, dz;
    };
    for (const Check& c : {Check{13323, 13323, 25, 1.4, -0.1951095, 0.4794649, 0},
                           Check{13697, 13323, 25, 1.4, -0.1951095, 0.4794649, 0},
                           Check{13750, 13698, 49, 1.4, -0.03833802, 0.36989708, 0},
                           Check{14500, 14433, 25, 1.4, 0.1840271, 0.4838757, 0},
                           Check{15000, 14808, 25, 1.25, 0.251829, -0.1194137, -0.435922},
                           Check{15807, 15308, 25, 1.25, 0.2510185, -0.1206178, 0.4364946}}) {
        const double d = 0.1 * std::pow(c.growth, (c.node - c.first) / c.group);
        EXPECT_NEAR(at(X, 0, c.node), c.dx * d, 1e-12 * d) << c.node;
        EXPECT_NEAR(at(X, 1, c.node), c.dy * d, 1e-12 * d) << c.node;
        EXPECT_NEAR(at(X, 2, c.node), c.dz * d, 1e-12 * d) << c.node;
    }
    EXPECT_EQ(at(X, 0, 13322), 0.0);
    std::vector<double> short_x(3 * 15806);
    EXPECT_NE(stop_message([&] { LAYSHF(short_x); }).find("NODE 15807"), std::string::npos);
}

TEST(MeshEdits, BulgeScalesAboutTheCentresAndPushesAwayFromLayerZero) {
    std::vector<double> X = numbered(7734);
    const std::vector<double> P = X;
    BULGE(X);
    auto p = [&](int c, int n) { return P[3 * (n - 1) + c]; };
    for (int L = 0; L <= 9; ++L)
        for (int k = 0; k < 66; ++k)
            for (int c = 0; c < 3; ++c) {
                // First half: scaled by 1 + L(9 - L)/5 about node 6420 + 132L, then moved away from
                // the matching node of layer 0 (which step 1 leaves as it was).
                const int n = 6415 + 132 * L + k, C = 6420 + 132 * L;
                const double s = 1 + L * (9 - L) / 5.0;
                double first = s * p(c, n) + (1 - s) * p(c, C);
                if (L >= 1)
                    first = 1.5 * first - 0.5 * p(c, 6415 + k);
                ASSERT_NEAR(at(X, c, n), first, 1e-9) << n;
                const int m = 6481 + 132 * L + k, D = 6486 + 132 * L;
                const double s2 = 1 + L * (9 - L) / 10.0;
                ASSERT_NEAR(at(X, c, m), s2 * p(c, m) + (1 - s2) * p(c, D), 1e-9) << m;
            }
    EXPECT_EQ(at(X, 0, 6414), P[3 * 6413]);
}

TEST(MeshEdits, LaycpyCopiesTheLayerInEqualSteps) {
    std::vector<double> X = numbered(7800);
    const std::vector<double> P = X;
    LAYCPY(X);
    const double delta = (P[3 * 7038] - P[3 * 6972]) / 5;
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 66; ++j) {
            const int n = 6907 + 66 * i + j, src = 6973 + j;
            const double x = n >= 7700 && n <= 7764 ? at(X, 0, 7765) : P[3 * (src - 1)] + i * delta;
            EXPECT_NEAR(at(X, 0, n), x, 1e-9) << n;
            EXPECT_EQ(at(X, 1, n), P[3 * (src - 1) + 1]) << n;
            EXPECT_EQ(at(X, 2, n), P[3 * (src - 1) + 2]) << n;
        }
    EXPECT_NEAR(at(X, 0, 7765), P[3 * 7038] + 12 * delta, 1e-9);
    EXPECT_EQ(at(X, 0, 7766), P[3 * 7765]);
}

} // namespace
} // namespace vykf

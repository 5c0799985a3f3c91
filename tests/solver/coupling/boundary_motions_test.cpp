// Prescribed boundary motions of 2D groups against their closed forms: node positions, mesh
// velocities and prescribed velocities at two times for every kind, and the stops on bad data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/coupling/boundary_motions.h"
#include "solver/coupling/mesh_kinematics.h"

namespace vykf {
namespace {

constexpr double kPi = std::numbers::pi;

// A small 2D node set with its arrays; every node has vx and vy equations unless made a wall node.
struct Mesh {
    Run run{1000};
    int NP;
    std::vector<double> CORD, CCORD, VMESH, GNODE, ZADVR;
    std::vector<int> ID;
    double time = 0.0, DT = 0.1, nu = 0.5;
    int NSTAC = 0;
    explicit Mesh(const std::vector<std::pair<double, double>>& xy)
        : NP(static_cast<int>(xy.size())), CORD(3 * xy.size()), VMESH(3 * xy.size(), 0.0),
          GNODE(12 * xy.size(), 0.0), ID(6 * xy.size(), 0) {
        for (int i = 0; i < NP; ++i) {
            CORD[3 * i] = xy[i].first;
            CORD[3 * i + 1] = xy[i].second;
            ID[6 * i] = 2 * i + 1;
            ID[6 * i + 1] = 2 * i + 2;
        }
        CCORD = CORD;
    }
    void wall(int node) { ID[6 * (node - 1)] = ID[6 * (node - 1) + 1] = 0; }
    double x(int n) const { return CCORD[3 * (n - 1)]; }
    double y(int n) const { return CCORD[3 * (n - 1) + 1]; }
    double x0(int n) const { return CORD[3 * (n - 1)]; }
    double y0(int n) const { return CORD[3 * (n - 1) + 1]; }
    double wx(int n) const { return VMESH[3 * (n - 1)]; }
    double wy(int n) const { return VMESH[3 * (n - 1) + 1]; }
    double v(int n, int dof, int level = 2) const { return GNODE[12 * (n - 1) + 2 * (dof - 1) + level - 1]; }
    void bmot(int step) { BMOT2D(run, GNODE, CORD, CCORD, ID, time, NP, VMESH, DT, NSTAC, ZADVR, nu, step); }
};

// Two lines of three nodes (x = 1, 2, 3 at y = 0 and 1); the last node of each line is the wall.
std::vector<std::pair<double, double>> two_lines() {
    return {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}};
}

TEST(WallCompression, PositionsFollowTheWrittenWallVelocityAndTheCycleRepeats) {
    Mesh m(two_lines());
    m.run.IBMOT = 11;
    m.wall(3);
    m.wall(6);
    struct Case {
        int step;
        double factor;    // x / x0
        double wall_rate; // vx DT / x0
    };
    const Case cases[] = {{5, 1 - 0.4 * 5 / 20.0, -0.02},
                          {20, 0.6, -0.02},
                          {30, 0.6 + 0.4 * 0.5, 0.02},
                          {40, 1.0, 0.02},
                          {60, 1.0, -0.02 * 0.10000000149011612},
                          {105, 1 - 0.4 * 5 / 20.0, -0.02},
                          {230, 0.8, 0.02}};
    for (const Case& c : cases) {
        m.bmot(c.step);
        for (int n = 1; n <= m.NP; ++n) {
            EXPECT_NEAR(m.x(n), c.factor * m.x0(n), 1e-12) << "step " << c.step << " node " << n;
            EXPECT_EQ(m.y(n), m.y0(n));
            EXPECT_EQ(m.wx(n), 0.0); // the mesh velocity is not written by this kind
        }
        EXPECT_NEAR(m.v(3, 1), c.wall_rate * 3 / m.DT, 1e-12) << c.step;
        EXPECT_NEAR(m.v(6, 1), c.wall_rate * 3 / m.DT, 1e-12);
        EXPECT_EQ(m.v(2, 1), 0.0);
    }
    // Within the compression ramp one step moves the wall by its written velocity times DT.
    m.bmot(7);
    const double x7 = m.x(3);
    m.bmot(8);
    EXPECT_NEAR((m.x(3) - x7) / m.DT, m.v(3, 1), 1e-12);
}

TEST(WallCompression, WithoutAWallNodeTheRunStops) {
    Mesh m(two_lines());
    m.run.IBMOT = 11;
    EXPECT_THROW(m.bmot(3), RunStop);
}

TEST(RadialGrowth, FirstStepsSteadyThenTheWallGrowsAsSqrtOfTime) {
    Mesh m(two_lines());
    m.run.IBMOT = 2;
    m.run.BMPAR.bi(4) = 2;    // NLSEG: lines of 3 nodes
    m.run.BMPAR.br(19) = 0.8; // GRWMOT
    const double g = 0.8 * m.nu;
    m.bmot(1);
    EXPECT_EQ(m.NSTAC, 1);
    EXPECT_DOUBLE_EQ(m.v(3, 1, 1), g / 3);
    EXPECT_DOUBLE_EQ(m.v(3, 1, 2), g / 3);
    EXPECT_EQ(m.x(3), 3.0);
    m.time = 0.7;
    m.bmot(2); // the time restarts at 0: the wall stays at x0
    EXPECT_EQ(m.NSTAC, 0);
    EXPECT_EQ(m.time, 0.0);
    EXPECT_DOUBLE_EQ(m.x(3), 3.0);
    EXPECT_DOUBLE_EQ(m.v(3, 1), g / 3);
    EXPECT_DOUBLE_EQ(m.x(2), 1.5); // inner nodes evenly between the axis node and the wall
    for (double t : {0.4, 1.3}) {
        const std::vector<double> old = m.CCORD;
        m.time = t;
        m.bmot(5);
        for (int line = 0; line < 2; ++line) {
            const int w = 3 * line + 3;
            const double xw = std::sqrt(9.0 + 2 * g * t);
            EXPECT_NEAR(m.x(w), xw, 1e-12);
            EXPECT_NEAR(m.wx(w), (xw - old[3 * (w - 1)]) / m.DT, 1e-12);
            EXPECT_NEAR(m.v(w, 1), g / xw, 1e-12); // d(xw)/dt of xw^2 = x0^2 + 2 g t
            EXPECT_NEAR(m.x(w - 1), xw / 2, 1e-12);
            EXPECT_NEAR(m.wx(w - 1), (xw / 2 - old[3 * (w - 2)]) / m.DT, 1e-12);
            EXPECT_EQ(m.x(w - 2), 1.0); // the axis node stays
        }
    }
}

TEST(PulsatileProfiles, ParabolicInflowOnBothSides) {
    // NSECT 2: P1 = node NP - 5, P2 = node NP - 3; node NP - 4 is at the centre.
    Mesh m({{9, 9}, {9, 8}, {0, 0}, {1, 0}, {2, 0}, {9, 7}, {9, 6}, {9, 5}});
    m.run.IBMOT = 3;
    auto& b = m.run.BMPAR;
    b.br(22) = 2.0; // PERMOT
    b.bi(1) = 2;    // NSECT
    b.br(2) = 90.0; // ANGINF
    b.br(4) = 3.0;  // AMPIN1
    b.br(5) = 5.0;  // AMPIN2
    b.br(6) = 0.0;  // PHSIN1
    b.br(7) = 90.0; // PHSIN2
    for (double t : {0.25, 0.6}) {
        m.time = t;
        m.bmot(3);
        const double A = 3.0 * std::sin(kPi * t), B = 5.0 * std::sin(kPi * t + kPi / 2);
        EXPECT_NEAR(m.v(4, 1), -A, 1e-12);
        EXPECT_NEAR(m.v(4, 2), 0.0, 1e-12);
        EXPECT_NEAR(m.v(7, 1), B, 1e-12);
        EXPECT_NEAR(m.v(7, 2), 0.0, 1e-12);
    }
    EXPECT_EQ(m.CCORD, m.CORD);
    // A node on the circle (rho = 1) gets no velocity.
    m.CORD[3 * 3] = 2.0;
    m.bmot(3);
    EXPECT_NEAR(m.v(4, 1), 0.0, 1e-12);
    // With NSECT 1 nothing is written; with too few nodes for NSECT the run stops.
    Mesh one({{0, 0}, {1, 0}, {2, 0}});
    one.run.IBMOT = 3;
    one.run.BMPAR = b;
    one.run.BMPAR.bi(1) = 1;
    one.bmot(1);
    EXPECT_EQ(one.GNODE, std::vector<double>(36, 0.0));
    one.run.BMPAR.bi(1) = 2;
    EXPECT_THROW(one.bmot(1), RunStop);
}

TEST(OscillatingWall, ScalingAboutTheFixedPointBySubKind) {
    struct Case {
        int motsub;
        bool mx, my;
    };
    const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, false, false}};
    const double T = 2.0, VOLAMP = 0.331;
    const double r = (std::cbrt(1.331) - 1) / (std::cbrt(1.331) + 1);
    for (const Case& c : cases) {
        Mesh m(two_lines());
        m.run.IBMOT = 1;
        m.run.BMPAR.br(22) = T;
        m.run.BMPAR.br(20) = VOLAMP;
        m.run.BMPAR.bi(8) = c.motsub;
        for (double t : {0.0, 0.3}) {
            const std::vector<double> old = m.CCORD;
            m.time = t;
            m.bmot(4);
            const double f = 1 - r * std::cos(2 * kPi * t / T); // smallest size at t = 0
            for (int n = 1; n <= m.NP; ++n) {
                const double x = c.mx ? (m.x0(n) + 0.0215) * f - 0.0215 : old[3 * (n - 1)];
                const double y = c.my ? m.y0(n) * f : old[3 * (n - 1) + 1];
                EXPECT_NEAR(m.x(n), x, 1e-12) << c.motsub << " t " << t;
                EXPECT_NEAR(m.y(n), y, 1e-12);
                EXPECT_NEAR(m.wx(n), (x - old[3 * (n - 1)]) / m.DT, 1e-10);
                EXPECT_NEAR(m.wy(n), (y - old[3 * (n - 1) + 1]) / m.DT, 1e-10);
            }
        }
        EXPECT_EQ(m.GNODE, std::vector<double>(m.GNODE.size(), 0.0));
    }
}

TEST(OscillatingWall, VelocityFormAndSteadyRun) {
    Mesh m(two_lines());
    m.run.IBMOT = 7;
    m.run.BMPAR.br(22) = 4.0;
    m.run.BMPAR.bi(4) = 2; // NLSEG
    m.run.BMPAR.bi(7) = 1; // IVELBM
    m.ZADVR = {2.0, 3.0};
    m.time = 0.5;
    m.bmot(2);
    const double s = std::sin(2 * kPi * 0.5 / 4.0);
    EXPECT_NEAR(m.v(1, 2), 2 * s, 1e-12);
    EXPECT_NEAR(m.v(2, 2), 3 * s, 1e-12);
    EXPECT_NEAR(m.v(4, 2), 2 * s, 1e-12); // node NP - NLSEG + i - 1
    EXPECT_NEAR(m.v(5, 2), 3 * s, 1e-12);
    EXPECT_EQ(m.CCORD, m.CORD);
    m.ZADVR = {2.0}; // fewer prescribed values than NLSEG
    EXPECT_THROW(m.bmot(2), RunStop);

    Mesh steady(two_lines());
    steady.run.IBMOT = 1;
    steady.run.BMPAR.br(22) = 1.0;
    steady.run.BMPAR.br(20) = 0.5;
    steady.NSTAC = 1;
    steady.bmot(1);
    EXPECT_EQ(steady.CCORD, steady.CORD);
    EXPECT_EQ(steady.VMESH, std::vector<double>(steady.VMESH.size(), 0.0));
}

// "CONST.TXT" is read from the current directory, so each case runs in a directory of its own.
struct ArcMotion : ::testing::Test {
    testing_support::ScratchDir scratch{"vykf_arc_motion"};
    static void write_const(const char* text) { std::ofstream("CONST.TXT") << text; }
};

TEST_F(ArcMotion, ClassesFollowTheirLawsAndWallsGetTheVelocity) {
    write_const("0.5 ignored\n2.0D0\n-0.25,7\n1.5E0\n");
    // One arc: R = 1, X0 = 1.0125 (Xa = 1), centre height 0. Node 1 on the straight part of class 1,
    // node 2 of class 2, node 3 off every arc (class 0).
    Mesh m({{2.5, 1.0}, {3.5, 1.0}, {0.3, 0.4}});
    m.wall(1);
    m.wall(3);
    m.run.IBMOT = 5;
    auto& b = m.run.BMPAR;
    b.br(22) = 2.0;    // PERMOT
    b.br(20) = 0.331;  // VOLAMP
    b.br(12) = 1.0125; // XARC
    b.br(13) = 1.0;    // RARC
    b.bi(5) = 1;       // NARC
    const double r = (std::cbrt(1.331) - 1) / (std::cbrt(1.331) + 1), w = kPi;
    for (double t : {0.2, 0.9}) {
        const std::vector<double> old = m.CCORD;
        m.time = t;
        m.bmot(3);
        const double sn = std::sin(w * t), cs = std::cos(w * t), f = 1 + r * sn;
        const double g1 = 0.5 * 2.5 + 2.0 / 2.5, g2 = -0.25 * 3.5 + 1.5 / 3.5;
        EXPECT_NEAR(m.x(1), 2.5 + r * 1.0125 * g1 * sn, 1e-12);
        EXPECT_NEAR(m.x(2), 3.5 + r * 1.0125 * g2 * sn, 1e-12);
        EXPECT_NEAR(m.x(3), 0.3 * f, 1e-12);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_NEAR(m.y(n), m.y0(n) * f, 1e-12);
            EXPECT_NEAR(m.wx(n), (m.x(n) - old[3 * (n - 1)]) / m.DT, 1e-10);
            EXPECT_NEAR(m.wy(n), (m.y(n) - old[3 * (n - 1) + 1]) / m.DT, 1e-10);
        }
        EXPECT_NEAR(m.v(1, 1), w * r * 1.0125 * g1 * cs, 1e-12); // the time derivative of x
        EXPECT_NEAR(m.v(1, 2), w * r * cs * 1.0, 1e-12);
        EXPECT_NEAR(m.v(3, 1), w * r * cs * 0.3, 1e-12);
        EXPECT_EQ(m.v(2, 1), 0.0); // not a wall node
    }
    // No volume change: every node at its initial place, zero wall velocities.
    b.br(20) = 0.0;
    m.bmot(3);
    EXPECT_EQ(m.CCORD, m.CORD);
    EXPECT_EQ(m.v(1, 1), 0.0);
}

TEST_F(ArcMotion, NodeOnTheAxisKeepsItsPlace) {
    write_const("1\n1\n1\n1\n");
    // XARC = RARC = 1: the node (0, -1) lies on the lower circle of class 2, at x = 0.
    Mesh m({{0.0, -1.0}});
    m.run.IBMOT = 5;
    auto& b = m.run.BMPAR;
    b.br(22) = 1.0;
    b.br(20) = 0.5;
    b.br(12) = 1.0;
    b.br(13) = 1.0;
    b.bi(5) = 1;
    m.time = 0.1;
    m.bmot(1);
    EXPECT_EQ(m.x(1), 0.0);
    EXPECT_TRUE(std::isfinite(m.y(1)));
    EXPECT_EQ(m.wx(1), 0.0);
}

TEST_F(ArcMotion, MissingOrShortConstantsFileStops) {
    Mesh m({{1.0, 1.0}});
    m.run.IBMOT = 5;
    m.run.BMPAR.br(22) = 1.0;
    auto message = [&] {
        try {
            m.bmot(1);
        } catch (const RunStop& s) {
            return s.message();
        }
        return std::string();
    };
    EXPECT_NE(message().find("CONST.TXT"), std::string::npos);
    write_const("1\n2\n3\n");
    EXPECT_NE(message().find("CONST.TXT"), std::string::npos);
    write_const("1\n2\nabc\n4\n");
    EXPECT_NE(message().find("RECORD 3"), std::string::npos);
}

TEST(BoundaryMotions, RestKindsAndTheSpatialCounterpartDoNothing) {
    for (int kind : {0, 4}) {
        Mesh m(two_lines());
        m.run.IBMOT = kind;
        m.bmot(3);
        EXPECT_EQ(m.CCORD, m.CORD);
        EXPECT_EQ(m.GNODE, std::vector<double>(m.GNODE.size(), 0.0));
    }
    Mesh m(two_lines());
    m.run.IBMOT = 11;
    BMOT3D(m.run, m.GNODE, m.CORD, m.CCORD, m.ID, m.time, m.NP, m.VMESH, m.DT, m.NSTAC, m.ZADVR, m.nu, 5);
    EXPECT_EQ(m.CCORD, m.CORD);
}

TEST(BoundaryMotions, ReferenceOscillationAndBinaryDirectFile) {
    Mesh m({{0, 0}, {2, 1}, {4, 3}});
    m.wall(2);
    std::vector<double> X(9, 0.0);
    const std::vector<int> a = {1, 0, 0, 3}; // reference node NP + 1 - 3 + 1 = 2
    BMREF(m.run, X, a, m.NP, 0.0, m.ID, m.GNODE, m.CORD);
    const double r = (std::cbrt(1.25) - 1) / (std::cbrt(1.25) + 1);
    // phi = pi/2: sin 1, cos 0.
    EXPECT_NEAR(X[6], 2 + (1 + 5 * r) * 2, 1e-12);
    EXPECT_NEAR(X[7], 1 + (1 + r) * 2, 1e-12);
    EXPECT_NEAR(m.v(2, 1), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(DIST2D(0, 0, 3, 4), 5.0);

    testing_support::ScratchDir scratch{"vykf_bdir"};
    const auto path = scratch.dir / "motion.bin";
    m.GNODE[12 * 1 + 1] = 7.0;  // vx of node 2
    m.GNODE[12 * 1 + 11] = 9.0; // sixth dof of node 2
    BDIRWR(m.run, m.GNODE, m.NP, X, m.CORD, 1, path.string());
    BDIRWR(m.run, m.GNODE, m.NP, m.CORD, m.CORD, 2, path.string());
    EXPECT_EQ(std::filesystem::file_size(path), 2u * 3u * 48u);
    std::ifstream in(path, std::ios::binary);
    double rec[6];
    in.seekg(1 * 48);
    in.read(reinterpret_cast<char*>(rec), sizeof rec);
    EXPECT_DOUBLE_EQ(rec[0], X[3] - 2.0);
    EXPECT_DOUBLE_EQ(rec[2], 7.0);
    EXPECT_DOUBLE_EQ(rec[5], 9.0);
    in.seekg(4 * 48);
    in.read(reinterpret_cast<char*>(rec), sizeof rec);
    EXPECT_EQ(rec[0], 0.0);
}

TEST(MeshKinematics, SavedCoordinatesGiveTheMeshVelocity) {
    std::vector<double> CCORD = {1, 2, 3, 4, 5, 6}, XOLD(6, -1.0), VMESH(6, 8.0);
    SAVCRD(CCORD, XOLD, 2, 2);
    EXPECT_EQ(XOLD, (std::vector<double>{1, 2, -1, 4, 5, -1})); // only NETIP components
    CCORD = {1.5, 2, 3, 4, 4, 6};
    MESHVL(VMESH, CCORD, XOLD, 2, 2, 0.5);
    EXPECT_EQ(VMESH, (std::vector<double>{1, 0, 8, 0, -2, 8}));
}

} // namespace
} // namespace vykf

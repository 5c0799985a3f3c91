// Tube cross-section reports against closed forms on meshes of unit bricks: face areas (Heron's
// formula on a quadrilateral, and pi r^2 for the cross-section of a circular tube), patch pressure
// forces, wall shear forces of examined and band elements, nodal wall forces, running lengths and
// the Poiseuille term; the empty report of M = 1, the file written anew, and the range stops.
#include "solver/tools/tube_sections.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "tests/solver/tools/card_file_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

using testing_support::ScratchDir;

// The lines of a report as numbers; every record ends with CR LF and holds D13.5 fields only.
std::vector<std::vector<double>> report(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    EXPECT_TRUE(f.good()) << file;
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();
    std::vector<std::vector<double>> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
        EXPECT_TRUE(at > from && text[at - 1] == '\r') << "record without CR LF";
        const std::string rec = text.substr(from, at - from - 1);
        EXPECT_EQ(rec.size() % 13, 0u) << rec;
        std::vector<double> v;
        for (std::size_t k = 0; k + 13 <= rec.size(); k += 13) {
            std::string field = rec.substr(k, 13);
            EXPECT_EQ(field.substr(field.find_first_not_of(' '), 2),
                      field.find('-') == field.find_first_not_of(' ') ? "-0" : "0.")
                << field;
            const auto d = field.find('D');
            if (d != std::string::npos)
                field[d] = 'E';
            else // a three-digit exponent takes the place of the letter
                field.insert(field.find_last_of("+-"), "E");
            v.push_back(std::stod(field));
        }
        lines.push_back(v);
    }
    EXPECT_EQ(from, text.size());
    return lines;
}

// Agreement to the five significant digits of a D13.5 field (0.d1d2d3d4d5 times a power of 10).
void expect_field(double got, double want, const std::string& what) {
    EXPECT_NEAR(got, want, 5e-5 * std::abs(want) + 1e-300) << what;
}

using P3 = std::array<double, 3>;

// A mesh of bricks with checked-in arrays. Each brick has eight nodes of its own at the corners of
// a box; local node 1 at the box's lower corner, 1-2-3-4 around the face z = z0, 5-8 above them.
struct BrickMesh {
    std::vector<double> CORD, GNODE, S, FWALL, PRESE;
    std::vector<std::int32_t> ID, NEL;
    std::int32_t NP = 0, NET = 0;

    explicit BrickMesh(std::int32_t np, std::int32_t net) : NP(np), NET(net) {
        CORD.assign(3 * np, 0.0);
        GNODE.assign(12 * np, 0.0);
        S.assign(3 * np, 0.0);
        FWALL.assign(3 * np, 0.0);
        ID.assign(6 * np, 1);
        NEL.assign(9 * net, 0);
        PRESE.assign(net, 0.0);
    }
    void brick(std::int32_t e, const std::array<std::int32_t, 8>& nodes, P3 lo, P3 size = {1, 1, 1}) {
        static const int corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
        for (int j = 0; j < 8; ++j) {
            NEL[9 * (e - 1) + j] = nodes[j];
            for (int c = 0; c < 3; ++c)
                CORD[3 * (nodes[j] - 1) + c] = lo[c] + corner[j][c] * size[c];
        }
        NEL[9 * (e - 1) + 8] = 1;
    }
    // Every node a wall node (velocities prescribed, current vx given, vz 0), |S| = s, FWALL = f.
    void walls(double vx, double s, P3 f) {
        for (int n = 0; n < NP; ++n) {
            for (int k = 0; k < 3; ++k)
                ID[6 * n + k] = 0;
            GNODE[12 * n + 1] = vx;
            S[3 * n] = 0.6 * s;
            S[3 * n + 2] = 0.8 * s;
            for (int c = 0; c < 3; ++c)
                FWALL[3 * n + c] = f[c];
        }
    }
    TubeSectionArgs args() const {
        TubeSectionArgs a;
        a.GNODE = GNODE;
        a.CORD = CORD;
        a.ID = ID;
        a.NP = NP;
        a.NEL = NEL;
        a.NDIM = 8;
        a.NET = NET;
        a.IDPRIT = 1;
        a.PRESE = PRESE;
        a.S = S;
        a.FWALL = FWALL;
        a.NETIP = 3;
        return a;
    }
};

// The sector layout with M = 3 (blocks of 8 elements, patch blocks at 9, 25 and 41 of a layer), 48
// elements a layer, two element layers and three node layers of 256 nodes. Element 1 takes nodes
// 1 .. 4 as its nodes 5 .. 8 and 258 .. 261 as its nodes 1 .. 4, which sets M = 4 - 1 and 256 nodes
// a layer; every other element has eight nodes of its own. Brick e lies at x = 2e.
constexpr int kM = 3, kEPL = 48, kNLE = 2;

BrickMesh sector_mesh() {
    BrickMesh m(768, kEPL * kNLE);
    std::vector<std::int32_t> pool;
    for (int n = 5; n <= 768; ++n)
        if (n < 258 || n > 261)
            pool.push_back(n);
    m.brick(1, {258, 259, 260, 261, 1, 2, 3, 4}, {2, 0, 0});
    std::size_t next = 0;
    for (int e = 2; e <= m.NET; ++e) {
        std::array<std::int32_t, 8> nodes;
        for (auto& n : nodes)
            n = pool[next++];
        m.brick(e, nodes, {2.0 * e, 0, 0});
    }
    return m;
}

// Patch block q (1 .. 3) of element e, 0 outside the blocks.
int block_of(int e) {
    const int i = (e - 1) % kEPL + 1;
    for (int q = 1; q <= 3; ++q)
        if (i > (4 * q - 2) * 4 && i <= (4 * q) * 4)
            return q;
    return 0;
}

struct Reports : ::testing::Test {
    ScratchDir dir{"vykf_tube"};
    vykf::Run run{10};
};

TEST(TubeSections, QuadarAndSamsid) {
    // Trapezoid a (0,0), b (4,0), d (3,2), c (1,2) in the plane z = 1: area (4 + 2) / 2 * 2 = 6.
    const std::vector<double> X{0, 0, 1, 4, 0, 1, 1, 2, 1, 3, 2, 1};
    EXPECT_NEAR(QUADAR(X, 1, 2, 3, 4), 6.0, 1e-12);
    // Collinear points give 0, not the root of a rounded negative product.
    const std::vector<double> line{0, 0, 0, 0.1, 0.1, 0.1, 0.3, 0.3, 0.3, 0.7, 0.7, 0.7};
    const double flat = QUADAR(line, 1, 2, 3, 4);
    EXPECT_FALSE(std::isnan(flat));
    EXPECT_NEAR(flat, 0.0, 1e-7);
    EXPECT_THROW(QUADAR(line, 1, 2, 3, 5), RunStop);

    EXPECT_TRUE(SAMSID({0, 0}, {1, 0}, {0.5, 1}, {3, 2}));
    EXPECT_FALSE(SAMSID({0, 0}, {1, 0}, {0.5, 1}, {3, -2}));
    EXPECT_FALSE(SAMSID({0, 0}, {1, 0}, {0.5, 0}, {3, 2})); // on the line
    EXPECT_FALSE(SAMSID({0, 0}, {0, 0}, {0.5, 1}, {3, 2})); // no line
}

TEST_F(Reports, PatshrSumsPatchPressuresAndWallForcesPerSector) {
    BrickMesh m = sector_mesh();
    const double p[4] = {0, 1.5, 4.0, 0.75}, s = 2.0;
    for (int e = 1; e <= m.NET; ++e)
        m.PRESE[e - 1] = block_of(e) ? p[block_of(e)] : 100.0;
    m.walls(0.0, s, {0, 0, 0});
    PATSHR(run, m.args());
    const auto lines = report("ANG3D.TXT");
    ASSERT_EQ(lines.size(), std::size_t(2 * kM - 2));
    const double A3 = (kM - 1) * kNLE; // unit faces of the patch-3 column
    for (int sct = 0; sct < 2 * kM - 2; ++sct) {
        const auto& v = lines[sct];
        ASSERT_EQ(v.size(), 5u);
        const std::string at = "sector " + std::to_string(sct);
        // Node 1 of the last element of patch 2's column in the last layer.
        const int last = 24 + (kM - 1) * (sct + 1) + kEPL * (kNLE - 1);
        expect_field(v[0], 2.0 * last, at);
        expect_field(v[1], 2 * A3 * (p[2] - p[1] - p[3]), at);
        // Each examined brick has six unit wall faces of force s; per block, the elements after
        // the sector's column are skipped and the rest of the block is the band.
        const int band = 3 * (kM - 1) * (sct + 1), skipped = 3 * 8 - band;
        expect_field(v[2], 2 * 6 * s * kNLE * (kEPL - skipped), at);
        expect_field(v[3], p[2], at);
        expect_field(v[4], 2 * 6 * s * kNLE * band, at);
    }
}

TEST_F(Reports, PatfrcTakesNegativeVxAsWallWherePatshrDoesNot) {
    BrickMesh m = sector_mesh();
    const double p[4] = {0, 1.5, 4.0, 0.75};
    for (int e = 1; e <= m.NET; ++e)
        m.PRESE[e - 1] = block_of(e) ? p[block_of(e)] : -3.0;
    m.walls(-1.0, 2.0, {3, 0, 4}); // prescribed, moving in -x: |FWALL| = 5
    PATSHR(run, m.args());
    for (const auto& v : report("ANG3D.TXT")) {
        EXPECT_EQ(v[2], 0.0);
        EXPECT_EQ(v[4], 0.0);
    }
    PATFRC(run, m.args());
    const auto lines = report("ANG3D.TXT"); // written anew: PATFRC's lines only
    ASSERT_EQ(lines.size(), std::size_t(2 * kM - 2));
    const double A3 = (kM - 1) * kNLE;
    for (int sct = 0; sct < 2 * kM - 2; ++sct) {
        const auto& v = lines[sct];
        ASSERT_EQ(v.size(), 6u);
        const int last = 24 + (kM - 1) * (sct + 1) + kEPL * (kNLE - 1);
        expect_field(v[0], 4.0 * last, "R");
        expect_field(v[1], 2 * A3 * (p[2] - (p[1] + p[3]) * 0.5), "axial force");
        expect_field(v[2], 2 * A3 * (p[3] - p[1]) * std::sqrt(3.0) / 2, "cross force");
        EXPECT_EQ(v[3], 0.0);
        EXPECT_EQ(v[4], 0.0);
        // The eight own nodes of every examined brick, each counted once.
        const int examined = kEPL - (3 * 8 - 3 * (kM - 1) * (sct + 1));
        expect_field(v[5], 5.0 * 8 * kNLE * examined, "wall force");
    }
    // Without prescribed velocities no node is marked.
    std::fill(m.ID.begin(), m.ID.end(), 7);
    PATFRC(run, m.args());
    for (const auto& v : report("ANG3D.TXT"))
        EXPECT_EQ(v[5], 0.0);
}

TEST_F(Reports, SectorRoutinesWithOneNodeARowWriteAnEmptyFile) {
    // M = 1: node 8 follows node 5. Two elements, node layers of 8 nodes.
    BrickMesh m(24, 2);
    m.brick(1, {14, 15, 16, 17, 5, 7, 8, 6}, {0, 0, 0});
    m.brick(2, {18, 19, 20, 21, 9, 10, 11, 12}, {1, 0, 0});
    for (auto* routine : {&PATSHR, &PATFRC, &TRISHR}) {
        (*routine)(run, m.args());
        const char* file = routine == &TRISHR ? "ANG3D33.TXT" : "ANG3D.TXT";
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(std::filesystem::file_size(file), 0u);
    }
}

TEST_F(Reports, TrishrExaminesOnlySectorsReachingTheOuterNodes) {
    // Nodes on y = 0 span x from -R to R (two extra nodes); the bricks lie near the axis except two
    // centred just outside the triangle's vertex (R, 0), which only the last sector reaches.
    const double R = 50.0, s = 1.5;
    BrickMesh m = sector_mesh();
    BrickMesh t(770, m.NET);
    t.NEL = m.NEL;
    t.CORD.assign(m.CORD.begin(), m.CORD.end());
    t.CORD.insert(t.CORD.end(), {-R, 0, 0, R, 0, 0});
    for (int e = 1; e <= t.NET; ++e) {
        std::array<std::int32_t, 8> nodes;
        for (int j = 0; j < 8; ++j)
            nodes[j] = m.NEL[9 * (e - 1) + j];
        const bool outer = e == 30 || e == 70;
        t.brick(e, nodes, outer ? P3{1.005 * R - 0.5, -0.5, 0} : P3{-0.5, 0.25, 0});
    }
    t.walls(0.0, s, {0, 0, 0});
    const double p[4] = {0, 2.0, 3.0, 0.5};
    for (int e = 1; e <= t.NET; ++e)
        t.PRESE[e - 1] = block_of(e) ? p[block_of(e)] : 9.0;
    TRISHR(run, t.args());
    const auto lines = report("ANG3D33.TXT");
    ASSERT_EQ(lines.size(), std::size_t(2 * kM - 2));
    for (int sct = 0; sct < 2 * kM - 2; ++sct) {
        const auto& v = lines[sct];
        ASSERT_EQ(v.size(), 4u);
        const double Rs = (sct + 1) * R * 1.01 / (2 * (kM - 1));
        expect_field(v[0], Rs * 0.5, "R_s / 2");
        expect_field(v[1], 2 * (kM - 1) * kNLE * (p[2] - p[1] - p[3]), "pressure force");
        // Last sector: the two outer bricks, six unit wall faces each, all outside the band
        // triangle of R_w = 2 |x| = 1.
        const double WF = sct == 2 * kM - 3 ? 2 * 6 * s : 0.0;
        EXPECT_NEAR(v[2], 2 * WF, 1e-4) << sct;
        EXPECT_NEAR(v[3], 2 * WF, 1e-4) << sct;
    }
}

// A straight tube of 100 element layers of `per_layer` unit bricks stacked in z, each with its own
// nodes; pressure falling linearly along the tube.
BrickMesh straight_tube(int per_layer, double p0, double g) {
    BrickMesh m(8 * 100 * per_layer, 100 * per_layer);
    for (int e = 1; e <= m.NET; ++e) {
        const int L = (e - 1) / per_layer, i = (e - 1) % per_layer;
        std::array<std::int32_t, 8> nodes;
        for (int j = 0; j < 8; ++j)
            nodes[j] = 8 * (e - 1) + j + 1;
        m.brick(e, nodes, {2.0 * i, 0, double(L)});
        m.PRESE[e - 1] = p0 - g * L;
    }
    return m;
}

TEST_F(Reports, AxfbalBalancesPressureAndWallForcesLayerByLayer) {
    const int EPL = 2;
    const double p0 = 10, g = 0.25, s = 0.5, V = 3.0;
    BrickMesh m = straight_tube(EPL, p0, g);
    for (int n = 0; n < m.NP; ++n) {
        for (int k = 0; k < 3; ++k)
            m.ID[6 * n + k] = 0;
        m.GNODE[12 * n + 1] = 7.0; // vx is not tested here: vz (0) is
        m.S[3 * n + 1] = s;
    }
    TubeSectionArgs a = m.args();
    a.V = V;
    AXFBAL(run, a);
    const auto lines = report("ANG3D.TXT");
    ASSERT_EQ(lines.size(), 99u);
    for (int L = 0; L <= 98; ++L) {
        const auto& v = lines[L];
        ASSERT_EQ(v.size(), 7u);
        const std::string at = "line " + std::to_string(L);
        const double Z = L; // top of brick 1 at z = 1 to the bottom of layer L + 1
        if (L == 0)
            EXPECT_EQ(v[0], 0.0);
        else
            expect_field(v[0], Z, at);
        // End faces of area 1: A1 = A2 = EPL; PS1 = p0, PS2 = p0 - g (L + 1).
        expect_field(v[1], 2 * EPL * g * (L + 1), at);
        const int walled = EPL * (L + 2);
        expect_field(v[2], 2 * 6 * s * walled, at);
        if (L > 0)
            expect_field(v[3], V * std::numbers::pi * 5.6e-07 * Z / 1e-06, at);
        EXPECT_EQ(v[4], 0.0);
        EXPECT_EQ(v[5], 0.0);
        expect_field(v[6], 6.0 * walled, at);
    }
}

TEST_F(Reports, AxfbalCrossSectionOfACircularTubeTendsToPiRSquared) {
    // A tube of radius r on a polar grid (a centre node and two rings of n points): with the
    // pressure 1 in the first layer and 0 elsewhere the second field is twice the cross-section
    // area, the inscribed n-gon's 0.5 n r^2 sin(2 pi / n), which tends to pi r^2 at second order.
    // The end faces are summed as the quadrilaterals 1, 2, 4, 3, so the bricks of this mesh number
    // their nodes row by row in the cross-section.
    const double r = 0.5;
    double last_error = 1.0;
    for (int n : {8, 16, 32, 64}) {
        const int rings = 2, per_layer = 1 + rings * n, EPL = rings * n;
        BrickMesh m(101 * per_layer, 100 * EPL);
        auto node = [&](int z, int k, int j) {
            return k == 0 ? 1 + z * per_layer : 2 + z * per_layer + (k - 1) * n + (j % n);
        };
        for (int z = 0; z <= 100; ++z)
            for (int k = 0; k <= rings; ++k)
                for (int j = 0; j < n; ++j) {
                    const double rho = r * k / rings, phi = 2 * std::numbers::pi * j / n;
                    const int at = node(z, k, j) - 1;
                    m.CORD[3 * at] = rho * std::cos(phi);
                    m.CORD[3 * at + 1] = rho * std::sin(phi);
                    m.CORD[3 * at + 2] = z;
                }
        for (int L = 0; L < 100; ++L)
            for (int k = 0; k < rings; ++k)
                for (int j = 0; j < n; ++j) {
                    const int e = L * EPL + k * n + j + 1;
                    const std::int32_t nodes[8] = {node(L, k, j),         node(L, k + 1, j),
                                                   node(L, k, j + 1),     node(L, k + 1, j + 1),
                                                   node(L + 1, k, j),     node(L + 1, k + 1, j),
                                                   node(L + 1, k, j + 1), node(L + 1, k + 1, j + 1)};
                    std::copy(nodes, nodes + 8, m.NEL.begin() + 9 * (e - 1));
                    m.PRESE[e - 1] = L == 0 ? 1.0 : 0.0;
                }
        AXFBAL(run, m.args());
        const auto lines = report("ANG3D.TXT");
        ASSERT_EQ(lines.size(), 99u);
        const double area = lines[0][1] / 2;
        expect_field(area, 0.5 * n * r * r * std::sin(2 * std::numbers::pi / n), "n-gon");
        const double error = std::abs(area - std::numbers::pi * r * r);
        EXPECT_LT(error, last_error / 3.5) << n;
        last_error = error;
        EXPECT_EQ(lines[0][2], 0.0); // no wall nodes
        EXPECT_EQ(lines[0][6], 0.0);
    }
    EXPECT_LT(last_error, 2e-3 * std::numbers::pi * r * r);
}

TEST_F(Reports, ResistWritesItsRunningLengthTwice) {
    // 101 node layers of 116 nodes at z = k; the 100 bricks of a layer share the unit square of
    // nodes 1 .. 4 of their two node layers, and node 116 of every layer lies on the axis.
    const int per = 116;
    BrickMesh m(101 * per, 10000);
    const double p0 = 4.0, g = 0.5, s = 0.25;
    for (int e = 1; e <= m.NET; ++e) {
        const int j = (e - 1) / 100, b = per * j, t = per * (j + 1);
        m.brick(e, {b + 1, b + 2, b + 3, b + 4, t + 1, t + 2, t + 3, t + 4}, {0, 0, double(j)});
        m.PRESE[e - 1] = p0 - g * j;
    }
    for (int k = 0; k <= 100; ++k)
        m.CORD[3 * (per * k + per - 1) + 2] = k;
    m.walls(0.0, s, {0.3, 9.0, 0.4}); // vz 0 and prescribed everywhere: |(FX, FZ)| per node 0.5
    RESIST(run, m.args());
    const auto lines = report("RESISTANCE.TXT");
    ASSERT_EQ(lines.size(), 99u);
    for (int j = 0; j <= 98; ++j) {
        const auto& v = lines[j];
        ASSERT_EQ(v.size(), 6u);
        const std::string at = "line " + std::to_string(j);
        const double L = j + 2;
        expect_field(v[0], L, at);
        EXPECT_EQ(v[0], v[1]) << at;
        expect_field(v[2], 2 * 6 * s * (100 * j + 200), at); // unit bricks, all faces on the wall
        expect_field(v[3], 2 * 100 * g * (j + 1), at);       // A0 = 2 x 100 unit end faces
        expect_field(v[4], 2 * 0.5 * per * (j + 1), at);     // nodes 117 .. 232 + 116 j
        expect_field(v[5], L * 264.6 * std::numbers::pi / 0.9940814917161465, at);
    }
}

TEST_F(Reports, LayoutsOutsideTheModelStop) {
    auto message = [](const std::function<void()>& f) { return testing_support::stop_message(f); };
    BrickMesh tube = straight_tube(1, 1, 0);
    TubeSectionArgs a = tube.args();
    a.NET = 99;
    EXPECT_NE(message([&] { AXFBAL(run, a); }).find("NET = 99"), std::string::npos);
    // RESIST reads node 11 716 and element 10 000.
    EXPECT_NE(message([&] { RESIST(run, tube.args()); }).find("RESIST"), std::string::npos);
    a = tube.args();
    a.NET = 101;
    EXPECT_NE(message([&] { AXFBAL(run, a); }).find("NET = 101 IS MORE"), std::string::npos);
    // Sector layout with NEL(1, 1) - NEL(5, 1) = 1.
    BrickMesh m(16, 2);
    m.brick(1, {9, 10, 11, 12, 8, 1, 2, 3}, {0, 0, 0});
    m.brick(2, {13, 14, 15, 16, 4, 5, 6, 7}, {1, 0, 0});
    EXPECT_NE(message([&] { PATSHR(run, m.args()); }).find("DIVISION BY ZERO"), std::string::npos);
    // A node number beyond NP in a brick the pass reads.
    BrickMesh bad = sector_mesh();
    bad.NEL[9 * 10] = 900;
    std::string msg = message([&] { PATSHR(run, bad.args()); });
    EXPECT_NE(msg.find("NODE 900 OF ELEMENT 11"), std::string::npos) << msg;
}

} // namespace
} // namespace vykf

// Constraint card files read back field by field: boundary flags from element counts and from
// unmatched faces on a single brick and a 2 x 2 x 2 block, the prescribed-value rule, the
// temperature flags, the scaled and quadrilateral writers, the half-model cut at z = 0, and the
// stops on node numbers outside the model.
#include "solver/tools/constraint_cards.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "tests/solver/tools/card_file_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

using testing_support::ScratchDir;

// A brick block of nx x ny x nz elements on [x0, x0 + nx] x [y0, y0 + ny] x [z0, z0 + nz]; nodes
// numbered x fastest, then y, then z; element nodes 1-4 on the lower face, 5-8 above them.
struct Bricks {
    int nx, ny, nz, NP, NET;
    std::vector<double> CORD;
    std::vector<std::int32_t> NEL;
    Bricks(int nx_, int ny_, int nz_, double z0 = 0.0) : nx(nx_), ny(ny_), nz(nz_) {
        NP = (nx + 1) * (ny + 1) * (nz + 1);
        NET = nx * ny * nz;
        for (int k = 0; k <= nz; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i)
                    CORD.insert(CORD.end(), {double(i), double(j), z0 + k});
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    const int a = node(i, j, k), b = node(i + 1, j, k), c = node(i + 1, j + 1, k),
                              d = node(i, j + 1, k), up = (nx + 1) * (ny + 1);
                    NEL.insert(NEL.end(), {a, b, c, d, a + up, b + up, c + up, d + up, 1});
                }
    }
    int node(int i, int j, int k) const { return 1 + i + (nx + 1) * (j + (ny + 1) * k); }
};

// The records of "OGRANIC.DAT"; every one must end with CR LF.
std::vector<std::string> records() {
    return testing_support::read_crlf_records("OGRANIC.DAT");
}

// Fields of fixed widths; the record must hold exactly these fields.
std::vector<std::string> fields(const std::string& line, std::initializer_list<int> widths) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (int w : widths) {
        EXPECT_LE(at + w, line.size()) << "record too short: '" << line << "'";
        out.push_back(line.substr(at, w));
        at += w;
    }
    EXPECT_EQ(at, line.size()) << "record longer than its fields: '" << line << "'";
    return out;
}

// A node card: node number, five codes, three coordinates and, when `last`, the last integer.
struct Card {
    int node;
    std::array<int, 5> code;
    std::array<double, 3> x;
    int last = -1;
};

Card card(const std::string& line, bool last = true) {
    const auto f =
        last ? fields(line, {5, 5, 5, 5, 5, 5, 10, 10, 10, 5}) : fields(line, {5, 5, 5, 5, 5, 5, 10, 10, 10});
    Card c{};
    c.node = std::stoi(f[0]);
    for (int j = 0; j < 5; ++j)
        c.code[j] = std::stoi(f[1 + j]);
    for (int j = 0; j < 3; ++j)
        c.x[j] = std::stod(f[6 + j]);
    if (last)
        c.last = std::stoi(f[9]);
    return c;
}

struct Writers : ::testing::Test {
    ScratchDir dir{"vykf_ogr"};
    vykf::Run run{10};
};

using CountWriter = std::function<void(Run&, const Bricks&, std::vector<std::int32_t>&)>;

TEST_F(Writers, CountingWritersFlagTheOuterNodesOfABrickBlock) {
    struct Case {
        const char* name;
        CountWriter write;
        std::array<int, 5> interior, boundary; // codes of the centre node and of the others
        double scale, yscale;                  // coordinates written
        double tol;                            // F10.7 or F10.5
    };
    const std::vector<std::int32_t> none;
    const std::vector<double> no_values;
    const Case cases[] = {
        {"OGRCNT",
         [&](vykf::Run& r, const Bricks& b, std::vector<std::int32_t>& w) {
             OGRCNT(r, b.CORD, b.NEL, 8, b.NP, b.NET, w, none, no_values, 0);
         },
         {0, 0, 0, 1, 1},
         {1, 1, 1, 1, 1},
         1,
         1,
         5e-8},
        {"OGRCN2",
         [&](vykf::Run& r, const Bricks& b, std::vector<std::int32_t>& w) {
             OGRCN2(r, b.CORD, b.NEL, 8, b.NP, b.NET, w);
         },
         {0, 0, 0, 1, 1},
         {1, 1, 1, 1, 1},
         1,
         10,
         5e-6},
        {"OGRSC3",
         [&](vykf::Run& r, const Bricks& b, std::vector<std::int32_t>& w) {
             OGRSC3(r, b.CORD, b.NEL, 8, b.NP, b.NET, w);
         },
         {0, 0, 0, 1, 0},
         {1, 1, 1, 1, 0},
         3,
         3,
         5e-8},
    };
    // Coordinates of the block scaled to fit the fields of every writer.
    for (const Case& c : cases) {
        for (int n : {1, 2}) {
            Bricks b(n, n, n);
            for (double& x : b.CORD)
                x *= 0.1;
            std::vector<std::int32_t> work(b.NP, 99);
            c.write(run, b, work);
            const auto lines = records();
            ASSERT_EQ(static_cast<int>(lines.size()), b.NP) << c.name;
            for (int node = 1; node <= b.NP; ++node) {
                const Card k = card(lines[node - 1]);
                const bool centre = n == 2 && node == b.node(1, 1, 1);
                EXPECT_EQ(k.node, node);
                // OGRCN2's temperature flag covers the last 1594 nodes, here all of them.
                EXPECT_EQ(k.code, centre ? c.interior : c.boundary) << c.name << " node " << node;
                EXPECT_EQ(k.last, work[node - 1]);
                EXPECT_NEAR(k.x[0], c.scale * b.CORD[3 * (node - 1)], c.tol) << c.name;
                EXPECT_NEAR(k.x[1], c.yscale * b.CORD[3 * (node - 1) + 1], c.tol) << c.name;
                EXPECT_NEAR(k.x[2], c.scale * b.CORD[3 * (node - 1) + 2], c.tol) << c.name;
            }
            // The work array holds the element counts: 8 at the centre, 1 at the block's corners.
            EXPECT_EQ(work[b.node(0, 0, 0) - 1], 1);
            if (n == 2) {
                EXPECT_EQ(work[b.node(1, 1, 1) - 1], 8);
                EXPECT_EQ(work[b.node(1, 1, 0) - 1], 4);
            }
        }
    }
}

TEST_F(Writers, OgrfacMarksTheNodesOfUnmatchedFaces) {
    for (int n : {1, 2}) {
        Bricks b(n, n, n);
        for (double& x : b.CORD)
            x *= 0.25;
        std::vector<std::int32_t> work(b.NP, 7);
        OGRFAC(run, b.CORD, b.NEL, 8, b.NP, b.NET, work);
        const auto lines = records();
        ASSERT_EQ(static_cast<int>(lines.size()), b.NP);
        for (int node = 1; node <= b.NP; ++node) {
            const Card k = card(lines[node - 1]);
            const int b_flag = n == 2 && node == b.node(1, 1, 1) ? 0 : 1;
            EXPECT_EQ(k.code, (std::array<int, 5>{b_flag, b_flag, b_flag, 1, 1})) << node;
            EXPECT_EQ(k.last, b_flag);
            EXPECT_EQ(work[node - 1], b_flag);
        }
    }
}

TEST_F(Writers, OgrcntPrescribedValuesAboveOneFreeTheVelocities) {
    Bricks b(1, 1, 1);
    for (double& x : b.CORD)
        x *= 0.5;
    // Node 3 has a value of 2.0, node 5 exactly 1.0; a record of node 40 matches no node.
    const std::vector<std::int32_t> NZAD{3, 1, 1, 5, 2, 1, 40, 1, 1};
    const std::vector<double> ZADVR{2.0, 1.0, 5.0};
    std::vector<std::int32_t> work(b.NP);
    OGRCNT(run, b.CORD, b.NEL, 8, b.NP, b.NET, work, NZAD, ZADVR, 3);
    const auto lines = records();
    EXPECT_EQ(card(lines[2]).code, (std::array<int, 5>{0, 0, 0, 1, 1}));
    EXPECT_EQ(card(lines[4]).code, (std::array<int, 5>{1, 1, 1, 1, 1}));
}

TEST_F(Writers, Ogrcn2FlagsTheTemperatureOfTheLast1594Nodes) {
    const int NP = 2000;
    std::vector<double> CORD(3 * NP, 0.0);
    std::vector<std::int32_t> work(NP);
    OGRCN2(run, CORD, {}, 8, NP, 0, work);
    const auto lines = records();
    ASSERT_EQ(lines.size(), 2000u);
    for (int n : {1, 406, 407, 2000})
        EXPECT_EQ(card(lines[n - 1]).code[4], n >= 407 ? 1 : 0) << n;
}

TEST_F(Writers, Ogr2dFlagsNodesOfFewerThanFourQuadrilaterals) {
    // 2 x 2 quadrilaterals: only the centre node (5) belongs to four.
    std::vector<double> CORD;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            CORD.insert(CORD.end(), {0.5 * i, 0.5 * j, 0.0});
    const std::vector<std::int32_t> NEL{1, 2, 5, 4, 1, 2, 3, 6, 5, 1, 4, 5, 8, 7, 1, 5, 6, 9, 8, 1};
    std::vector<std::int32_t> work(9);
    OGR2D(run, CORD, NEL, 4, 9, 4, work);
    const auto lines = records();
    ASSERT_EQ(lines.size(), 9u);
    for (int n = 1; n <= 9; ++n) {
        const Card k = card(lines[n - 1]);
        const int b = n == 5 ? 0 : 1;
        EXPECT_EQ(k.code, (std::array<int, 5>{b, b, 1, 1, 1})) << n;
        EXPECT_NEAR(k.x[0], CORD[3 * (n - 1)], 5e-6);
        EXPECT_EQ(k.last, n == 5 ? 4 : (n % 2 ? 1 : 2));
    }
}

TEST_F(Writers, OgrtmpWritesTemperatureFlagsAndEndsTheProgram) {
    std::vector<double> CORD{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    const std::vector<std::int32_t> NZAD{2, 5, 1, 3, 1, 1};
    std::vector<std::int32_t> work(3, 4);
    try {
        OGRTMP(run, CORD, 3, work, NZAD, 2);
        FAIL() << "OGRTMP returned";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.kind(), StopKind::Normal);
        EXPECT_EQ(s.message(), "");
    }
    const auto lines = records();
    ASSERT_EQ(lines.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const Card k = card(lines[n - 1], false);
        EXPECT_EQ(k.code, (std::array<int, 5>{0, 0, 0, 1, n == 2 ? 1 : 0}));
        EXPECT_DOUBLE_EQ(k.x[2], CORD[3 * n - 1]);
    }
    EXPECT_EQ(work, (std::vector<std::int32_t>{0, 1, 0}));
}

TEST_F(Writers, OgrcutKeepsTheUpperHalfOfASymmetricMesh) {
    // 2 x 2 x 2 bricks on z = -1 .. 1, scaled by 0.5: the lower layer of nodes disappears.
    Bricks b(2, 2, 2, -1.0);
    for (double& x : b.CORD)
        x *= 0.5;
    std::vector<std::int32_t> ID(6 * b.NP, 1);
    ID[6 * (b.node(1, 1, 2) - 1) + 2] = 0; // top centre node: vz prescribed
    // Prescribed records: the top centre node, a node on the plane, a node below it.
    const std::vector<std::int32_t> NZAD{b.node(1, 1, 2), 3, 2, b.node(2, 2, 1), 1, 1, b.node(0, 0, 0), 1, 1};
    const std::vector<double> ZADVR{0.25, 0.5, 0.75};
    std::vector<std::int32_t> work(2 * b.NP);
    OGRCUT(run, b.CORD, b.NEL, 8, b.NP, b.NET, ID, work, NZAD, ZADVR, 3);
    const auto lines = records();
    ASSERT_EQ(lines.size(), 18u + 1 + 4 + 1 + 2 + 1);
    // Node cards of layers k = 1 and 2, renumbered 1 .. 18 in the old order.
    for (int k = 1; k <= 2; ++k)
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 2; ++i) {
                const int old = b.node(i, j, k), now = i + 3 * j + 9 * (k - 1) + 1;
                EXPECT_EQ(work[2 * (old - 1)], 1);
                EXPECT_EQ(work[2 * (old - 1) + 1], now);
                const Card c = card(lines[now - 1], false);
                EXPECT_EQ(c.node, now);
                const int vz = k == 1 || (i == 1 && j == 1) ? 1 : 0;
                EXPECT_EQ(c.code, (std::array<int, 5>{0, 0, vz, 0, 0})) << old;
                EXPECT_NEAR(c.x[2], 0.5 * (k - 1), 5e-8);
            }
    EXPECT_EQ(work[0], 0);
    EXPECT_EQ(fields(lines[18], {8, 12}), (std::vector<std::string>{" C NODES", "          18"}));
    // Element cards of the upper layer in the new numbering.
    for (int e = 0; e < 4; ++e) {
        const auto f = fields(lines[19 + e], {5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
        EXPECT_EQ(std::stoi(f[0]), e + 1);
        const int i = e % 2, j = e / 2;
        const int first = i + 3 * j + 1;
        const std::vector<int> expect{first,     first + 1,  first + 4,  first + 3,
                                      first + 9, first + 10, first + 13, first + 12};
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(std::stoi(f[1 + s]), expect[s]) << "element " << e + 1 << " slot " << s + 1;
        EXPECT_EQ(std::stoi(f[9]), 1);
    }
    EXPECT_EQ(lines[23], " C ELEMENTS           4");
    // The record below the plane is dropped; the others refer to the new numbers.
    EXPECT_EQ(fields(lines[24], {5, 5, 5, 10}),
              (std::vector<std::string>{"   14", "    3", "    2", " 0.2500000"}));
    EXPECT_EQ(fields(lines[25], {5, 5, 5, 10}),
              (std::vector<std::string>{"    9", "    1", "    1", " 0.5000000"}));
    EXPECT_EQ(lines[26], " C PRESCRIBED VELOCITY            2");
}

TEST_F(Writers, OgrcutPullsNodesOfCutElementsOntoThePlane) {
    // One brick whose node 1 lies below the plane: seven nodes kept, node 1 moves to z = 0 at the
    // x and y of its one list neighbour (node 2), and its vx and vy become free.
    std::vector<double> CORD{0.1, 0.1, -0.3, 0.4, 0, 0,   0.4, 0.4, 0,   0, 0.4, 0,
                             0,   0,   0.4,  0.4, 0, 0.4, 0.4, 0.4, 0.4, 0, 0.4, 0.4};
    const std::vector<std::int32_t> NEL{1, 2, 3, 4, 5, 6, 7, 8, 1};
    std::vector<std::int32_t> ID(48, 0);
    for (int n = 0; n < 8; ++n)
        ID[6 * n + 2] = 1; // vz free everywhere
    std::vector<std::int32_t> work(16);
    OGRCUT(run, CORD, NEL, 8, 8, 1, ID, work, {}, {}, 0);
    EXPECT_EQ((std::vector<double>{CORD[0], CORD[1], CORD[2]}), (std::vector<double>{0.4, 0.0, 0.0}));
    EXPECT_EQ(ID[0], 1);
    EXPECT_EQ(ID[1], 1);
    EXPECT_EQ(work[0], 2);
    const auto lines = records();
    ASSERT_EQ(lines.size(), 8u + 1 + 1 + 1 + 0 + 1);
    EXPECT_EQ(card(lines[0], false).code, (std::array<int, 5>{0, 0, 1, 1, 1}));
    EXPECT_EQ(card(lines[4], false).code, (std::array<int, 5>{1, 1, 0, 1, 1})); // z = 0.4
}

TEST_F(Writers, WideValuesFillTheirFieldsWithAsterisks) {
    std::vector<double> CORD{40.0, 0, 0}; // 120 needs 11 columns in F10.7
    std::vector<std::int32_t> work(1);
    OGRSC3(run, CORD, {}, 8, 1, 0, work);
    const auto f = fields(records().at(0), {5, 5, 5, 5, 5, 5, 10, 10, 10, 5});
    EXPECT_EQ(f[6], "**********");
}

TEST_F(Writers, NodesOutsideTheModelStop) {
    Bricks b(1, 1, 1);
    b.NEL[3] = 9; // slot 4 of element 1 beyond NP = 8
    std::vector<std::int32_t> work(2 * b.NP);
    auto message = [](const std::function<void()>& f) { return testing_support::stop_message(f); };
    std::string m = message([&] { OGRFAC(run, b.CORD, b.NEL, 8, b.NP, b.NET, work); });
    EXPECT_NE(m.find("OGRFAC"), std::string::npos) << m;
    EXPECT_NE(m.find("NODE 9 OF ELEMENT 1"), std::string::npos) << m;
    m = message([&] { OGRCN2(run, b.CORD, b.NEL, 8, b.NP + 1, b.NET, work); }); // CORD holds 8 nodes
    EXPECT_NE(m.find("CORD"), std::string::npos) << m;
    Bricks q(1, 1, 1);
    m = message([&] { OGRFAC(run, q.CORD, q.NEL, 4, q.NP, q.NET, work); }); // faces need 8 nodes
    EXPECT_NE(m.find("NNEL = 4"), std::string::npos) << m;
    // A file that cannot be opened stops the run with the reason.
    std::filesystem::create_directory("OGRANIC.DAT");
    m = message([&] { OGRSC3(run, q.CORD, q.NEL, 8, q.NP, q.NET, work); });
    EXPECT_NE(m.find("cannot open file \"OGRANIC.DAT\""), std::string::npos) << m;
    std::filesystem::remove("OGRANIC.DAT");
    const std::vector<std::int32_t> NZAD{12, 5, 1};
    m = message([&] { OGRTMP(run, q.CORD, q.NP, work, NZAD, 1); });
    EXPECT_NE(m.find("NODE 12 OF PRESCRIBED RECORD 1"), std::string::npos) << m;
}

} // namespace
} // namespace vykf

#include "solver/tools/card_files.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "tests/solver/tools/card_file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using vykf::RunStop;
using vykf::StopKind;
using namespace vykf::testing_support; // card-file reading, stops, scratch directories
using P = std::array<double, 3>;

// A node card (I5,1X,3(I2),2X,3F10.6): the coordinate fields as typed, right-aligned in 10 columns.
std::string node_card(int n, std::array<int, 3> codes, std::array<const char*, 3> x = {"", "", ""}) {
    auto right = [](const std::string& t, std::size_t w) { return std::string(w - t.size(), ' ') + t; };
    std::string s = right(std::to_string(n), 5) + " ";
    for (int c : codes)
        s += right(std::to_string(c), 2);
    s += "  ";
    for (const char* f : x)
        s += right(f, 10);
    return s + "\n";
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        v.push_back(l);
    return v;
}

// ---------------------------------------------------------------------------------------------
// RDNOEQ

struct ReadResult {
    RunStop stop{StopKind::Normal, ""};
    bool returned = false;
    std::vector<std::int32_t> id;
    std::vector<double> cord;
    std::int32_t neq = -1;
    std::vector<std::string> listing;
};

ReadResult read_nodes(const std::string& cards, int NP, int ND = 3) {
    ReadResult r;
    vykf::Run run(16);
    run.units.open_memory(57, cards);
    run.units.open_memory(56);
    r.id.assign(3 * NP, -1);
    r.cord.assign(3 * NP, -1.0);
    try {
        vykf::RDNOEQ(run, r.id, r.cord, NP, 57, 56, ND, r.neq);
        r.returned = true;
    } catch (const RunStop& s) {
        r.stop = s;
    }
    r.listing = lines_of(run.units.memory_text(56));
    return r;
}

TEST(CardFilesRdnoeq, CodesBecomeEquationNumbersInCardOrder) {
    const ReadResult r =
        read_nodes("C node cards\n" + node_card(2, {1, 1, 0}, {"1.5", "2.0", "-3.25"}) +
                       "C- between the cards\n" + node_card(1, {0, 1, 0}, {"0.5", "1000000", "4.0"}),
                   2);
    ASSERT_TRUE(r.returned) << r.stop.message();
    EXPECT_EQ(r.neq, 2 + 1);
    // Card order, not node order: node 2 comes first and takes equation 1.
    EXPECT_EQ(r.id, (std::vector<std::int32_t>{2, 0, 3, 0, 0, 1}));
    EXPECT_EQ(r.cord, (std::vector<double>{0.5, 1.0, 4.0, 1.5, 2.0, -3.25})); // F10.6: 1000000 is 1.0
    ASSERT_EQ(r.listing.size(), 6u);
    EXPECT_EQ(r.listing[0], "");
    EXPECT_EQ(r.listing[1], "");
    EXPECT_EQ(r.listing[2], "           REDNI BROJEVI,OGRANICENJA I KOORDINATE CVOROVA");
    EXPECT_EQ(r.listing[3], "");
    const auto f = cut_fields(r.listing[4], {5, 1, 2, 2, 2, 2, 10, 10, 10});
    EXPECT_EQ(int_field(f[0]), 1);
    EXPECT_EQ((std::vector<long>{int_field(f[2]), int_field(f[3]), int_field(f[4])}),
              (std::vector<long>{2, 0, 3}));
    EXPECT_EQ(f[6], "  0.500000");
    EXPECT_EQ(r.listing[5], "    2  0 0 1    1.500000  2.000000 -3.250000");
}

TEST(CardFilesRdnoeq, TheExampleOfTwoCards) {
    const ReadResult r = read_nodes("    1  0 1 0\n    2  1 1 0\n", 2);
    ASSERT_TRUE(r.returned);
    EXPECT_EQ(r.id, (std::vector<std::int32_t>{1, 0, 2, 0, 0, 3}));
    EXPECT_EQ(r.neq, 3);
}

TEST(CardFilesRdnoeq, EquationNumbersAboveNinetyNineAppearAsAsterisks) {
    std::string cards;
    for (int n = 1; n <= 34; ++n)
        cards += std::string(5 - std::to_string(n).size(), ' ') + std::to_string(n) + "  0 0 0\n";
    const ReadResult r = read_nodes(cards, 34);
    ASSERT_TRUE(r.returned);
    EXPECT_EQ(r.neq, 102);
    EXPECT_EQ(r.listing[4 + 32].substr(0, 12), "   33 979899");
    EXPECT_EQ(r.listing[4 + 33].substr(0, 12), "   34 ******");
}

TEST(CardFilesRdnoeq, BadCardsStopWithTheFileLineAndField) {
    struct Case {
        const char* what;
        std::string cards;
        int NP, ND;
        const char* message;
    };
    for (const Case& c : {Case{"a node number beyond NP", "    3  0 0 0\n", 2, 3, "node number 3"},
                          Case{"a node number 0", "    0  0 0 0\n", 2, 3, "line 1"},
                          Case{"a field that is no number", "    1  x 0 0\n", 1, 3, "line 1"},
                          Case{"too few cards", "    1  0 0 0\n", 2, 3, "ends after line 1"},
                          Case{"two codes a node", "    1  0 0 0\n", 1, 2, "ND = 2"}}) {
        SCOPED_TRACE(c.what);
        const ReadResult r = read_nodes(c.cards, c.NP, c.ND);
        EXPECT_FALSE(r.returned);
        EXPECT_EQ(r.stop.kind(), StopKind::Fatal);
        EXPECT_NE(r.stop.message().find(c.message), std::string::npos) << r.stop.message();
    }
}

// ---------------------------------------------------------------------------------------------
// FLUXWR, INPZAD

TEST(CardFilesFluxwr, WritesTheScaledCoordinatesAndEndsTheProgram) {
    ScratchDir dir("fluxwr");
    vykf::Run run(16);
    const std::vector<double> cord = {0.001, -0.002, 0.5, 1.0, 0.0, -1.0};
    const RunStop stop = run_to_stop([&] { vykf::FLUXWR(run, cord, {}, 8, 2, 0, {}); });
    EXPECT_EQ(stop.kind(), StopKind::Normal);
    const auto rec = read_crlf_records("FLUX.DAT");
    ASSERT_EQ(rec.size(), 2u);
    // The blank after the last value ends the record without being written, as the I/O library does.
    EXPECT_EQ(rec[0], "  0.30000E+00  -0.60000E+00   0.30000E+03");
    const auto f = cut_fields(rec[1], {13, 1, 13, 1, 13});
    EXPECT_EQ(real_field(f[0]), 300.0);
    EXPECT_EQ(real_field(f[2]), 0.0);
    EXPECT_EQ(real_field(f[4]), -600.0);
}

TEST(CardFilesInpzad, NodesOnThePlaneGetTheirTemperaturePrescribed) {
    ScratchDir dir("inpzad");
    vykf::Run run(16);
    // Node 1 on the plane (within 0.0001 of x = 0.005062) with free degrees of freedom; node 2 off it,
    // fixed in vx and free in T; node 3 off it, fixed in vy and T.
    const std::vector<double> cord = {0.00506, 0.001, 0.0, 0.0052, -0.5, 2.0, 0.0, 0.0, 0.0};
    const std::vector<std::int32_t> id = {1, 2, 3, 4, 5, 0, 0, 6, 7, 8, 9, 0, 10, 0, 11, 12, 0, 0};
    const RunStop stop = run_to_stop([&] { vykf::INPZAD(run, cord, 3, id); });
    EXPECT_EQ(stop.kind(), StopKind::Normal);
    const auto rec = read_crlf_records("INPUT.DAT");
    ASSERT_EQ(rec.size(), 5u);
    const std::vector<std::vector<long>> codes = {{1, 1, 1, 1, 1}, {1, 0, 1, 1, 0}, {0, 1, 1, 1, 1}};
    for (int n = 1; n <= 3; ++n) {
        const auto f = cut_fields(rec[n - 1], {5, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 10, 10, 10});
        EXPECT_EQ(int_field(f[0]), n);
        EXPECT_EQ((std::vector<long>{int_field(f[2]), int_field(f[4]), int_field(f[6]), int_field(f[8]),
                                     int_field(f[10])}),
                  codes[n - 1]);
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(real_field(f[11 + d]), cord[3 * (n - 1) + d],
                        5e-4 * std::fabs(cord[3 * (n - 1) + d]));
    }
    EXPECT_EQ(rec[0].substr(30), " 5.060E-03 1.000E-03 0.000E+00");
    EXPECT_EQ(rec[3], " C NNODE, INDPR, ITIMF, VALUE");
    EXPECT_EQ(rec[4], "    1    5    2 1.000E+00");
}

// ---------------------------------------------------------------------------------------------
// MRGNOD

struct MergeCase {
    std::vector<double> cord;
    std::vector<std::int32_t> nel, nzad;
    std::vector<double> zadvr;
    int NNEL = 8, NP = 0, NET = 0;
};

struct MergeResult {
    bool returned = false;
    RunStop stop{StopKind::Normal, ""};
    int NP = 0;
    std::vector<std::int32_t> nel, work;
    std::vector<std::string> rec;
};

MergeResult merge(const MergeCase& c) {
    MergeResult r;
    r.NP = c.NP;
    r.nel = c.nel;
    r.work.assign(c.NP, -9);
    vykf::Run run(16);
    try {
        vykf::MRGNOD(run, c.cord, r.nel, c.NNEL, r.NP, c.NET, r.work, c.nzad, c.zadvr,
                     static_cast<std::int32_t>(c.zadvr.size()));
        r.returned = true;
    } catch (const RunStop& s) {
        r.stop = s;
    }
    EXPECT_FALSE(run.units.is_open(34));
    if (std::ifstream("MERGE.DAT").is_open())
        r.rec = read_crlf_records("MERGE.DAT");
    return r;
}

TEST(CardFilesMrgnod, CoincidentNodesMergeIntoTheFirstAndElementsAreRenumbered) {
    ScratchDir dir("mrgnod");
    MergeCase c;
    c.cord = {0, 0, 0, 1, 2, 3, 0.0009, -0.0009, 0.0005};
    c.NP = 3;
    c.NNEL = 3;
    c.nel = {3, 2, 1, 9, 2, 3, 3, 9};
    c.NET = 2;
    c.nzad = {3, 1, 1, 2, 3, 2};
    c.zadvr = {0.25, -1.0};
    const MergeResult r = merge(c);
    ASSERT_TRUE(r.returned) << r.stop.message();
    EXPECT_EQ(r.NP, 2);
    EXPECT_EQ(r.work, (std::vector<std::int32_t>{1, 2, -1}));
    EXPECT_EQ(r.nel, (std::vector<std::int32_t>{1, 2, 1, 9, 2, 1, 1, 9})); // the fourth integer is no node
    ASSERT_EQ(r.rec.size(), 1u + 2 + 1 + 2 + 1 + 2);
    EXPECT_EQ(r.rec[0], " C NODES");
    EXPECT_EQ(r.rec[1], "    1    1    1    1    1    1 0.0000000 0.0000000 0.0000000");
    const auto f = cut_fields(r.rec[2], {5, 5, 5, 5, 5, 5, 10, 10, 10});
    EXPECT_EQ(int_field(f[0]), 2);
    EXPECT_EQ(real_field(f[7]), 2.0);
    EXPECT_EQ(r.rec[3], " C ELEMENTS");
    EXPECT_EQ(int_fields(r.rec[4], 5), (std::vector<long>{1, 1, 2, 1, 1}));
    EXPECT_EQ(int_fields(r.rec[5], 5), (std::vector<long>{2, 2, 1, 1, 1}));
    EXPECT_EQ(r.rec[6], " C VELOCITIES");
    EXPECT_EQ(r.rec[7], "    1    1    1 0.2500000");
    EXPECT_EQ(r.rec[8], "    2    3    2-1.0000000");
}

// Two bricks stored with their own copies of the shared face's nodes: the merge leaves 12 unique
// nodes (no two within the tolerance), every element names kept nodes, and each brick keeps its
// shape (its corners read back from the node cards give the same volume).
TEST(CardFilesMrgnod, MergedBricksKeepUniqueNodesAndTheirVolume) {
    ScratchDir dir("mrgnod2");
    const std::array<P, 8> cube = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
    MergeCase c;
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 8; ++k) {
            c.cord.insert(c.cord.end(), {cube[k][0] + b + 2e-4 * b, cube[k][1] - 3e-4 * b, cube[k][2]});
            c.nel.push_back(8 * b + k + 1);
            if (k == 7)
                c.nel.push_back(1);
        }
    c.NP = 16;
    c.NET = 2;
    const MergeResult r = merge(c);
    ASSERT_TRUE(r.returned) << r.stop.message();
    EXPECT_EQ(r.NP, 12);
    std::vector<P> x(13);
    std::size_t i = 1;
    for (; i < r.rec.size() && r.rec[i] != " C ELEMENTS"; ++i) {
        const auto f = cut_fields(r.rec[i], {5, 5, 5, 5, 5, 5, 10, 10, 10});
        const long n = int_field(f[0]);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 12);
        x[n] = {real_field(f[6]), real_field(f[7]), real_field(f[8])};
    }
    EXPECT_EQ(i, 13u);
    for (int a = 1; a <= 12; ++a)
        for (int b = a + 1; b <= 12; ++b)
            EXPECT_FALSE(std::fabs(x[a][0] - x[b][0]) < 0.001 && std::fabs(x[a][1] - x[b][1]) < 0.001 &&
                         std::fabs(x[a][2] - x[b][2]) < 0.001)
                << a << " " << b;
    for (int e = 0; e < 2; ++e) {
        const auto card = int_fields(r.rec[i + 1 + e], 5);
        ASSERT_EQ(card.size(), 10u);
        // Volume of the brick from its six tetrahedra around the diagonal 3-5 (plane faces).
        static const int tets[6][4] = {{1, 2, 4, 5}, {2, 3, 4, 5}, {2, 5, 6, 7},
                                       {4, 5, 7, 8}, {2, 3, 5, 7}, {3, 4, 5, 7}};
        double v = 0;
        for (const auto& t : tets) {
            const P &a = x[card[t[0]]], &b = x[card[t[1]]], &cc = x[card[t[2]]], &d = x[card[t[3]]];
            const P u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w{cc[0] - a[0], cc[1] - a[1], cc[2] - a[2]},
                z{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
            v += (u[0] * (w[1] * z[2] - w[2] * z[1]) - u[1] * (w[0] * z[2] - w[2] * z[0]) +
                  u[2] * (w[0] * z[1] - w[1] * z[0])) /
                 6.0;
        }
        EXPECT_NEAR(v, 1.0, 1e-3); // the second brick takes the first copies, within the tolerance
    }
}

TEST(CardFilesMrgnod, EdgeCases) {
    {
        SCOPED_TRACE("a single node is node 1");
        ScratchDir dir("mrg1");
        MergeCase c;
        c.cord = {1, 1, 1};
        c.NP = 1;
        const MergeResult r = merge(c);
        ASSERT_TRUE(r.returned);
        EXPECT_EQ(r.work, (std::vector<std::int32_t>{1}));
        EXPECT_EQ(r.rec, (std::vector<std::string>{
                             " C NODES", "    1    1    1    1    1    1 1.0000000 1.0000000 1.0000000",
                             " C ELEMENTS", " C VELOCITIES"}));
    }
    {
        SCOPED_TRACE("element cards of more than ten integers go on in a new line");
        ScratchDir dir("mrg2");
        MergeCase c;
        for (int n = 0; n < 9; ++n)
            c.cord.insert(c.cord.end(), {1.0 * n, 0, 0});
        c.NP = 9;
        c.NNEL = 9;
        c.nel = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
        c.NET = 1;
        const MergeResult r = merge(c);
        ASSERT_TRUE(r.returned);
        EXPECT_EQ(int_fields(r.rec[11], 5), (std::vector<long>{1, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(r.rec[12], "    1");
    }
    struct Bad {
        const char* what;
        std::vector<std::int32_t> nel, nzad;
        const char* message;
    };
    for (const Bad& b : {Bad{"an element node beyond NP", {1, 2, 3, 1}, {}, "names node 3"},
                         Bad{"a prescribed value for node 0", {1, 2, 2, 1}, {0, 1, 1}, "names node 0"}}) {
        SCOPED_TRACE(b.what);
        ScratchDir dir("mrgbad");
        MergeCase c;
        c.cord = {0, 0, 0, 1, 1, 1};
        c.NP = 2;
        c.NNEL = 3;
        c.nel = b.nel;
        c.NET = 1;
        c.nzad = b.nzad;
        c.zadvr.assign(b.nzad.size() / 3, 0.0);
        const MergeResult r = merge(c);
        EXPECT_FALSE(r.returned);
        EXPECT_NE(r.stop.message().find("MRGNOD"), std::string::npos);
        EXPECT_NE(r.stop.message().find(b.message), std::string::npos) << r.stop.message();
        EXPECT_EQ(r.nel, b.nel) << "the elements are renumbered only after the checks";
        EXPECT_EQ(r.NP, 2);
        EXPECT_TRUE(r.rec.empty());
    }
}

// ---------------------------------------------------------------------------------------------
// FACE3D, SHELWR

struct Block {
    int nx, ny, nz;
    std::vector<double> cord;
    std::vector<std::int32_t> nel;
    int node(int i, int j, int k) const { return 1 + i + (nx + 1) * (j + (ny + 1) * k); }
    Block(int x, int y, int z) : nx(x), ny(y), nz(z) {
        for (int k = 0; k <= nz; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i)
                    cord.insert(cord.end(), {1.0 * i, 1.0 * j, 1.0 * k});
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    nel.insert(nel.end(), {node(i, j, k), node(i + 1, j, k), node(i + 1, j + 1, k),
                                           node(i, j + 1, k), node(i, j, k + 1), node(i + 1, j, k + 1),
                                           node(i + 1, j + 1, k + 1), node(i, j + 1, k + 1), 1});
                }
    }
    int NP() const { return static_cast<int>(cord.size() / 3); }
    int NET() const { return nx * ny * nz; }
    P x(long n) const { return {cord[3 * (n - 1)], cord[3 * (n - 1) + 1], cord[3 * (n - 1) + 2]}; }
};

std::vector<std::vector<long>> run_face3d(const Block& b, RunStop* stop = nullptr) {
    vykf::Run run(16);
    std::vector<std::int32_t> work(b.NP());
    try {
        vykf::FACE3D(run, b.nel, 8, b.NP(), b.NET(), work);
    } catch (const RunStop& s) {
        if (stop)
            *stop = s;
        return {};
    }
    std::vector<std::vector<long>> faces;
    for (const std::string& rec : read_crlf_records("3D.DAT"))
        faces.push_back(int_fields(rec, 5));
    return faces;
}

// In a block 14 x 17 x 10 (2380 bricks) the written faces are exactly the lateral faces on the
// block's sides x = 0, x = 14, y = 0, y = 17, each once; the faces of the top and bottom are never
// tested.
TEST(CardFilesFace3d, WritesTheLateralBoundaryFacesOfTheBlock) {
    ScratchDir dir("face3d");
    const Block b(14, 17, 10);
    const auto faces = run_face3d(b);
    std::set<std::vector<long>> got;
    for (const auto& f : faces) {
        ASSERT_EQ(f.size(), 5u);
        EXPECT_TRUE(got.insert(f).second);
        int side = -1;
        for (int c = 0; c < 2 && side < 0; ++c) {
            const double limit[2] = {0.0, c == 0 ? 14.0 : 17.0};
            bool all_low = true, all_high = true;
            for (int j = 1; j <= 4; ++j) {
                all_low = all_low && b.x(f[j])[c] == limit[0];
                all_high = all_high && b.x(f[j])[c] == limit[1];
            }
            if (all_low || all_high)
                side = c;
        }
        EXPECT_GE(side, 0) << "face of element " << f[0] << " is not on a side";
    }
    EXPECT_EQ(got.size(), static_cast<std::size_t>(2 * (14 + 17) * 10));
    // The faces follow the element order and within an element the order (1,5,6,2), (1,4,8,5),
    // (4,8,7,3), (3,7,6,2): element 1 at the corner x = y = 0 gives the first two.
    ASSERT_GE(faces.size(), 2u);
    EXPECT_EQ(faces[0],
              (std::vector<long>{1, b.node(0, 0, 0), b.node(0, 0, 1), b.node(1, 0, 1), b.node(1, 0, 0)}));
    EXPECT_EQ(faces[1],
              (std::vector<long>{1, b.node(0, 0, 0), b.node(0, 1, 0), b.node(0, 1, 1), b.node(0, 0, 1)}));
}

TEST(CardFilesFace3d, OneElementThickMeshesGiveTheInnerFacesToo) {
    ScratchDir dir("face3d1");
    const auto faces = run_face3d(Block(70, 34, 1));
    EXPECT_EQ(faces.size(), 4u * 2380);
    RunStop stop{StopKind::Normal, ""};
    EXPECT_TRUE(run_face3d(Block(10, 10, 23), &stop).empty());
    EXPECT_EQ(stop.kind(), StopKind::Fatal);
    EXPECT_NE(stop.message().find("NET = 2300"), std::string::npos) << stop.message();
}

TEST(CardFilesShelwr, WallNodesAndTheShellsOfTheWallFaces) {
    ScratchDir dir("shelwr");
    // Two bricks side by side: every node has its velocities prescribed; node 12 carries a
    // prescribed-value record, so it is no wall node; the bottom is at z = 0 (node 1 a little above,
    // still within 1e-4 in single precision; node 2 just beyond it though below 1e-4 in double).
    Block b(2, 1, 1);
    b.cord[2] = 9.9999e-5;
    b.cord[5] = 9.99999990e-5;
    std::vector<std::int32_t> id(6 * b.NP(), 0);
    for (int n = 1; n <= b.NP(); ++n)
        id[6 * (n - 1) + 3] = n; // pressures free
    const std::vector<std::int32_t> nzad = {12, 4, 1};
    vykf::Run run(16);
    vykf::SHELWR(run, b.cord, b.nel, 8, b.NP(), b.NET(), id, nzad, 1);
    EXPECT_FALSE(run.units.is_open(49));
    const auto rec = read_crlf_records("SHELL.DAT");
    ASSERT_GE(rec.size(), 13u);
    EXPECT_EQ(rec[0], " C NODES");
    for (int n = 1; n <= 11; ++n) {
        const auto f = cut_fields(rec[n], {5, 1, 2, 2, 2, 2, 2, 2, 2, 10, 10, 10, 10});
        EXPECT_EQ(int_field(f[0]), n);
        const long m = (n != 2 && b.x(n)[2] < 1e-3) ? 1 : 0;
        EXPECT_EQ((std::vector<long>{int_field(f[2]), int_field(f[3]), int_field(f[4]), int_field(f[5]),
                                     int_field(f[6]), int_field(f[7])}),
                  (std::vector<long>{0, 0, m, m, m, 0}))
            << n;
        EXPECT_EQ(int_field(f[12]), m);
        EXPECT_NEAR(real_field(f[9]), b.x(n)[0], 1e-7);
    }
    EXPECT_EQ(rec[12].substr(0, 14), " C TOTAL NODES");
    EXPECT_EQ(std::stol(rec[12].substr(14)), 11);
    EXPECT_EQ(rec[13], " C ELEMENTS");
    // Brick 1 (nodes 1 2 5 4 7 8 11 10) has all six faces on the wall; brick 2 (2 3 6 5 8 9 12 11)
    // the three without node 12.
    std::vector<std::vector<long>> shells;
    std::size_t i = 14;
    for (; i + 1 < rec.size() && rec[i].substr(0, 8) != " C TOTAL"; i += 2) {
        const auto head = cut_fields(rec[i], {5, 5, 5, 5, 5, 10, 5, 10, 10});
        EXPECT_EQ(int_field(head[0]), static_cast<long>(shells.size() + 1));
        EXPECT_EQ(rec[i].substr(5), "    1    0    0    0    0.0500    0    0.0000    0.0000");
        shells.push_back(int_fields(rec[i + 1], 5));
    }
    ASSERT_EQ(shells.size(), 6u + 3u);
    for (const auto& s : shells)
        for (long n : s)
            EXPECT_NE(n, 12);
    // The face shared by the bricks (x = 1) is wall on both sides and gives two shells.
    int shared = 0;
    for (const auto& s : shells)
        shared += std::all_of(s.begin(), s.end(), [&](long n) { return b.x(n)[0] == 1.0; });
    EXPECT_EQ(shared, 2);
    EXPECT_EQ(rec[i].substr(0, 17), " C TOTAL ELEMENTS");
    EXPECT_EQ(std::stol(rec[i].substr(17)), 9);
    EXPECT_EQ(i + 1, rec.size());
}

// ---------------------------------------------------------------------------------------------
// INPCIR

TEST(CardFilesInpcir, ElementsWithExactlyTwoNodesOnACircle) {
    ScratchDir dir("inpcir");
    // Node 1 lies far from every circle; the others lie on circles (radius 0.0002) about
    // (0.0005 k, 0.0005 i).
    std::vector<double> cord = {1, 1, 0};
    auto on = [&](int k, int i, double angle) {
        cord.insert(cord.end(),
                    {0.0005 * k + 0.0002 * std::cos(angle), 0.0005 * i + 0.0002 * std::sin(angle), 0});
        return static_cast<std::int32_t>(cord.size() / 3);
    };
    const int a = on(0, 1, 0.3), bb = on(0, 1, 2.0), c = on(0, 1, 4.0), d = on(0, 1, 5.0);
    const int e = on(3, 2, 1.0), f = on(3, 2, 2.5);
    const int g = on(1, 1, 0.0), h = on(1, 1, 1.0); // on a circle of block 1
    std::vector<std::int32_t> nel(5 * 13200, 1);
    auto set = [&](int elem, std::array<int, 4> n) {
        for (int j = 0; j < 4; ++j)
            nel[5 * (elem - 1) + j] = n[j];
    };
    set(1, {a, 1, bb, 1});   // two on the circle: written
    set(2, {a, bb, c, 1});   // three: not written
    set(3, {a, bb, c, d});   // four: not written
    set(3601, {1, f, e, 1}); // block 3, row 2: written, in the element's order
    set(4, {g, h, 1, 1});    // on a circle of block 1 but in block 0: not written
    set(1201, {1, 1, h, g}); // block 1: written
    vykf::Run run(16);
    const RunStop stop = run_to_stop([&] { vykf::INPCIR(run, cord, nel, 4); });
    EXPECT_EQ(stop.kind(), StopKind::Normal);
    std::vector<std::vector<long>> cards;
    for (const std::string& rec : read_crlf_records("INPUT.DAT"))
        cards.push_back(int_fields(rec, 5));
    EXPECT_EQ(cards, (std::vector<std::vector<long>>{{1, a, bb, 3}, {1201, h, g, 3}, {3601, f, e, 3}}));

    // A node beyond the coordinates, or fewer than 13200 elements, stops before the file is written.
    ScratchDir dir2("inpcir2");
    nel[5 * 100] = 99;
    RunStop bad = run_to_stop([&] { vykf::INPCIR(run, cord, nel, 4); });
    EXPECT_EQ(bad.kind(), StopKind::Fatal);
    EXPECT_NE(bad.message().find("element 101 names node 99"), std::string::npos) << bad.message();
    bad =
        run_to_stop([&] { vykf::INPCIR(run, cord, std::span<const std::int32_t>(nel).first(5 * 13199), 4); });
    EXPECT_EQ(bad.kind(), StopKind::Fatal);
    EXPECT_FALSE(std::ifstream("INPUT.DAT").is_open());
}

} // namespace

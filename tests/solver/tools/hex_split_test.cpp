#include "solver/tools/hex_split.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "tests/solver/tools/card_file_reader.h"
#include "tests/solver/tools/mesh_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numeric>
#include <vector>

namespace {

using vykf::RunStop;
using vykf::SplitScheme;
using vykf::StopKind;
using namespace vykf::testing_support; // card-file reading, stops, scratch directories
using P = std::array<double, 3>;

// Unit-cube corners in the family's convention: bottom face 1234 counter-clockwise seen from +z.
const std::array<P, 8> kCube = {
    {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};

struct Brick {
    const char* name;
    std::array<P, 8> x;
    double volume;
};

// Two bricks with plane faces, so that any split into tetrahedra fills them exactly: an oblique
// parallelepiped (the cube under x -> M x + t, volume det M) and a frustum of a square pyramid
// (bottom 2 x 2, top 1 x 1, height 1: volume (4 + 1 + 2) / 3).
std::vector<Brick> bricks() {
    const double M[3][3] = {{2.0, 0.3, -0.4}, {0.1, 1.5, 0.2}, {0.5, -0.2, 0.8}};
    const double det = M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
                       M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                       M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
    Brick par{"parallelepiped", {}, det};
    for (int k = 0; k < 8; ++k)
        for (int i = 0; i < 3; ++i)
            par.x[k][i] = M[i][0] * kCube[k][0] + M[i][1] * kCube[k][1] + M[i][2] * kCube[k][2] + 0.7 * i;
    Brick fr{"frustum",
             {{{-1, -1, 0},
               {1, -1, 0},
               {1, 1, 0},
               {-1, 1, 0},
               {-.5, -.5, 1},
               {.5, -.5, 1},
               {.5, .5, 1},
               {-.5, .5, 1}}},
             7.0 / 3.0};
    return {par, fr};
}

// Every scheme fills the brick: its tetrahedra all have one orientation and no zero volume, and
// their volumes add up to the brick's. With the corner convention above S6A gives positively
// oriented tetrahedra, S5 and S6B the mirror orientation (positive in the solver's left-handed
// element convention); S6B is S6A with every tetrahedron reversed.
TEST(HexSplit, SchemesFillTheBrickWithTetrahedraOfOneOrientation) {
    struct Case {
        SplitScheme scheme;
        std::size_t s;
        double orientation;
    };
    for (const Brick& brick : bricks())
        for (const Case& c : {Case{SplitScheme::S5, 5, -1.0}, Case{SplitScheme::S6A, 6, 1.0},
                              Case{SplitScheme::S6B, 6, -1.0}}) {
            SCOPED_TRACE(brick.name);
            const auto tets = vykf::split_tetrahedra(c.scheme);
            ASSERT_EQ(tets.size(), c.s);
            double total = 0;
            for (const auto& t : tets) {
                const double v = c.orientation * tet_volume(brick.x[t[0] - 1], brick.x[t[1] - 1],
                                                            brick.x[t[2] - 1], brick.x[t[3] - 1]);
                EXPECT_GT(v, 1e-3 * brick.volume) << t[0] << t[1] << t[2] << t[3];
                total += v;
            }
            EXPECT_NEAR(total, brick.volume, 1e-12 * brick.volume);
        }
    const auto a = vykf::split_tetrahedra(SplitScheme::S6A);
    const auto b = vykf::split_tetrahedra(SplitScheme::S6B);
    for (std::size_t m = 0; m < 6; ++m)
        EXPECT_EQ(b[m], (std::array<int, 4>{a[m][0], a[m][2], a[m][1], a[m][3]}));
}

// Runs a plain writer in a scratch directory and returns the records of "MERGE.DAT".
template <class F>
std::vector<std::string> run_writer(F writer, std::vector<std::int32_t> nel, int NP, int NET) {
    vykf::Run run(16);
    const std::vector<double> cord(3 * static_cast<std::size_t>(NP));
    const RunStop stop = run_to_stop([&] { writer(run, cord, nel, 8, NP, NET); });
    EXPECT_EQ(stop.kind(), StopKind::Normal) << stop.message();
    EXPECT_FALSE(run.units.is_open(34)) << "MERGE.DAT left open";
    return read_crlf_records("MERGE.DAT");
}

std::vector<std::int32_t> records_1_to(int NET) {
    std::vector<std::int32_t> nel;
    for (int k = 0; k < NET; ++k) {
        for (int j = 1; j <= 8; ++j)
            nel.push_back(8 * k + j);
        nel.push_back(1); // the record's ninth integer, not read
    }
    return nel;
}

TEST(HexSplitWriters, T4H5WritesTheFiveTetrahedraNumberedWithoutGaps) {
    ScratchDir dir("t4h5");
    {
        std::ofstream old("MERGE.DAT"); // an older, longer file is written over from its start
        for (int i = 0; i < 50; ++i)
            old << "old card\r\n";
    }
    const auto rec = run_writer(vykf::T4H5, records_1_to(2), 16, 2);
    ASSERT_EQ(rec.size(), 11u);
    EXPECT_EQ(rec[0], " c tethra4 elements");
    const int s5[5][4] = {{1, 3, 8, 4}, {1, 2, 6, 3}, {1, 5, 8, 6}, {1, 3, 6, 8}, {3, 6, 8, 7}};
    for (int k = 0; k < 2; ++k)
        for (int m = 0; m < 5; ++m) {
            const auto f = int_fields(rec[1 + 5 * k + m], 5);
            ASSERT_EQ(f.size(), 5u);
            EXPECT_EQ(f[0], 5 * k + m + 1);
            for (int j = 0; j < 4; ++j)
                EXPECT_EQ(f[1 + j], 8 * k + s5[m][j]);
        }
}

TEST(HexSplitWriters, T4H5C8WritesCollapsedHexahedra) {
    ScratchDir dir("t4h5c8");
    const auto rec = run_writer(vykf::T4H5C8, records_1_to(1), 8, 1);
    ASSERT_EQ(rec.size(), 6u);
    EXPECT_EQ(rec[0], " c tethra4 elements");
    EXPECT_EQ(int_fields(rec[1], 5), (std::vector<long>{1, 1, 3, 8, 8, 4, 4, 4, 4}));
    EXPECT_EQ(int_fields(rec[5], 5), (std::vector<long>{5, 3, 6, 8, 8, 7, 7, 7, 7}));
}

// The "tethra41" writers: pressure-node cards NP + 1 ... NP + s NET before the elements, and each
// tetrahedron t names its own pressure node NP + t.
TEST(HexSplitWriters, Tethra41WritersGiveEveryTetrahedronItsPressureNode) {
    struct Case {
        const char* name;
        void (*writer)(vykf::Run&, std::span<const double>, std::span<const std::int32_t>, std::int32_t,
                       std::int32_t, std::int32_t);
        int s, NP, NET;
        std::array<int, 4> first;
    };
    for (const Case& c : {Case{"T41H6", vykf::T41H6, 6, 8, 1, {1, 2, 4, 5}},
                          Case{"T41H5", vykf::T41H5, 5, 16, 2, {1, 3, 8, 4}}}) {
        SCOPED_TRACE(c.name);
        ScratchDir dir("t41");
        const auto rec = run_writer(c.writer, records_1_to(c.NET), c.NP, c.NET);
        const int count = c.s * c.NET;
        ASSERT_EQ(rec.size(), static_cast<std::size_t>(2 + 2 * count));
        EXPECT_EQ(rec[0], " c nodes");
        for (int t = 1; t <= count; ++t) {
            const auto f = cut_fields(rec[t], {5, 5, 5, 5, 5, 5, 10, 10, 10});
            EXPECT_EQ(int_field(f[0]), c.NP + t);
            EXPECT_EQ((std::vector<long>{int_field(f[1]), int_field(f[2]), int_field(f[3]), int_field(f[4]),
                                         int_field(f[5])}),
                      (std::vector<long>{1, 1, 1, 0, 1}));
            for (int i = 6; i < 9; ++i) {
                EXPECT_EQ(f[i], "    0.0000");
                EXPECT_EQ(real_field(f[i]), 0.0);
            }
        }
        EXPECT_EQ(rec[1 + count], " c tethra41 elements");
        for (int t = 1; t <= count; ++t) {
            const auto f = int_fields(rec[1 + count + t], 5);
            ASSERT_EQ(f.size(), 6u);
            EXPECT_EQ(f[0], t);
            EXPECT_EQ(f[5], c.NP + t);
        }
        const auto f = int_fields(rec[2 + count], 5);
        EXPECT_EQ((std::vector<long>{f[1], f[2], f[3], f[4]}),
                  (std::vector<long>{c.first[0], c.first[1], c.first[2], c.first[3]}));
    }
}

// T4H6PB adds the inlet pressure of nodes 1 ... 116 and the two halves of the top face of elements
// 1 ... 100, each named on the tetrahedron that has it as a face.
TEST(HexSplitWriters, T4H6PBWritesInletPressureAndLoadedTopFaces) {
    ScratchDir dir("t4h6pb");
    const int NET = 100, NP = 800;
    auto nel = records_1_to(NET);
    const auto rec = run_writer(vykf::T4H6PB, nel, NP, NET);
    ASSERT_EQ(rec.size(), 1u + 600 + 1 + 116 + 1 + 200);
    EXPECT_EQ(rec[0], " c tethra4 elements");
    EXPECT_EQ(rec[601], " C numzad pressure");
    for (int j = 1; j <= 116; ++j) {
        const auto f = cut_fields(rec[601 + j], {5, 5, 5, 10});
        EXPECT_EQ(int_field(f[0]), j);
        EXPECT_EQ(int_field(f[1]), 4);
        EXPECT_EQ(int_field(f[2]), 1);
        EXPECT_EQ(f[3], "    1.0000");
    }
    EXPECT_EQ(rec[718], " C boundary conditions pressure");
    for (int i = 1; i <= NET; ++i)
        for (int h = 0; h < 2; ++h) {
            const auto face = int_fields(rec[718 + 2 * (i - 1) + h + 1], 5);
            ASSERT_EQ(face.size(), 4u);
            const long t = face[0];
            EXPECT_EQ(t, 6 * i - 3 + h);
            // The face's three nodes are corners of tetrahedron t and lie on the top face 5678.
            const auto tet = int_fields(rec[static_cast<std::size_t>(t)], 5);
            for (int j = 1; j <= 3; ++j) {
                EXPECT_NE(std::find(tet.begin() + 1, tet.end(), face[j]), tet.end());
                EXPECT_GE(face[j], 8 * (i - 1) + 5);
            }
        }
}

TEST(HexSplitWriters, EdgeCasesOfTheFileLayout) {
    ScratchDir dir("t4h5edge");
    // No elements: the heading alone.
    EXPECT_EQ(run_writer(vykf::T4H5, {}, 0, 0), (std::vector<std::string>{" c tethra4 elements"}));
    // Node numbers above 99999 do not fit their I5 fields.
    auto nel = records_1_to(1);
    nel[2] = 100000;
    const auto rec = run_writer(vykf::T4H5, nel, 100000, 1);
    EXPECT_EQ(rec[1], "    1    1*****    8    4");
}

// A mesh smaller than the arrays the routine reads stops with a message naming the routine and the
// value, before "MERGE.DAT" is touched.
TEST(HexSplitWriters, MeshesTooSmallForTheRoutineStopBeforeWriting) {
    struct Case {
        const char* what;
        void (*writer)(vykf::Run&, std::span<const double>, std::span<const std::int32_t>, std::int32_t,
                       std::int32_t, std::int32_t);
        int records, NNEL, NP, NET;
        const char* message;
    };
    for (const Case& c : {Case{"NEL shorter than NET records", vykf::T4H5, 1, 8, 16, 2, "NEL"},
                          Case{"records shorter than 8 corners", vykf::T41H6, 1, 6, 8, 1, "NNEL = 6"},
                          Case{"fewer than 100 elements", vykf::T4H6PB, 99, 8, 800, 99, "NET = 99"},
                          Case{"fewer than 116 nodes", vykf::T4H6PB, 100, 8, 115, 100, "NP = 115"}}) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("t4small");
        vykf::Run run(16);
        const auto nel = records_1_to(c.records);
        const RunStop stop = run_to_stop([&] { c.writer(run, {}, nel, c.NNEL, c.NP, c.NET); });
        EXPECT_EQ(stop.kind(), StopKind::Fatal);
        EXPECT_NE(stop.message().find(c.message), std::string::npos) << stop.message();
        EXPECT_FALSE(std::ifstream("MERGE.DAT").is_open());
    }
}

} // namespace

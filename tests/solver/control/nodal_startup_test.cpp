#include "solver/control/nodal_startup.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/linalg/eqnump.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace vykf {
namespace {

namespace fs = std::filesystem;

// ID table where every node has equations for dof 1-5 unless listed in `walls` (no velocity eq).
std::vector<int> id_table(int np, const std::vector<int>& walls) {
    std::vector<int> id(static_cast<std::size_t>(6 * np), 0);
    int eq = 0;
    for (int n = 1; n <= np; ++n) {
        const bool wall = std::find(walls.begin(), walls.end(), n) != walls.end();
        for (int d = 1; d <= 5; ++d)
            if (!(wall && d <= 3))
                id[static_cast<std::size_t>(6 * (n - 1) + d - 1)] = ++eq;
    }
    return id;
}

TEST(Frefac, BrickBottomFaceOnAWall) {
    // One brick: nodes 1-4 wall nodes, 5-8 free.
    const std::vector<int> nel{1, 2, 3, 4, 5, 6, 7, 8, 0};
    const auto id = id_table(8, {1, 2, 3, 4});
    std::vector<int> indel(8, 7);
    FREFAC(nel, indel, 1, 8, 8, id);
    EXPECT_EQ(indel, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0}));
}

TEST(Frefac, TetrahedraInBrickNumberingAreSkipped) {
    const std::vector<int> nel{1, 2, 3, 4, 0, 0, 0, 0, 0};
    const auto id = id_table(4, {1, 2, 3, 4});
    std::vector<int> indel(4, 5);
    FREFAC(nel, indel, 1, 4, 8, id);
    EXPECT_EQ(indel, (std::vector<int>(4, 0)));
}

TEST(Frefac, CollapsedFaceCountsTheRepeatedNodeTwice) {
    // Prism as a degenerate brick: node 3 = node 4, node 7 = node 8; all nodes walls.
    const std::vector<int> nel{1, 2, 3, 3, 4, 5, 6, 6, 0};
    const auto id = id_table(6, {1, 2, 3, 4, 5, 6});
    std::vector<int> indel(6, 0);
    FREFAC(nel, indel, 1, 6, 8, id);
    // Every face is a wall face; node 3 stands twice in faces 1-2-3-4 and 3-4-8-7 and once in
    // faces 2-3-7-6 and 4-1-5-8.
    EXPECT_EQ(indel[2], 2 + 1 + 2 + 1);
}

struct NodiniFixture : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err};
};

TEST_F(NodiniFixture, PlaneElementWithAllVelocitiesPrescribed) {
    const int np = 4;
    const std::vector<double> cord{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::vector<double> ccord(12, -1.0), tt1(8, 3.0), fwall(8, 2.0), gnode(48, 5.0);
    std::vector<int> indel(4, 9);
    const std::vector<int> nel{1, 2, 3, 4, 0};
    const auto id = id_table(np, {1, 2, 3, 4});
    int kkorak = 7;
    double vvreme = 1.5;
    NODINI(run, cord, ccord, nel, tt1, indel, fwall, 1, np, 8, 4, kkorak, vvreme, 2, gnode, id);
    EXPECT_EQ(indel, (std::vector<int>{2, 2, 2, 2})); // one element and one wall face
    EXPECT_EQ(ccord, cord);
    EXPECT_EQ(tt1, std::vector<double>(8, 0.0));
    EXPECT_EQ(fwall, std::vector<double>(8, 0.0));
    EXPECT_EQ(gnode, std::vector<double>(48, 0.0));
    EXPECT_EQ(kkorak, 0);
    EXPECT_EQ(vvreme, 0.0);
}

TEST_F(NodiniFixture, PlaneElementCountsWithoutWalls) {
    // Two 4-node elements sharing nodes 2 and 5; no wall nodes.
    const std::vector<int> nel{1, 2, 5, 4, 0, 2, 3, 6, 5, 0};
    const auto id = id_table(6, {});
    std::vector<double> cord(18, 0.0), ccord(18), tt1(30), fwall(12), gnode(72);
    std::vector<int> indel(6);
    int kkorak = 0;
    double vvreme = 0;
    NODINI(run, cord, ccord, nel, tt1, indel, fwall, 2, 6, 30, 4, kkorak, vvreme, 2, gnode, id);
    EXPECT_EQ(indel, (std::vector<int>{1, 2, 1, 1, 2, 1}));
}

TEST(Eqnale, VelocityNumbersMoveToIdvel) {
    auto id = id_table(3, {});
    const auto before = id;
    std::vector<int> idvel(9, -1);
    int neq = -1;
    EQNALE(idvel, id, 3, neq);
    EXPECT_EQ(neq, 6);
    for (int n = 0; n < 3; ++n) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(idvel[static_cast<std::size_t>(3 * n + k)],
                      before[static_cast<std::size_t>(6 * n + k)]);
            EXPECT_EQ(id[static_cast<std::size_t>(6 * n + k)], 0);
        }
        EXPECT_EQ(id[static_cast<std::size_t>(6 * n + 3)], 2 * n + 1);
        EXPECT_EQ(id[static_cast<std::size_t>(6 * n + 4)], 2 * n + 2);
        EXPECT_EQ(id[static_cast<std::size_t>(6 * n + 5)], 0);
    }
}

// Runs in a scratch directory, where "INITIAL.UNV" is written.
struct InitialFile : NodiniFixture {
    testing_support::ScratchDir scratch{"vykf_initial"};
    static void write(const std::string& text) { std::ofstream("INITIAL.UNV") << text; }
    std::string stop_message(int np) {
        std::vector<double> g(static_cast<std::size_t>(12 * np));
        double t = 0;
        try {
            RDINIU(run, g, np, t);
        } catch (const RunStop& s) {
            EXPECT_EQ(s.exit_status(), 1);
            return s.message();
        }
        return "no stop";
    }
};

TEST_F(InitialFile, StartTimeAndTemperaturesAtBothLevels) {
    write("  2.5  0.0\n         2\n 40.0\n         1\n 30.0 ignored\n");
    run.INIVAL = 1;
    std::vector<double> cord(6, 0.0), ccord(6), tt1(1), fwall(4), gnode(24);
    std::vector<int> indel(2);
    const std::vector<int> nel{1, 2, 0};
    const auto id = id_table(2, {});
    int kkorak = 0;
    double vvreme = 0;
    NODINI(run, cord, ccord, nel, tt1, indel, fwall, 0, 2, 0, 2, kkorak, vvreme, 2, gnode, id);
    EXPECT_EQ(run.TSTART, 2.5);
    EXPECT_EQ(gnode[8], 30.0);
    EXPECT_EQ(gnode[9], 30.0);
    EXPECT_EQ(gnode[12 + 8], 40.0);
    EXPECT_EQ(gnode[12 + 9], 40.0);
}

TEST_F(InitialFile, BadFilesStopNamingFileAndLine) {
    write("1.0\n         3\n 1.0\n");
    EXPECT_EQ(stop_message(2), "INITIAL.UNV, line 2: node number 3 is outside 1 to 2");
    write("1.0\n         1\n 1.0\n         2\n");
    EXPECT_EQ(stop_message(2), "INITIAL.UNV: the file ends after line 4, where a temperature was expected");
    write("");
    EXPECT_EQ(stop_message(1), "INITIAL.UNV: the file ends after line 0, where the start time was expected");
    write("1.0\n         1\n abc\n");
    const std::string m = stop_message(1);
    EXPECT_NE(m.find("INITIAL.UNV"), std::string::npos) << m;
    EXPECT_NE(m.find('3'), std::string::npos) << m;
    fs::remove("INITIAL.UNV");
    EXPECT_NE(stop_message(1).find("INITIAL.UNV"), std::string::npos);
}

} // namespace
} // namespace vykf

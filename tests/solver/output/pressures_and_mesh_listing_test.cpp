#include "solver/base/layouts.h"
#include "solver/output/mesh_listing.h"
#include "solver/output/nodal_pressures.h"

#include "solver/base/run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace vykf {
namespace {

double pressure(const std::vector<double>& g, int node) {
    return g[gnode_at(kCurrent, kPressure, node)];
}

TEST(Prsnod, MeanOfTheElementPressuresOfANode) {
    // Three 4-node elements share node 1; node 9 lies in no element.
    const std::vector<int> nel{1, 2, 3, 4, 0, 1, 5, 6, 7, 0, 1, 8, 2, 0, 0};
    const std::vector<double> prese{1, -99, 2, -99, 6, -99}; // IDPRIT 2: only the first is read
    std::vector<double> g(12 * 9, 0.0);
    g[7 + 12 * 8] = 5.0;
    std::vector<int> indel(9, 0);
    PRSNOD(g, indel, 9, {}, {}, 4, 2.0, prese, 2, nel, 3, 2, {}, 56);
    EXPECT_EQ(pressure(g, 1), 3.0);
    EXPECT_EQ(pressure(g, 2), 3.5); // elements 1 and 3
    EXPECT_EQ(pressure(g, 5), 2.0);
    EXPECT_EQ(pressure(g, 8), 6.0);
    EXPECT_EQ(pressure(g, 9), 0.0);
    EXPECT_EQ(indel, (std::vector<int>{3, 2, 1, 1, 1, 1, 1, 1, 0}));
}

TEST(Prsnod, RepeatedNodeCountsTwiceAndPenaltyOneChangesNothing) {
    const std::vector<int> nel{1, 2, 2, 3, 0, 2, 4, 5, 6, 0};
    const std::vector<double> prese{4.0, 1.0};
    std::vector<double> g(12 * 6, 7.0);
    std::vector<int> indel(6, 9);
    PRSNOD(g, indel, 6, {}, {}, 4, 1.0, prese, 1, nel, 2, 2, {}, 56);
    EXPECT_EQ(g, std::vector<double>(72, 7.0));
    EXPECT_EQ(indel, std::vector<int>(6, 9));
    PRSNOD(g, indel, 6, {}, {}, 4, 1.5, prese, 1, nel, 2, 2, {}, 56);
    EXPECT_EQ(indel[1], 3);
    EXPECT_EQ(pressure(g, 2), (4.0 + 4.0 + 1.0) / 3.0);
}

struct MeshListFixture : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err};
    std::vector<double> g = std::vector<double>(24, 0.0), cord = std::vector<double>(6, 1.0),
                        ccord = std::vector<double>(6, 1.0), v3 = std::vector<double>(6, 0.0);
    void SetUp() override { run.units.open_memory(kUniversalUnit); }
    std::vector<int> listed(int from, int to) {
        std::vector<int> steps;
        for (int s = from; s <= to; ++s) {
            const auto before = run.units.memory_text(kUniversalUnit).size();
            MESHLS(run, g, 2, ccord, cord, s, kUniversalUnit, {}, 0, 4, 0.0, v3);
            if (run.units.memory_text(kUniversalUnit).size() != before)
                steps.push_back(s);
        }
        return steps;
    }
};

TEST_F(MeshListFixture, StepWindow) {
    run.KORPOC = 10;
    run.KORKRA = 50;
    run.KORINT = 20;
    EXPECT_EQ(listed(1, 60), (std::vector<int>{10, 30, 50}));
    run.KORINT = 1;
    EXPECT_EQ(listed(1, 60).size(), 41u);
    run.KORINT = 0; // an interval of 0 lists every step of the window, never divides by zero
    EXPECT_EQ(listed(1, 60).size(), 41u);
}

TEST_F(MeshListFixture, BlockLayout) {
    run.KORPOC = 1;
    run.KORKRA = 1;
    run.KORINT = 1;
    ccord[0] = 1.5;
    g[1] = 2.0;  // vx node 1
    g[3] = -1.0; // vy
    g[7] = 4.0;  // p
    g[11] = 0.5; // sixth value
    v3[0] = 3.0;
    v3[1] = 4.0;
    MESHLS(run, g, 2, ccord, cord, 1, kUniversalUnit, {}, 0, 4, 0.0, v3);
    EXPECT_EQ(run.units.memory_text(kUniversalUnit),
              "    -1     1\n"
              "  5.00000E-01  0.00000E+00  2.00000E+00 -1.00000E+00  4.00000E+00  5.00000E-01\n"
              "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n"
              "    -1\n");
    run.units.open_memory(kUniversalUnit);
    run.IBMOT = 4; // adds the shear magnitude
    MESHLS(run, g, 2, ccord, cord, 1, kUniversalUnit, {}, 0, 4, 0.0, v3);
    EXPECT_NE(run.units.memory_text(kUniversalUnit).find("5.00000E-01  5.00000E+00\n"), std::string::npos);
}

} // namespace
} // namespace vykf

#include "solver/linalg/eqnump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using vykf::EQNUMP;

// Node-by-node numbering of a table of free (1) and prescribed (0) flags, as the nodal cards
// give it before the renumbering.
std::vector<int> number_node_by_node(std::vector<int> flags) {
    int n = 0;
    for (int& e : flags)
        e = e ? ++n : 0;
    return flags;
}

TEST(Eqnump, PlaneGroupsVelocitiesThenTemperaturesThenPressures) {
    // Two nodes with vx, vy, p, T free; vz and the potential prescribed.
    std::vector<int> id = number_node_by_node({1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0});
    ASSERT_EQ(id, (std::vector<int>{1, 2, 0, 3, 4, 0, 5, 6, 0, 7, 8, 0}));
    int neq = -1;
    EQNUMP(id, neq, 2, 0.0, 2);
    EXPECT_EQ(neq, 8);
    EXPECT_EQ(id, (std::vector<int>{1, 2, 0, 7, 5, 0, 3, 4, 0, 8, 6, 0}));
}

TEST(Eqnump, SpatialTemperaturesFormTheirOwnGroupBeforeThePressures) {
    // Two nodes, everything but the potential free: no number may be used twice.
    std::vector<int> id = number_node_by_node({1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0});
    int neq = 0;
    EQNUMP(id, neq, 2, 0.0, 3);
    EXPECT_EQ(neq, 10);
    EXPECT_EQ(id, (std::vector<int>{1, 2, 3, 9, 7, 0, 4, 5, 6, 10, 8, 0}));
    std::vector<int> used(id.begin(), id.end());
    std::erase(used, 0);
    std::sort(used.begin(), used.end());
    for (int i = 0; i < static_cast<int>(used.size()); ++i)
        EXPECT_EQ(used[i], i + 1);
}

TEST(Eqnump, PrescribedEntriesStayWithoutEquations) {
    // Node 1 all prescribed, node 2 with vy and T prescribed.
    std::vector<int> id = number_node_by_node({0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0});
    int neq = 0;
    EQNUMP(id, neq, 2, 0.0, 2);
    EXPECT_EQ(neq, 2);
    EXPECT_EQ(id, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0}));
}

TEST(Eqnump, PenaltyModelKeepsItsPrescribedPressures) {
    // With the penalty method the nodal cards fix every pressure; the renumbering must not
    // create pressure equations for them, in either dimension.
    for (int netip : {2, 3}) {
        std::vector<int> id = number_node_by_node({1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0});
        int neq = 0;
        EQNUMP(id, neq, 3, 1.0e9, netip);
        EXPECT_EQ(neq, 9) << "NETIP " << netip;
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(id[6 * n + 3], 0) << "pressure of node " << n + 1;
    }
}

TEST(Eqnump, CountIsTheSameAsNodeByNodeForMixedPlaneModels) {
    std::vector<int> flags = {1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0};
    std::vector<int> id = number_node_by_node(flags);
    const int before = *std::max_element(id.begin(), id.end());
    int neq = 0;
    EQNUMP(id, neq, 4, 0.0, 2);
    EXPECT_EQ(neq, before);
}

TEST(Eqnump, OtherElementTypesAndEmptyTablesChangeNothing) {
    std::vector<int> id = number_node_by_node({1, 1, 0, 1, 1, 0});
    const std::vector<int> kept = id;
    int neq = 7;
    EQNUMP(id, neq, 1, 0.0, 1);
    EXPECT_EQ(neq, 0);
    EXPECT_EQ(id, kept);
    neq = 7;
    EQNUMP(id, neq, 0, 0.0, 2);
    EXPECT_EQ(neq, 0);
    EXPECT_EQ(id, kept);
}

} // namespace

namespace {

// The older builds number a table of codes (0 free, 1 prescribed).
TEST(OlderRenumberings, GroupsAndPenaltyMarksOfEachBuild) {
    struct Case {
        const char* name;
        void (*fn)(std::span<int>, int&, int, double, int);
        int netip;
        double penalt;
        std::vector<int> expected;
        int neq;
    };
    // Two nodes, entries 1 to 4 free, T and the potential prescribed.
    const std::vector<int> codes = {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1};
    const Case cases[] = {
        {"EQNUMA 2D", vykf::EQNUMA, 2, 0.0, {1, 2, 3, 4, 1, 1, 5, 6, 7, 8, 1, 1}, 8},
        {"EQNUMA 2D penalty", vykf::EQNUMA, 2, 1.0, {1, 2, 0, 3, 1, 1, 4, 5, 0, 6, 1, 1}, 6},
        {"EQNUMB 2D", vykf::EQNUMB, 2, 0.0, {1, 2, 7, 5, 1, 1, 3, 4, 8, 6, 1, 1}, 8},
        {"EQNUMB 2D penalty", vykf::EQNUMB, 2, 1.0, {1, 2, 0, 5, 1, 1, 3, 4, 0, 6, 1, 1}, 6},
        {"EQNUMC 2D penalty", vykf::EQNUMC, 2, 1.0, {1, 2, 5, 0, 1, 1, 3, 4, 6, 0, 1, 1}, 6},
        {"EQNUMA 3D", vykf::EQNUMA, 3, 0.0, {1, 2, 3, 7, 1, 1, 4, 5, 6, 8, 1, 1}, 8},
        {"EQNUMC 3D penalty", vykf::EQNUMC, 3, 1.0, {1, 2, 3, 0, 1, 1, 4, 5, 6, 0, 1, 1}, 6},
        {"EQNUMB other type", vykf::EQNUMB, 1, 0.0, codes, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> id = codes;
        int neq = -1;
        c.fn(id, neq, 2, c.penalt, c.netip);
        EXPECT_EQ(neq, c.neq) << c.name;
        EXPECT_EQ(id, c.expected) << c.name;
    }
}

} // namespace

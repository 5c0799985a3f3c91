// The search of the interface pairs: every coincidence of a structure and a fluid node.
#include "solver/coupling/older/interface_pairs.h"

#include <gtest/gtest.h>

#include <vector>

namespace vykf {
namespace {

TEST(Pairing, EveryCoincidenceGivesAPairInTheOrderOfTheStructureNodes) {
    // Structure nodes (all x, then y, then z): (0,0,0), (1,0,0). Fluid nodes: (1,0,0), (0,0,0), (1,0,0).
    const std::vector<double> S = {0, 1, 0, 0, 0, 0};
    const std::vector<double> F = {1, 0, 0, 0, 0, 0, 1, 0, 0};
    const auto p = FSPAIR(S, F, 2, 3);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].field2, 2);
    EXPECT_EQ(p[1].field2, 1);
    EXPECT_EQ(p[2].field2, 3);
    // Field 1 is the matched structure node.
    EXPECT_EQ(p[0].field1, 1);
    EXPECT_EQ(p[1].field1, 2);
    EXPECT_EQ(p[2].field1, 2);
    EXPECT_TRUE(FSPAIR(S, F, 0, 3).empty());
}

} // namespace
} // namespace vykf

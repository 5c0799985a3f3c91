// The layout formulas against the documented layouts: walking the arrays in the documented order
// (GNODE with the level fastest, then the degree of freedom, then the node; ID and the 3-a-node
// arrays with the entry fastest; NEL record by record) visits every place once, in order from 0.
#include "solver/base/layouts.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace vykf {
namespace {

static_assert(gnode_at(kCurrent, kPressure, 1) == 7, "the current pressure of node 1");
static_assert(id_at(kTemperature, 2) == 10, "the temperature equation of node 2");

TEST(Layouts, EveryArrayInItsDocumentedOrder) {
    std::size_t at = 0;
    for (int node = 1; node <= 3; ++node)
        for (int dof = kVx; dof <= kPotential; ++dof)
            for (int level : {kPrevious, kCurrent})
                EXPECT_EQ(gnode_at(level, dof, node), at++) << level << " " << dof << " " << node;
    EXPECT_EQ(at, 3u * kGnodePerNode);

    at = 0;
    for (int node = 1; node <= 3; ++node)
        for (int dof = kVx; dof <= kPotential; ++dof)
            EXPECT_EQ(id_at(dof, node), at++) << dof << " " << node;
    EXPECT_EQ(at, 3u * kDofsPerNode);

    at = 0;
    for (int node = 1; node <= 3; ++node)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(xyz_at(k, node), at++) << k << " " << node;

    // Records of NDIM nodes and the further integer after them.
    for (int ndim : {4, 9, 21}) {
        at = 0;
        for (int e = 1; e <= 3; ++e)
            for (int k = 1; k <= ndim + 1; ++k)
                EXPECT_EQ(nel_at(k, e, ndim), at++) << k << " " << e << " " << ndim;
    }
}

TEST(Layouts, NamedDegreesOfFreedomAndLevels) {
    const int dofs[] = {kVx, kVy, kVz, kPressure, kTemperature, kPotential};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(dofs[k], k + 1);
    EXPECT_EQ(kPrevious, 1);
    EXPECT_EQ(kCurrent, 2);
}

} // namespace
} // namespace vykf

// The Coons placement of inner nodes against an affine map of a structured mesh.
#include "solver/coupling/older/coons_blends.h"

#include <gtest/gtest.h>

#include <vector>

namespace vykf {
namespace {

TEST(MeshKinematics, CoonsPlacementReproducesAnAffineMesh) {
    // Three lines of three nodes of the unit square, moved by an affine map on the boundary: the
    // Coons blend puts the centre node at the image of the centre.
    std::vector<double> X0, X;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            X0.insert(X0.end(), {0.5 * i, 0.5 * j, 0.0});
            const double x = 0.5 * i, y = 0.5 * j;
            X.insert(X.end(), {2 * x + 0.3 * y + 1, 1.5 * y, 0.0});
        }
    X[3 * 4] = X[3 * 4 + 1] = 99.0; // the inner node before placement
    COONSM(X, X0, 9, 2);
    EXPECT_NEAR(X[3 * 4], 2 * 0.5 + 0.3 * 0.5 + 1, 1e-12);
    EXPECT_NEAR(X[3 * 4 + 1], 0.75, 1e-12);
    std::vector<double> two(18, 1.0);
    const std::vector<double> before = two;
    COONSM(two, two, 6, 2); // two lines: nothing changes
    EXPECT_EQ(two, before);
}

} // namespace
} // namespace vykf

#include "solver/control/nodal_update.h"

#include "solver/base/run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace vykf {
namespace {

struct UpdateFixture : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err};
    std::vector<double> g = std::vector<double>(12, 1.0);
    std::vector<int> id{1, 2, 3, 4, 5, 6};
    double cur(int dof) const { return g[static_cast<std::size_t>((dof - 1) * 2 + 1)]; }
    double prev(int dof) const { return g[static_cast<std::size_t>((dof - 1) * 2)]; }
};

TEST_F(UpdateFixture, UpdincAddsFiveKindsNeverTheSixth) {
    const std::vector<double> du{1, 2, 3, 4, 5, 6};
    UPDINC(g, du, id, 1);
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(cur(d), 1.0 + d);
    EXPECT_EQ(cur(6), 1.0);
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(prev(d), 1.0);
}

TEST_F(UpdateFixture, UpdrelPressurePass) {
    id = {0, 0, 0, 1, 0, 0};
    const std::vector<double> du{2.0};
    run.RELAX = 0.0;
    UPDREL(run, g, du, id, 1, 4);
    EXPECT_EQ(cur(4), 3.0); // the whole increment
    EXPECT_EQ(cur(5), 2.0); // stored in the temperature slot
    run.RELAX = 1.0;
    UPDREL(run, g, du, id, 1, 4);
    EXPECT_EQ(cur(4), 3.0); // unchanged
    EXPECT_EQ(cur(5), 0.0);
}

TEST_F(UpdateFixture, UpdrelVelocityAndRelaxedKinds) {
    id = {1, 0, 0, 0, 0, 0};
    const std::vector<double> du{5.0};
    run.RELAX = 0.25;
    UPDREL(run, g, du, id, 1, 1);
    EXPECT_EQ(cur(1), 5.0); // the solution is the new value
    UPDREL(run, g, du, id, 1, 0);
    EXPECT_EQ(cur(1), 0.75 * 5.0 + 0.25 * 5.0);
    g[1] = 1.0;
    UPDREL(run, g, du, id, 1, 0);
    EXPECT_EQ(cur(1), 0.75 * 5.0 + 0.25 * 1.0);
}

} // namespace
} // namespace vykf

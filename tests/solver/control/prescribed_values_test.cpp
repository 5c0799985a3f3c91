#include "solver/control/prescribed_values.h"

#include "solver/base/run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace vykf {
namespace {

TEST(Prescribed, ValueTimesTimeFunctionAtTheStepTime) {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err};
    run.units.open_memory(kListingUnit);
    // Function 1: (0, 0), (10, 1); function 2: (0, 2), (10, 2). Pairs of one point follow each other.
    const std::vector<double> tabf{0, 0, 0, 2, 10, 1, 10, 2};
    const std::vector<int> itfma{2, 2};
    const std::vector<int> nzad{2, 5, 1, 1, 1, 2};
    const std::vector<double> zadvr{4.0, -1.5};
    std::vector<double> g(24, 9.0);
    double t = 5.0;
    PRESCT(run, g, zadvr, nzad, tabf, t, itfma, 2, kListingUnit, 2, 2, {});
    EXPECT_DOUBLE_EQ(g[12 + 9], 2.0); // T of node 2: 0.5 x 4.0
    EXPECT_DOUBLE_EQ(g[1], -3.0);     // vx of node 1: 2 x -1.5
    EXPECT_EQ(g[12 + 8], 9.0);        // the previous level is left to the level shift
    EXPECT_EQ(g[0], 9.0);
    // A time of 0 is raised to 1e-20 in the caller's variable.
    t = 0.0;
    PRESCT(run, g, zadvr, nzad, tabf, t, itfma, 2, kListingUnit, 2, 2, {});
    EXPECT_EQ(t, 1e-20);
    EXPECT_NEAR(g[12 + 9], 4e-21, 1e-30);
}

} // namespace
} // namespace vykf

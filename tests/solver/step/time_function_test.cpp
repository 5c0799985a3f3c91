// The time functions: piecewise-linear interpolation in a table of (t, f) pairs, the ends of the
// table, and the messages of a time outside it.
#include "solver/step/time_function.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "solver/base/run.h"

namespace vykf {
namespace {

constexpr int kUnit = 56;

struct TimeFunctions : ::testing::Test {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run{1000, in, out, err};
    // Two functions side by side (pair J of function K at 2 ((J - 1) 2 + K - 1)): function 1 is
    // f = 1 + 2 t on 0..3 through three points, function 2 the constant 5 of one point.
    const std::vector<double> TABF = {0.0, 1.0, 5.0, 5.0, 1.0, 3.0, 0.0, 0.0, 3.0, 7.0, 0.0, 0.0};
    void SetUp() override { run.units.open_memory(kUnit); }
    double at(double t, int K, int IMAX) {
        double F = -99.0;
        TIMFUN(run, TABF, F, t, IMAX, K, 2, kUnit);
        return F;
    }
    bool warned() const {
        return run.units.memory_text(kUnit).find("TIME STEP OVER SIZE") != std::string::npos;
    }
};

TEST_F(TimeFunctions, InsideTheTableTheLineThroughThePoints) {
    for (double t : {1e-20, 0.25, 0.5, 1.0, 1.75, 2.9999, 3.0})
        EXPECT_NEAR(at(t, 1, 3), 1.0 + 2.0 * t, 1e-12) << t;
    EXPECT_EQ(at(2.0, 2, 1), 5.0); // a single point is a constant
    EXPECT_EQ(at(1e9, 2, 1), 5.0);
    EXPECT_FALSE(warned());
}

TEST_F(TimeFunctions, ATimeBelowTheSmallestIsRaisedInTheCallersVariable) {
    double t = 0.0, F = 0.0;
    TIMFUN(run, TABF, F, t, 3, 1, 2, kUnit);
    EXPECT_EQ(t, 1e-20);
    EXPECT_NEAR(F, 1.0, 1e-15);
}

TEST_F(TimeFunctions, OutsideTheTableTheNearestEndAndBothMessages) {
    EXPECT_EQ(at(4.0, 1, 3), 7.0);
    EXPECT_TRUE(warned());
    EXPECT_NE(run.units.memory_text(kUnit).find("WRONG DATA INPUT FOR TIME FUNCTION"), std::string::npos);
    run.units.open_memory(kUnit);
    // A function number outside the table gives 0 with the messages.
    EXPECT_EQ(at(1.0, 3, 3), 0.0);
    EXPECT_TRUE(warned());
}

} // namespace
} // namespace vykf

#include "solver/control/mainfl.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <thread>

namespace vykf {
namespace {

TEST(FloatingPoint, DenormalResultsAreFlushedToZero) {
    // In a thread of its own, so the rest of the test program keeps the default mode.
    double with = -1, without = -1;
    std::thread([&] {
        volatile double tiny = DBL_MIN;
        volatile double half = 0.5;
        without = tiny * half;
        flush_denormals_to_zero();
        with = tiny * half;
    }).join();
    EXPECT_GT(without, 0.0);
    EXPECT_EQ(with, 0.0);
}

} // namespace
} // namespace vykf

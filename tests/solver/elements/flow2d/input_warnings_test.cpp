// The listing warnings of the input phase for 2D groups.
#include "solver/elements/flow2d/flow2d_input.h"

#include "tests/solver/elements/flow2d/flow2d_model.h"

#include <gtest/gtest.h>

namespace vykf {
namespace {

struct WarningCase {
    int netip, indami, mband, indfl;
    double penalt;
    bool casson, numbering;
};

class Flow2DInputWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(Flow2DInputWarnings, WrittenOnlyWhereTheyApply) {
    const WarningCase& c = GetParam();
    testing_support::QuietRun q;
    q.run.INDFL = c.indfl;
    flow2d_input_warnings(q.run, c.netip, c.indami, c.mband, c.penalt, 56);
    const std::string lst = q.listing();
    EXPECT_EQ(lst.find("NON-NEWTONIAN LAW (INDAMI = 1) IS NOT APPLIED TO 2D GROUPS") != std::string::npos,
              c.casson)
        << lst;
    EXPECT_EQ(lst.find("MBAND = 1 (PRESSURES AT THE END) IS RECOMMENDED") != std::string::npos, c.numbering)
        << lst;
}

INSTANTIATE_TEST_SUITE_P(Cases, Flow2DInputWarnings,
                         ::testing::Values(WarningCase{2, 1, 1, 0, 0.0, true, false},
                                           WarningCase{2, 0, 0, 0, 0.0, false, true},
                                           WarningCase{2, 1, 0, 1, 0.5, true, true},
                                           WarningCase{2, 0, 0, 0, 1.0e8, false, false}, // penalty
                                           WarningCase{2, 0, 0, 2, 0.0, false, false},   // heat only
                                           WarningCase{3, 1, 0, 0, 0.0, false, false})); // 3D group

} // namespace
} // namespace vykf

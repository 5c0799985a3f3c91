// What every 3D pass shares: the prescribed values of the step scaled by their time functions, the
// checks of an element's node and of the element-matrix area, and the gather of a node's values.
#include "solver/step/group_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/solver/group_model.h"
#include "solver/base/layouts.h"
#include "solver/base/run_stop.h"

namespace vykf {
namespace {

using testing_support::GroupModel;

struct GroupPass : ::testing::Test {
    GroupModel m;
    GroupPass() {
        m.NP = 3;
        m.NET = 1;
        m.NP2DMX = 3;
        m.GNODE.assign(kGnodePerNode * 3, 0.0);
        m.ID.assign(kDofsPerNode * 3, 0);
        m.CCORD = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        m.NEL = {1, 2, 9, 0};
        // Function 1: f = t on 0..10.
        m.TABF = {0.0, 0.0, 10.0, 10.0};
        m.ITFMA = {2};
    }
};

TEST_F(GroupPass, PrescribedValuesScaledByTheirFunctionTheLaterRecordWins) {
    m.VVREME = 2.5;
    m.NZAD = {2, kVx, 1, 2, kVx, 1, 3, kTemperature, 1, 7, kVx, 1, 1, 9, 1};
    m.ZADVR = {1.0, 4.0, 2.0, 100.0, 100.0};
    m.NUMZAD = 5;
    ElementGroupArgs a = m.args();
    group3d::set_prescribed_values(m.run, a);
    EXPECT_DOUBLE_EQ(m.value(kCurrent, kVx, 2), 2.5 * 4.0);
    EXPECT_DOUBLE_EQ(m.value(kCurrent, kTemperature, 3), 2.5 * 2.0);
    EXPECT_EQ(m.value(kPrevious, kVx, 2), 0.0); // the previous level is left
    // Records of node 7 and of degree of freedom 9 lie outside the model: nothing else is set.
    double sum = 0.0;
    for (double v : m.GNODE)
        sum += v;
    EXPECT_DOUBLE_EQ(sum, 2.5 * 6.0);
}

TEST_F(GroupPass, ANodeOutsideTheModelAndATooSmallElementAreaStopNamingThePass) {
    ElementGroupArgs a = m.args();
    EXPECT_EQ(group3d::element_node(m.run, a, "G3TEST", 1, 2), 2);
    try {
        group3d::element_node(m.run, a, "G3TEST", 1, 3);
        FAIL() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_EQ(stop.message(), " *** G3TEST: ELEMENT 1 HAS NODE 9 OUTSIDE 1 TO NP - STOPPING CALCULATION");
    }
    m.NDES = 4;
    m.SKE.assign(16, 0.0);
    ElementGroupArgs b = m.args();
    EXPECT_EQ(group3d::element_matrix(m.run, b, "G3TEST", 4).size(), 16u);
    EXPECT_THROW(group3d::element_matrix(m.run, b, "G3TEST", 5), RunStop);
    // The stops are on the listing too.
    EXPECT_NE(m.run.units.memory_text(56).find("G3TEST: THE ELEMENT HAS 5 DEGREES OF FREEDOM"),
              std::string::npos);
}

TEST_F(GroupPass, GatherPutsANodesCoordinatesValuesAndEquationsInTheirPlaces) {
    for (int dof = 1; dof <= kDofsPerNode; ++dof) {
        m.value(kPrevious, dof, 2) = -dof;
        m.value(kCurrent, dof, 2) = 10.0 * dof;
        m.id(dof, 2) = 100 + dof;
    }
    ElementGroupArgs a = m.args();
    double xe[63] = {}, U[8] = {}, U0[8] = {};
    int LM[8] = {};
    // Node 2 at position 1 of a 2-node element whose temperatures start at 6.
    group3d::gather_node(a, 2, 1, 2, 6, xe, U, U0, LM);
    EXPECT_EQ(xe[1], 4.0);
    EXPECT_EQ(xe[21 + 1], 5.0);
    EXPECT_EQ(xe[42 + 1], 6.0);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(U[d * 2 + 1], 10.0 * (d + 1));
        EXPECT_EQ(U0[d * 2 + 1], -(d + 1));
        EXPECT_EQ(LM[d * 2 + 1], 101 + d);
    }
    EXPECT_EQ(U[7], 50.0);
    EXPECT_EQ(U0[7], -5.0);
    EXPECT_EQ(LM[7], 105);
    group3d::gather_pressure(a, 2, 0, U, U0, LM);
    EXPECT_EQ(U[0], 40.0);
    EXPECT_EQ(LM[0], 104);
}

} // namespace
} // namespace vykf

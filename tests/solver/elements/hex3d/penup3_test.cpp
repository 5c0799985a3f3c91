// Element pressures of a 3D penalty group: -PENALT div v at the element centre, stored.
#include <gtest/gtest.h>

#include "fixtures/solver/brick_model.h"
#include "solver/elements/hex3d/penup3.h"

namespace vykf {
namespace {

using testing_support::BrickModel;

void penup3(BrickModel& m) {
    PENUP3(m.run, m.GNODE, m.NEL, m.CCORD, m.ID, m.PRESE, m.NET, m.NP2DMX, m.IDPRIT, m.PENALT, m.IIZLAZ,
           m.AMI, m.run.ILANG);
}

TEST(PENUP3, LinearFieldGivesMinusPenaltyTimesItsDivergenceAndIsStored) {
    BrickModel m{3, 2, 2, 3.0, 1.0, 2.0};
    m.IDPRIT = 2;
    m.PRESE.assign(2 * m.NET, 5.0);
    m.PENALT = 1e3;
    for (int n = 1; n <= m.NP; ++n) {
        m.value(2, 1, n) = 0.5 * m.x(n) + m.y(n);
        m.value(2, 2, n) = -2.0 * m.y(n) + m.z(n);
        m.value(2, 3, n) = 0.25 * m.z(n);
        m.value(1, 1, n) = 100.0; // the previous level is not read
    }
    // A steady field converged twice: the second update gives the same pressure.
    for (int call = 0; call < 2; ++call) {
        penup3(m);
        for (int e = 0; e < m.NET; ++e) {
            EXPECT_NEAR(m.PRESE[2 * e], -1e3 * (0.5 - 2.0 + 0.25), 1e-9);
            EXPECT_EQ(m.PRESE[2 * e + 1], 5.0);
        }
    }
}

TEST(PENUP3, TranslationLeavesZeroAndAnEmptyGroupNothing) {
    BrickModel m{2, 2, 2, 1.0, 1.0, 1.0};
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 1; d <= 3; ++d)
            m.value(2, d, n) = d;
    m.PRESE.assign(m.NET, 3.0);
    penup3(m);
    for (double p : m.PRESE)
        EXPECT_NEAR(p, 0.0, 1e-6);
    m.PRESE.assign(m.NET, 3.0);
    m.NET = 0;
    penup3(m);
    for (double p : m.PRESE)
        EXPECT_EQ(p, 3.0);
}

TEST(PENUP3, LinearTetrahedronAtItsCentroid) {
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0};
    // One tetrahedron of four nodes of the cube: (0,0,0), (1,0,0), (0,1,0), (0,0,1).
    m.NP2DMX = 4;
    m.NET = 1;
    m.NEL = {m.node(0, 0, 0), m.node(1, 0, 0), m.node(0, 1, 0), m.node(0, 0, 1), 0};
    for (int n = 1; n <= m.NP; ++n) {
        m.value(2, 1, n) = 3.0 * m.x(n);
        m.value(2, 2, n) = m.x(n) - m.y(n);
    }
    m.PENALT = 10.0;
    penup3(m);
    EXPECT_NEAR(m.PRESE[0], -10.0 * 2.0, 1e-6);
}

} // namespace
} // namespace vykf

// Wall forces after convergence: which nodes receive them, what other groups and the mesh velocity
// keep, and the face form with its quadrilateral area.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/solver/brick_model.h"
#include "solver/coupling/wall_forces.h"

namespace vykf {
namespace {

using testing_support::BrickModel;

// A 2 x 2 x 1 box with its bottom (z = 0) a wall under a shear flow vx = z.
struct ShearBox : ::testing::Test {
    BrickModel m{2, 2, 1, 2.0, 2.0, 1.0};
    ShearBox() {
        m.PENALT = 0.0;
        m.AMI = 2.0;
        for (int n = 1; n <= m.NP; ++n) {
            m.value(2, 1, n) = m.z(n);
            if (m.z(n) == 0.0)
                for (int d = 1; d <= 3; ++d)
                    m.fix(n, d, 0.0);
        }
        m.number();
    }
    void wforce() {
        ElementGroupArgs a = m.args();
        WFORCE(m.run, a);
    }
};

TEST_F(ShearBox, WallNodesCarryTheShearOfTheirTributaryArea) {
    m.FWALL.assign(3 * m.NP, 1.0); // what the iterations left: added to
    m.VMESH.assign(3 * m.NP, 0.5);
    wforce();
    double fx = 0.0;
    for (int n = 1; n <= m.NP; ++n) {
        const double f = m.FWALL[3 * (n - 1)] - 1.0;
        if (m.z(n) != 0.0) {
            EXPECT_EQ(f, 0.0);
        }
        fx += f;
        // Tributary areas on the 3 x 3 wall nodes: 1 inside, 1/2 on an edge, 1/4 at a corner.
        if (m.z(n) == 0.0 && m.x(n) == 1.0 && m.y(n) == 1.0) {
            EXPECT_NEAR(f, 2.0 * 1.0, 1e-6);
        }
    }
    // The fluid drags the wall with tau = AMI dvx/dz = 2 over the area 4.
    EXPECT_NEAR(fx, 8.0, 1e-6);
    EXPECT_EQ(m.INDEL[m.node(1, 1, 0) - 1], 4);
    for (double v : m.VMESH)
        EXPECT_EQ(v, 0.5);
}

TEST_F(ShearBox, PrescribedVelocityRecordsTakeTheirNodesOffTheWall) {
    const int n = m.node(1, 1, 0);
    m.NZAD = {n, 2, 1};
    m.ZADVR = {0.0};
    m.NUMZAD = 1;
    wforce();
    EXPECT_EQ(m.INDEL[n - 1], 0);
    EXPECT_EQ(m.FWALL[3 * (n - 1)], 0.0);
    EXPECT_NE(m.FWALL[3 * (m.node(0, 1, 0) - 1)], 0.0);
}

TEST_F(ShearBox, SteadyStateForceDoesNotDependOnTheStepSize) {
    wforce();
    const std::vector<double> steady = m.FWALL;
    m.NSTAC = 0;
    for (double dt : {1e-3, 1.0}) {
        m.DT = dt;
        for (int n = 1; n <= m.NP; ++n)
            m.value(1, 1, n) = m.value(2, 1, n); // converged to the steady state
        m.FWALL.assign(3 * m.NP, 0.0);
        wforce();
        for (std::size_t i = 0; i < steady.size(); ++i)
            EXPECT_NEAR(m.FWALL[i], steady[i], 1e-9);
    }
}

TEST_F(ShearBox, OtherGroupsKeepTheirWallForces) {
    m.NP2DMX = 4;
    m.NET = 0;
    m.FWALL.assign(3 * m.NP, 3.0);
    wforce();
    for (double f : m.FWALL)
        EXPECT_EQ(f, 3.0);
    EXPECT_NE(m.listing().find("total force Fx="), std::string::npos);
}

TEST(QUADAR, AreaOfAPlaneQuadrilateral) {
    // (0,0,0), (2,0,0), (0,1,0), (2,1,0): the triangles (1,2,3) and (2,3,4) cover the rectangle.
    const std::vector<double> c = {0, 0, 0, 2, 0, 0, 0, 1, 0, 2, 1, 0};
    EXPECT_NEAR(QUADAR(1, 2, 3, 4, c), 2.0, 1e-12);
}

TEST(WFACE, PressureAndTractionOfAWallFace) {
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0};
    for (int n = 1; n <= m.NP; ++n)
        if (m.z(n) == 0.0)
            for (int d = 1; d <= 3; ++d)
                m.fix(n, d, 0.0);
    m.number();
    std::vector<double> trac(3 * m.NP, 0.0), shear(3 * m.NP, 9.0);
    for (int n = 1; n <= m.NP; ++n) {
        m.value(2, 4, n) = -640000.0 / 4.0 + 1.0; // face pressure 1 after the offset
        trac[3 * (n - 1)] = 2.0;
    }
    WFACE(m.run, m.GNODE, m.NEL, m.ID, m.CCORD, 3, 56, m.FWALL, m.NUMZAD, m.NP, 8, m.NET, trac, m.INDEL,
          m.NZAD, shear);
    double f[3] = {0, 0, 0}, s = 0.0;
    for (int n = 1; n <= m.NP; ++n) {
        for (int k = 0; k < 3; ++k)
            f[k] += m.FWALL[3 * (n - 1) + k];
        s += shear[3 * (n - 1)];
    }
    EXPECT_NEAR(f[0], 2.0, 1e-9);
    EXPECT_NEAR(std::abs(f[2]), 1.0, 1e-9); // unit pressure on the unit face, along its normal
    EXPECT_NEAR(s, 2.0, 1e-9);
}

} // namespace
} // namespace vykf

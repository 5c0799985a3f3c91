#include "solver/elements/library/viscosity_laws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "run_fixture.h"

namespace vykf {
namespace {

// A linear velocity field v = G x on a 4-node tetrahedron with corners at the origin and the unit
// points: dN/dx of the nodes and the nodal velocities, the element vector vx, vy, vz.
struct LinearField {
    std::vector<double> der; // 3 x 4, node by node
    std::vector<double> ev;  // 12
    explicit LinearField(const double g[3][3]) : der(12), ev(12) {
        const double x[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const double d[4][3] = {{-1, -1, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i) {
                der[3 * k + i] = d[k][i];
                ev[4 * i + k] = g[i][0] * x[k][0] + g[i][1] * x[k][1] + g[i][2] * x[k][2];
            }
    }
};

double casson(double gamma) {
    return std::pow(0.6125 + 0.174 * std::sqrt(gamma), 2) / gamma;
}
double carreau(double gamma) {
    return 0.0035 + 0.1565 * std::pow(1.0 + std::pow(8.2 * gamma, 0.64), -3.6992481203007523);
}

TEST(ViscosityLaws, RigidRotationLeavesTheViscosity) {
    const double rot[3][3] = {{0, -2, 1}, {2, 0, -3}, {-1, 3, 0}};
    LinearField f(rot);
    double mu = 0.004;
    EXPECT_FALSE(CASS3D(f.der, f.ev, mu, 4));
    EXPECT_FALSE(CARR3D(f.der, f.ev, mu, 4));
    EXPECT_EQ(mu, 0.004);
    // Plane rotation on the 4-node square: vx = -y, vy = x.
    const std::vector<double> dndx = {0.5, -0.5, -0.5, 0.5}, dndy = {0.5, 0.5, -0.5, -0.5};
    const double xs[4] = {1, -1, -1, 1}, ys[4] = {1, 1, -1, -1};
    std::vector<double> ev(8);
    for (int k = 0; k < 4; ++k)
        ev[k] = -ys[k], ev[4 + k] = xs[k];
    double gamma = -1;
    EXPECT_FALSE(CASS2D(dndx, dndy, ev, 4, mu, gamma));
    EXPECT_EQ(gamma, 0.0);
    EXPECT_EQ(mu, 0.004);
}

TEST(ViscosityLaws, SimpleShearAgainstTheClosedForms) {
    for (double k : {0.5, 1.0, 3.0, -20.0}) {
        SCOPED_TRACE(k);
        const double shear[3][3] = {{0, k, 0}, {0, 0, 0}, {0, 0, 0}};
        LinearField f(shear);
        double mu = 0.0;
        ASSERT_TRUE(CASS3D(f.der, f.ev, mu, 4));
        EXPECT_NEAR(mu, casson(std::fabs(k)), 1e-14);
        ASSERT_TRUE(CARR3D(f.der, f.ev, mu, 4));
        EXPECT_NEAR(mu, carreau(std::fabs(k) / 2.0), 1e-15);
        // Plane shear vx = k y on the square of side 2: Casson gamma = |k|.
        const std::vector<double> dndx = {0.25, -0.25, -0.25, 0.25}, dndy = {0.25, 0.25, -0.25, -0.25};
        const std::vector<double> ev = {k, k, -k, -k, 0, 0, 0, 0};
        double gamma;
        ASSERT_TRUE(CASS2D(dndx, dndy, ev, 4, mu, gamma));
        EXPECT_NEAR(gamma, std::fabs(k), 1e-14);
        EXPECT_NEAR(mu, casson(std::fabs(k)), 1e-14);
    }
}

TEST(ViscosityLaws, CassonDebugRecord) {
    testing_support::CapturedRun cr;
    const std::vector<double> dndx = {0.25, -0.25, -0.25, 0.25}, dndy = {0.25, 0.25, -0.25, -0.25};
    const std::vector<double> shear = {1, 1, -1, -1, 0, 0, 0, 0}, rest(8, 0.0);
    double mu = 0.5;
    EXPECT_FALSE(CASS2D(cr.run, 56, dndx, dndy, rest, 4, mu));
    EXPECT_EQ(cr.unit(56), "");
    EXPECT_TRUE(CASS2D(cr.run, 0, dndx, dndy, shear, 4, mu));
    EXPECT_EQ(cr.unit(56), "");
    EXPECT_TRUE(CASS2D(cr.run, 56, dndx, dndy, shear, 4, mu));
    EXPECT_EQ(cr.unit(56).rfind(" GAMA=    1.0000000000000000       AMI=   0.6185822", 0), 0u) << cr.unit(56);
}

TEST(ViscosityLaws, LimitsOfTheLaws) {
    EXPECT_NEAR(casson(1.0), 0.618582, 1e-6);
    const double big[3][3] = {{0, 1e9, 0}, {0, 0, 0}, {0, 0, 0}};
    LinearField fb(big);
    double mu = 0.0;
    CARR3D(fb.der, fb.ev, mu, 4);
    EXPECT_NEAR(mu, 0.0035, 1e-6);
    const double tiny[3][3] = {{0, 4e-8, 0}, {0, 0, 0}, {0, 0, 0}}; // gamma 2e-8, just above the guard
    LinearField ft(tiny);
    ASSERT_TRUE(CARR3D(ft.der, ft.ev, mu, 4));
    EXPECT_NEAR(mu, 0.16, 1e-4);
    const double below[3][3] = {{0, 1e-8, 0}, {0, 0, 0}, {0, 0, 0}}; // gamma 5e-9
    LinearField fl(below);
    mu = 0.01;
    EXPECT_FALSE(CARR3D(fl.der, fl.ev, mu, 4));
    EXPECT_EQ(mu, 0.01);
}

} // namespace
} // namespace vykf

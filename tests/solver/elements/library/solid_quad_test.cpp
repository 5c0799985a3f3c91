// The solid quadrilateral point routine: partition of unity, exact derivatives of fields the
// element reproduces, the plate arrays, and the stop on a degenerate or inverted element.
#include "solver/elements/library/solid_quad.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vykf {
namespace {

class SFQSOLField : public ::testing::TestWithParam<int> {};

TEST_P(SFQSOLField, ReproducesTheDerivativesOfItsFields) {
    const int n = GetParam();
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(1000, in, out, err);
    // A straight-sided but skewed element: the map is bilinear, so linear fields (and for the
    // 9-node element also x y, x^2 on a parallelogram) are reproduced.
    const double r[9] = {1, -1, -1, 1, 0, -1, 0, 1, 0}, s[9] = {1, 1, -1, -1, 1, 0, -1, 0, 0};
    double x[9], y[9];
    for (int k = 0; k < 9; ++k) {
        x[k] = 2.0 + 1.5 * r[k] + 0.3 * s[k];
        y[k] = -1.0 + 0.2 * r[k] + 0.8 * s[k];
    }
    SolidQuadPoint pt;
    for (double rr : {-0.7, 0.1, 0.6})
        for (double ss : {-0.4, 0.3}) {
            SFQSOL(run, rr, ss, std::span<const double>(x, n), std::span<const double>(y, n), n, 1, pt);
            double sum = 0, fx = 0, fy = 0, qx = 0, qy = 0;
            for (int k = 0; k < n; ++k) {
                sum += pt.H[k];
                const double f = 3.0 * x[k] - 2.0 * y[k];
                fx += pt.HX[k] * f;
                fy += pt.HY[k] * f;
                const double g = x[k] * x[k];
                qx += pt.HX[k] * g;
                qy += pt.HY[k] * g;
            }
            EXPECT_NEAR(sum, 1.0, 1e-14);
            EXPECT_NEAR(fx, 3.0, 1e-12);
            EXPECT_NEAR(fy, -2.0, 1e-12);
            EXPECT_NEAR(pt.DET, 1.5 * 0.8 - 0.2 * 0.3, 1e-12);
            if (n == 9) {
                double xp = 0;
                for (int k = 0; k < n; ++k)
                    xp += pt.H[k] * x[k];
                EXPECT_NEAR(qx, 2.0 * xp, 1e-11);
                EXPECT_NEAR(qy, 0.0, 1e-11);
            }
            for (int k = 0; k < n; ++k) {
                EXPECT_EQ(pt.P[0][3 * k], pt.HX[k]);
                EXPECT_EQ(pt.P[1][3 * k], pt.HY[k]);
                EXPECT_EQ(pt.P[0][3 * k + 1], -pt.H[k]);
                EXPECT_EQ(pt.P[1][3 * k + 2], -pt.H[k]);
                EXPECT_EQ(pt.P[0][3 * k + 2], 0.0);
                EXPECT_EQ(pt.Q[2][3 * k + 2], -pt.HX[k]);
                EXPECT_EQ(pt.QT[3 * k + 1][2], pt.Q[2][3 * k + 1]);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(NodeCounts, SFQSOLField, ::testing::Values(4, 8, 9));

TEST(SFQSOL, EightNodeHasNoCentreFunction) {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(1000, in, out, err);
    const double x[8] = {1, -1, -1, 1, 0, -1, 0, 1}, y[8] = {1, 1, -1, -1, 1, 0, -1, 0};
    SolidQuadPoint pt;
    SFQSOL(run, 0.0, 0.0, x, y, 8, 1, pt);
    EXPECT_EQ(pt.H[8], 0.0);
    EXPECT_NEAR(pt.H[4], 0.5, 1e-15);
    EXPECT_NEAR(pt.H[0], -0.25, 1e-15);
}

TEST(SFQSOL, ZeroOrNegativeDeterminantStopsTheRun) {
    for (double scale : {0.0, -1.0}) {
        std::istringstream in;
        std::ostringstream out, err;
        vykf::Run run(1000, in, out, err);
        const double x[4] = {scale, -scale, -scale, scale}, y[4] = {1, 1, -1, -1};
        SolidQuadPoint pt;
        try {
            SFQSOL(run, 0.0, 0.0, x, y, 4, 17, pt);
            FAIL() << "no stop for scale " << scale;
        } catch (const RunStop& stop) {
            EXPECT_EQ(stop.exit_status(), 1);
        }
        run.units.console().flush();
        EXPECT_NE(out.str().find("DETERMINANT LESS THEN ZERO!!!"), std::string::npos);
        EXPECT_NE(out.str().find("FOR ELEMENT NUMBER"), std::string::npos);
        EXPECT_NE(out.str().find("17"), std::string::npos);
    }
}

} // namespace
} // namespace vykf

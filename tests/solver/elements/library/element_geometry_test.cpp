#include "solver/elements/library/element_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "solver/elements/library/upwind.h"

namespace vykf {
namespace {

TEST(Vdif3d, InterpolatedDifference) {
    const std::vector<double> h = {0.1, 0.2, 0.3, 0.4};
    std::vector<double> a(12), b(12);
    for (int i = 0; i < 12; ++i) {
        b[i] = 0.5 * i - 1.0;
        a[i] = b[i] + (i < 4 ? 1.5 : i < 8 ? -2.0 : 0.25); // uniform difference per component
    }
    double dx, dy, dz;
    VDIF3D(a, b, dx, dy, dz, 4, h);
    EXPECT_NEAR(dx, 1.5, 1e-15);
    EXPECT_NEAR(dy, -2.0, 1e-15);
    EXPECT_NEAR(dz, 0.25, 1e-15);
    VDIF3D(a, a, dx, dy, dz, 4, h);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dz, 0.0);
    dx = 5;
    VDIF3D(a, b, dx, dy, dz, 0, h);
    EXPECT_EQ(dx, 0.0);
}

TEST(Faceh8, FindsTheFaceOfFourNodesInAnyOrder) {
    // Element 2 of a group of 8-node bricks (9 integers a record), nodes 101..108.
    std::vector<int> nel(18, 0);
    for (int k = 0; k < 8; ++k)
        nel[9 + k] = 101 + k;
    const int faces[6][4] = {{1, 4, 5, 8}, {2, 3, 6, 7}, {1, 2, 5, 6},
                             {3, 4, 7, 8}, {1, 2, 3, 4}, {5, 6, 7, 8}};
    for (int f = 0; f < 6; ++f) {
        int nodes[4];
        for (int i = 0; i < 4; ++i)
            nodes[i] = 100 + faces[f][i];
        std::sort(nodes, nodes + 4);
        do {
            const int rec[5] = {2, nodes[0], nodes[1], nodes[2], nodes[3]};
            int face = -1;
            FACEH8(nel, 8, rec, face);
            ASSERT_EQ(face, f + 1);
        } while (std::next_permutation(nodes, nodes + 4));
    }
    const int three[5] = {2, 103, 104, 107, 999};
    const int other_element[5] = {1, 103, 104, 107, 108};
    const int outside[5] = {3, 103, 104, 107, 108};
    int face = -1;
    FACEH8(nel, 8, three, face);
    FACEH8(nel, 8, other_element, face);
    FACEH8(nel, 8, outside, face);
    EXPECT_EQ(face, -1);
}

TEST(Radvec, ProjectionOntoTheFacePlane) {
    const double m[3] = {0.0, 0.0, 1.0};
    // Nodes: along the normal, in the plane, oblique, zero.
    const double v[4][3] = {{0, 0, 2}, {3, -4, 0}, {1, 2, 5}, {0, 0, 0}};
    std::vector<double> ev(12);
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i)
            ev[4 * i + k] = v[k][i];
    std::vector<double> vt(12, 99.0);
    RADVEC(m, ev, vt, 4);
    const double expect[4][3] = {{0, 0, 0}, {3, -4, 0}, {1, 2, 0}, {0, 0, 0}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(vt[3 * k + i], expect[k][i], 1e-15) << k << " " << i;
}

TEST(SmallGeometry, CrossPointAndDistance) {
    const double a[3] = {1, 2, 3}, b[3] = {-2, 0.5, 4};
    double c[3];
    CROSS3(a, b, c);
    EXPECT_DOUBLE_EQ(c[0], 2 * 4 - 3 * 0.5);
    EXPECT_DOUBLE_EQ(c[1], 3 * -2 - 1 * 4);
    EXPECT_DOUBLE_EQ(c[2], 1 * 0.5 - 2 * -2);
    EXPECT_NEAR(c[0] * a[0] + c[1] * a[1] + c[2] * a[2], 0.0, 1e-14);
    EXPECT_DOUBLE_EQ(DIST3D(a, b), std::sqrt(9 + 2.25 + 1));
    double u[3];
    UNIT3D(a, b, u);
    EXPECT_NEAR(u[0] * u[0] + u[1] * u[1] + u[2] * u[2], 1.0, 1e-15);
    double p[2];
    PNT2D(std::vector<double>{0, 2, 2}, std::vector<double>{0, 0, 4}, std::vector<double>{0.5, 0.25, 0.25}, p,
          3);
    EXPECT_DOUBLE_EQ(p[0], 1.0);
    EXPECT_DOUBLE_EQ(p[1], 1.0);
}

TEST(Supg3d, CentreDerivativesAndPerturbation) {
    // The brick [-1,1]^3 scaled by 2 in x: dN/dx at the centre is half the natural derivative.
    const double sg[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                             {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
    std::vector<double> xe(63, 0.0);
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 3; ++j)
            xe[21 * j + k] = (j == 0 ? 2.0 : 1.0) * sg[k][j];
    const std::vector<double> vx(8, 3.0), vy(8, 0.0), vz(8, 0.0), zero(8, 0.0);
    std::vector<double> n(8, 0.125), der(24, 0.0);
    SUPG3D(xe, vx, vy, vz, n, der, 8, 4.0);
    for (int k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(der[3 * k], 0.0625 * sg[k][0]);
        EXPECT_DOUBLE_EQ(der[3 * k + 1], 0.125 * sg[k][1]);
        EXPECT_DOUBLE_EQ(n[k], 0.125 + 0.5 * 0.0625 * sg[k][0]); // (2 / d) dN/dx along +x
    }
    std::vector<double> still(8, 0.125);
    SUPG3D(xe, zero, zero, zero, still, der, 8, 4.0);
    EXPECT_EQ(still, std::vector<double>(8, 0.125));
    double p[3];
    HEXPNT(xe, std::vector<double>(8, 0.125), p, 8);
    EXPECT_NEAR(p[0], 0.0, 1e-15);
    HEXPNT(xe, std::vector<double>{1, 0, 0, 0, 0, 0, 0, 0}, p, 8);
    EXPECT_EQ(p[0], 2.0);
    EXPECT_EQ(p[2], 1.0);
}

TEST(Upwfun, ClassicalUpwindFunction) {
    const double cases[][2] = {{1.0, 0.0}, {2.0, 0.5}, {-2.0, -0.5}, {0.3, 0.0}, {-1.0, 0.0}, {4.0, 0.75}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(UPWFUN(c[0]), c[1]) << c[0];
}

} // namespace
} // namespace vykf

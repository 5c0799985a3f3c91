#include "solver/elements/library/hex_shape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "run_fixture.h"
#include "solver/base/layouts.h"
#include "solver/base/run_stop.h"
#include "solver/elements/library/wall_faces.h"

namespace vykf {
namespace {

using ::testing::HasSubstr;
using testing_support::CapturedRun;

const double node_rst[21][3] = {{1, 1, 1},    {-1, 1, 1},  {-1, -1, 1}, {1, -1, 1}, {1, 1, -1}, {-1, 1, -1},
                                {-1, -1, -1}, {1, -1, -1}, {0, 1, 1},   {-1, 0, 1}, {0, -1, 1}, {1, 0, 1},
                                {0, 1, -1},   {-1, 0, -1}, {0, -1, -1}, {1, 0, -1}, {1, 1, 0},  {-1, 1, 0},
                                {-1, -1, 0},  {1, -1, 0},  {0, 0, 0}};
const double points[][3] = {{0.3, -0.6, 0.1}, {-0.9, 0.5, 0.7}, {0.0, 0.0, 0.0}, {0.8, 0.8, -0.8}};

// The affine map x = A xi + b, and a brick of n nodes on it (optionally with the higher nodes moved
// off their places, which curves the element).
const double amap[3][3] = {{1.2, 0.3, -0.1}, {0.2, 0.9, 0.25}, {-0.15, 0.1, 1.4}};
const double bmap[3] = {0.5, -2.0, 3.0};

struct Brick {
    int n;
    std::vector<double> xe = std::vector<double>(63, 0.0);
    std::vector<double> ev;
    Brick(int nodes, bool curved) : n(nodes), ev(4 * nodes + 8, 0.0) {
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < 3; ++j) {
                double x = bmap[j];
                for (int i = 0; i < 3; ++i)
                    x += amap[j][i] * node_rst[k][i];
                if (curved)
                    x += k < 8 ? 0.1 * std::sin(k + 2.0 * j) : 0.05 * std::cos(3.0 * k + j);
                xe[21 * j + k] = x;
            }
    }
    // The 8-node unit cube [0, 1]^3.
    static Brick unit_cube() {
        Brick b(8, false);
        for (int k = 0; k < 8; ++k)
            for (int j = 0; j < 3; ++j)
                b.xe[21 * j + k] = (node_rst[k][j] + 1) / 2;
        return b;
    }
    double x(int k, int j) const { return xe[21 * j + k]; }
    // v_i = c_i + G(i, :) x, T = 1 + 2x - y + 3z, corner pressures given.
    static constexpr double G[3][3] = {{1.0, -2.0, 0.5}, {0.3, 0.7, -1.1}, {2.0, 0.0, -0.4}};
    static constexpr double c[3] = {1.0, -1.0, 0.5};
    void linear_fields() {
        for (int k = 0; k < n; ++k) {
            for (int i = 0; i < 3; ++i)
                ev[i * n + k] = c[i] + G[i][0] * x(k, 0) + G[i][1] * x(k, 1) + G[i][2] * x(k, 2);
            ev[3 * n + 8 + k] = 1.0 + 2.0 * x(k, 0) - x(k, 1) + 3.0 * x(k, 2);
        }
    }
    BrickElement view() const {
        BrickElement b;
        b.xe = xe, b.ev = ev, b.n = n, b.iel = 12, b.AMI = 0.02, b.ILANG = 1;
        return b;
    }
};

TEST(Sfhexb, PartitionOfUnityAndNodalValues) {
    CapturedRun cr;
    for (int n : {8, 21, 20}) {
        SCOPED_TRACE(n);
        Brick b(n, false);
        for (const auto& p : points) {
            HexPoint pt;
            SFHEXB(cr.run, b.view(), p[0], p[1], p[2], 0, pt);
            double sum = 0.0, sum21 = 0.0, d[3] = {0, 0, 0}, psum = 0.0;
            for (int k = 0; k < n; ++k) {
                sum += pt.N[k];
                for (int j = 0; j < 3; ++j)
                    d[j] += pt.dN[3 * k + j];
            }
            for (int k = 0; k < 21; ++k)
                sum21 += pt.N[k];
            for (int k = 0; k < 8; ++k)
                psum += pt.P[k];
            // Twenty nodes carry the 21-node functions: the centre function is missing from the sum.
            EXPECT_NEAR(n == 20 ? sum + pt.N[20] : sum, 1.0, 1e-14);
            EXPECT_NEAR(sum21, 1.0, 1e-14);
            EXPECT_NEAR(psum, 1.0, 1e-14);
            if (n != 20) {
                for (double v : d)
                    EXPECT_NEAR(v, 0.0, 1e-13);
            }
        }
        for (int j = 0; j < std::min(n, 21); ++j) {
            HexPoint pt;
            SFHEXB(cr.run, b.view(), node_rst[j][0], node_rst[j][1], node_rst[j][2], 0, pt);
            for (int k = 0; k < n; ++k)
                EXPECT_NEAR(pt.N[k], k == j ? 1.0 : 0.0, 1e-15) << "N" << k + 1 << " at node " << j + 1;
        }
    }
    Brick b8(8, false);
    HexPoint pt;
    SFHEXB(cr.run, b8.view(), 0, 0, 0, 0, pt);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(pt.N[k], 0.125);
}

TEST(Sfhexb, LinearFieldsAndAffineJacobian) {
    CapturedRun cr;
    const double det_a = amap[0][0] * (amap[1][1] * amap[2][2] - amap[1][2] * amap[2][1]) -
                         amap[0][1] * (amap[1][0] * amap[2][2] - amap[1][2] * amap[2][0]) +
                         amap[0][2] * (amap[1][0] * amap[2][1] - amap[1][1] * amap[2][0]);
    for (int n : {8, 21})
        for (bool curved : {false, true}) {
            SCOPED_TRACE(testing::Message() << n << (curved ? " curved" : " affine"));
            Brick b(n, curved);
            b.linear_fields();
            for (const auto& p : points) {
                for (int second = 0; second < 2; ++second) {
                    HexPoint pt;
                    if (second)
                        SFHEX(cr.run, b.view(), p[0], p[1], p[2], 0, 8, pt);
                    else
                        SFHEXB(cr.run, b.view(), p[0], p[1], p[2], 0, pt);
                    if (!curved) {
                        EXPECT_NEAR(pt.det, det_a, 1e-13);
                    }
                    double x[3] = {0, 0, 0};
                    for (int k = 0; k < n; ++k)
                        for (int j = 0; j < 3; ++j)
                            x[j] += pt.N[k] * b.x(k, j);
                    const double v[3] = {pt.vx, pt.vy, pt.vz};
                    for (int i = 0; i < 3; ++i) {
                        EXPECT_NEAR(v[i],
                                    Brick::c[i] + Brick::G[i][0] * x[0] + Brick::G[i][1] * x[1] +
                                        Brick::G[i][2] * x[2],
                                    1e-12);
                        for (int j = 0; j < 3; ++j)
                            EXPECT_NEAR(pt.dv[3 * i + j], Brick::G[i][j], 1e-12);
                    }
                    EXPECT_NEAR(pt.dT[0], 2.0, 1e-12);
                    EXPECT_NEAR(pt.dT[1], -1.0, 1e-12);
                    EXPECT_NEAR(pt.dT[2], 3.0, 1e-12);
                }
            }
        }
}

TEST(Sfhexb, DerivativesAgainstFiniteDifferencesOnACurvedBrick) {
    // Central differences along each natural coordinate of N(k) and of the point x must satisfy
    // dN(k)/dxi_i = sum over j of dN(k)/dx_j dx_j/dxi_i.
    CapturedRun cr;
    for (int n : {8, 21}) {
        SCOPED_TRACE(n);
        Brick b(n, true);
        const double h = 1e-6;
        for (const auto& p : points) {
            HexPoint pt;
            SFHEXB(cr.run, b.view(), p[0], p[1], p[2], 0, pt);
            for (int i = 0; i < 3; ++i) {
                double a[3] = {p[0], p[1], p[2]}, c[3] = {p[0], p[1], p[2]};
                a[i] += h, c[i] -= h;
                HexPoint pa, pc;
                SFHEXB(cr.run, b.view(), a[0], a[1], a[2], 0, pa);
                SFHEXB(cr.run, b.view(), c[0], c[1], c[2], 0, pc);
                double dx[3] = {0, 0, 0};
                for (int k = 0; k < n; ++k)
                    for (int j = 0; j < 3; ++j)
                        dx[j] += (pa.N[k] - pc.N[k]) / (2 * h) * b.x(k, j);
                for (int k = 0; k < n; ++k) {
                    const double chain =
                        pt.dN[3 * k] * dx[0] + pt.dN[3 * k + 1] * dx[1] + pt.dN[3 * k + 2] * dx[2];
                    EXPECT_NEAR((pa.N[k] - pc.N[k]) / (2 * h), chain, 1e-8) << "node " << k + 1;
                }
            }
        }
    }
}

TEST(Sfhexb, InvertedBrickIsNotReported) {
    CapturedRun cr;
    Brick b(8, false);
    for (int k = 0; k < 8; ++k)
        b.xe[k] = -b.xe[k]; // mirrored in x: negative orientation
    HexPoint pt;
    SFHEXB(cr.run, b.view(), 0.1, 0.2, 0.3, 0, pt);
    SFHEX(cr.run, b.view(), 0.1, 0.2, 0.3, 0, 8, pt);
    EXPECT_LT(pt.det, 0.0);
    EXPECT_EQ(cr.unit(3), "");
    EXPECT_EQ(cr.console(), "");
}

TEST(Sfhexb, VolumeOfABrickByGaussRule) {
    CapturedRun cr;
    // A brick with one face tilted: the 2 x 2 x 2 rule integrates its (quadratic) determinant.
    Brick b = Brick::unit_cube();
    b.xe[21 * 0 + 0] = 1.5; // node 1 moved to (1.5, 1, 1)
    b.xe[21 * 0 + 3] = 1.5; // node 4 to (1.5, 0, 1)
    const double g = 0.5773502588272095;
    double vol = 0.0;
    for (double r : {-g, g})
        for (double s : {-g, g})
            for (double t : {-g, g}) {
                HexPoint pt;
                SFHEXB(cr.run, b.view(), r, s, t, 0, pt);
                vol += pt.det;
            }
    // A prism of cross-section the trapezoid (0,0)-(1,0)-(1.5,1)-(0,1) in (x, z), depth 1.
    EXPECT_NEAR(vol, 1.25, 1e-6);
}

TEST(Sfhexb, FaceNormalsOfTheUnitCube) {
    struct Face {
        int kfix;
        double fixed;
        double normal[3];
    };
    const Face faces[] = {{1, 1, {1, 0, 0}},   {1, -1, {-1, 0, 0}}, {2, 1, {0, 1, 0}},
                          {2, -1, {0, -1, 0}}, {3, 1, {0, 0, 1}},   {3, -1, {0, 0, -1}}};
    Brick b = Brick::unit_cube();
    // Uniform pressure 3, velocity v = (z, 0, x): grad v = [[0,0,1],[0,0,0],[1,0,0]]; T = y.
    for (int k = 0; k < 8; ++k) {
        b.ev[k] = b.x(k, 2);
        b.ev[16 + k] = b.x(k, 0);
        b.ev[24 + k] = 3.0;
        b.ev[32 + k] = b.x(k, 1);
    }
    for (const Face& f : faces) {
        SCOPED_TRACE(testing::Message() << "kfix " << f.kfix << " at " << f.fixed);
        double x[3] = {0.2, -0.4, 0.6};
        x[f.kfix - 1] = f.fixed;
        const double* nv = f.normal;
        CapturedRun cr;
        cr.run.INDFL = 1;
        HexPoint pt;
        SFHEXB(cr.run, b.view(), x[0], x[1], x[2], f.kfix, pt);
        EXPECT_NEAR(pt.area, 0.25, 1e-15);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pt.f[i], nv[i], 1e-15);
        EXPECT_NEAR(pt.dTdn, nv[1], 1e-14);
        // Traction -p n + AMI (grad v) n.
        cr.run.INDFL = 0;
        SFHEXB(cr.run, b.view(), x[0], x[1], x[2], f.kfix, pt);
        const double gv[3] = {nv[2], 0.0, nv[0]};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pt.f[i], -3.0 * nv[i] + 0.02 * gv[i], 1e-14);
        // The second build forms the traction for flow-only analyses and no normal.
        cr.run.INDFL = 1;
        HexPoint p2;
        SFHEX(cr.run, b.view(), x[0], x[1], x[2], f.kfix, 8, p2);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(p2.f[i], -3.0 * nv[i] + 0.02 * gv[i], 1e-14);
        // Heat transfer only: the face outputs stay as they were.
        cr.run.INDFL = 2;
        HexPoint p3;
        p3.f[0] = 7.0;
        SFHEXB(cr.run, b.view(), x[0], x[1], x[2], f.kfix, p3);
        SFHEX(cr.run, b.view(), x[0], x[1], x[2], f.kfix, 8, p3);
        EXPECT_EQ(p3.f[0], 7.0);
        EXPECT_EQ(cr.unit(3), "");
    }
}

TEST(Sfhexb, NormalDerivativeOfTheTangentialVelocity) {
    CapturedRun cr;
    Brick b = Brick::unit_cube();
    // Couette flow vx = k z over the wall z = 0 (face t = -1, outward normal -z).
    const double kk = 4.0;
    for (int k = 0; k < 8; ++k)
        b.ev[k] = kk * b.x(k, 2);
    for (int second = 0; second < 2; ++second) {
        HexPoint pt;
        if (second)
            SFHEX(cr.run, b.view(), 0.3, 0.3, -1.0, 3, 8, pt);
        else
            SFHEXB(cr.run, b.view(), 0.3, 0.3, -1.0, 3, pt);
        EXPECT_NEAR(pt.dvtdn[0], -kk, 1e-13);
        EXPECT_NEAR(pt.dvtdn[1], 0.0, 1e-13);
        EXPECT_NEAR(pt.dvtdn[2], 0.0, 1e-13);
    }
    // A volume point clears it and leaves the face outputs.
    HexPoint pt;
    pt.area = 5.0, pt.dvtdn[0] = 9.0;
    SFHEXB(cr.run, b.view(), 0.3, 0.3, 0.1, 0, pt);
    EXPECT_EQ(pt.area, 5.0);
    EXPECT_EQ(pt.dvtdn[0], 0.0);
}

// A brick whose face r = +1 (nodes 1, 4, 5, 8) is collapsed to one point.
Brick collapsed_face() {
    Brick b(8, false);
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 3; ++j)
            b.xe[21 * j + k] = node_rst[k][0] > 0 ? (j == 0 ? 1.0 : 0.0) : (node_rst[k][j] + 1) / 2;
    for (int k = 0; k < 8; ++k)
        b.ev[24 + k] = 2.0, b.ev[k] = 1.0;
    return b;
}

TEST(Sfhexb, DegenerateFaceGetsTheMessageAndZeroTraction) {
    struct Case {
        int ilang;
        const char* text;
    };
    const Case cases[] = {{1, " ** ERROR **: JACOBIAN EQUAL OR LESS THEN ZERO FOR ELEMENT No.   12\n"},
                          {0, " ** GRESKA **: JAKOBIJAN JEDNAK ILI MANJI OD NULE ZA ELEMENT No.   12\n"},
                          {2, ""}};
    for (const Case& c : cases) {
        CapturedRun cr;
        cr.run.INDFL = 0;
        Brick b = collapsed_face();
        BrickElement el = b.view();
        el.ILANG = c.ilang;
        HexPoint pt;
        pt.f[0] = pt.f[1] = pt.f[2] = 8.0;
        SFHEXB(cr.run, el, 1.0, 0.25, -0.5, 1, pt);
        EXPECT_EQ(pt.area, 0.0);
        for (double f : pt.f)
            EXPECT_EQ(f, 0.0);
        EXPECT_EQ(pt.dTdn, 0.0);
        // The message goes to the console and the listing, so no run leaves a file for unit 3.
        EXPECT_EQ(cr.unit(3), "");
        for (const std::string& text : {cr.console(), cr.unit(56)}) {
            if (*c.text == '\0') {
                EXPECT_EQ(text, "");
            } else {
                EXPECT_THAT(text, HasSubstr(c.text));
                EXPECT_THAT(text, HasSubstr("         KFIX=    1\n            R=   1.00000\n            S=   "
                                            "0.25000\n            T=  -0.50000\n          DET=   0.00000\n"));
            }
        }
    }
}

TEST(Sfhex, DegenerateFaceStopsTheRun) {
    CapturedRun cr;
    cr.run.INDFL = 1;
    Brick b = collapsed_face();
    HexPoint pt;
    try {
        SFHEX(cr.run, b.view(), 1.0, 0.25, -0.5, 1, 8, pt);
        FAIL() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_NE(stop.exit_status(), 0);
    }
    EXPECT_THAT(cr.console(), HasSubstr(" ** ERROR **: JACOBIAN EQUAL OR LESS THEN ZERO"));
    EXPECT_THAT(cr.unit(56), HasSubstr(" ** ERROR **: JACOBIAN EQUAL OR LESS THEN ZERO"));
    // A volume point of the same element is not checked.
    EXPECT_NO_THROW(SFHEX(cr.run, b.view(), 0.0, 0.0, 0.0, 0, 8, pt));
}

TEST(Sfhex, ConstantPressureFunctionAndPressureCount) {
    CapturedRun cr;
    cr.run.INDFL = 1;
    Brick b = Brick::unit_cube();
    b.ev[24] = 5.0; // element pressure in the first place; the other places hold stale values
    for (int k = 1; k < 8; ++k)
        b.ev[24 + k] = 100.0;
    HexPoint pt;
    SFHEX(cr.run, b.view(), 1.0, 0.2, 0.3, 1, 1, pt);
    EXPECT_EQ(pt.P[0], 1.0);
    EXPECT_NEAR(pt.f[0], -5.0, 1e-14); // -p n on the face x = 1
}

TEST(Hexnod, WallShearOfCouetteFlowGoesToTheWallNodes) {
    CapturedRun cr;
    // One brick, the unit cube, nodes 1..8; nodes 5..8 (z = 0) have no velocity equations.
    Brick b = Brick::unit_cube();
    const double kk = 4.0;
    for (int k = 0; k < 8; ++k)
        b.ev[k] = kk * b.x(k, 2);
    const std::vector<int> nel = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    std::vector<int> id(48, 0);
    for (int node = 1; node <= 4; ++node)
        for (int d = 0; d < 3; ++d)
            id[6 * (node - 1) + d] = 3 * (node - 1) + d + 1;
    const double g = 0.5773502588272095;
    const std::vector<double> gauss = {0.0, -g, g, -0.7745966911315918, 0.0, 0.7745966911315918};
    const std::vector<int> offsets = {0, 1, 3, 6, 10};
    // The nodal values of the wall test: the element's velocities at the current level.
    std::vector<double> gnode(12 * 8, 0.0), ccord(24, 0.0);
    for (int k = 0; k < 8; ++k)
        for (int d = 0; d < 3; ++d) {
            gnode[gnode_at(kCurrent, kVx + d, k + 1)] = b.ev[d * 8 + k];
            ccord[3 * k + d] = b.x(k, d);
        }
    const WallFlow walls = wall_flow(gnode, ccord, {}, 8, [&](int n) { return is_wall_node(id, 8, n); });
    for (int indel : {1, 2}) {
        std::vector<int> counts(8, indel);
        std::vector<double> v3aux(24, 0.0);
        BrickElement el = b.view();
        el.iel = 1;
        HexPoint pt;
        HEXNOD(cr.run, nel, id, el, gauss, offsets, 2, v3aux, counts, walls, pt);
        for (int node = 1; node <= 8; ++node) {
            const double expect = node >= 5 ? 0.02 * kk / indel : 0.0; // -AMI (-k) / INDEL
            EXPECT_NEAR(v3aux[3 * (node - 1)], expect, 1e-14) << "node " << node;
            EXPECT_EQ(v3aux[3 * (node - 1) + 1], 0.0);
            EXPECT_EQ(v3aux[3 * (node - 1) + 2], 0.0);
        }
        // A rule of another order, or an element outside the table, assigns nothing out of range.
        HEXNOD(cr.run, nel, id, el, gauss, offsets, 3, v3aux, counts, walls, pt);
        el.iel = 2;
        std::vector<double> before = v3aux;
        HEXNOD(cr.run, nel, id, el, gauss, offsets, 2, v3aux, counts, walls, pt);
        EXPECT_EQ(v3aux, before);
    }
}

} // namespace
} // namespace vykf

// The shape routine of the tetrahedron-of-bricks pass: functions at nodes and centre, the nodal
// velocities taken node after node, the traction with explicit nodal pressures, the face normals of
// the natural cube, and the messages of an inverted element and of a degenerate face.
#include "solver/elements/hex3d/older/sfhexc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "solver/base/run_stop.h"
#include "tests/solver/elements/library/run_fixture.h"

namespace vykf {
namespace {

using ::testing::HasSubstr;
using testing_support::CapturedRun;

constexpr double kNode[21][3] = {{1, 1, 1},    {-1, 1, 1},  {-1, -1, 1}, {1, -1, 1}, {1, 1, -1}, {-1, 1, -1},
                                 {-1, -1, -1}, {1, -1, -1}, {0, 1, 1},   {-1, 0, 1}, {0, -1, 1}, {1, 0, 1},
                                 {0, 1, -1},   {-1, 0, -1}, {0, -1, -1}, {1, 0, -1}, {1, 1, 0},  {-1, 1, 0},
                                 {-1, -1, 0},  {1, -1, 0},  {0, 0, 0}};

// A hexahedron of n nodes on x = 2 r + 1, y = s, z = 0.5 t (nodes taken in the order `order`), with
// the velocity field v = c + G x node after node and the pressure p = 3 - x at the nodes.
struct Hex {
    int n;
    std::vector<double> xe = std::vector<double>(63, 0.0), V, P;
    static constexpr double G[3][3] = {{0.5, -1.0, 2.0}, {1.5, 0.25, -0.75}, {-2.0, 1.0, -0.75}};
    static constexpr double c[3] = {1.0, 2.0, -1.0};
    explicit Hex(int nodes, const int* order = nullptr) : n(nodes), V(3 * nodes), P(nodes) {
        for (int k = 0; k < n; ++k) {
            const double* rst = kNode[order ? order[k] : k];
            const double x[3] = {2.0 * rst[0] + 1.0, rst[1], 0.5 * rst[2]};
            for (int j = 0; j < 3; ++j)
                xe[21 * j + k] = x[j];
            for (int i = 0; i < 3; ++i)
                V[3 * k + i] = c[i] + G[i][0] * x[0] + G[i][1] * x[1] + G[i][2] * x[2];
            P[k] = 3.0 - x[0];
        }
    }
    SubHexNodes nodes(int iupw = 0) const {
        SubHexNodes el;
        el.xe = xe, el.V = V, el.P = P, el.n = n, el.iel = 7, el.AMI = 0.1, el.IUPW = iupw;
        return el;
    }
};

TEST(Sfhexc, FunctionsAtTheCentreAndAtNodes) {
    CapturedRun cr;
    for (int n : {8, 21}) {
        SCOPED_TRACE(n);
        const Hex h(n);
        HexPoint pt;
        SFHEXC(cr.run, h.nodes(), 0.0, 0.0, 0.0, 0, pt);
        for (int k = 0; k < n; ++k)
            EXPECT_NEAR(pt.N[k], n == 8 ? 0.125 : (k == 20 ? 1.0 : 0.0), 1e-15) << "N" << k + 1;
        for (int j : {0, 8}) {
            if (j >= n)
                continue;
            SFHEXC(cr.run, h.nodes(), kNode[j][0], kNode[j][1], kNode[j][2], 0, pt);
            for (int k = 0; k < n; ++k)
                EXPECT_NEAR(pt.N[k], k == j ? 1.0 : 0.0, 1e-15) << "N" << k + 1 << " at node " << j + 1;
        }
    }
    EXPECT_EQ(cr.console(), "");
}

TEST(Sfhexc, VelocitiesNodeAfterNodeAndTheirGradient) {
    CapturedRun cr;
    for (int n : {8, 21}) {
        const Hex h(n);
        HexPoint pt;
        SFHEXC(cr.run, h.nodes(), 0.3, -0.6, 0.2, 0, pt);
        EXPECT_NEAR(pt.det, 1.0, 1e-14); // 2 x 1 x 0.5
        const double x[3] = {2.0 * 0.3 + 1.0, -0.6, 0.1};
        const double v[3] = {pt.vx, pt.vy, pt.vz};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(v[i], Hex::c[i] + Hex::G[i][0] * x[0] + Hex::G[i][1] * x[1] + Hex::G[i][2] * x[2],
                        1e-13);
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(pt.dv[3 * i + j], Hex::G[i][j], 1e-13);
        }
    }
}

TEST(Sfhexc, FaceNormalsAndTractionWithTheGivenPressures) {
    CapturedRun cr;
    cr.run.INDFL = 1;
    const Hex h(8);
    struct Face {
        int kfix;
        double r, s, t;
        double n[3];
        double area;
    };
    // Faces of x = 2 r + 1, y = s, z = 0.5 t: the normal points out of the element.
    for (const Face f : {Face{1, 1, 0.2, -0.4, {1, 0, 0}, 0.5}, Face{1, -1, 0.2, -0.4, {-1, 0, 0}, 0.5},
                         Face{2, 0.3, 1, 0.5, {0, 1, 0}, 1.0}, Face{3, -0.5, 0.1, 1, {0, 0, 1}, 2.0}}) {
        SCOPED_TRACE(f.kfix);
        HexPoint pt;
        SFHEXC(cr.run, h.nodes(), f.r, f.s, f.t, f.kfix, pt);
        EXPECT_NEAR(pt.area, f.area, 1e-14);
        // p = sum of the corner functions times the nodal pressures = 3 - x at the point.
        const double p = 3.0 - (2.0 * f.r + 1.0);
        for (int i = 0; i < 3; ++i) {
            const double visc = 0.1 * (Hex::G[i][0] * f.n[0] + Hex::G[i][1] * f.n[1] + Hex::G[i][2] * f.n[2]);
            EXPECT_NEAR(pt.f[i], -p * f.n[i] + visc, 1e-13);
        }
    }
    // Without pressures the traction is the viscous part; other analysis types leave it alone.
    SubHexNodes el = h.nodes();
    el.P = {};
    HexPoint pt;
    SFHEXC(cr.run, el, 1.0, 0.0, 0.0, 1, pt);
    EXPECT_NEAR(pt.f[0], 0.1 * Hex::G[0][0], 1e-13);
    cr.run.INDFL = 0;
    pt.f[0] = pt.f[1] = pt.f[2] = 42.0;
    SFHEXC(cr.run, h.nodes(), 1.0, 0.0, 0.0, 1, pt);
    EXPECT_EQ(pt.f[0], 42.0);
    EXPECT_EQ(pt.f[2], 42.0);
}

TEST(Sfhexc, UpwindTermOnlyForAMovingFluid) {
    CapturedRun cr;
    Hex h(8);
    HexPoint plain, up;
    SFHEXC(cr.run, h.nodes(0), 0.2, 0.1, -0.3, 0, plain);
    SFHEXC(cr.run, h.nodes(1), 0.2, 0.1, -0.3, 0, up);
    const double v[3] = {plain.vx, plain.vy, plain.vz};
    const double speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(plain.P[k], plain.N[k], 1e-15);
        const double* d = plain.dN + 3 * k;
        EXPECT_NEAR(up.P[k], plain.N[k] + (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / speed, 1e-13);
    }
    std::fill(h.V.begin(), h.V.end(), 0.0);
    SFHEXC(cr.run, h.nodes(1), 0.2, 0.1, -0.3, 0, up);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(up.P[k], up.N[k]);
}

TEST(Sfhexc, MirroredNumberingIsReportedByLocalNumbersAndGoesOn) {
    CapturedRun cr;
    const int mirrored[8] = {1, 0, 3, 2, 5, 4, 7, 6};
    const Hex h(8, mirrored);
    HexPoint pt;
    SFHEXC(cr.run, h.nodes(), 0.0, 0.0, 0.0, 0, pt);
    EXPECT_NEAR(pt.det, -1.0, 1e-14);
    EXPECT_NEAR(pt.vx, Hex::c[0] + Hex::G[0][0] * 1.0, 1e-13); // the point x = (1, 0, 0) all the same
    EXPECT_THAT(cr.console(), HasSubstr("DETERMINANTE LESS THEN ZERO FOR ELEMENT"));
    const std::string listing = cr.unit(56);
    EXPECT_THAT(listing, HasSubstr("DETERMINANTE LESS THEN ZERO FOR ELEMENT            7"));
    EXPECT_THAT(listing, HasSubstr("DETERMINANTE= "));
    EXPECT_THAT(listing, HasSubstr("NODES  COORDINATES\n"));
    // Local point 1 is the mirrored node 2 at (-1, 1, 0.5); point 8 is node 7 at (-1, -1, -0.5).
    EXPECT_THAT(listing, HasSubstr("    1 -0.10000D+01  0.10000D+01  0.50000D+00\n"));
    EXPECT_THAT(listing, HasSubstr("    8 -0.10000D+01 -0.10000D+01 -0.50000D+00\n"));
}

TEST(Sfhexc, DegenerateFaceStopsAfterItsMessage) {
    CapturedRun cr;
    Hex h(8);
    for (int k : {0, 3, 4, 7}) // face r = +1 collapsed onto the line x = 3, y = 0
        h.xe[21 + k] = 0.0, h.xe[42 + k] = 0.0;
    cr.run.ILANG = 1;
    HexPoint pt;
    SubHexNodes el = h.nodes();
    EXPECT_THROW(SFHEXC(cr.run, el, 1.0, 0.0, 0.0, 1, pt), RunStop);
    EXPECT_THAT(cr.console(),
                HasSubstr(" ** ERROR **: JACOBIAN EQUAL OR LESS THEN ZERO FOR ELEMENT No.    7"));
    el.ILANG = 0;
    EXPECT_THROW(SFHEXC(cr.run, el, 1.0, 0.0, 0.0, 1, pt), RunStop);
    EXPECT_THAT(cr.console(), HasSubstr(" ** GRESKA **: JAKOBIJAN JEDNAK ILI MANJI OD NULE ZA ELEMENT No."));
}

} // namespace
} // namespace vykf

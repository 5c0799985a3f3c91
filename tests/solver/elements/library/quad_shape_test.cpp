#include "solver/elements/library/quad_shape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "run_fixture.h"
#include "solver/base/run_stop.h"
#include "solver/elements/library/upwind.h"

namespace vykf {
namespace {

using ::testing::HasSubstr;
using testing_support::CapturedRun;

const double node_rs[9][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 0}};
const double sample_points[][2] = {{0.3, -0.7}, {-0.9, 0.2}, {0.0, 0.0}, {0.77, 0.77}, {1.0, -1.0}};

// A distorted element: the nodes of a general straight-sided quadrilateral, with the mid-side and
// centre nodes moved off their places (a curved 9-node element).
struct Element {
    int n;
    std::vector<double> x, y, ev;
    explicit Element(int nodes) : n(nodes), x(nodes), y(nodes), ev(4 * nodes + 4, 0.0) {
        const double cx[4] = {3.0, 0.2, -0.4, 2.5}, cy[4] = {2.0, 2.6, -0.3, 0.1};
        for (int k = 0; k < n; ++k) {
            const double r = node_rs[k][0], s = node_rs[k][1];
            const double w[4] = {(1 + r) * (1 + s) / 4, (1 - r) * (1 + s) / 4, (1 - r) * (1 - s) / 4,
                                 (1 + r) * (1 - s) / 4};
            x[k] = y[k] = 0.0;
            for (int c = 0; c < 4; ++c)
                x[k] += w[c] * cx[c], y[k] += w[c] * cy[c];
            if (k >= 4)
                x[k] += 0.07 * (k - 6), y[k] -= 0.05 * (k - 5);
        }
    }
    // Nodal fields: vx, vy, T and the fourth field linear in x and y; corner pressures linear too.
    void linear_fields() {
        for (int k = 0; k < n; ++k) {
            ev[k] = vx(x[k], y[k]);
            ev[n + k] = vy(x[k], y[k]);
            ev[2 * n + 4 + k] = temp(x[k], y[k]);
            ev[3 * n + 4 + k] = 5.0 - x[k] + 4.0 * y[k];
        }
        for (int k = 0; k < 4; ++k)
            ev[2 * n + k] = pres(x[k], y[k]);
    }
    static double vx(double x, double y) { return 1.0 + 2.0 * x - 3.0 * y; }
    static double vy(double x, double y) { return -0.5 + 0.25 * x + 1.5 * y; }
    static double temp(double x, double y) { return 20.0 - 4.0 * x + 0.5 * y; }
    static double pres(double x, double y) { return 7.0 + x + 2.0 * y; }
    QuadElement view() const {
        QuadElement q;
        q.x = x, q.y = y, q.ev = ev, q.n = n;
        q.AMI = 0.01, q.AKT = 0.6, q.GUSM = 1000.0, q.PENALT = 0.0;
        q.NBREL = 17;
        return q;
    }
};

TEST(QuadFunctions, PartitionOfUnityAndNodalValues) {
    for (int n : {4, 9}) {
        SCOPED_TRACE(n);
        double N[9], P[4], dr[9], ds[9];
        for (const auto& p : sample_points) {
            quad_functions(p[0], p[1], n, N, P, dr, ds);
            double sn = 0, sr = 0, ss = 0, sp = 0;
            for (int i = 0; i < n; ++i)
                sn += N[i], sr += dr[i], ss += ds[i];
            for (double v : P)
                sp += v;
            EXPECT_NEAR(sn, 1.0, 1e-15);
            EXPECT_NEAR(sp, 1.0, 1e-15);
            EXPECT_NEAR(sr, 0.0, 1e-15);
            EXPECT_NEAR(ss, 0.0, 1e-15);
            // Natural derivatives against central differences.
            const double h = 1e-6;
            double Np[9], Nm[9];
            quad_functions(p[0] + h, p[1], n, Np, P, dr, ds);
            quad_functions(p[0] - h, p[1], n, Nm, P, dr, ds);
            double d_r[9], d_s[9];
            quad_functions(p[0], p[1], n, N, P, d_r, d_s);
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR((Np[i] - Nm[i]) / (2 * h), d_r[i], 1e-8) << "dN" << i + 1 << "/dr";
            quad_functions(p[0], p[1] + h, n, Np, P, dr, ds);
            quad_functions(p[0], p[1] - h, n, Nm, P, dr, ds);
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR((Np[i] - Nm[i]) / (2 * h), d_s[i], 1e-8) << "dN" << i + 1 << "/ds";
        }
        for (int j = 0; j < n; ++j) {
            quad_functions(node_rs[j][0], node_rs[j][1], n, N, P, dr, ds);
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(N[i], i == j ? 1.0 : 0.0) << "N" << i + 1 << " at node " << j + 1;
        }
    }
}

TEST(Sfquad, LinearFieldsAndGradientsOnADistortedElement) {
    for (int n : {4, 9}) {
        SCOPED_TRACE(n);
        CapturedRun cr;
        Element e(n);
        e.linear_fields();
        const QuadElement q = e.view();
        for (const auto& p : sample_points) {
            for (int second = 0; second < 2; ++second) {
                QuadPoint pt;
                (second ? SFQUAD2 : SFQUAD)(cr.run, q, p[0], p[1], 0, pt);
                double x = 0, y = 0;
                for (int i = 0; i < n; ++i)
                    x += pt.N[i] * e.x[i], y += pt.N[i] * e.y[i];
                EXPECT_GT(pt.det, 0.0);
                EXPECT_NEAR(pt.vx, Element::vx(x, y), 1e-12);
                EXPECT_NEAR(pt.vy, Element::vy(x, y), 1e-12);
                EXPECT_NEAR(pt.dvxdx, 2.0, 1e-12);
                EXPECT_NEAR(pt.dvxdy, -3.0, 1e-12);
                EXPECT_NEAR(pt.dvydx, 0.25, 1e-12);
                EXPECT_NEAR(pt.dvydy, 1.5, 1e-12);
                EXPECT_NEAR(pt.dTdx, -4.0, 1e-12);
                EXPECT_NEAR(pt.dTdy, 0.5, 1e-12);
                if (second) {
                    EXPECT_NEAR(pt.d4dx, -1.0, 1e-12);
                    EXPECT_NEAR(pt.d4dy, 4.0, 1e-12);
                }
                double sx = 0, sy = 0;
                for (int i = 0; i < n; ++i)
                    sx += pt.dNdx[i], sy += pt.dNdy[i];
                EXPECT_NEAR(sx, 0.0, 1e-12);
                EXPECT_NEAR(sy, 0.0, 1e-12);
            }
        }
        EXPECT_EQ(cr.console(), "");
    }
}

TEST(Sfquad, DerivativesAgainstFiniteDifferencesOnADistortedElement) {
    // dN(k)/dxi_i = dN(k)/dx dx/dxi_i + dN(k)/dy dy/dxi_i, the right side from central differences.
    for (int n : {4, 9}) {
        SCOPED_TRACE(n);
        CapturedRun cr;
        Element e(n);
        const QuadElement q = e.view();
        const double h = 1e-6;
        for (const auto& p : sample_points) {
            QuadPoint pt;
            SFQUAD(cr.run, q, p[0], p[1], 0, pt);
            for (int i = 0; i < 2; ++i) {
                QuadPoint pa, pb;
                SFQUAD(cr.run, q, p[0] + (i == 0 ? h : 0), p[1] + (i == 1 ? h : 0), 0, pa);
                SFQUAD(cr.run, q, p[0] - (i == 0 ? h : 0), p[1] - (i == 1 ? h : 0), 0, pb);
                double dx = 0, dy = 0;
                for (int k = 0; k < n; ++k) {
                    dx += (pa.N[k] - pb.N[k]) / (2 * h) * e.x[k];
                    dy += (pa.N[k] - pb.N[k]) / (2 * h) * e.y[k];
                }
                for (int k = 0; k < n; ++k)
                    EXPECT_NEAR((pa.N[k] - pb.N[k]) / (2 * h), pt.dNdx[k] * dx + pt.dNdy[k] * dy, 1e-8)
                        << "node " << k + 1;
            }
        }
    }
}

TEST(Sfquad, AffineJacobianAndAreaByGaussRule) {
    CapturedRun cr;
    // x = A (r, s) + b on the 9-node element: det is det A everywhere.
    const double a11 = 1.5, a12 = 0.4, a21 = -0.3, a22 = 0.8;
    std::vector<double> x(9), y(9), ev(31, 0.0);
    for (int k = 0; k < 9; ++k) {
        x[k] = a11 * node_rs[k][0] + a12 * node_rs[k][1] + 2.0;
        y[k] = a21 * node_rs[k][0] + a22 * node_rs[k][1] - 1.0;
    }
    QuadElement q;
    q.x = x, q.y = y, q.ev = ev, q.n = 9;
    for (const auto& p : sample_points) {
        QuadPoint pt;
        SFQUAD(cr.run, q, p[0], p[1], 0, pt);
        EXPECT_NEAR(pt.det, a11 * a22 - a12 * a21, 1e-14);
    }
    // A general straight-sided quadrilateral (4 nodes): the 2 x 2 rule gives its shoelace area.
    Element e(4);
    const QuadElement q4 = e.view();
    const double g = 0.5773502588272095;
    double area = 0.0;
    for (double r : {-g, g})
        for (double s : {-g, g}) {
            QuadPoint pt;
            SFQUAD(cr.run, q4, r, s, 0, pt);
            area += pt.det;
        }
    double shoelace = 0.0;
    for (int k = 0; k < 4; ++k)
        shoelace += e.x[k] * e.y[(k + 1) % 4] - e.x[(k + 1) % 4] * e.y[k];
    EXPECT_NEAR(area, 0.5 * shoelace, 1e-12);
}

// The unit square as a 4-node element, nodes counter-clockwise from (1, 1).
struct UnitSquare {
    std::vector<double> x = {1, 0, 0, 1}, y = {1, 1, 0, 0}, ev = std::vector<double>(20, 0.0);
    QuadElement view(double penalt = 0.0) const {
        QuadElement q;
        q.x = x, q.y = y, q.ev = ev, q.n = 4;
        q.AMI = 0.5, q.AKT = 2.0, q.PENALT = penalt;
        return q;
    }
};

TEST(Sfquad, EdgeNormalsLengthsAndFluxesOfTheUnitSquare) {
    CapturedRun cr;
    UnitSquare sq;
    // vx = 3y, vy = x, T = 2x - y, corner pressures 1 + x.
    for (int k = 0; k < 4; ++k) {
        sq.ev[k] = 3 * sq.y[k];
        sq.ev[4 + k] = sq.x[k];
        sq.ev[8 + k] = 1 + sq.x[k];
        sq.ev[12 + k] = 2 * sq.x[k] - sq.y[k];
    }
    struct Edge {
        double r, s, nx, ny;
    };
    const Edge edges[] = {{1, 0.3, 1, 0}, {-1, -0.5, -1, 0}, {0.2, 1, 0, 1}, {-0.6, -1, 0, -1}, {1, 1, 1, 0}};
    const QuadElement q = sq.view();
    for (const Edge& ed : edges) {
        SCOPED_TRACE(testing::Message() << ed.r << "," << ed.s);
        QuadPoint pt;
        SFQUAD(cr.run, q, ed.r, ed.s, 1, pt);
        EXPECT_NEAR(pt.edge_len, 0.5, 1e-15);
        // Viscous flux AMI (grad v) n with grad vx = (0, 3), grad vy = (1, 0).
        EXPECT_NEAR(pt.flux_x, 0.5 * (3 * ed.ny), 1e-14);
        EXPECT_NEAR(pt.flux_y, 0.5 * (1 * ed.nx), 1e-14);
        const double x = (1 + ed.r) / 2;
        EXPECT_NEAR(pt.pressure, 1 + x, 1e-14);
        EXPECT_EQ(pt.tau, 0.0);
        // Tangential velocity (vt . t) t: its normal derivative.
        const double tx = -ed.ny, ty = ed.nx;
        const double gvx[2] = {0, 3}, gvy[2] = {1, 0};
        double g[2][2];
        for (int d = 0; d < 2; ++d) {
            const double gt = tx * gvx[d] + ty * gvy[d];
            g[0][d] = gt * tx;
            g[1][d] = gt * ty;
        }
        EXPECT_NEAR(pt.DVTDN[0], ed.nx * g[0][0] + ed.ny * g[0][1], 1e-14);
        EXPECT_NEAR(pt.DVTDN[1], ed.nx * g[1][0] + ed.ny * g[1][1], 1e-14);
        // Heat-flux edge: AKT grad T . n in flux_x; the second build puts minus it into tau.
        QuadPoint ph;
        SFQUAD(cr.run, q, ed.r, ed.s, 2, ph);
        EXPECT_NEAR(ph.flux_x, 2.0 * (2 * ed.nx - ed.ny), 1e-14);
        EXPECT_EQ(ph.flux_y, 0.0);
        QuadPoint p2;
        SFQUAD2(cr.run, q, ed.r, ed.s, 2, p2);
        EXPECT_NEAR(p2.tau, -2.0 * (2 * ed.nx - ed.ny), 1e-14);
        EXPECT_EQ(p2.flux_x, 0.0);
        // The second build's full traction (P1 = 1.0 for 4 nodes changes the point pressure).
        SFQUAD2(cr.run, q, ed.r, ed.s, 1, p2);
        EXPECT_NEAR(p2.flux_x, 0.5 * (3 * ed.ny) - ed.nx * p2.pressure, 1e-14);
        EXPECT_NEAR(p2.flux_y, 0.5 * (1 * ed.nx) - ed.ny * p2.pressure, 1e-14);
        EXPECT_EQ(p2.P[0], 1.0);
    }
}

TEST(Sfquad, PressureAtEdgePointsByPenaltyFactor) {
    CapturedRun cr;
    UnitSquare sq;
    // vx = 2x + 1 (radius x + 1 below), vy = -y: divergence 1 in the plane.
    for (int k = 0; k < 4; ++k) {
        sq.x[k] += 1.0;
        sq.ev[k] = 2 * sq.x[k];
        sq.ev[4 + k] = -sq.y[k];
        sq.ev[8 + k] = 9.0;
    }
    const double r = 1.0, s = 0.2, x = 2.0; // point on the edge x = 2
    struct Case {
        double penalt;
        int indax;
        double p;
    };
    const Case cases[] = {
        {0.999, 0, 9.0}, {1.0, 0, 0.0}, {100.0, 0, -100.0}, {100.0, 1, -100.0 * (1.0 + 2 * x / x)}};
    for (const Case& c : cases) {
        QuadElement q = sq.view(c.penalt);
        q.INDAX = c.indax;
        QuadPoint pt;
        pt.pressure = -1.0;
        SFQUAD(cr.run, q, r, s, 1, pt);
        EXPECT_NEAR(pt.pressure, c.p, 1e-12) << c.penalt << " " << c.indax;
    }
    // An interior point leaves the edge outputs as the caller had them.
    QuadPoint pt;
    pt.pressure = 42.0, pt.edge_len = 43.0, pt.flux_x = 44.0, pt.tau = 45.0;
    SFQUAD(cr.run, sq.view(), 0.1, 0.2, 0, pt);
    EXPECT_EQ(pt.pressure, 42.0);
    EXPECT_EQ(pt.edge_len, 43.0);
    EXPECT_EQ(pt.flux_x, 44.0);
    EXPECT_EQ(pt.tau, 45.0);
}

TEST(Sfquad, ClockwiseElementIsReportedAndComputed) {
    CapturedRun cr;
    UnitSquare sq;
    std::swap(sq.x[1], sq.x[3]); // nodes clockwise: (1,1), (1,0), (0,0), (0,1)
    std::swap(sq.y[1], sq.y[3]);
    for (int k = 0; k < 4; ++k)
        sq.ev[k] = 2 * sq.x[k] + sq.y[k];
    QuadElement q = sq.view();
    q.NBREL = 31;
    QuadPoint pt;
    SFQUAD(cr.run, q, 0.1, 0.1, 0, pt);
    EXPECT_NEAR(pt.det, -0.25, 1e-15);
    EXPECT_NEAR(pt.dvxdx, 2.0, 1e-14);
    EXPECT_NEAR(pt.dvxdy, 1.0, 1e-14);
    EXPECT_THAT(cr.console(), HasSubstr("DETERMINANTE = "));
    EXPECT_THAT(cr.console(), HasSubstr("DETERMINANTE LESS THEN ZERO FOR ELEMENT NUMBER  "));
    EXPECT_THAT(cr.console(), HasSubstr("31"));
    const std::string listing = cr.unit(56);
    EXPECT_THAT(listing, HasSubstr("DETERMINANTE LESS THEN ZERO FOR ELEMENT NUMBER  "));
    EXPECT_THAT(listing, HasSubstr("      NODES:       COORDINATES (X,Y):  "));
    EXPECT_THAT(listing, HasSubstr("         2     0.10000D+01  0.00000D+00\n"));
}

TEST(Sfquad, DegenerateElementStopsTheRun) {
    CapturedRun cr;
    UnitSquare sq;
    sq.y = {0, 0, 0, 0}; // all nodes on one line: det = 0
    QuadElement q = sq.view();
    q.NBREL = 5;
    QuadPoint pt;
    try {
        SFQUAD(cr.run, q, 0.0, 0.0, 0, pt);
        FAIL() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_NE(stop.exit_status(), 0);
    }
    EXPECT_THAT(cr.console(), HasSubstr("DETERMINANTE LESS THEN ZERO FOR ELEMENT NUMBER  "));
    EXPECT_THROW(SFQUAD2(cr.run, q, 0.0, 0.0, 0, pt), RunStop);
}

TEST(Supg2d, UpwindPerturbationAlongTheFlow) {
    CapturedRun cr;
    UnitSquare sq;
    const double u = 3.0, v = 4.0; // uniform velocity, |v| = 5
    for (int k = 0; k < 4; ++k)
        sq.ev[k] = u, sq.ev[4 + k] = v;
    QuadElement q = sq.view();
    q.GUSM = 2.0; // c = 2 AMI / GUSM = 0.5
    QuadPoint plain, upw;
    SFQUAD(cr.run, q, 0.3, -0.2, 0, plain);
    q.ISUPG = 1;
    q.AKT = 1e6; // not read
    SFQUAD(cr.run, q, 0.3, -0.2, 0, upw);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(upw.N[i] - plain.N[i], 0.5 * (u * plain.dNdx[i] + v * plain.dNdy[i]) / 5.0, 1e-15);
    // The interpolation uses the weighted functions (their perturbations sum to zero here).
    EXPECT_NEAR(upw.vx, u, 1e-14);
    // No flow: the functions stay as they are.
    std::vector<double> N(plain.N, plain.N + 4), zero(4, 0.0);
    SUPG2D(sq.x, sq.y, zero, zero, N, std::span<const double>(plain.dNdx, 4),
           std::span<const double>(plain.dNdy, 4), 4, 0.0, 1.0, 1.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(N[i], plain.N[i]);
}

TEST(Vtan2d, TangentialProjection) {
    const std::vector<double> ev = {1.0, 0.0, 2.0, 3.0, 5.0, -1.0};
    std::vector<double> vt(6);
    const double tx = 0.6, ty = 0.8;
    VTAN2D(ev, vt, 3, tx, ty);
    for (int i = 0; i < 3; ++i) {
        const double a = tx * ev[i] + ty * ev[3 + i];
        EXPECT_DOUBLE_EQ(vt[2 * i], a * tx);
        EXPECT_DOUBLE_EQ(vt[2 * i + 1], a * ty);
    }
}

TEST(Radfac, PlaneAxisymmetricAndOther) {
    const std::vector<double> h{0.25, 0.75}, x{2.0, 4.0};
    double r = -1.0;
    RADFAC(0, r, h, x, 2);
    EXPECT_EQ(r, 1.0);
    RADFAC(1, r, h, x, 2);
    EXPECT_EQ(r, 3.5);
    r = -1.0;
    RADFAC(5, r, h, x, 2);
    EXPECT_EQ(r, -1.0);
}

} // namespace
} // namespace vykf

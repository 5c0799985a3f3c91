#include "solver/elements/library/quad_shape.h"

#include <algorithm>
#include <cmath>

#include "solver/elements/library/element_messages.h"
#include "solver/elements/library/small_matrix.h"
#include "solver/elements/library/upwind.h"

namespace vykf {

using elemlib::dot_n;

void quad_functions(double r, double s, int n, double N[9], double P[4], double dNdr[9], double dNds[9]) {
    const double rp = 1.0 + r, rm = 1.0 - r, sp = 1.0 + s, sm = 1.0 - s;
    P[0] = 0.25 * rp * sp;
    P[1] = 0.25 * rm * sp;
    P[2] = 0.25 * rm * sm;
    P[3] = 0.25 * rp * sm;
    if (n <= 4) {
        for (int i = 0; i < 4; ++i)
            N[i] = P[i];
        dNdr[0] = 0.25 * sp, dNds[0] = 0.25 * rp;
        dNdr[1] = -0.25 * sp, dNds[1] = 0.25 * rm;
        dNdr[2] = -0.25 * sm, dNds[2] = -0.25 * rm;
        dNdr[3] = 0.25 * sm, dNds[3] = -0.25 * rp;
        return;
    }
    const double r2 = 1.0 - r * r, s2 = 1.0 - s * s;
    // Centre first, mid-sides from the centre, corners from the bilinear term, the centre and the
    // two adjacent mid-sides.
    N[8] = r2 * s2;
    dNdr[8] = -2.0 * r * s2;
    dNds[8] = -2.0 * s * r2;
    N[4] = 0.5 * (sp * r2 - N[8]);
    N[5] = 0.5 * (rm * s2 - N[8]);
    N[6] = 0.5 * (sm * r2 - N[8]);
    N[7] = 0.5 * (rp * s2 - N[8]);
    dNdr[4] = 0.5 * (-2.0 * r * sp - dNdr[8]), dNds[4] = 0.5 * (r2 - dNds[8]);
    dNdr[5] = 0.5 * (-s2 - dNdr[8]), dNds[5] = 0.5 * (-2.0 * s * rm - dNds[8]);
    dNdr[6] = 0.5 * (-2.0 * r * sm - dNdr[8]), dNds[6] = 0.5 * (-r2 - dNds[8]);
    dNdr[7] = 0.5 * (s2 - dNdr[8]), dNds[7] = 0.5 * (-2.0 * s * rp - dNds[8]);
    N[0] = 0.25 * (rp * sp - N[8]) - 0.5 * (N[4] + N[7]);
    N[1] = 0.25 * (rm * sp - N[8]) - 0.5 * (N[4] + N[5]);
    N[2] = 0.25 * (rm * sm - N[8]) - 0.5 * (N[5] + N[6]);
    N[3] = 0.25 * (rp * sm - N[8]) - 0.5 * (N[6] + N[7]);
    dNdr[0] = 0.25 * (sp - dNdr[8]) - 0.5 * (dNdr[4] + dNdr[7]);
    dNds[0] = 0.25 * (rp - dNds[8]) - 0.5 * (dNds[4] + dNds[7]);
    dNdr[1] = 0.25 * (-sp - dNdr[8]) - 0.5 * (dNdr[4] + dNdr[5]);
    dNds[1] = 0.25 * (rm - dNds[8]) - 0.5 * (dNds[4] + dNds[5]);
    dNdr[2] = 0.25 * (-sm - dNdr[8]) - 0.5 * (dNdr[5] + dNdr[6]);
    dNds[2] = 0.25 * (-rm - dNds[8]) - 0.5 * (dNds[5] + dNds[6]);
    dNdr[3] = 0.25 * (sm - dNdr[8]) - 0.5 * (dNdr[6] + dNdr[7]);
    dNds[3] = 0.25 * (-rp - dNds[8]) - 0.5 * (dNds[6] + dNds[7]);
}

void VTAN2D(std::span<const double> EV, std::span<double> VT, int N, double TX, double TY) {
    for (int i = 0; i < N; ++i) {
        const double vt = TX * EV[i] + TY * EV[N + i];
        VT[2 * i] = vt * TX;
        VT[2 * i + 1] = vt * TY;
    }
}

namespace {

// SFQUAD and SFQUAD2 in one body; `second` selects the second build.
void quad_point(Run& run, const QuadElement& el, double r, double s, int edge, QuadPoint& pt, bool second) {
    const int n = std::clamp(el.n, 0, 9);
    const int nf = n; // sums run over the first n functions
    double vx[9], vy[9], tn[9], f4[9] = {};
    for (int i = 0; i < nf; ++i) {
        vx[i] = el.ev[i];
        vy[i] = el.ev[n + i];
        tn[i] = el.ev[2 * n + 4 + i];
        if (second)
            f4[i] = el.ev[3 * n + 4 + i];
    }
    double dNdr[9], dNds[9];
    quad_functions(r, s, n, pt.N, pt.P, dNdr, dNds);
    if (second && n == 4)
        pt.P[0] = 1.0;

    const double xr = dot_n(dNdr, el.x.data(), nf);
    const double yr = dot_n(dNdr, el.y.data(), nf);
    const double xs = dot_n(dNds, el.x.data(), nf);
    const double ys = dot_n(dNds, el.y.data(), nf);
    const double det = xr * ys - yr * xs;
    pt.det = det;
    if (det <= 0.0) {
        // A degenerate element (det exactly 0) cannot be integrated: reported like a negative
        // determinant, then the run stops.
        elemlib::quad_determinant_message(run, det, el.NBREL, el.IIZLAZ, el.x, el.y, nf);
        if (det == 0.0)
            elemlib::stop_degenerate_element(run, el.NBREL, det);
    }
    for (int i = 0; i < nf; ++i) {
        pt.dNdx[i] = (ys * dNdr[i] - yr * dNds[i]) / det;
        pt.dNdy[i] = (xr * dNds[i] - xs * dNdr[i]) / det;
    }
    if (el.ISUPG == 1)
        SUPG2D(el.x, el.y, std::span<const double>(vx, nf), std::span<const double>(vy, nf),
               std::span<double>(pt.N, nf), std::span<const double>(pt.dNdx, nf),
               std::span<const double>(pt.dNdy, nf), nf, el.AKT, el.GUSM, el.AMI);

    if (edge != 0) {
        constexpr double tol = 9.999999747378752e-06;
        double nx, ny, tx, ty, len;
        if (std::fabs(r - 1.0) < tol || std::fabs(r + 1.0) < tol) {
            len = std::sqrt(xs * xs + ys * ys);
            nx = ys * r / len, ny = -xs * r / len;
            tx = xs * r / len, ty = ys * r / len;
        } else {
            len = std::sqrt(xr * xr + yr * yr);
            nx = -yr * s / len, ny = xr * s / len;
            tx = xr * s / len, ty = yr * s / len;
        }
        pt.edge_len = len;
        const double ux = dot_n(pt.dNdx, vx, nf), uy = dot_n(pt.dNdy, vx, nf);
        const double wx = dot_n(pt.dNdx, vy, nf), wy = dot_n(pt.dNdy, vy, nf);
        const double tx_ = dot_n(pt.dNdx, tn, nf), ty_ = dot_n(pt.dNdy, tn, nf);

        double p;
        if (el.PENALT < 1.0) {
            p = 0.0;
            for (int i = 0; i < std::min(4, n); ++i)
                p += pt.P[i] * el.ev[2 * n + i];
        } else if (el.PENALT == 1.0) {
            p = 0.0;
        } else if (el.INDAX == 1) {
            double radius = 0.0;
            for (int i = 0; i < std::min(4, n); ++i)
                radius += pt.P[i] * el.x[i];
            pt.vx = dot_n(pt.N, vx, nf);
            p = -el.PENALT * (ux + wy + pt.vx / radius);
        } else {
            p = -el.PENALT * (ux + wy);
        }
        pt.pressure = p;
        pt.tau = 0.0;

        if (edge == 1) {
            pt.flux_x = el.AMI * (ux * nx + uy * ny);
            pt.flux_y = el.AMI * (wx * nx + wy * ny);
            if (second) {
                pt.flux_x -= nx * p;
                pt.flux_y -= ny * p;
            }
            // Normal derivative of the tangential nodal velocities.
            double gxx = 0.0, gxy = 0.0, gyx = 0.0, gyy = 0.0;
            for (int i = 0; i < nf; ++i) {
                const double vt = tx * vx[i] + ty * vy[i];
                const double vtx = vt * tx, vty = vt * ty;
                gxx += vtx * pt.dNdx[i];
                gxy += vtx * pt.dNdy[i];
                gyx += vty * pt.dNdx[i];
                gyy += vty * pt.dNdy[i];
            }
            pt.DVTDN[0] = nx * gxx + ny * gxy;
            pt.DVTDN[1] = nx * gyx + ny * gyy;
        } else {
            pt.flux_x = 0.0;
            pt.flux_y = 0.0;
        }
        if (edge == 2) {
            const double q = el.AKT * (nx * tx_ + ny * ty_);
            if (second)
                pt.tau = -q;
            else
                pt.flux_x = q;
        }
    }

    pt.vx = dot_n(pt.N, vx, nf);
    pt.vy = dot_n(pt.N, vy, nf);
    pt.dTdx = dot_n(pt.dNdx, tn, nf);
    pt.dTdy = dot_n(pt.dNdy, tn, nf);
    pt.dvxdx = dot_n(pt.dNdx, vx, nf);
    pt.dvydy = dot_n(pt.dNdy, vy, nf);
    pt.dvxdy = dot_n(pt.dNdy, vx, nf);
    pt.dvydx = dot_n(pt.dNdx, vy, nf);
    if (second) {
        pt.d4dx = dot_n(pt.dNdx, f4, nf);
        pt.d4dy = dot_n(pt.dNdy, f4, nf);
    }
}

} // namespace

void SFQUAD(Run& run, const QuadElement& el, double r, double s, int edge, QuadPoint& pt) {
    quad_point(run, el, r, s, edge, pt, false);
}

void SFQUAD2(Run& run, const QuadElement& el, double r, double s, int edge, QuadPoint& pt) {
    quad_point(run, el, r, s, edge, pt, true);
}

} // namespace vykf

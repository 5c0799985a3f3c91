#include "solver/elements/library/solid_quad.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/base/units.h"

#include <algorithm>
#include <string>

namespace vykf {

void SFQSOL(Run& run, double r, double s, std::span<const double> x, std::span<const double> y, int n,
            int element, SolidQuadPoint& out) {
    n = std::clamp(n, 1, 9);
    double h[9] = {}, hr[9] = {}, hs[9] = {};
    const double rp = 1.0 + r, rm = 1.0 - r, sp = 1.0 + s, sm = 1.0 - s;
    h[0] = 0.25 * rp * sp, hr[0] = 0.25 * sp, hs[0] = 0.25 * rp;
    h[1] = 0.25 * rm * sp, hr[1] = -0.25 * sp, hs[1] = 0.25 * rm;
    h[2] = 0.25 * rm * sm, hr[2] = -0.25 * sm, hs[2] = -0.25 * rm;
    h[3] = 0.25 * rp * sm, hr[3] = 0.25 * sm, hs[3] = -0.25 * rp;
    if (n > 4) {
        const double r2 = 1.0 - r * r, s2 = 1.0 - s * s;
        if (n != 8) {
            h[8] = r2 * s2;
            hr[8] = -2.0 * r * s2;
            hs[8] = -2.0 * s * r2;
        }
        h[4] = 0.5 * (r2 * sp - h[8]), hr[4] = 0.5 * (-2.0 * r * sp - hr[8]), hs[4] = 0.5 * (r2 - hs[8]);
        h[5] = 0.5 * (rm * s2 - h[8]), hr[5] = 0.5 * (-s2 - hr[8]), hs[5] = 0.5 * (-2.0 * s * rm - hs[8]);
        h[6] = 0.5 * (r2 * sm - h[8]), hr[6] = 0.5 * (-2.0 * r * sm - hr[8]), hs[6] = 0.5 * (-r2 - hs[8]);
        h[7] = 0.5 * (rp * s2 - h[8]), hr[7] = 0.5 * (s2 - hr[8]), hs[7] = 0.5 * (-2.0 * s * rp - hs[8]);
        const int adj[4][2] = {{4, 7}, {4, 5}, {5, 6}, {6, 7}};
        for (int k = 0; k < 4; ++k) {
            const int a = adj[k][0], b = adj[k][1];
            h[k] -= 0.5 * (h[a] + h[b]) + 0.25 * h[8];
            hr[k] -= 0.5 * (hr[a] + hr[b]) + 0.25 * hr[8];
            hs[k] -= 0.5 * (hs[a] + hs[b]) + 0.25 * hs[8];
        }
    }
    double j11 = 0.0, j12 = 0.0, j21 = 0.0, j22 = 0.0;
    for (int k = 0; k < n; ++k) {
        j11 += hr[k] * x[k];
        j12 += hr[k] * y[k];
        j21 += hs[k] * x[k];
        j22 += hs[k] * y[k];
    }
    const double det = j11 * j22 - j12 * j21;
    out.DET = det;
    // A degenerate element (det exactly 0) is stopped like an inverted one.
    if (det <= 0.0) {
        run.out(kConsole).list("DETERMINANT LESS THEN ZERO!!!");
        run.out(kConsole).list("FOR ELEMENT NUMBER ", element);
        stop_run("element " + std::to_string(element) + ": Jacobian determinant not positive");
    }
    std::fill(&out.P[0][0], &out.P[0][0] + 2 * 27, 0.0);
    std::fill(&out.Q[0][0], &out.Q[0][0] + 3 * 27, 0.0);
    std::fill(&out.QT[0][0], &out.QT[0][0] + 27 * 3, 0.0);
    std::fill(out.H, out.H + 9, 0.0);
    std::fill(out.HX, out.HX + 9, 0.0);
    std::fill(out.HY, out.HY + 9, 0.0);
    for (int k = 0; k < n; ++k) {
        out.HX[k] = (j22 * hr[k] - j12 * hs[k]) / det;
        out.HY[k] = (j11 * hs[k] - j21 * hr[k]) / det;
        out.H[k] = h[k];
        const int c = 3 * k;
        out.P[0][c] = out.HX[k];
        out.P[1][c] = out.HY[k];
        out.P[0][c + 1] = -out.H[k];
        out.P[1][c + 2] = -out.H[k];
        out.Q[0][c + 1] = -out.HX[k];
        out.Q[1][c + 2] = -out.HY[k];
        out.Q[2][c + 1] = -out.HY[k];
        out.Q[2][c + 2] = -out.HX[k];
    }
    for (int c = 0; c < 3 * n; ++c)
        for (int j = 0; j < 3; ++j)
            out.QT[c][j] = out.Q[j][c];
}

} // namespace vykf

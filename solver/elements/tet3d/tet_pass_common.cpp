#include "solver/elements/tet3d/tet_pass_common.h"

#include <algorithm>
#include <cmath>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/elements/library/element_messages.h"
#include "solver/elements/library/tet_shape.h"

namespace vykf::tet3d {

void face_point(const int c[3], int k, double L[4]) {
    constexpr double two_thirds = 0.6666666666666667;
    constexpr double sixth = 0.1666666666666667;
    L[0] = L[1] = L[2] = L[3] = 0.0;
    for (int i = 0; i < 3; ++i)
        L[c[i]] = (i == k - 1) ? two_thirds : sixth;
}

void add_volume_terms(const TetPoint& pt, int N, double rho, double mu, double lam, double by, double bz,
                      double dV, NodeBlock& C, NodeBlock& V, NodeBlock& H, NodeBlock& M, double* fy,
                      double* fz) {
    const double* g = pt.GD;
    const double v[3] = {pt.vx, pt.vy, pt.vz};
    for (int j = 0; j < N; ++j) {
        const double Nj = pt.H[j];
        for (int i = 0; i < N; ++i) {
            const double gg = g[3 * j] * g[3 * i] + g[3 * j + 1] * g[3 * i + 1] + g[3 * j + 2] * g[3 * i + 2];
            C[j][i] += rho * Nj * (v[0] * g[3 * i] + v[1] * g[3 * i + 1] + v[2] * g[3 * i + 2]) * dV;
            V[j][i] += mu * gg * dV;
            H[j][i] += lam * gg * dV;
            M[j][i] += rho * Nj * pt.H[i] * dV;
        }
        fy[j] += by * Nj * dV;
        fz[j] += bz * Nj * dV;
    }
}

void add_penalty_terms(const TetPoint& pt, int N, double penalt, double dV, PenaltyBlock& P) {
    for (int d = 0; d < 3; ++d)
        for (int gi = 0; gi < 3; ++gi)
            for (int j = 0; j < N; ++j)
                for (int i = 0; i < N; ++i)
                    P[d][gi][j][i] += penalt * pt.GD[3 * j + d] * pt.GD[3 * i + gi] * dV;
}

void energy_matrix(const NodeBlock& C, const NodeBlock& H, const NodeBlock& M, int N, int nd, int temp0,
                   double alfa, double cc, double rdt, std::span<double> ske) {
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i)
            ske[static_cast<std::size_t>(temp0 + i) * nd + temp0 + j] =
                alfa * (cc * C[j][i] + H[j][i]) + cc * M[j][i] * rdt;
}

void energy_residual(const NodeBlock& C, const NodeBlock& H, const NodeBlock& M, int N, int temp0, double cc,
                     double rdt, const double* U, const double* U0, double* FE) {
    for (int j = 0; j < N; ++j) {
        double f = 0.0;
        for (int i = 0; i < N; ++i)
            f -=
                (H[j][i] + cc * C[j][i]) * U[temp0 + i] + cc * M[j][i] * rdt * (U[temp0 + i] - U0[temp0 + i]);
        FE[temp0 + j] = f;
    }
}

bool tet_shape(Run& run, const TetElement& el, int N, double r, double s, double t, TetPoint& pt) {
    if (N == 4)
        return SFTET4(el, r, s, t, 4, pt);
    if (N == 5)
        return SFTET5B(run, el, r, s, t, pt);
    if (N == 8)
        return SFTET8B(run, el, r, s, t, 4, pt);
    if (N == 10)
        return SFTET10C(run, el, r, s, t, pt);
    return SFTET11(run, el, r, s, t, pt);
}

void check_tet_point(Run& run, const TetElement& el, bool complete, const TetPoint& pt) {
    if (complete && std::fabs(pt.det) > 0.0 && std::isfinite(pt.det))
        return;
    if (complete)
        elemlib::tet_determinant_message(run, el.iel);
    elemlib::stop_degenerate_element(run, el.iel, pt.det);
}

void volume_shape(Run& run, const TetElement& el, int N, double r, double s, double t, TetPoint& pt) {
    check_tet_point(run, el, tet_shape(run, el, N, r, s, t, pt), pt);
}

void gather_element(Run& run, ElementGroupArgs& a, const char* pass, int e, int N, int npres, double xe[63],
                    double U[kMaxDofs], double U0[kMaxDofs], int LM[kMaxDofs], int nodes[kMaxNodes]) {
    std::fill(xe, xe + 63, 0.0);
    std::fill(U, U + kMaxDofs, 0.0);
    std::fill(U0, U0 + kMaxDofs, 0.0);
    std::fill(LM, LM + kMaxDofs, 0);
    const int pres0 = 3 * N, temp0 = 3 * N + npres;
    for (int i = 0; i < N; ++i) {
        const int n = element_node(run, a, pass, e, i + 1);
        nodes[i] = n;
        gather_node(a, n, i, N, temp0, xe, U, U0, LM);
    }
    const int special = a.NEL[nel_at(N + 1, e, N)];
    for (int c = 0; c < npres; ++c) {
        const int pn = special != 0 ? element_node(run, a, pass, e, N + 1) : nodes[c];
        gather_pressure(a, pn, pres0 + c, U, U0, LM);
    }
}

} // namespace vykf::tet3d

#include "solver/elements/library/gpintp.h"
#include "solver/base/layouts.h"

#include <algorithm>

namespace vykf {

void GPINTP(std::span<double> AK, const GpintpPoint& p) {
    const int N = p.N, NC = std::clamp(p.NC, 1, 3), K = std::clamp(p.K, 0, 8);
    if (N < 1)
        return;
    // G(c, k) = dv_c/dx_k, Dl(j, k) = d(DT vmesh_j)/dx_k, R(c, k) the gradient of U - U0; q the
    // velocity relative to the mesh, m the mesh velocity, d the mesh velocity less the reference.
    double G[3][3] = {}, Dl[3][3] = {}, R[3][3] = {};
    double q[3] = {}, m[3] = {}, d[3] = {};
    double ph = 0.0;
    for (int a = 0; a < N; ++a) {
        const double* Da = p.D.data() + 3 * a;
        const std::size_t g = static_cast<std::size_t>(p.nodes[a] - 1);
        const double Na = p.H[a];
        for (int c = 0; c < NC; ++c) {
            const double u = p.U[a + c * N], du = u - p.U0[a + c * N];
            const double vm = p.VMESH[3 * g + c];
            for (int k = 0; k < NC; ++k) {
                G[c][k] += Da[k] * u;
                Dl[c][k] += p.DT * Da[k] * vm;
                R[c][k] += Da[k] * du;
            }
            q[c] += Na * (p.GNODE[gnode_at(kCurrent, c + 1, static_cast<int>(g) + 1)] - vm);
            m[c] += Na * vm;
            d[c] += Na * (vm - p.VMREF[3 * g + c]);
        }
    }
    for (int a = 0; a < K; ++a)
        ph += p.H[a] * p.U[NC * N + a];
    ph *= NC;
    double tau = 0.0;
    for (int j = 0; j < NC; ++j)
        tau += Dl[j][j];

    // Per component c the point factors of the five terms: the convection change conv[c] (times
    // rho W Na), the gradient-gradient factors on dNa/dx_k, and the continuity factor.
    double conv[3] = {}, gg[3][3] = {}, gl[3][3] = {}, cont[3] = {};
    for (int c = 0; c < NC; ++c) {
        for (int k = 0; k < NC; ++k) {
            double gd = 0.0; // sum over j of G(c, j) Dl(j, k)
            for (int j = 0; j < NC; ++j)
                gd += G[c][j] * Dl[j][k];
            const double s = tau * G[c][k] - gd; // sum over j of (Dl(j,j) G(c,k) - G(c,j) Dl(j,k))
            conv[c] += -NC * d[k] * G[c][k] + q[k] * s - R[c][k] * m[k];
            gg[c][k] = s;
        }
        for (int j = 0; j < NC; ++j) {
            double gdt = 0.0; // sum over k of G(c, k) Dl(j, k)
            for (int k = 0; k < NC; ++k)
                gdt += G[c][k] * Dl[j][k];
            gl[c][j] = gdt;
        }
        double gdc = 0.0;
        for (int j = 0; j < NC; ++j)
            gdc += G[c][j] * Dl[j][c];
        cont[c] = tau * G[c][c] - gdc;
    }

    const double rw = p.GUSM * p.W;
    for (int a = 0; a < N; ++a) {
        const double* Da = p.D.data() + 3 * a;
        const double Na = p.H[a];
        for (int c = 0; c < NC; ++c) {
            double v = rw * tau * Na * p.w[c]; // volume change
            v += rw * Na * conv[c];            // convection
            double pg = 0.0, gr = 0.0;
            for (int j = 0; j < NC; ++j) {
                pg += Da[j] * Dl[j][c];
                gr += -Da[j] * gl[c][j] + gg[c][j] * Da[j];
            }
            pg -= tau * Da[c];
            v += p.W * ph * pg; // pressure gradient
            v += p.W * gr;      // gradient-gradient
            AK[a + c * N] += v;
        }
    }
    // Continuity at the pressure nodes, into their velocity entries.
    for (int i = 0; i < std::min(K, N); ++i)
        for (int c = 0; c < NC; ++c)
            AK[i + c * N] += p.W * p.P[i] * cont[c];
}

} // namespace vykf

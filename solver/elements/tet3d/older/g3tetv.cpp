#include "solver/elements/tet3d/older/g3tetv.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/library/tet_rules.h"
#include "solver/elements/library/tet_shape.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/elements/tet3d/tet_face_load.h"
#include "solver/elements/tet3d/tet_pass_common.h"
#include "solver/linalg/element_assembly.h"

namespace vykf {

namespace {

using namespace tet3d;
constexpr int NM = kMaxNodes;
constexpr int kMaxPres = 11;

struct Blocks {
    double C[NM][NM], V[NM][NM], H[NM][NM], M[NM][NM];
    double P[3][3][NM][NM];    // P[d][g]: PENALT dN_a/dx_d dN_i/dx_g
    double G[3][NM][kMaxPres]; // G[d][j][c]: w dN_j/dx_d L_c (first rule)
    double B[3][NM][kMaxPres]; // B[d][j][c]: w N_j dL_c/dx_d (second rule)
    double Q[kMaxPres][kMaxPres];
    double r[NM]; // sum over the columns of |C| + |V|
    double by[NM], bz[NM];
    double s[3][NM];
};

int pressure_slots(int N) {
    return N == 11 ? 11 : 4;
}

} // namespace

int tetv_element_dofs(int N) {
    if (N == 4 || N == 5 || N == 8 || N == 10 || N == 11)
        return 4 * N + pressure_slots(N);
    return 0;
}

void G3TETV(Run& run, ElementGroupArgs& a) {
    constexpr const char* pass = "G3TETV";
    set_prescribed_values(run, a);
    FREFAC(a.NEL, a.INDEL, a.NET, a.NP, a.NP2DMX, a.ID);
    begin_assembly(run, a.assembly);
    if (a.NET < 1)
        return;
    const int N = a.NP2DMX;
    const int nd = tetv_element_dofs(N);
    if (nd == 0)
        pass_error(run, a, pass,
                   "THE PASS TAKES TETRAHEDRA OF 4, 5, 8, 10 AND 11 NODES, NOT " + std::to_string(N));
    const int NPRES = pressure_slots(N);
    const int corners = std::min(NPRES, 4); // the pressure slots with a corner function
    const std::span<double> ske = element_matrix(run, a, pass, nd);
    const int pres0 = 3 * N, temp0 = 3 * N + NPRES;
    const bool transient = a.NSTAC == 0;
    const double alfa = a.ALFA, rho = a.GUSM, mu = a.AMI, lam = a.AKT, cc = a.CC;
    const double rdt = transient && a.DT != 0.0 ? 1.0 / a.DT : 0.0;
    const double body = rho * (1.0 + a.BETA * a.TETAO);
    const bool mixed = 1.0 > a.PENALT, penalty = a.PENALT > 0.0, segregated = a.METOD == 4;
    const int pascod = a.PASCOD;

    auto b = std::make_unique<Blocks>();
    double xe[63], U[kMaxDofs], U0[kMaxDofs], FE[kMaxDofs], vbar[kMaxDofs];
    int LM[kMaxDofs], nodes[NM];
    double packed[kMaxDofs * (kMaxDofs + 1) / 2];
    TetPoint pt, corner_pt;

    for (int e = 1; e <= a.NET; ++e) {
        gather_element(run, a, pass, e, N, NPRES, xe, U, U0, LM, nodes);
        // The prescribed values of the element's nodes, at 3N + j for a pressure, (kind - 1) N + j
        // for the other kinds.
        std::fill(vbar, vbar + kMaxDofs, 0.0);
        for (int j = 0; j < N; ++j)
            for (int k = 1; k <= a.NUMZAD; ++k) {
                if (a.NZAD[static_cast<std::size_t>(k - 1) * 3] != nodes[j])
                    continue;
                const int kind = a.NZAD[static_cast<std::size_t>(k - 1) * 3 + 1];
                if (kind < 1 || kind > 6)
                    continue;
                vbar[kind == 4 ? 3 * N + j : (kind - 1) * N + j] =
                    prescribed_factor(run, a, k) * a.ZADVR[static_cast<std::size_t>(k - 1)];
            }
        std::fill(FE, FE + kMaxDofs, 0.0);
        std::memset(b.get(), 0, sizeof(Blocks));
        const TetElement el{std::span<const double>(xe, 63),
                            std::span<const double>(U, static_cast<std::size_t>(nd)), N, e};
        const TetElement corner_el{std::span<const double>(xe, 63),
                                   std::span<const double>(U, static_cast<std::size_t>(nd)), 4, e};

        // First rule: C, V, H, M, the body forces and the coupling G.
        for (int q = 1; q <= (N == 5 ? 5 : 4); ++q) {
            double r = 0, s = 0, t = 0, w = 0;
            rule_point(N == 5, q, r, s, t, w);
            if (!tet_shape(run, el, N, r, s, t, pt))
                continue;
            const double dV = w * std::fabs(pt.det);
            add_volume_terms(pt, N, rho, mu, lam, body * a.FB2, body * a.FB3, dV, b->C, b->V, b->H, b->M,
                             b->by, b->bz);
            if (mixed)
                for (int j = 0; j < N; ++j)
                    for (int c = 0; c < corners; ++c)
                        for (int d = 0; d < 3; ++d)
                            b->G[d][j][c] += dV * pt.GD[3 * j + d] * pt.HP[c];
        }
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i)
                b->r[j] += std::fabs(b->C[j][i]) + std::fabs(b->V[j][i]);
        // Second rule: the coupling B with the corner-function gradients and the penalty term. The
        // code-8 element takes one point at the centroid; the code-5 element its own routine.
        const int n2 = N == 11 ? 5 : N == 8 ? 1 : 4;
        for (int q = 1; q <= n2; ++q) {
            double r = 0.25, s = 0.25, t = 0.25, w = 1.0;
            if (N != 8)
                rule_point(N == 11, q, r, s, t, w);
            const bool corner_ok = N == 10 ? SFTET4A(run, corner_el, r, s, t, corner_pt)
                                           : SFTET4(corner_el, r, s, t, 4, corner_pt);
            if (!tet_shape(run, el, N, r, s, t, pt) || !corner_ok)
                continue;
            const double dV = w * std::fabs(pt.det);
            if (mixed)
                for (int j = 0; j < N; ++j)
                    for (int c = 0; c < corners; ++c)
                        for (int d = 0; d < 3; ++d)
                            b->B[d][j][c] += dV * pt.H[j] * corner_pt.GD[3 * c + d];
            if (penalty)
                add_penalty_terms(pt, N, a.PENALT, dV, b->P);
        }
        if (mixed && segregated)
            for (int k = 0; k < corners; ++k)
                for (int l = 0; l < corners; ++l) {
                    double sum = 0.0;
                    for (int j = 0; j < N; ++j)
                        if (b->r[j] != 0.0)
                            for (int d = 0; d < 3; ++d)
                                sum += b->G[d][j][k] * b->B[d][j][l] / b->r[j];
                    b->Q[k][l] = sum;
                }
        // Loaded faces.
        double area = 0.0, force = 0.0;
        add_element_face_loads(run, a, e, N, NPRES, std::span<const double>(xe, 63),
                               std::span<const double>(U, static_cast<std::size_t>(nd)), nodes, b->s, area,
                               force);

        // Element matrix.
        std::fill(ske.begin(), ske.end(), 0.0);
        auto S = [&](int r, int c) -> double& { return ske[static_cast<std::size_t>(c) * nd + r]; };
        for (int d = 0; d < 3; ++d)
            for (int j = 0; j < N; ++j) {
                for (int g = 0; g < 3; ++g)
                    for (int i = 0; i < N; ++i) {
                        double v = penalty ? alfa * b->P[d][g][j][i] : 0.0;
                        if (d == g)
                            v += alfa * (b->C[j][i] + b->V[j][i]) + b->M[j][i] * rdt;
                        S(d * N + j, g * N + i) = v;
                    }
                for (int c = 0; c < corners; ++c) {
                    S(d * N + j, pres0 + c) = alfa * b->B[d][j][c];
                    S(pres0 + c, d * N + j) = alfa * b->B[d][j][c];
                }
            }
        if (segregated && (pascod == 0 || pascod == 4))
            for (int k = 0; k < corners; ++k)
                for (int l = 0; l < corners; ++l)
                    S(pres0 + k, pres0 + l) = b->Q[k][l];
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i)
                S(temp0 + j, temp0 + i) = alfa * (cc * b->C[j][i] + b->H[j][i]) + cc * b->M[j][i] * rdt;

        // Element vector: the penalty residual, the prescribed velocities and the time term.
        for (int d = 0; d < 3; ++d)
            for (int j = 0; j < N; ++j) {
                double f = 0.0;
                for (int i = 0; i < N; ++i) {
                    if (penalty)
                        for (int g = 0; g < 3; ++g)
                            f -= b->P[d][g][j][i] * U[g * N + i];
                    f -= S(d * N + j, d * N + i) * vbar[d * N + i];
                    f -= b->M[j][i] * rdt * (U[d * N + i] - U0[d * N + i]);
                }
                FE[d * N + j] = f;
            }
        for (int j = 0; j < N; ++j) {
            double f = 0.0;
            for (int i = 0; i < N; ++i)
                f -= (b->H[j][i] + cc * b->C[j][i]) * U[temp0 + i] +
                     cc * b->M[j][i] * rdt * (U[temp0 + i] - U0[temp0 + i]);
            FE[temp0 + j] = f;
        }
        // The per-component relaxation of the one-component passes (RELAXV, 0.0 unless set).
        if (segregated && pascod >= 1 && pascod <= 3)
            for (int d = 0; d < 3; ++d) {
                const double q = run.RELAXV[static_cast<std::size_t>(d)];
                if (q == 0.0 || q == 1.0)
                    continue;
                for (int j = 0; j < N; ++j) {
                    const double r = b->r[j] * q / (1.0 - q);
                    S(d * N + j, d * N + j) += r;
                    FE[d * N + j] += r * U[d * N + j];
                }
            }
        // The pressure coupling of the current pressures, and with METOD 1 the continuity residual.
        if (pascod != 0 && pascod != 4)
            for (int c = 0; c < corners; ++c)
                for (int d = 0; d < 3; ++d)
                    for (int j = 0; j < N; ++j) {
                        FE[d * N + j] += b->B[d][j][c] * U[pres0 + c];
                        if (a.METOD == 1)
                            FE[pres0 + c] -= b->B[d][j][c] * U[d * N + j];
                    }
        // Loads.
        for (int j = 0; j < N; ++j) {
            FE[j] += b->s[0][j];
            FE[N + j] += b->by[j] + b->s[1][j];
            FE[2 * N + j] += b->bz[j] + b->s[2][j];
        }
        // The segregated method.
        if (mixed && segregated && pascod == 4) {
            for (int k = 0; k < corners; ++k) {
                double div = 0.0;
                for (int d = 0; d < 3; ++d)
                    for (int j = 0; j < N; ++j)
                        div += b->G[d][j][k] * U[d * N + j];
                FE[pres0 + k] += 0.01 * -div;
            }
        } else if (mixed && segregated && pascod == 5) {
            for (int j = 0; j < N; ++j)
                for (int d = 0; d < 3; ++d) {
                    if (LM[d * N + j] == 0 || b->r[j] == 0.0)
                        continue;
                    double corr = 0.0;
                    for (int c = 0; c < corners; ++c)
                        corr += b->B[d][j][c] * U[temp0 + c];
                    gnode(a, 2, d + 1, nodes[j]) += corr / b->r[j];
                }
        } else if (mixed && segregated && pascod == 0) {
            for (int k = 0; k < corners; ++k) {
                double f = 0.0;
                for (int i = 0; i < N; ++i)
                    if (b->r[i] != 0.0)
                        for (int d = 0; d < 3; ++d) {
                            double w = 0.0;
                            for (int j = 0; j < N; ++j)
                                w -= (b->C[i][j] + b->V[i][j]) * U[d * N + j];
                            f += b->G[d][i][k] * w / b->r[i];
                        }
                for (int l = 0; l < corners; ++l)
                    f += b->Q[k][l] * vbar[3 * N + l];
                FE[pres0 + k] -= f;
            }
        }

        assemble_element(run, a.assembly, global_system(a), ske,
                         std::span<const double>(FE, static_cast<std::size_t>(nd)),
                         std::span<const int>(LM, static_cast<std::size_t>(nd)), nd,
                         std::span<double>(packed, static_cast<std::size_t>(nd) * (nd + 1) / 2));
    }
}

} // namespace vykf

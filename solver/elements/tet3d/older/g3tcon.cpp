#include "solver/elements/tet3d/older/g3tcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "solver/base/layouts.h"
#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/elements/library/tet_rules.h"
#include "solver/elements/library/tet_shape.h"
#include "solver/elements/tet3d/tet_face_load.h"
#include "solver/elements/tet3d/tet_pass_common.h"
#include "solver/linalg/element_assembly.h"

namespace vykf {

namespace {

using namespace tet3d;
constexpr int NM = kMaxNodes;
constexpr int kN = 10;                 // nodes of the element
constexpr int kCorner = 16, kMid = 24; // corner and mid-edge degrees of freedom
constexpr int kEdges[6][2] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}}; // nodes 5 ... 10

struct Blocks {
    double C[NM][NM], V[NM][NM], H[NM][NM], M[NM][NM];
    double L[3][3][NM][NM]; // L[d][g]: rho (dv_d/dx_g) N_j N_a
    double P[3][3][NM][NM]; // P[d][g]: PENALT dN_j/dx_d dN_a/dx_g
    double by[NM], bz[NM];
    double s[3][NM];
};

// The element routine of a code, both rules; SFTET10A reads the values in node order.
bool tetm10_shape(Run& run, const TetElement& block_el, const TetElement& node_el, int n, int ldv, double r,
                  double s, double t, TetPoint& pt) {
    if (n == 10)
        return SFTET10A(run, node_el, r, s, t, ldv, pt);
    if (n == 4)
        return SFTET4(block_el, r, s, t, 4, pt);
    return tet_shape(run, block_el, n, r, s, t, pt);
}

} // namespace

void TETM10(Run& run, ElementGroupArgs& a, int n, int ldv, const double* U, const double* U0,
            const double* xe, int e, const int* codes, std::span<double> ske, double* fe) {
    constexpr const char* pass = "TETM10";
    if (n != 4 && n != 5 && n != 8 && n != 10 && n != 11)
        pass_error(run, a, pass,
                   "ELEMENT CODE " + std::to_string(n) + " IS NOT A TETRAHEDRON OF 4, 5, 8, 10 OR 11 NODES");
    if (ldv < 3)
        pass_error(run, a, pass,
                   "THE ELEMENT HAS " + std::to_string(ldv) + " DEGREES OF FREEDOM A NODE, FEWER THAN 3");
    a.NGAUS = 2;
    const int nd = ldv * n;
    const bool transient = a.NSTAC == 0;
    const double rdt = transient && a.DT != 0.0 ? 1.0 / a.DT : 0.0;
    const double alfa = a.ALFA, rho = a.GUSM, mu = a.AMI, lam = a.PENALT;
    const double body = rho * (1.0 + a.BETA * a.TETAO);
    auto b = std::make_unique<Blocks>();
    std::memset(b.get(), 0, sizeof(Blocks));

    // The values in the block order of the other routines: vx, vy, vz of the n nodes, then the
    // pressures of the first four nodes.
    double ub[4 * NM + 4] = {};
    for (int k = 0; k < n; ++k)
        for (int d = 0; d < 3; ++d)
            ub[d * n + k] = U[ldv * k + d];
    for (int k = 0; k < 4 && ldv > 3; ++k)
        ub[3 * n + k] = U[ldv * k + 3];
    const std::span<const double> x(xe, 63);
    const TetElement block_el{x, std::span<const double>(ub, static_cast<std::size_t>(3 * n + 4)), n, e};
    const TetElement node_el{x, std::span<const double>(U, static_cast<std::size_t>(nd)), n, e};
    const TetElement corner_el{x, std::span<const double>(ub, static_cast<std::size_t>(3 * n + 4)), 4, e};
    TetPoint pt, corner_pt;

    // First rule.
    for (int q = 1; q <= (n == 5 ? 5 : 4); ++q) {
        double r = 0, s = 0, t = 0, w = 0;
        rule_point(n == 5, q, r, s, t, w);
        if (!tetm10_shape(run, block_el, node_el, n, ldv, r, s, t, pt))
            continue;
        const double dV = w * std::fabs(pt.det);
        add_volume_terms(pt, n, rho, mu, 0.0, body * a.FB2, body * a.FB3, dV, b->C, b->V, b->H, b->M, b->by,
                         b->bz);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                for (int d = 0; d < 3; ++d)
                    for (int g = 0; g < 3; ++g)
                        b->L[d][g][j][i] += rho * pt.dv[3 * d + g] * pt.H[j] * pt.H[i] * dV;
    }
    // Second rule, the penalty term: the 5-point rule for 11 nodes (after the corner routine), one
    // point at the centroid for 8, the 4-point rule otherwise; the code-5 element evaluates its own
    // routine there.
    if (lam > 0.0)
        for (int q = 1; q <= (n == 11 ? 5 : n == 8 ? 1 : 4); ++q) {
            double r = 0.25, s = 0.25, t = 0.25, w = 1.0;
            if (n != 8)
                rule_point(n == 11, q, r, s, t, w);
            if (n == 11)
                SFTET4(corner_el, r, s, t, 4, corner_pt);
            if (!tetm10_shape(run, block_el, node_el, n, ldv, r, s, t, pt))
                continue;
            add_penalty_terms(pt, n, lam, w * std::fabs(pt.det), b->P);
        }
    // Loaded faces.
    int corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = element_node(run, a, pass, e, k + 1);
    double area = 0.0, force = 0.0;
    add_element_face_loads(run, a, e, n, 4, x,
                           std::span<const double>(ub, static_cast<std::size_t>(3 * n + 4)), corners, b->s,
                           area, force);

    // Element matrix and vector in node order.
    std::fill(ske.begin(), ske.begin() + static_cast<std::ptrdiff_t>(nd) * nd, 0.0);
    std::fill(fe, fe + nd, 0.0);
    auto S = [&](int r, int c) -> double& { return ske[static_cast<std::size_t>(c) * nd + r]; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            for (int d = 0; d < 3; ++d)
                for (int g = 0; g < 3; ++g) {
                    double v = alfa * b->L[d][g][j][i];
                    if (d == g)
                        v += alfa * (b->C[j][i] + b->V[j][i]) + b->M[j][i] * rdt;
                    if (lam > 0.0)
                        v += alfa * b->P[d][g][j][i];
                    S(ldv * j + d, ldv * i + g) = v;
                }
    const int indfl = run.INDFL;
    for (int j = 0; j < n; ++j)
        for (int d = 0; d < 3; ++d) {
            double f = 0.0;
            for (int i = 0; i < n; ++i) {
                if (lam > 0.0)
                    for (int g = 0; g < 3; ++g)
                        f -= b->P[d][g][j][i] * U[ldv * i + g];
                f -= (b->C[j][i] + b->V[j][i]) * U[ldv * i + d];
                f -= b->M[j][i] * rdt * (U[ldv * i + d] - U0[ldv * i + d]);
            }
            if (d == 1)
                f += b->by[j] + b->s[1][j];
            if (d == 2)
                f += b->bz[j] + b->s[2][j];
            if (d == 0 && indfl != 2)
                f += b->s[0][j];
            fe[ldv * j + d] = f;
        }
    if (a.ISYMM == 1)
        for (int c = 0; c < nd; ++c)
            for (int r = c + 1; r < nd; ++r) {
                const double m = 0.5 * (S(r, c) + S(c, r));
                S(r, c) = S(c, r) = m;
            }
    // Fixed degrees of freedom: their rows and columns cleared, outside the sparse path.
    if (run.ISPARS != 1)
        for (int r = 0; r < nd; ++r)
            if (codes[r] == 1)
                for (int k = 0; k < nd; ++k)
                    S(r, k) = S(k, r) = 0.0;
}

void G3TCON(Run& run, ElementGroupArgs& a) {
    constexpr const char* pass = "G3TCON";
    set_prescribed_values(run, a);
    begin_assembly(run, a.assembly);
    if (a.NET < 1)
        return;
    if (a.NP2DMX != 4)
        pass_error(run, a, pass, "THE PASS TAKES 4-NODE TETRAHEDRA, NOT " + std::to_string(a.NP2DMX));
    const std::span<double> ske = element_matrix(run, a, pass, kTconDofs);
    constexpr int nd = kTconDofs;
    auto S = [&](int r, int c) -> double& { return ske[static_cast<std::size_t>(c) * nd + r]; };

    double xe[63], U[nd], U0[nd], FE[nd], inv[kMid * kMid], packed[nd * (nd + 1) / 2];
    int LM[nd], codes[nd], keep[kMid];
    std::int32_t l[kMid], mm[kMid];

    for (int e = 1; e <= a.NET; ++e) {
        std::fill(xe, xe + 63, 0.0);
        std::fill(U, U + nd, 0.0);
        std::fill(U0, U0 + nd, 0.0);
        std::fill(LM, LM + nd, 0);
        std::fill(codes, codes + nd, 0);
        for (int k = 0; k < 4; ++k) {
            const int node = element_node(run, a, pass, e, k + 1);
            for (int d = 0; d < 3; ++d)
                xe[21 * d + k] = a.CCORD[static_cast<std::size_t>(node - 1) * 3 + d];
            for (int d = 1; d <= 4; ++d) {
                U[4 * k + d - 1] = gnode(a, 2, d, node);
                U0[4 * k + d - 1] = gnode(a, 1, d, node);
                LM[4 * k + d - 1] = id_of(a, d, node);
                codes[4 * k + d - 1] = a.CODES[id_at(d, node)];
            }
        }
        for (int m = 0; m < 6; ++m) {
            const int p = kEdges[m][0], q = kEdges[m][1], k = 4 + m;
            for (int d = 0; d < 3; ++d)
                xe[21 * d + k] = 0.5 * (xe[21 * d + p] + xe[21 * d + q]);
            for (int d = 0; d < 4; ++d) {
                U[4 * k + d] = 0.5 * (U[4 * p + d] + U[4 * q + d]);
                U0[4 * k + d] = 0.5 * (U0[4 * p + d] + U0[4 * q + d]);
                codes[4 * k + d] = codes[4 * p + d] & codes[4 * q + d];
            }
        }
        TETM10(run, a, kN, 4, U, U0, xe, e, codes, ske, FE);

        // Static condensation of the mid-edge degrees of freedom that carry terms; those whose rows
        // and columns are all 0 (the pressures, cleared fixed values) add nothing and are left out.
        int nk = 0;
        for (int i = kCorner; i < nd; ++i) {
            bool any = false;
            for (int k = 0; k < nd && !any; ++k)
                any = S(i, k) != 0.0 || S(k, i) != 0.0;
            if (any)
                keep[nk++] = i;
        }
        for (int c = 0; c < nk; ++c)
            for (int r = 0; r < nk; ++r)
                inv[c * nk + r] = S(keep[r], keep[c]);
        double det = 1.0;
        if (nk > 0)
            MINV(run, std::span<double>(inv, static_cast<std::size_t>(nk * nk)), nk, det,
                 std::span<std::int32_t>(l, static_cast<std::size_t>(nk)),
                 std::span<std::int32_t>(mm, static_cast<std::size_t>(nk)));
        // A block singular to working precision may still leave MINV a tiny pivot: the inverse is
        // accepted only when it reproduces the identity.
        bool singular = !(det != 0.0) || !std::isfinite(det);
        for (int c = 0; c < nk && !singular; ++c)
            for (int r = 0; r < nk && !singular; ++r) {
                double sum = 0.0;
                for (int k = 0; k < nk; ++k)
                    sum += S(keep[r], keep[k]) * inv[c * nk + k];
                singular = !(std::fabs(sum - (r == c ? 1.0 : 0.0)) <= 1e-8);
            }
        if (singular) {
            run.out(a.IIZLAZ).list(
                " *** G3TCON: ELEMENT " + std::to_string(e) +
                ": THE BLOCK OF ITS MID-EDGE DEGREES OF FREEDOM IS SINGULAR - ELEMENT SKIPPED");
            continue;
        }
        // SKE(a, a) -= SKE(a, i) inv SKE(i, a), FE(a) -= SKE(a, i) inv FE(i).
        double w[kMid];
        for (int c = 0; c < kCorner; ++c) {
            for (int r = 0; r < nk; ++r) {
                double sum = 0.0;
                for (int k = 0; k < nk; ++k)
                    sum += inv[k * nk + r] * S(keep[k], c);
                w[r] = sum; // inv SKE(i, c)
            }
            for (int r = 0; r < kCorner; ++r) {
                double sum = 0.0;
                for (int k = 0; k < nk; ++k)
                    sum += S(r, keep[k]) * w[k];
                S(r, c) -= sum;
            }
        }
        for (int r = 0; r < nk; ++r) {
            double sum = 0.0;
            for (int k = 0; k < nk; ++k)
                sum += inv[k * nk + r] * FE[keep[k]];
            w[r] = sum;
        }
        for (int r = 0; r < kCorner; ++r) {
            double sum = 0.0;
            for (int k = 0; k < nk; ++k)
                sum += S(r, keep[k]) * w[k];
            FE[r] -= sum;
        }
        // The mid-edge positions carry no equation number: only the corner block reaches the system.
        assemble_element(run, a.assembly, global_system(a), ske, std::span<const double>(FE, nd),
                         std::span<const int>(LM, nd), nd, std::span<double>(packed, nd * (nd + 1) / 2));
    }
}

} // namespace vykf

#include "solver/elements/hex3d/older/g3hexw.h"

#include <algorithm>
#include <memory>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/hex3d/older/g3hexs_pieces.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/traction_records.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/group_pass.h"
#include "solver/step/time_function.h"

namespace vykf {

namespace {

constexpr int kMaxN = 21;
constexpr int kMaxDofs = 4 * kMaxN + 1;
constexpr const char* kPass = "G3HEXW";
using Block = double[kMaxN][kMaxN]; // (row i = test function, column j)

// The integrated blocks of one element.
struct Blocks {
    Block C, L, M, K;
    Block J[3][3]; // rho N_i N_j dv_k/dx_m
    Block G[3];    // rho c dT/dx_k N_i N_j
    Block P[3][3]; // PENALT dN_i/dx_k dN_j/dx_m (reduced rule)
    double B[3][kMaxN];
    double BY[kMaxN], BZ[kMaxN];
    double S[3][kMaxN]; // face loads in x, y, z
    double TF[kMaxN];   // face term on the diagonal of the temperature block
};

// One call of the pass: its constants, the element work storage, reused for every element, and the
// stages of an element, in the order the pass runs them.
struct HexwPass {
    HexwPass(Run& r, ElementGroupArgs& args, std::span<double> matrix) : run(r), a(args), ske(matrix) {}

    Run& run;
    ElementGroupArgs& a;
    const std::span<double> ske;
    const WallFlow* walls = nullptr; // the wall test of the wall shear

    const int N = a.NP2DMX;
    const int nd = g3hexw_element_dofs(N);
    const int ng = a.NGAUS, nr = ng - 1;
    const double* gx = kGaussX + kGaussStart[ng - 1];
    const double* gw = kGaussW + kGaussStart[ng - 1];
    const bool penalty = a.PENALT > 0.0, coupling = a.PENALT < 1.0;
    const bool transient = a.NSTAC == 0;
    const double mdt = transient ? 1.0 / a.DT : 0.0;
    const double rho = a.GUSM, cc = a.CC, akt = a.AKT, mu = a.AMI, alfa = a.ALFA;
    const int indfl = run.INDFL;
    const int kp = 3 * N, kt = 3 * N + 1; // pressure and first temperature position
    const bool report = a.ITER == 0;
    const int pt0 = 3 * N + 8; // temperatures in the shape routine's value vector

    double xe[63], ev[4 * kMaxN + 8], evp[4 * kMaxN + 8], vm[3 * kMaxN];
    double FE[kMaxDofs], packed[kMaxDofs * (kMaxDofs + 1) / 2];
    int LM[kMaxDofs], nodes[kMaxN];
    Blocks b;
    HexPoint pt;
    BrickElement el{
        std::span<const double>(xe, 63), std::span<const double>(ev), N, 0, mu, run.ILANG, a.ISUPG};

    double& at(int r, int c) { return ske[static_cast<std::size_t>(c) * nd + r]; }

    // The element's nodes with the prescribed values of both levels put in place, its coordinates,
    // values and equation numbers.
    void gather(int e) {
        b = Blocks{};
        std::fill(xe, xe + 63, 0.0);
        std::fill(ev, ev + 4 * kMaxN + 8, 0.0);
        std::fill(evp, evp + 4 * kMaxN + 8, 0.0);
        std::fill(LM, LM + kMaxDofs, 0);
        for (int i = 0; i < N; ++i)
            nodes[i] = group3d::element_node(run, a, kPass, e, i + 1);
        for (int i = 0; i < N; ++i)
            for (int k = 1; k <= a.NUMZAD; ++k) {
                const std::size_t r = static_cast<std::size_t>(k - 1) * 3;
                const int dof = a.NZAD[r + 1];
                if (a.NZAD[r] != nodes[i] || dof < 1 || dof > 6)
                    continue;
                const double v =
                    a.ZADVR[static_cast<std::size_t>(k - 1)] * group3d::prescribed_factor(run, a, k);
                group3d::gnode(a, 1, dof, nodes[i]) = group3d::gnode(a, 2, dof, nodes[i]) = v;
            }
        el.iel = e;
        for (int i = 0; i < N; ++i) {
            const int n = nodes[i];
            for (int d = 0; d < 3; ++d) {
                xe[21 * d + i] = a.CCORD[static_cast<std::size_t>(n - 1) * 3 + d];
                ev[d * N + i] = group3d::gnode(a, 2, d + 1, n);
                evp[d * N + i] = group3d::gnode(a, 1, d + 1, n);
                LM[d * N + i] = group3d::id_of(a, d + 1, n);
                if (a.IALE == 1)
                    vm[d * N + i] = a.VMESH[static_cast<std::size_t>(n - 1) * 3 + d];
            }
            ev[pt0 + i] = group3d::gnode(a, 2, 5, n);
            evp[pt0 + i] = group3d::gnode(a, 1, 5, n);
            LM[kt + i] = group3d::id_of(a, 5, n);
        }
        // The element pressure is the pressure place of the element's last node.
        ev[kp] = group3d::gnode(a, 2, 4, nodes[N - 1]);
        LM[kp] = group3d::id_of(a, 4, nodes[N - 1]);
    }

    // Volume integration of the blocks.
    void integrate() {
        const double body = rho * (1.0 + a.BETA * a.TETAO);
        for (int ir = 0; ir < ng; ++ir)
            for (int is = 0; is < ng; ++is)
                for (int it = 0; it < ng; ++it) {
                    SFHEX(run, el, gx[ir], gx[is], gx[it], 0, 1, pt);
                    double v[3] = {pt.vx, pt.vy, pt.vz};
                    if (a.IALE == 1)
                        VDIF3D(std::span<const double>(ev, 3 * N), std::span<const double>(vm, 3 * N), v[0],
                               v[1], v[2], N, std::span<const double>(pt.N, N));
                    const double w = gw[ir] * gw[is] * gw[it] * pt.det;
                    for (int i = 0; i < N; ++i) {
                        const double* di = pt.dN + 3 * i;
                        const double ni = pt.N[i] * w;
                        b.BY[i] += a.FB2 * body * ni;
                        b.BZ[i] += a.FB3 * body * ni;
                        if (coupling)
                            for (int k = 0; k < 3; ++k)
                                b.B[k][i] -= w * pt.P[0] * di[k];
                        for (int j = 0; j < N; ++j) {
                            const double* dj = pt.dN + 3 * j;
                            const double nn = ni * pt.N[j];
                            const double gg = (di[0] * dj[0] + di[1] * dj[1] + di[2] * dj[2]) * w;
                            b.C[i][j] += rho * ni * (v[0] * dj[0] + v[1] * dj[1] + v[2] * dj[2]);
                            b.L[i][j] += mu * gg;
                            b.M[i][j] += rho * nn;
                            b.K[i][j] += akt * gg;
                            for (int k = 0; k < 3; ++k) {
                                b.G[k][i][j] += rho * cc * pt.dT[k] * nn;
                                for (int m = 0; m < 3; ++m)
                                    b.J[k][m][i][j] += rho * pt.dv[3 * k + m] * nn;
                            }
                        }
                    }
                }
    }

    // Penalty terms, NGAUS - 1 points a direction, for every node of the element.
    void penalty_terms() {
        if (!penalty || nr <= 0)
            return;
        const double* rx = kGaussX + kGaussStart[nr - 1];
        const double* rw = kGaussW + kGaussStart[nr - 1];
        for (int ir = 0; ir < nr; ++ir)
            for (int is = 0; is < nr; ++is)
                for (int it = 0; it < nr; ++it) {
                    SFHEX(run, el, rx[ir], rx[is], rx[it], 0, 1, pt);
                    const double w = a.PENALT * rw[ir] * rw[is] * rw[it] * pt.det;
                    for (int i = 0; i < N; ++i)
                        for (int j = 0; j < N; ++j)
                            for (int k = 0; k < 3; ++k)
                                for (int m = 0; m < 3; ++m)
                                    b.P[k][m][i][j] += pt.dN[3 * i + k] * pt.dN[3 * j + m] * w;
                }
    }

    // Face terms of the element's surface-traction records.
    void face_terms(int e) {
        if (indfl != 0 && indfl != 1)
            return;
        for (int s = 1; s <= a.MAXSIL; ++s) {
            const int* g = a.NGPSI.data() + 8 * static_cast<std::size_t>(s - 1);
            if (g[0] != e)
                continue;
            const int face = traction_record_face(run, a.NEL, N, g, a.IIZLAZ, s, e, report);
            if (face == 0)
                continue;
            double f = 0.0;
            if (indfl == 0) {
                // A heat-transfer coefficient of 0.995 times the record's time function.
                const int k = g[5];
                if (k < 1 || k > a.NTABFT || k > static_cast<int>(a.ITFMA.size())) {
                    if (report)
                        skip_traction_record(run, a.IIZLAZ, s, e,
                                             "TIME FUNCTION " + std::to_string(k) +
                                                 " OUTSIDE 1 TO NTABFT = " + std::to_string(a.NTABFT));
                    continue;
                }
                double t = a.VVREME;
                TIMFUN(run, a.TABF, f, t, a.ITFMA[static_cast<std::size_t>(k - 1)], k, a.NTABFT, a.IIZLAZ);
            }
            const int kfix = kBrickFaceCoordinate[face - 1].kfix;
            for (int i1 = 0; i1 < ng; ++i1)
                for (int i2 = 0; i2 < ng; ++i2) {
                    double x[3];
                    brick_face_point(face, gx[i1], gx[i2], x);
                    SFHEX(run, el, x[0], x[1], x[2], kfix, 1, pt);
                    const double w = gw[i1] * gw[i2] * pt.area;
                    for (int i = 0; i < N; ++i) {
                        if (indfl == 1)
                            for (int k = 0; k < 3; ++k)
                                b.S[k][i] += w * pt.f[k] * pt.N[i];
                        else
                            b.TF[i] += w * pt.N[i] * (f - f / 200.0);
                    }
                }
        }
    }

    // Element matrix, column by column: SKE(r, c) = ske[c nd + r].
    void element_matrix() {
        std::fill(ske.begin(), ske.end(), 0.0);
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                const double cl = b.C[i][j] + b.L[i][j];
                for (int k = 0; k < 3; ++k) {
                    for (int m = 0; m < 3; ++m) {
                        double v = b.J[k][m][i][j];
                        if (penalty)
                            v += b.P[k][m][i][j];
                        if (k == m)
                            v += cl;
                        v *= alfa;
                        if (k == m)
                            v += b.M[i][j] * mdt;
                        at(k * N + i, m * N + j) = v;
                    }
                    at(kt + i, k * N + j) = alfa * b.G[k][i][j];
                }
                const double kf = b.K[i][j] - (i == j ? b.TF[i] : 0.0);
                at(kt + i, kt + j) = alfa * (cc * b.C[i][j] + kf) + cc * b.M[i][j] * mdt;
            }
        hexs_coupling_fill(ske, nd, N, b.B, alfa);
    }

    // Residual at the current iterate, with the loads.
    void residual() {
        const double p = ev[kp];
        double div = 0.0;
        for (int i = 0; i < N; ++i) {
            double fv[3] = {0.0, b.BY[i], b.BZ[i]};
            if (indfl == 1)
                for (int k = 0; k < 3; ++k)
                    fv[k] += b.S[k][i];
            double ft = b.TF[i] * ev[pt0 + i];
            for (int k = 0; k < 3; ++k) {
                fv[k] -= b.B[k][i] * p;
                div -= b.B[k][i] * ev[k * N + i];
            }
            for (int j = 0; j < N; ++j) {
                const double cl = b.C[i][j] + b.L[i][j];
                for (int k = 0; k < 3; ++k) {
                    fv[k] -= cl * ev[k * N + j];
                    if (penalty)
                        for (int m = 0; m < 3; ++m)
                            fv[k] -= b.P[k][m][i][j] * ev[m * N + j];
                    if (transient)
                        fv[k] -= b.M[i][j] * (ev[k * N + j] - evp[k * N + j]) * mdt;
                    ft -= b.G[k][i][j] * ev[k * N + j];
                }
                ft -= b.K[i][j] * ev[pt0 + j];
                if (transient)
                    ft -= cc * b.M[i][j] * (ev[pt0 + j] - evp[pt0 + j]) * mdt;
            }
            for (int k = 0; k < 3; ++k)
                FE[k * N + i] = fv[k];
            FE[kt + i] = ft;
        }
        FE[kp] = div;
    }

    // The wall shear stresses of the element's wall faces, then the element into the system.
    void finish() {
        HEXNOD(run, a.NEL, a.ID, el, std::span<const double>(kGaussX), std::span<const int>(kGaussStart), ng,
               a.V3AUX, a.INDEL, *walls, pt);
        assemble_element(run, a.assembly, global_system(a), ske, std::span<const double>(FE, nd),
                         std::span<const int>(LM, nd), nd,
                         std::span<double>(packed, static_cast<std::size_t>(nd) * (nd + 1) / 2));
    }
};

} // namespace

void G3HEXW(Run& run, ElementGroupArgs& a, int& FLAG) {
    FLAG = -1;
    const WallFlow walls = brick_wall_flow(
        a.GNODE, a.CCORD, a.IALE == 1 ? std::span<const double>(a.VMESH) : std::span<const double>(), a.ID,
        a.NP);
    wall_face_counts(a.NEL, a.INDEL, a.NET, a.NP, a.NP2DMX, a.ID, walls);
    begin_assembly(run, a.assembly);
    if (a.NET < 1)
        return;
    const int N = a.NP2DMX;
    if (N < 8 || N > kMaxN)
        group3d::pass_error(run, a, kPass,
                            "THE BRICK PASS TAKES 8- TO 21-NODE ELEMENTS, NOT " + std::to_string(N));
    if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
        group3d::pass_error(run, a, kPass, "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5");
    const std::span<double> ske = group3d::element_matrix(run, a, kPass, g3hexw_element_dofs(N));

    // The work storage is large (the blocks of a 21-node brick), so it lives on the heap.
    auto p = std::make_unique<HexwPass>(run, a, ske);
    p->walls = &walls;
    for (int e = 1; e <= a.NET; ++e) {
        p->gather(e);
        p->integrate();
        p->penalty_terms();
        p->face_terms(e);
        p->element_matrix();
        p->residual();
        p->finish();
    }
}

} // namespace vykf

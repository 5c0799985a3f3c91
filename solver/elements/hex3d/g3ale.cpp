#include "solver/elements/hex3d/g3ale.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/hex3d/brick_pass_parts.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/traction_records.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/group_pass.h"

namespace vykf {

namespace {

using namespace group3d;
constexpr const char* kPass = "G3ALE";
constexpr int NM = kMaxNodes; // 21
constexpr int NC = 8;         // corner (pressure) nodes

// The integrated blocks of one brick: row a = test function, column b.
struct Blocks {
    double M[NM][NM], C[NM][NM], D[NM][NM], H[NM][NM];
    double G[3][3][NM][NM]; // G[i][j]: rho N_a N_b dv_i/dx_j
    double Q[3][NM][NM];    // Q[j]: rho c N_a N_b dT/dx_j
    double B[3][NM][NC];    // B[j]: -dN_a/dx_j Np_b
    double P[3][3][NC][NC]; // P[i][j]: PENALT dN_a/dx_i dN_b/dx_j (reduced rule)
    double F[3][NM];        // face loads
    double body[2][NM];     // rho (1 + beta theta0) (FB2, FB3) int N_a
};

} // namespace

void G3ALE(Run& run, ElementGroupArgs& a) {
    const WallFlow walls = hex3d::brick_wall_flow(a);
    hex3d::count_brick_wall_faces(a, walls);
    begin_assembly(run, a.assembly);
    if (a.NET < 1)
        return;
    const int N = a.NP2DMX;
    if (N != 8 && N != 21)
        pass_error(run, a, kPass, "THE PASS TAKES 8- AND 21-NODE BRICKS, NOT " + std::to_string(N));
    const bool penalty = a.PENALT > 0.0;
    if (penalty && N > NC)
        pass_error(run, a, kPass, "PENALTY TERMS (PENALT > 0) ARE FORMED FOR 8-NODE BRICKS ONLY");
    // The input check refuses these too; IALE is set by no card, so a run may reach the pass without it.
    if (a.ISYMM == 1)
        pass_error(run, a, kPass, "THE NEWTON SYSTEM IS UNSYMMETRIC; ISYMM = 1 CANNOT HOLD IT");
    if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
        pass_error(run, a, kPass, "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5");
    const int nd = g3ale_element_dofs(N);
    const std::span<double> ske = element_matrix(run, a, kPass, nd);
    const std::size_t nw = static_cast<std::size_t>(a.NETIP > 0 ? a.NETIP : 0);
    if (nw < 3 || a.FWALL.size() < nw * static_cast<std::size_t>(a.NP))
        pass_error(run, a, kPass, "FWALL HOLDS FEWER THAN 3 VALUES A NODE");

    const int ng = a.NGAUS;
    const double* gx = kGaussX + kGaussStart[ng - 1];
    const double* gw = kGaussW + kGaussStart[ng - 1];
    const int nr = ng - 1; // reduced rule of the penalty term
    const double* rx = nr > 0 ? kGaussX + kGaussStart[nr - 1] : nullptr;
    const double* rw = nr > 0 ? kGaussW + kGaussStart[nr - 1] : nullptr;
    const int nf = penalty ? nr : ng; // face rule
    const double* fx = nf > 0 ? kGaussX + kGaussStart[nf - 1] : nullptr;
    const double* fw = nf > 0 ? kGaussW + kGaussStart[nf - 1] : nullptr;
    const bool mixed = a.PENALT < 1.0;
    const double rho = a.GUSM, cc = a.CC, akt = a.AKT, mu = a.AMI;
    const double tau = a.NSTAC == 0 && a.DT != 0.0 ? 1.0 / a.DT : 0.0;
    // The body force of the other 3D passes, so a mesh at rest gives their solution.
    const double body = rho * (1.0 + a.BETA * a.TETAO);
    const int P0 = 3 * N, T0 = 3 * N + NC; // first pressure and temperature positions
    const bool report = a.ITER == 0;       // records that cannot be applied: once a step

    auto b = std::make_unique<Blocks>();
    double xe[63] = {}, U[kMaxDofs] = {}, U0[kMaxDofs] = {}, FE[kMaxDofs];
    int LM[kMaxDofs], nodes[NM];
    double packed[kMaxDofs * (kMaxDofs + 1) / 2];
    HexPoint pt;
    BrickElement el{
        std::span<const double>(xe, 63), std::span<const double>(U, kMaxDofs), N, 0, mu, run.ILANG, a.ISUPG};
    auto at = [&](int r, int c) -> double& {
        return ske[static_cast<std::size_t>(c) * static_cast<std::size_t>(nd) + static_cast<std::size_t>(r)];
    };

    for (int e = 1; e <= a.NET; ++e) {
        // Gather.
        for (int i = 0; i < nd; ++i)
            U[i] = U0[i] = FE[i] = 0.0, LM[i] = 0;
        for (int i = 0; i < N; ++i) {
            const int n = element_node(run, a, kPass, e, i + 1);
            nodes[i] = n;
            gather_node(a, n, i, N, T0, xe, U, U0, LM);
            if (i < NC)
                gather_pressure(a, n, P0 + i, U, U0, LM);
        }
        std::memset(b.get(), 0, sizeof(Blocks));
        el.iel = e;

        // Volume integrals on the main rule.
        for (int ir = 0; ir < ng; ++ir)
            for (int is = 0; is < ng; ++is)
                for (int it = 0; it < ng; ++it) {
                    SFHEXB(run, el, gx[ir], gx[is], gx[it], 0, pt);
                    check_brick_point(run, el, gx[ir], gx[is], gx[it], pt);
                    const double dv = gw[ir] * gw[is] * gw[it] * pt.det;
                    double adv[NM]; // v . grad N_b
                    for (int j = 0; j < N; ++j)
                        adv[j] = pt.vx * pt.dN[3 * j] + pt.vy * pt.dN[3 * j + 1] + pt.vz * pt.dN[3 * j + 2];
                    for (int i = 0; i < N; ++i) {
                        const double ni = pt.N[i] * dv;
                        const double* di = pt.dN + 3 * i;
                        b->body[0][i] += body * a.FB2 * ni;
                        b->body[1][i] += body * a.FB3 * ni;
                        for (int j = 0; j < N; ++j) {
                            const double* dj = pt.dN + 3 * j;
                            const double nn = ni * pt.N[j];
                            const double gg = (di[0] * dj[0] + di[1] * dj[1] + di[2] * dj[2]) * dv;
                            b->M[i][j] += rho * nn;
                            b->C[i][j] += rho * ni * adv[j];
                            b->D[i][j] += mu * gg;
                            b->H[i][j] += akt * gg;
                            for (int k = 0; k < 3; ++k) {
                                b->Q[k][i][j] += rho * cc * pt.dT[k] * nn;
                                for (int l = 0; l < 3; ++l)
                                    b->G[k][l][i][j] += rho * pt.dv[3 * k + l] * nn;
                            }
                        }
                        if (mixed)
                            for (int c = 0; c < NC; ++c)
                                for (int k = 0; k < 3; ++k)
                                    b->B[k][i][c] -= di[k] * pt.P[c] * dv;
                    }
                }

        // Penalty term on the reduced rule.
        if (penalty && nr > 0)
            for (int ir = 0; ir < nr; ++ir)
                for (int is = 0; is < nr; ++is)
                    for (int it = 0; it < nr; ++it) {
                        SFHEXB(run, el, rx[ir], rx[is], rx[it], 0, pt);
                        const double dv = a.PENALT * rw[ir] * rw[is] * rw[it] * pt.det;
                        for (int i = 0; i < NC; ++i)
                            for (int j = 0; j < NC; ++j)
                                for (int k = 0; k < 3; ++k)
                                    for (int l = 0; l < 3; ++l)
                                        b->P[k][l][i][j] += pt.dN[3 * i + k] * pt.dN[3 * j + l] * dv;
                    }

        // Face loads of the element's surface-traction records.
        if (nf > 0)
            for (int s = 1; s <= a.MAXSIL; ++s) {
                const std::size_t at8 = static_cast<std::size_t>(s - 1) * 8;
                if (at8 + 8 > a.NGPSI.size())
                    break;
                const int* g = a.NGPSI.data() + at8;
                if (g[0] != e)
                    continue;
                const int face = traction_record_face(run, a.NEL, N, g, a.IIZLAZ, s, e, report);
                if (face == 0)
                    continue;
                const double flag[3] = {static_cast<double>(g[5]), static_cast<double>(g[6]),
                                        static_cast<double>(g[7])};
                const int kfix = kBrickFaceCoordinate[face - 1].kfix;
                for (int i1 = 0; i1 < nf; ++i1)
                    for (int i2 = 0; i2 < nf; ++i2) {
                        double x[3];
                        brick_face_point(face, fx[i1], fx[i2], x);
                        // SFHEXB leaves the face values as they are when it forms none (INDFL 2).
                        pt.f[0] = pt.f[1] = pt.f[2] = 0.0;
                        SFHEXB(run, el, x[0], x[1], x[2], kfix, pt);
                        const double da = fw[i1] * fw[i2] * pt.area;
                        for (int i = 0; i < N; ++i)
                            for (int d = 0; d < 3; ++d)
                                b->F[d][i] += flag[d] * pt.f[d] * pt.N[i] * da;
                    }
            }

        // Element matrix, column by column.
        std::fill(ske.begin(), ske.end(), 0.0);
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                const double diag = b->C[i][j] + b->D[i][j] + tau * b->M[i][j];
                for (int k = 0; k < 3; ++k) {
                    for (int l = 0; l < 3; ++l) {
                        double v = b->G[k][l][i][j];
                        if (k == l)
                            v += diag;
                        if (penalty && i < NC && j < NC)
                            v += b->P[k][l][i][j];
                        at(k * N + i, l * N + j) = v;
                    }
                    at(T0 + i, k * N + j) = b->Q[k][i][j];
                }
                at(T0 + i, T0 + j) = cc * tau * b->M[i][j] + cc * b->C[i][j] + b->H[i][j];
            }
        if (mixed)
            for (int i = 0; i < N; ++i)
                for (int c = 0; c < NC; ++c)
                    for (int k = 0; k < 3; ++k) {
                        at(k * N + i, P0 + c) = b->B[k][i][c];
                        at(P0 + c, k * N + i) = b->B[k][i][c];
                    }

        // Negative residual at the current iterate, with the face loads and the body forces (the
        // material's GX column acts in y, GY in z, as in the other 3D passes).
        for (int i = 0; i < N; ++i) {
            double fv[3] = {b->F[0][i], b->F[1][i] + b->body[0][i], b->F[2][i] + b->body[1][i]};
            double ft = 0.0;
            for (int j = 0; j < N; ++j) {
                const double cd = b->C[i][j] + b->D[i][j];
                for (int k = 0; k < 3; ++k) {
                    fv[k] -= cd * U[k * N + j] + tau * b->M[i][j] * (U[k * N + j] - U0[k * N + j]);
                    if (penalty && i < NC && j < NC)
                        for (int l = 0; l < 3; ++l)
                            fv[k] -= b->P[k][l][i][j] * U[l * N + j];
                    ft -= b->Q[k][i][j] * U[k * N + j];
                }
                ft -= b->H[i][j] * U[T0 + j] + cc * tau * b->M[i][j] * (U[T0 + j] - U0[T0 + j]);
            }
            if (mixed)
                for (int c = 0; c < NC; ++c)
                    for (int k = 0; k < 3; ++k)
                        fv[k] -= b->B[k][i][c] * U[P0 + c];
            for (int k = 0; k < 3; ++k)
                FE[k * N + i] = fv[k];
            FE[T0 + i] = ft;
        }
        if (mixed)
            for (int c = 0; c < NC; ++c) {
                double fp = 0.0;
                for (int i = 0; i < N; ++i)
                    for (int k = 0; k < 3; ++k)
                        fp -= b->B[k][i][c] * U[k * N + i];
                FE[P0 + c] = fp;
            }

        // Nodal reactions of the momentum rows, before the assembly (which may rework the matrix):
        // R = SKE U - tau M U0, the momentum residual with the capacity term of a transient step
        // (tau M (U - U0)), so that a converged state gives the force the nodes take up.
        for (int i = 0; i < N; ++i)
            for (int k = 0; k < 3; ++k) {
                const int r = k * N + i;
                double s = 0.0;
                for (int c = 0; c < nd; ++c)
                    s += at(r, c) * U[c];
                for (int j = 0; j < N; ++j)
                    s -= tau * b->M[i][j] * U0[k * N + j];
                a.FWALL[static_cast<std::size_t>(nodes[i] - 1) * nw + static_cast<std::size_t>(k)] -= s;
            }

        // Wall shear stresses, then the assembly.
        HEXNOD(run, a.NEL, a.ID, el, std::span<const double>(kGaussX), std::span<const int>(kGaussStart), ng,
               a.V3AUX, a.INDEL, walls, pt);
        assemble_element(
            run, a.assembly, global_system(a), ske, std::span<const double>(FE, static_cast<std::size_t>(nd)),
            std::span<const int>(LM, static_cast<std::size_t>(nd)), nd, std::span<double>(packed));
    }
}

} // namespace vykf

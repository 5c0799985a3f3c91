#include "solver/elements/hex3d/older/g3hx21.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/hex3d/older/brick_pass_parts.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/small_matrix.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/group_pass.h"

namespace vykf {

namespace {

using namespace hex3d;
constexpr int NM = kMaxBrickNodes;

// The integrated blocks of one element (row i, column j).
struct Blocks {
    double M[NM][NM], K[NM][NM], C[NM][NM];
    BrickPenaltyBlocks P; // P[a][b]: PENALT dN_i/da dN_j/db
    double G[3][NM][8];   // G[a][i][j]: dN_i/da psi_j
    double L[8][8];       // grad N_i . grad N_j of the first eight
    double fy[NM], fz[NM];
    double t[3][NM]; // face stresses
};

} // namespace

void G3HX21(Run& run, ElementGroupArgs& a) {
    constexpr const char* pass = "G3HX21";
    apply_prescribed_values(run, a, 0.0);
    FREFAC(a.NEL, a.INDEL, a.NET, a.NP, a.NP2DMX, a.ID);
    begin_assembly(run, a.assembly);
    if (a.NET < 1)
        return;
    const int N = a.NP2DMX;
    if (N < 8 || N > NM)
        group3d::pass_error(run, a, pass, "THE PASS TAKES BRICKS OF 8 TO 21 NODES, NOT " + std::to_string(N));
    if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
        group3d::pass_error(run, a, pass, "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5");
    const int nd = hx21_element_dofs(N);
    const std::span<double> ske = group3d::element_matrix(run, a, pass, nd);
    const int kP = 3 * N, kT = 3 * N + 8;

    const int ng = a.NGAUS, nr = ng - 1;
    const double* gx = kGaussX + kGaussStart[ng - 1];
    const double* gw = kGaussW + kGaussStart[ng - 1];
    const bool mixed = 1.0 > a.PENALT, penalty = a.PENALT > 0.0;
    const bool transient = a.NSTAC == 0, segregated = a.METOD == 4;
    const double rho = a.GUSM, mu = a.AMI, dt = a.DT, alfa = a.ALFA;
    const double rdt = dt != 0.0 ? 1.0 / dt : 0.0;
    const double body = rho * (1.0 + a.BETA * a.TETAO);
    const int pascod = a.PASCOD;

    auto b = std::make_unique<Blocks>();
    BrickWork w(N, a, run.ILANG);
    HexPoint pt;

    for (int e = 1; e <= a.NET; ++e) {
        gather_brick(run, a, pass, e, N, 8, w.xe, w.U, w.U0, w.LM, w.nodes);
        brick_layout(w.U, N, 8, w.ev);
        std::memset(b.get(), 0, sizeof(Blocks));
        w.el.iel = e;

        // Volume integration: mass, viscous, convection by the level-1 velocity, the coupling, the
        // pressure Laplacian of the first eight functions and the body forces.
        for (int ir = 0; ir < ng; ++ir)
            for (int is = 0; is < ng; ++is)
                for (int it = 0; it < ng; ++it) {
                    SFHEX(run, w.el, gx[ir], gx[is], gx[it], 0, 8, pt);
                    const double dV = pt.det * gw[ir] * gw[is] * gw[it];
                    const double u1[3] = {elemlib::dot_n(pt.N, w.U0, N), elemlib::dot_n(pt.N, w.U0 + N, N),
                                          elemlib::dot_n(pt.N, w.U0 + 2 * N, N)};
                    for (int i = 0; i < N; ++i) {
                        const double* di = pt.dN + 3 * i;
                        for (int j = 0; j < N; ++j) {
                            const double* dj = pt.dN + 3 * j;
                            const double gg = di[0] * dj[0] + di[1] * dj[1] + di[2] * dj[2];
                            b->M[i][j] += rho * pt.N[i] * pt.N[j] * dV;
                            b->K[i][j] += mu * gg * dV;
                            b->C[i][j] +=
                                rho * pt.N[i] * (u1[0] * dj[0] + u1[1] * dj[1] + u1[2] * dj[2]) * dV;
                            if (i < 8 && j < 8)
                                b->L[i][j] += gg * dV;
                            if (mixed && j < 8)
                                for (int d = 0; d < 3; ++d)
                                    b->G[d][i][j] += di[d] * pt.P[j] * dV;
                        }
                        b->fy[i] += body * a.FB2 * pt.N[i] * dV;
                        b->fz[i] += body * a.FB3 * pt.N[i] * dV;
                    }
                }
        // Penalty blocks, reduced rule.
        if (penalty)
            add_penalty_blocks(run, w.el, 8, nr, a.PENALT, b->P);
        // Face stresses of the current solution, reduced rule.
        if (run.INDFL == 1)
            for_each_face_point(run, a, pass, e, w.el, 8, nr, [&](const HexPoint& p, double weight) {
                const double dA = weight * p.area;
                for (int i = 0; i < N; ++i)
                    for (int d = 0; d < 3; ++d)
                        b->t[d][i] += p.f[d] * p.N[i] * dA;
            });

        std::fill(ske.begin(), ske.end(), 0.0);
        std::fill(w.FE, w.FE + nd, 0.0);
        auto S = [&](int r, int c) -> double& { return ske[static_cast<std::size_t>(c) * nd + r]; };
        // Matrix: the mass, the pressure Laplacian, the penalty term and its residual.
        for (int d = 0; d < 3; ++d)
            for (int i = 0; i < N; ++i)
                for (int j = 0; j < N; ++j)
                    if (transient && pascod >= 1)
                        S(d * N + i, d * N + j) += b->M[i][j];
        if (pascod == 0 && segregated)
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 8; ++j)
                    S(kP + i, kP + j) += b->L[i][j];
        if (penalty)
            add_penalty_to_element(b->P, N, alfa, w.U, ske, nd, w.FE);
        // Momentum rows by pass code.
        for (int d = 0; d < 3; ++d)
            for (int i = 0; i < N; ++i) {
                double f = 0.0;
                for (int j = 0; j < N; ++j) {
                    if (pascod == 1 && transient)
                        f += (b->M[i][j] - dt * (b->K[i][j] + b->C[i][j])) * w.U0[d * N + j];
                    if (pascod == 2 && transient)
                        f += b->M[i][j] * w.U[d * N + j];
                }
                for (int j = 0; j < 8; ++j) {
                    if (pascod == 1)
                        f -= dt * b->G[d][i][j] * w.U0[kP + j];
                    if (pascod == 2)
                        f -= dt * b->G[d][i][j] * (w.U[kP + j] - w.U0[kP + j]);
                }
                w.FE[d * N + i] += f;
            }
        // Loads.
        for (int i = 0; i < N; ++i) {
            w.FE[N + i] += b->fy[i];
            w.FE[2 * N + i] += b->fz[i];
            if (run.INDFL == 1)
                for (int d = 0; d < 3; ++d)
                    w.FE[d * N + i] += b->t[d][i];
        }
        // Pressure rows of the pressure equation.
        if (pascod == 0 && segregated)
            for (int i = 0; i < 8; ++i) {
                double f = 0.0;
                for (int j = 0; j < 8; ++j)
                    f += b->L[i][j] * w.U0[kP + j];
                double div = 0.0;
                for (int j = 0; j < N; ++j)
                    for (int d = 0; d < 3; ++d)
                        div += b->G[d][j][i] * w.U[d * N + j];
                w.FE[kP + i] += f - rho * rdt * div;
            }
        // Direct correction of the nodal velocities by the corner pressure corrections, which the
        // segregated update leaves in the temperature place of the corners.
        if (pascod == 5)
            for (int i = 0; i < N; ++i)
                for (int d = 0; d < 3; ++d) {
                    double c = 0.0;
                    for (int j = 0; j < 8; ++j)
                        c += b->G[d][i][j] * w.U[kT + j];
                    group3d::gnode(a, 2, d + 1, w.nodes[i]) += c;
                }

        assemble_brick(run, a, ske, w, nd);
    }
}

} // namespace vykf

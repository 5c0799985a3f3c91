#include "solver/elements/hex3d/older/g3hexe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/hex3d/older/brick_pass_parts.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/group_pass.h"

namespace vykf {

namespace {

using namespace hex3d;
constexpr int NM = kMaxBrickNodes;
constexpr const char* kPass = "G3HEXE";

// The integrated blocks of one element (row i, column j).
struct Blocks {
    double C[NM][NM], K[NM][NM], KT[NM][NM], M[NM][NM];
    double T[3][NM][NM];  // T[a]: rho CC dT/da N_i N_j
    BrickPenaltyBlocks P; // P[a][b]: PENALT dN_i/da dN_j/db
    double G[3][NM];      // G[a][i]: -dN_i/da
    double D[NM];         // lumped diagonal
    double fy[NM], fz[NM];
    double t[3][NM]; // face stresses
};

// One call of the pass: its constants, the element work storage, reused for every element, and the
// stages of an element, in the order the pass runs them.
struct HexePass {
    HexePass(Run& r, ElementGroupArgs& args, std::span<double> matrix, double factor)
        : run(r), a(args), ske(matrix), last_f(factor) {}

    Run& run;
    ElementGroupArgs& a;
    const std::span<double> ske;
    // The factor of the last prescribed value evaluated, which the conduction term of a loaded face
    // takes.
    double last_f;

    const int N = a.NP2DMX;
    const int nd = hexe_element_dofs(N);
    const int kP = 3 * N, kT = 3 * N + 1;
    const bool segregated = a.METOD == 4;
    const int pascod = a.PASCOD;
    const int ng = a.NGAUS, nr = ng - 1;
    const double* gx = kGaussX + kGaussStart[ng - 1];
    const double* gw = kGaussW + kGaussStart[ng - 1];
    const bool mixed = 1.0 > a.PENALT, penalty = a.PENALT > 0.0;
    const bool transient = a.NSTAC == 0;
    const double rho = a.GUSM, mu = a.AMI, dt = a.DT, alfa = a.ALFA, cc = a.CC;
    const double body = rho * (1.0 + a.BETA * a.TETAO);
    const double rdt = dt != 0.0 ? 1.0 / dt : 0.0;
    const int nface = penalty ? nr : ng;
    bool reported = false; // the message of an element without pressure coefficient, once a call

    std::unique_ptr<Blocks> b = std::make_unique<Blocks>();
    BrickWork w{N, a, run.ILANG};
    double XP[kMaxBrickDofs];
    HexPoint pt;
    double S = 0.0; // the element's pressure coefficient

    double& prese(int k, int e) {
        return a.PRESE[static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(a.IDPRIT) +
                       static_cast<std::size_t>(k - 1)];
    }
    double& SK(int r, int c) { return ske[static_cast<std::size_t>(c) * nd + r]; }

    // The element's nodes and values, its prescribed velocities and the prescribed pressure of its
    // first node.
    void gather(int e) {
        gather_brick(run, a, kPass, e, N, 1, w.xe, w.U, w.U0, w.LM, w.nodes);
        w.U[kP] = prese(1, e);
        std::fill(XP, XP + kMaxBrickDofs, 0.0);
        for (int i = 0; i < N; ++i)
            for (int k = 1; k <= a.NUMZAD; ++k) {
                if (a.NZAD[static_cast<std::size_t>(k - 1) * 3] != w.nodes[i])
                    continue;
                const int d = a.NZAD[static_cast<std::size_t>(k - 1) * 3 + 1];
                last_f = group3d::prescribed_factor(run, a, k);
                const double v = a.ZADVR[static_cast<std::size_t>(k - 1)] * last_f;
                if (d >= 1 && d <= 3)
                    XP[(d - 1) * N + i] = v;
                else if (d == 4 && i == 0)
                    XP[kP] = v;
            }
        if (a.IALE == 1)
            gather_mesh_velocities(a, N, w.nodes, w.vm);
        brick_layout(w.U, N, 1, w.ev);
        std::memset(b.get(), 0, sizeof(Blocks));
        w.el.iel = e;
    }

    // Volume integration of the blocks.
    void integrate() {
        for (int ir = 0; ir < ng; ++ir)
            for (int is = 0; is < ng; ++is)
                for (int it = 0; it < ng; ++it) {
                    SFHEX(run, w.el, gx[ir], gx[is], gx[it], 0, 1, pt);
                    double u[3] = {pt.vx, pt.vy, pt.vz};
                    if (a.IALE == 1)
                        VDIF3D(std::span<const double>(w.U, 3 * N), std::span<const double>(w.vm, 3 * N),
                               u[0], u[1], u[2], N, std::span<const double>(pt.N, N));
                    const double dV = pt.det * gw[ir] * gw[is] * gw[it];
                    for (int i = 0; i < N; ++i) {
                        const double* di = pt.dN + 3 * i;
                        for (int j = 0; j < N; ++j) {
                            const double* dj = pt.dN + 3 * j;
                            const double gg = di[0] * dj[0] + di[1] * dj[1] + di[2] * dj[2];
                            const double nn = pt.N[i] * pt.N[j] * dV;
                            b->C[i][j] +=
                                rho * dt * pt.N[i] * (u[0] * dj[0] + u[1] * dj[1] + u[2] * dj[2]) * dV;
                            b->K[i][j] += mu * dt * gg * dV;
                            b->KT[i][j] += a.AKT * gg * dV;
                            b->M[i][j] += rho * nn;
                            for (int d = 0; d < 3; ++d)
                                b->T[d][i][j] += rho * cc * pt.dT[d] * nn;
                        }
                        if (mixed)
                            for (int d = 0; d < 3; ++d)
                                b->G[d][i] -= di[d] * dV;
                        b->fy[i] += body * a.FB2 * pt.N[i] * dV;
                        b->fz[i] += body * a.FB3 * pt.N[i] * dV;
                    }
                }
    }

    // The lumped diagonal, the pressure coefficient, the penalty blocks on the reduced rule, and the
    // face stresses (flow only) or the conduction term of a loaded face (flow and heat).
    void lump_and_faces(int e) {
        for (int i = 0; i < N; ++i) {
            double sum = 0.0;
            for (int j = 0; j < N; ++j)
                sum +=
                    std::fabs(b->C[i][j]) + std::fabs(b->K[i][j]) + (transient ? std::fabs(b->M[i][j]) : 0.0);
            b->D[i] = sum;
        }
        S = 0.0;
        if (mixed) {
            double sum = 0.0;
            for (int i = 0; i < N; ++i)
                if (b->D[i] != 0.0)
                    for (int d = 0; d < 3; ++d)
                        sum += b->G[d][i] * b->G[d][i] / b->D[i];
            S = static_cast<double>(ng * ng * ng) * sum;
        }
        if (penalty)
            add_penalty_blocks(run, w.el, 1, nr, a.PENALT, b->P);
        if (run.INDFL == 0 || run.INDFL == 1)
            for_each_face_point(run, a, kPass, e, w.el, 1, nface, [&](const HexPoint& p, double weight) {
                const double dA = weight * p.area;
                for (int i = 0; i < N; ++i) {
                    if (run.INDFL == 1)
                        for (int d = 0; d < 3; ++d)
                            b->t[d][i] += p.f[d] * p.N[i] * dA;
                    else
                        b->KT[i][i] -= p.N[i] * dA * (last_f - last_f * 0.5 / 100.0);
                }
            });
    }

    // The element matrix: temperature rows, velocity rows with the coupling, the pressure
    // coefficient and the penalty terms.
    void element_matrix() {
        std::fill(ske.begin(), ske.end(), 0.0);
        std::fill(w.FE, w.FE + nd, 0.0);
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                SK(kT + i, kT + j) =
                    alfa * (cc * b->C[i][j] + b->KT[i][j]) + (transient ? cc * b->M[i][j] * rdt : 0.0);
                for (int d = 0; d < 3; ++d)
                    SK(kT + i, d * N + j) = alfa * b->T[d][i][j];
            }
        for (int d = 0; d < 3; ++d)
            for (int i = 0; i < N; ++i) {
                for (int j = 0; j < N; ++j)
                    SK(d * N + i, d * N + j) =
                        alfa * (b->C[i][j] + b->K[i][j]) + (transient ? b->M[i][j] : 0.0);
                SK(d * N + i, kP) = alfa * b->G[d][i];
                SK(kP, d * N + i) = alfa * b->G[d][i];
            }
        if (segregated && (pascod == 0 || pascod == 4))
            SK(kP, kP) += S;
        if (penalty)
            add_penalty_to_element(b->P, N, alfa, w.U, ske, nd, w.FE);
    }

    // The element vector: prescribed and time terms, then by pass code the relaxation terms, the
    // element pressure in the momentum rows and the loads.
    void element_vector() {
        for (int d = 0; d < 3; ++d)
            for (int i = 0; i < N; ++i) {
                double f = 0.0;
                for (int j = 0; j < N; ++j) {
                    f -= SK(d * N + i, d * N + j) * XP[d * N + j];
                    if (transient)
                        f += b->M[i][j] * w.U0[d * N + j];
                }
                w.FE[d * N + i] += f;
            }
        for (int i = 0; i < N; ++i) {
            double f = 0.0;
            for (int j = 0; j < N; ++j) {
                for (int d = 0; d < 3; ++d)
                    f -= b->T[d][i][j] * w.U[d * N + j];
                f -= b->KT[i][j] * w.U[kT + j];
                if (transient)
                    f -= cc * b->M[i][j] * (w.U[kT + j] - w.U0[kT + j]) * rdt;
            }
            w.FE[kT + i] += f;
        }
        if (segregated && pascod >= 1 && pascod <= 3)
            for (int d = 0; d < 3; ++d) {
                const double c = run.RELAXV[static_cast<std::size_t>(d)];
                if (c == 0.0 || c == 1.0)
                    continue; // no relaxation (and no division by 1 - c = 0)
                for (int i = 0; i < N; ++i) {
                    const double r = b->D[i] * c / (1.0 - c);
                    SK(d * N + i, d * N + i) += r;
                    w.FE[d * N + i] += r * w.U[d * N + i];
                }
            }
        if (pascod < 0 || (pascod >= 1 && pascod <= 3) || pascod > 4) {
            for (int d = 0; d < 3; ++d)
                for (int i = 0; i < N; ++i)
                    w.FE[d * N + i] -= dt * b->G[d][i] * w.U[kP];
            if (a.METOD == 1)
                for (int i = 0; i < N; ++i)
                    for (int d = 0; d < 3; ++d)
                        w.FE[kP] -= b->G[d][i] * w.U[d * N + i];
        }
        for (int i = 0; i < N; ++i) {
            w.FE[N + i] += b->fy[i];
            w.FE[2 * N + i] += b->fz[i];
            if (run.INDFL == 1)
                for (int d = 0; d < 3; ++d)
                    w.FE[d * N + i] += b->t[d][i];
        }
    }

    // The element pressure of the segregated method.
    void update_pressure(int e) {
        if (segregated && (pascod == 0 || pascod == 4) && S == 0.0) {
            if (!reported)
                run.out(a.IIZLAZ).list(" *** G3HEXE: ELEMENT " + std::to_string(e) +
                                       " HAS NO PRESSURE COEFFICIENT (PENALT = " + std::to_string(a.PENALT) +
                                       "): ITS PRESSURE IS NOT UPDATED");
            reported = true;
            if (pascod == 4)
                prese(2, e) = 0.0;
        } else if (segregated && pascod == 0) {
            for (int i = 0; i < N; ++i)
                if (b->D[i] != 0.0)
                    for (int d = 0; d < 3; ++d) {
                        double r = 0.0;
                        for (int j = 0; j < N; ++j)
                            r -= (b->C[i][j] + b->K[i][j]) * w.U[d * N + j];
                        w.FE[kP] -= b->G[d][i] * r / b->D[i];
                    }
            w.FE[kP] -= S * XP[kP];
            prese(1, e) = run.RELAX * prese(1, e) + (1.0 - run.RELAX) * w.FE[kP] / S;
        } else if (segregated && pascod == 4) {
            for (int i = 0; i < N; ++i)
                for (int d = 0; d < 3; ++d)
                    w.FE[kP] += b->G[d][i] * w.U[d * N + i] * rdt;
            const double correction = w.FE[kP] / S;
            prese(2, e) = correction;
            prese(1, e) += correction;
        } else if (segregated && pascod == 5) {
            for (int i = 0; i < N; ++i)
                for (int d = 0; d < 3; ++d)
                    if (w.LM[d * N + i] != 0 && b->D[i] != 0.0)
                        group3d::gnode(a, 2, d + 1, w.nodes[i]) += dt * prese(2, e) * b->G[d][i] / b->D[i];
        }
    }
};

} // namespace

void G3HEXE(Run& run, ElementGroupArgs& a) {
    const int N = a.NP2DMX;
    const bool segregated = a.METOD == 4;
    const int pascod = a.PASCOD;
    if (a.NET > 0 && a.IDPRIT < 1)
        group3d::pass_error(run, a, kPass,
                            "IDPRIT = " + std::to_string(a.IDPRIT) + " LEAVES NO ELEMENT PRESSURE");
    if (a.NET > 0 && segregated && (pascod == 4 || pascod == 5) && a.IDPRIT < 2)
        group3d::pass_error(run, a, kPass,
                            "IDPRIT = " + std::to_string(a.IDPRIT) +
                                " LEAVES NO PLACE FOR THE PRESSURE CORRECTION OF PASCOD " +
                                std::to_string(pascod));
    if (a.PRESE.size() < static_cast<std::size_t>(std::max(a.NET, 0)) * static_cast<std::size_t>(a.IDPRIT))
        group3d::pass_error(run, a, kPass, "PRESE HOLDS FEWER THAN IDPRIT VALUES AN ELEMENT");
    // The start profile of the element pressures, at every call of the first step.
    if (a.KKORAK == 1)
        for (int e = 1; e <= a.NET; ++e)
            a.PRESE[static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(a.IDPRIT)] =
                4.0 * (100.0 - static_cast<double>(e / 100));
    // No prescribed value evaluated yet.
    const double last_f = apply_prescribed_values(run, a, 0.0);
    FREFAC(a.NEL, a.INDEL, a.NET, a.NP, a.NP2DMX, a.ID);
    begin_assembly(run, a.assembly);
    if (a.NET < 1)
        return;
    if (N < 8 || N > NM)
        group3d::pass_error(run, a, kPass,
                            "THE PASS TAKES BRICKS OF 8 TO 21 NODES, NOT " + std::to_string(N));
    if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
        group3d::pass_error(run, a, kPass, "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5");
    const std::span<double> ske = group3d::element_matrix(run, a, kPass, hexe_element_dofs(N));

    HexePass p(run, a, ske, last_f);
    for (int e = 1; e <= a.NET; ++e) {
        p.gather(e);
        p.integrate();
        p.lump_and_faces(e);
        p.element_matrix();
        p.element_vector();
        p.update_pressure(e);
        assemble_brick(run, a, ske, p.w, p.nd);
    }
}

} // namespace vykf

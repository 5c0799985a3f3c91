#include "solver/elements/tet3d/g3tetr.h"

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
#include "solver/elements/tet3d/tet_wall_faces.h"
#include "solver/linalg/element_assembly.h"

namespace vykf {

namespace {

using namespace tet3d;
constexpr int NM = kMaxNodes;
constexpr int kMaxPres = 11;

// The integrated blocks of one element (row j, column i).
struct Blocks {
    double M[NM][NM], C[NM][NM], K[NM][NM], H[NM][NM];
    double J[3][3][NM][NM];       // J[a][b]: rho N_j N_i du_a/dx_b
    double G[3][NM][kMaxPres];    // G[a][j][c]: -dN_j/dx_a Np_c
    double P[3][3][NM][NM];       // P[a][b]: PENALT dN_j/dx_a dN_i/dx_b
    double D[3][NM];              // lumped diagonals of the segregated method
    double S[kMaxPres][kMaxPres]; // pressure matrix of the segregated pressure pass
    double fy[NM], fz[NM];        // body forces
    double T[3][NM];              // face terms
};

// One call of the pass: its constants, the element work storage and the stages of an element, in
// the order the pass runs them.
struct TetrPass {
    TetrPass(Run& r, ElementGroupArgs& args, int n, int npres, int ndof, std::span<double> matrix)
        : run(r), a(args), N(n), NPRES(npres), nd(ndof), ske(matrix) {}

    static constexpr const char* pass = "G3TETR";
    Run& run;
    ElementGroupArgs& a;
    const int N, NPRES, nd;
    const std::span<double> ske;
    const int vel0 = 0, pres0 = 3 * N, temp0 = 3 * N + NPRES;
    const bool transient = a.NSTAC == 0;
    const double alfa = a.ALFA, rho = a.GUSM, mu = a.AMI, lam = a.AKT, cc = a.CC, dt = a.DT;
    const double rdt = transient && dt != 0.0 ? 1.0 / dt : 0.0;
    const bool segregated = a.METOD == 4;
    const bool penalty = a.PENALT > 0.0;
    const double body = rho * (1.0 + a.BETA * a.TETAO);

    std::unique_ptr<Blocks> b = std::make_unique<Blocks>();
    double xe[63], U[kMaxDofs], U0[kMaxDofs], FE[kMaxDofs], ubar[3][NM];
    int LM[kMaxDofs], nodes[NM];
    double packed[kMaxDofs * (kMaxDofs + 1) / 2];
    TetPoint pt;
    double area = 0.0, force = 0.0; // of the loaded faces

    double& S(int r, int c) { return ske[static_cast<std::size_t>(c) * nd + r]; }
    double u(int x, int i) const { return U[vel0 + x * N + i]; }
    double u0(int x, int i) const { return U0[vel0 + x * N + i]; }

    // The element's node values and, for the segregated form, its prescribed velocities.
    void gather(int e) {
        // Gather.
        gather_element(run, a, pass, e, N, NPRES, xe, U, U0, LM, nodes);
        std::fill(FE, FE + kMaxDofs, 0.0);
        // Prescribed velocities of the element's nodes (segregated form only).
        for (int d = 0; d < 3; ++d)
            for (int i = 0; i < N; ++i)
                ubar[d][i] = 0.0;
        if (segregated)
            for (int k = 1; k <= a.NUMZAD; ++k) {
                const int n = a.NZAD[static_cast<std::size_t>(k - 1) * 3];
                const int d = a.NZAD[static_cast<std::size_t>(k - 1) * 3 + 1];
                if (d < 1 || d > 3)
                    continue;
                for (int i = 0; i < N; ++i)
                    if (nodes[i] == n)
                        ubar[d - 1][i] =
                            prescribed_factor(run, a, k) * a.ZADVR[static_cast<std::size_t>(k - 1)];
            }
        std::memset(b.get(), 0, sizeof(Blocks));
    }

    // The volume blocks on the 4-point rule, the lumped diagonals, the penalty blocks and the
    // pressure matrix of the segregated method, then the loaded faces.
    void integrate(const TetElement& el, int e) {
        // Volume integration, 4-point rule.
        for (int q = 1; q <= 4; ++q) {
            double r = 0, s = 0, t = 0, w = 0;
            TET4P(r, s, t, w, q);
            volume_shape(run, el, N, r, s, t, pt);
            const double dV = w * std::fabs(pt.det);
            const double* g = pt.GD;
            add_volume_terms(pt, N, rho, mu, lam, body * a.FB2, body * a.FB3, dV, b->C, b->K, b->H, b->M,
                             b->fy, b->fz);
            for (int j = 0; j < N; ++j) {
                const double Nj = pt.H[j];
                for (int i = 0; i < N; ++i) {
                    const double Ni = pt.H[i];
                    for (int x = 0; x < 3; ++x)
                        for (int y = 0; y < 3; ++y)
                            b->J[x][y][j][i] += rho * Nj * Ni * pt.dv[3 * x + y] * dV;
                }
                for (int c = 0; c < NPRES; ++c) {
                    const double Np = N == 11 ? pt.H[c] : pt.HP[c];
                    for (int x = 0; x < 3; ++x)
                        b->G[x][j][c] -= g[3 * j + x] * Np * dV;
                }
            }
        }
        // Lumped diagonals.
        for (int x = 0; x < 3; ++x)
            for (int k = 0; k < N; ++k) {
                double sum = 0.0;
                for (int j = 0; j < N; ++j)
                    sum += std::fabs(b->K[k][j]) + std::fabs(b->C[k][j]) + std::fabs(b->J[x][x][k][j]);
                b->D[x][k] = sum;
            }
        // Penalty integration.
        if (penalty) {
            const int npts = N == 11 ? 5 : 4;
            for (int q = 1; q <= npts; ++q) {
                double r = 0, s = 0, t = 0, w = 0;
                rule_point(N == 11, q, r, s, t, w);
                volume_shape(run, el, N, r, s, t, pt);
                const double dV = w * std::fabs(pt.det);
                add_penalty_terms(pt, N, a.PENALT, dV, b->P);
            }
        }
        // Segregated pressure matrix.
        if (segregated)
            for (int r = 0; r < NPRES; ++r)
                for (int s = 0; s < NPRES; ++s) {
                    double sum = 0.0;
                    for (int k = 0; k < NPRES; ++k)
                        for (int x = 0; x < 3; ++x)
                            if (b->D[x][k] != 0.0)
                                sum += b->G[x][r][k] * b->G[x][s][k] / b->D[x][k];
                    b->S[r][s] = sum;
                }
        // Loaded faces.
        add_element_face_loads(run, a, e, N, NPRES, std::span<const double>(xe, 63),
                               std::span<const double>(U, static_cast<std::size_t>(nd)), nodes, b->T, area,
                               force);
    }

    // The element matrix, column by column.
    void form_matrix() {
        // Element matrix.
        std::fill(ske.begin(), ske.end(), 0.0);
        for (int x = 0; x < 3; ++x)
            for (int j = 0; j < N; ++j) {
                const int rj = vel0 + x * N + j;
                for (int y = 0; y < 3; ++y)
                    for (int i = 0; i < N; ++i) {
                        double v = alfa * b->J[x][y][j][i];
                        if (x == y)
                            v += alfa * (b->C[j][i] + b->K[j][i]) + b->M[j][i] * rdt;
                        if (penalty)
                            v += alfa * b->P[x][y][j][i];
                        S(rj, vel0 + y * N + i) = v;
                    }
                for (int c = 0; c < NPRES; ++c) {
                    S(rj, pres0 + c) = alfa * b->G[x][j][c];
                    S(pres0 + c, rj) = alfa * b->G[x][j][c];
                }
            }
        if (segregated && a.PASCOD == 4)
            for (int r = 0; r < NPRES; ++r)
                for (int s = 0; s < NPRES; ++s)
                    S(pres0 + r, pres0 + s) = b->S[r][s];
        energy_matrix(b->C, b->H, b->M, N, nd, temp0, alfa, cc, rdt, ske);
    }

    // The element vector: the negative residual of the current iterate or the vector of the
    // segregated pass, the energy rows and the loads.
    void form_vector() {
        // Element vector.
        if (!segregated) {
            // Negative residual of the current iterate.
            for (int x = 0; x < 3; ++x)
                for (int j = 0; j < N; ++j) {
                    double r = 0.0;
                    for (int i = 0; i < N; ++i) {
                        r += (b->C[j][i] + b->K[j][i]) * u(x, i) + b->M[j][i] * rdt * (u(x, i) - u0(x, i));
                        if (penalty)
                            for (int y = 0; y < 3; ++y)
                                r += b->P[x][y][j][i] * u(y, i);
                    }
                    for (int c = 0; c < NPRES; ++c)
                        r += b->G[x][j][c] * U[pres0 + c];
                    FE[vel0 + x * N + j] = -r;
                }
            for (int c = 0; c < NPRES; ++c) {
                double r = 0.0;
                for (int x = 0; x < 3; ++x)
                    for (int i = 0; i < N; ++i)
                        r += b->G[x][i][c] * u(x, i);
                FE[pres0 + c] = -r;
            }
        } else {
            for (int x = 0; x < 3; ++x)
                for (int j = 0; j < N; ++j) {
                    double f = 0.0;
                    for (int i = 0; i < N; ++i) {
                        if (penalty)
                            for (int y = 0; y < 3; ++y)
                                f -= b->P[x][y][j][i] * u(y, i);
                        f -= S(vel0 + x * N + j, vel0 + x * N + i) * ubar[x][i];
                        f -= b->M[j][i] * rdt * (u(x, i) - u0(x, i));
                    }
                    FE[vel0 + x * N + j] = f;
                }
            if (a.PASCOD == 1 || a.PASCOD == 2 || a.PASCOD == 3 || a.PASCOD == 5) {
                for (int x = 0; x < 3; ++x)
                    for (int i = 0; i < NPRES && i < N; ++i) {
                        double f = 0.0;
                        for (int j = 0; j < NPRES; ++j)
                            f += b->G[x][j][i] * U[pres0 + j];
                        FE[vel0 + x * N + i] += f;
                    }
            } else if (a.PASCOD == 4) {
                for (int c = 0; c < NPRES; ++c) {
                    double f = 0.0;
                    for (int x = 0; x < 3; ++x)
                        for (int k = 0; k < N; ++k)
                            f += b->G[x][k][c] * u(x, k);
                    FE[pres0 + c] += f;
                }
            }
        }
        // Energy rows: conduction, convection and the time term of the current iterate.
        energy_residual(b->C, b->H, b->M, N, temp0, cc, rdt, U, U0, FE);
        // Loads: body forces in y and z, face tractions in x, y and z.
        for (int j = 0; j < N; ++j) {
            FE[vel0 + j] += b->T[0][j];
            FE[vel0 + N + j] += b->fy[j] + b->T[1][j];
            FE[vel0 + 2 * N + j] += b->fz[j] + b->T[2][j];
        }
    }

    // The velocity correction of the segregated pass with PASCOD 5.
    void correct_velocities() {
        // Velocity correction of the segregated pass with PASCOD 5.
        if (segregated && a.PASCOD == 5)
            for (int k = 0; k < N; ++k)
                for (int x = 0; x < 3; ++x) {
                    if (LM[vel0 + x * N + k] == 0 || b->D[x][k] == 0.0)
                        continue;
                    double corr = 0.0;
                    for (int j = 0; j < NPRES; ++j)
                        corr += b->G[x][k][j] / b->D[x][k] * U[temp0 + j];
                    gnode(a, 2, x + 1, nodes[k]) += corr;
                }
    }
};

} // namespace

int tet_element_dofs(int N) {
    if (N == 4 || N == 10)
        return 4 * N + 4;
    if (N == 11)
        return 4 * N + 11;
    return 0;
}

void G3TETR(Run& run, ElementGroupArgs& a) {
    constexpr const char* pass = TetrPass::pass;
    set_prescribed_values(run, a);
    const int N = a.NP2DMX;
    if (N != 4 && N != 10 && N != 11)
        pass_error(run, a, pass, "THE PASS TAKES 4-, 10- AND 11-NODE TETRAHEDRA, NOT " + std::to_string(N));
    const int NPRES = N == 11 ? 11 : 4;
    // The wall test of the wall shear: velocities as prescribed above; the pass has no mesh motion.
    const WallFlow walls = wall_flow(a.GNODE, a.CCORD, {}, a.NP, [&](int n) {
        return a.CODES[id_at(kVx, n)] == 1 && a.CODES[id_at(kVy, n)] == 1 && a.CODES[id_at(kVz, n)] == 1;
    });
    TWFCNT(a.NEL, a.INDEL, a.NET, a.NP, a.NP2DMX, a.CODES, walls);
    begin_assembly(run, a.assembly);
    if (a.NET < 1)
        return;

    const int nd = tet_element_dofs(N);
    TetrPass p(run, a, N, NPRES, nd, element_matrix(run, a, pass, nd));
    for (int e = 1; e <= a.NET; ++e) {
        p.gather(e);
        const TetElement el{std::span<const double>(p.xe, 63),
                            std::span<const double>(p.U, static_cast<std::size_t>(nd)), N, e};
        p.integrate(el, e);
        p.form_matrix();
        p.form_vector();
        p.correct_velocities();

        // Wall shear stresses.
        TWFTRC(run, a.NEL, e, N, a.NP, a.CODES, std::span<const double>(p.U, static_cast<std::size_t>(3 * N)),
               a.AMI, a.CCORD, a.INDEL, a.V3AUX, walls);

        assemble_element(run, a.assembly, global_system(a), p.ske,
                         std::span<const double>(p.FE, static_cast<std::size_t>(nd)),
                         std::span<const int>(p.LM, static_cast<std::size_t>(nd)), nd,
                         std::span<double>(p.packed, static_cast<std::size_t>(nd) * (nd + 1) / 2));
    }
}

} // namespace vykf

#include "solver/elements/tet3d/tetmat.h"

#include <cmath>
#include <cstring>
#include <string>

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

int pressure_slots(int n) {
    return (n == 4 || n == 11) ? 11 : 4;
}

// The point routine of the sub-element; a flat one stops the run (check_tet_point).
void shape(Run& run, const TetElement& el, int n, double r, double s, double t, TetPoint& pt) {
    const bool complete = n == 4    ? SFTET4(el, r, s, t, 11, pt)
                          : n == 5  ? SFTET5B(run, el, r, s, t, pt)
                          : n == 8  ? SFTET8B(run, el, r, s, t, 4, pt)
                          : n == 10 ? SFTET10C(run, el, r, s, t, pt)
                                    : SFTET11(run, el, r, s, t, pt);
    check_tet_point(run, el, complete, pt);
}

// One call: the element's constants, its values and the stages that form and assemble it, in the
// order TETMAT runs them.
struct TetmatCall {
    static constexpr const char* pass = "TETMAT";
    TetmatCall(Run& r, ElementGroupArgs& args, TetmatWork& w, int element, int code, const int* element_nodes)
        : run(r), a(args), b(w), e(element), n(code), nodes(element_nodes) {}

    Run& run;
    ElementGroupArgs& a;
    TetmatWork& b;
    const int e, n;
    const int* const nodes;
    const int nd = tetmat_element_dofs(n);
    const int NPRES = pressure_slots(n);
    const int mp = n < NPRES ? n : NPRES; // pressure slots that carry a node
    const std::span<double> ske = element_matrix(run, a, pass, nd);
    const int pres0 = 3 * n, temp0 = 3 * n + NPRES;
    const bool transient = a.NSTAC == 0;
    const double rdt = transient && a.DT != 0.0 ? 1.0 / a.DT : 0.0;
    const double alfa = a.ALFA, rho = a.GUSM, mu = a.AMI, lam = a.AKT, cc = a.CC;
    const double body = rho * (1.0 + a.BETA * a.TETAO);
    const bool mixed = 1.0 > a.PENALT;
    const bool penalty = a.PENALT > 0.0;
    const bool segregated = a.METOD == 4;

    double xe[63] = {}, U[kMaxDofs] = {}, U0[kMaxDofs] = {}, FE[kMaxDofs] = {};
    double vbar[3][NM] = {}, pbar[NM] = {};
    int LM[kMaxDofs] = {};
    double packed[kMaxDofs * (kMaxDofs + 1) / 2];
    TetPoint pt;
    double area = 0.0, force = 0.0; // of the loaded faces

    double& S(int r, int c) { return ske[static_cast<std::size_t>(c) * nd + r]; }

    // The element's node values and, for the segregated form, its prescribed velocities and
    // pressures.
    void gather() {
        // Gather.
        for (int i = 0; i < n; ++i) {
            const int nd_i = nodes[i];
            if (nd_i < 1 || nd_i > a.NP)
                pass_error(run, a, pass,
                           "ELEMENT " + std::to_string(e) + " HAS NODE " + std::to_string(nd_i) +
                               " OUTSIDE 1 TO NP");
            gather_node(a, nd_i, i, n, temp0, xe, U, U0, LM);
            if (i < mp)
                gather_pressure(a, nd_i, pres0 + i, U, U0, LM);
        }
        // Prescribed velocities and pressures of the element's nodes (segregated form only).
        if (segregated)
            for (int k = 1; k <= a.NUMZAD; ++k) {
                const int node = a.NZAD[static_cast<std::size_t>(k - 1) * 3];
                const int d = a.NZAD[static_cast<std::size_t>(k - 1) * 3 + 1];
                if (d < 1 || d > 4)
                    continue;
                for (int i = 0; i < n; ++i)
                    if (nodes[i] == node) {
                        const double v =
                            prescribed_factor(run, a, k) * a.ZADVR[static_cast<std::size_t>(k - 1)];
                        if (d <= 3)
                            vbar[d - 1][i] = v;
                        else
                            pbar[i] = v;
                    }
            }
    }

    // The volume blocks on the first rule, the lumped diagonals, the penalty blocks on the second
    // rule, the pressure matrix of the segregated pressure pass and the loaded faces.
    void integrate(const TetElement& el) {
        // First rule.
        const int n1 = n == 5 ? 5 : 4;
        for (int q = 1; q <= n1; ++q) {
            double r = 0, s = 0, t = 0, w = 0;
            rule_point(n == 5, q, r, s, t, w);
            shape(run, el, n, r, s, t, pt);
            const double dV = w * std::fabs(pt.det);
            const double* g = pt.GD;
            add_volume_terms(pt, n, rho, mu, lam, body * a.FB2, body * a.FB3, dV, b.C, b.V, b.H, b.M, b.by,
                             b.bz);
            if (mixed)
                for (int k = 0; k < mp; ++k) {
                    const double Np = NPRES == 4 ? pt.HP[k] : pt.H[k];
                    for (int d = 0; d < 3; ++d)
                        for (int i = 0; i < n; ++i)
                            b.A[d][k][i] -= Np * g[3 * i + d] * dV;
                }
        }
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int c = 0; c < n; ++c)
                sum += std::fabs(b.C[j][c]) + std::fabs(b.V[j][c]);
            b.dl[j] = sum;
        }
        // Second rule: the penalty term.
        if (penalty) {
            const int n2 = n == 11 ? 5 : n == 8 ? 1 : 4;
            for (int q = 1; q <= n2; ++q) {
                double r = 0.25, s = 0.25, t = 0.25, w = 1.0;
                if (n == 11)
                    TET5P(r, s, t, w, q);
                else if (n != 8)
                    TET4P(r, s, t, w, q);
                shape(run, el, n, r, s, t, pt);
                const double dV = w * std::fabs(pt.det);
                add_penalty_terms(pt, n, a.PENALT, dV, b.P);
            }
        }
        // Pressure matrix of the segregated pressure pass.
        if (mixed && segregated)
            for (int k = 0; k < mp; ++k)
                for (int l = 0; l < mp; ++l) {
                    double sum = 0.0;
                    for (int i = 0; i < mp; ++i)
                        if (b.dl[i] != 0.0)
                            for (int d = 0; d < 3; ++d)
                                sum += b.A[d][i][k] * b.A[d][i][l] / b.dl[i];
                    b.Q[k][l] = sum;
                }
        // Loaded faces.
        add_element_face_loads(run, a, e, n, NPRES, std::span<const double>(xe, 63),
                               std::span<const double>(U, static_cast<std::size_t>(nd)), nodes, b.s, area,
                               force);
    }

    // The element matrix, column by column.
    void form_matrix() {
        // Element matrix.
        std::fill(ske.begin(), ske.end(), 0.0);
        for (int d = 0; d < 3; ++d)
            for (int j = 0; j < n; ++j) {
                for (int gi = 0; gi < 3; ++gi)
                    for (int i = 0; i < n; ++i) {
                        double v = penalty ? alfa * b.P[d][gi][j][i] : 0.0;
                        if (d == gi)
                            v += alfa * (b.C[j][i] + b.V[j][i]) + b.M[j][i] * rdt;
                        S(d * n + j, gi * n + i) = v;
                    }
                if (mixed)
                    for (int k = 0; k < mp; ++k) {
                        S(d * n + j, pres0 + k) = alfa * b.A[d][k][j];
                        S(pres0 + k, d * n + j) = alfa * b.A[d][k][j];
                    }
            }
        if (mixed && segregated && (a.PASCOD == 4 || a.PASCOD == 0))
            for (int k = 0; k < mp; ++k)
                for (int l = 0; l < mp; ++l)
                    S(pres0 + k, pres0 + l) = b.Q[k][l];
        energy_matrix(b.C, b.H, b.M, n, nd, temp0, alfa, cc, rdt, ske);
    }

    // The element vector: the negative residual of the current iterate or the vector of the
    // segregated pass, the energy rows and the loads.
    void form_vector() {
        // Element vector.
        for (int d = 0; d < 3; ++d)
            for (int j = 0; j < n; ++j) {
                double f = 0.0;
                for (int i = 0; i < n; ++i) {
                    if (penalty)
                        for (int gi = 0; gi < 3; ++gi)
                            f -= b.P[d][gi][j][i] * U[gi * n + i];
                    f -= b.M[j][i] * rdt * (U[d * n + i] - U0[d * n + i]);
                    if (segregated)
                        f -= S(d * n + j, d * n + i) * vbar[d][i];
                    else
                        f -= (b.C[j][i] + b.V[j][i]) * U[d * n + i];
                }
                if (mixed && !segregated)
                    for (int k = 0; k < mp; ++k)
                        f -= b.A[d][k][j] * U[pres0 + k];
                FE[d * n + j] = f;
            }
        if (mixed && !segregated)
            for (int k = 0; k < mp; ++k) {
                double f = 0.0;
                for (int d = 0; d < 3; ++d)
                    for (int i = 0; i < n; ++i)
                        f += b.A[d][k][i] * U[d * n + i];
                FE[pres0 + k] = -f;
            }
        energy_residual(b.C, b.H, b.M, n, temp0, cc, rdt, U, U0, FE);
        if (mixed && segregated) {
            if (a.PASCOD == 5) {
                // Pressure gradient of the current pressures in the velocity rows.
                for (int d = 0; d < 3; ++d)
                    for (int i = 0; i < mp; ++i) {
                        double f = 0.0;
                        for (int k = 0; k < mp; ++k)
                            f += b.A[d][i][k] * U[pres0 + k];
                        FE[d * n + i] += f;
                    }
            } else if (a.PASCOD == 4) {
                for (int k = 0; k < mp; ++k) {
                    double f = 0.0;
                    for (int d = 0; d < 3; ++d)
                        for (int i = 0; i < n; ++i)
                            f += b.A[d][k][i] * U[d * n + i];
                    FE[pres0 + k] += f;
                }
            } else if (a.PASCOD == 0) {
                double X[3][NM];
                for (int d = 0; d < 3; ++d)
                    for (int i = 0; i < n; ++i) {
                        double x = 0.0;
                        for (int c = 0; c < n; ++c)
                            x -= (b.C[i][c] + b.V[i][c]) * U[d * n + c];
                        X[d][i] = x;
                    }
                for (int k = 0; k < mp; ++k) {
                    double f = 0.0;
                    for (int d = 0; d < 3; ++d)
                        for (int i = 0; i < n; ++i)
                            if (b.dl[i] != 0.0)
                                f += b.A[d][k][i] * X[d][i] / b.dl[i];
                    for (int l = 0; l < mp; ++l)
                        f += b.Q[k][l] * pbar[l];
                    FE[pres0 + k] -= f;
                }
            }
        }
        // Loads: body forces in y and z, face tractions in x, y and z.
        for (int j = 0; j < n; ++j) {
            FE[j] += b.s[0][j];
            FE[n + j] += b.by[j] + b.s[1][j];
            FE[2 * n + j] += b.bz[j] + b.s[2][j];
        }
    }

    // The velocity correction of the segregated pass with PASCOD 5.
    void correct_velocities() {
        // Velocity correction of the segregated pass with PASCOD 5.
        if (mixed && segregated && a.PASCOD == 5)
            for (int i = 0; i < n; ++i)
                for (int d = 0; d < 3; ++d) {
                    if (LM[d * n + i] == 0 || b.dl[i] == 0.0)
                        continue;
                    double corr = 0.0;
                    for (int k = 0; k < mp; ++k)
                        corr += b.A[d][k][i] * U[temp0 + k];
                    gnode(a, 2, d + 1, nodes[i]) += corr / b.dl[i];
                }
    }
};

} // namespace

int tetmat_element_dofs(int n) {
    if (n == 4 || n == 5 || n == 8 || n == 10 || n == 11)
        return 4 * n + pressure_slots(n);
    return 0;
}

void TETMAT(Run& run, ElementGroupArgs& a, TetmatWork& work, int e, int n, const int* nodes) {
    if (tetmat_element_dofs(n) == 0)
        pass_error(run, a, TetmatCall::pass,
                   "ELEMENT CODE " + std::to_string(n) + " IS NOT A TETRAHEDRON OF 4, 5, 8, 10 OR 11 NODES");
    TetmatCall c(run, a, work, e, n, nodes);
    std::memset(&work, 0, sizeof work);
    c.gather();
    const TetElement el{std::span<const double>(c.xe, 63),
                        std::span<const double>(c.U, static_cast<std::size_t>(c.nd)), n, e};
    c.integrate(el);
    c.form_matrix();
    c.form_vector();
    c.correct_velocities();
    assemble_element(run, a.assembly, global_system(a), c.ske,
                     std::span<const double>(c.FE, static_cast<std::size_t>(c.nd)),
                     std::span<const int>(c.LM, static_cast<std::size_t>(c.nd)), c.nd,
                     std::span<double>(c.packed, static_cast<std::size_t>(c.nd) * (c.nd + 1) / 2));
}

} // namespace vykf

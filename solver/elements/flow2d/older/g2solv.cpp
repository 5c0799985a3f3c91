#include "solver/elements/flow2d/older/g2solv.h"

#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/base/scratch_files.h"
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/flow2d/older/lumped_diagonals.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_unsym.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vykf {

using namespace flow2d;

namespace {

constexpr int K = kMaxNodes;

[[noreturn]] void refuse(const std::string& why) {
    stop_run(stopping_text("G2SOLV: " + why));
}

struct ElementCoupling {
    double Bx[K][4], By[K][4], Br[K][4];
};

// The mixed coupling blocks of element el on the reduced rule, as the implicit pass forms them.
void coupling_blocks(Run& run, const Flow2DList& L, const Element2D& el, ElementCoupling& c) {
    const int n = el.n;
    const int nr = std::max(std::clamp<int>(L.NGAUS, 1, 3) - 1, 1);
    const bool axi = L.INDAX == 1;
    std::memset(&c, 0, sizeof c);
    const QuadElement q = quad_element(L, el, n, el.ndes);
    const std::span<const double> xs(el.x, n);
    QuadPoint pt;
    for (int ir = 0; ir < nr; ++ir)
        for (int is = 0; is < nr; ++is) {
            SFQUAD(run, q, kXG[nr - 1][ir], kXG[nr - 1][is], 0, pt);
            add_coupling(c, pt, n, kWG[nr - 1][ir] * kWG[nr - 1][is] * pt.det, radius_at(L, pt, xs, n), axi);
        }
}

using Rows = std::vector<std::vector<G2SolvWork::Coupling>>;

// The coupling blocks of every element summed by velocity node.
Rows coupling_rows(Run& run, Flow2DList& L) {
    Rows rows(static_cast<std::size_t>(std::max(L.NP, 0)));
    Element2D el;
    ElementCoupling c;
    for (int e = 1; e <= L.NET; ++e) {
        L.NBREL = e;
        gather_element(run, L, e, el, {});
        coupling_blocks(run, L, el, c);
        for (int i = 0; i < el.n; ++i) {
            auto& row = rows[static_cast<std::size_t>(el.node[i] - 1)];
            for (int k = 0; k < std::min(4, el.n); ++k) {
                const int pk = el.node[k];
                auto it = std::find_if(row.begin(), row.end(),
                                       [&](const G2SolvWork::Coupling& t) { return t.node == pk; });
                if (it == row.end())
                    it = row.insert(row.end(), G2SolvWork::Coupling{pk, 0.0, 0.0, 0.0, 0.0});
                it->bx += c.Bx[i][k];
                it->by += c.By[i][k];
                it->dx += c.Bx[i][k] + c.Br[i][k];
                it->dy += c.By[i][k];
            }
        }
    }
    return rows;
}

bool has_pressure(const G2SolvWork& W, int node) {
    return W.index[static_cast<std::size_t>(node - 1)] != 0;
}

std::span<const double> element_mesh(const G2ImplTail& T) {
    return T.IALE == 1 ? T.VMESH : std::span<const double>();
}

// Numbers component `dof` (1 vx, 2 vy) node by node where its entry of ID is not 0; the count.
int number_component(G2SolvWork& W, int NP, int dof) {
    int neq = 0;
    for (int node = 1; node <= NP; ++node) {
        int& e = W.ID[id_at(dof, node)];
        if (e != 0)
            e = ++neq;
    }
    return neq;
}

void check_fits(const Flow2DList& L, const G2SolvWork& W, int neq, int nwk, const char* what) {
    if (static_cast<std::size_t>(neq) > L.RHS.size() || static_cast<std::size_t>(neq) + 1 > W.MAXA.size() ||
        static_cast<std::size_t>(neq) + 1 > W.MHT.size() || static_cast<std::size_t>(nwk) > L.SKYUP.size() ||
        static_cast<std::size_t>(nwk) > L.SKYLO.size())
        refuse(std::string("THE ") + what + " SYSTEM OF " + std::to_string(neq) + " EQUATIONS AND " +
               std::to_string(nwk) + " TERMS DOES NOT FIT THE RESERVED ARRAYS");
}

// The momentum system of component P (1 vx, 2 vy) for the new values: the element matrices
// Kv + C (+ M / DT transient, + the axisymmetric term) with the pressure force of the accumulated
// pressures and the prescribed values on the right, then the lumped term of every equation.
void momentum(Run& run, Flow2DList& L, const G2ImplTail& T, G2SolvWork& W, int P) {
    const int n = std::clamp<int>(L.NDIM, 1, K);
    const int ng = std::clamp<int>(L.NGAUS, 1, 3);
    const double rho = L.GUSM, mu = L.AMI;
    const bool axi = L.INDAX == 1, transient = L.NSTAC == 0;
    const double g = P == 1 ? L.FB2 : L.FB3;
    Element2D el;
    const std::span<const double> rel_mesh =
        T.IALE == 1 ? std::span<const double>(el.vm, 2 * n) : std::span<const double>();
    QuadPoint pt;
    for (int e = 1; e <= L.NET; ++e) {
        L.NBREL = e;
        gather_element(run, L, e, el, element_mesh(T));
        double Kv[K][K] = {}, C[K][K] = {}, M[K][K] = {}, Ax[K][K] = {}, f[K] = {};
        const QuadElement q = quad_element(L, el, n, el.ndes);
        const std::span<const double> xs(el.x, n);
        for (int ir = 0; ir < ng; ++ir)
            for (int is = 0; is < ng; ++is) {
                const auto [u, v, r] =
                    convection_point(run, L, q, xs, rel_mesh, std::span<const double>(el.e0, 2 * n), n,
                                     kXG[ng - 1][ir], kXG[ng - 1][is], pt);
                const double w = pt.det * kWG[ng - 1][ir] * kWG[ng - 1][is];
                for (int i = 0; i < n; ++i) {
                    const double Ni = pt.N[i];
                    for (int j = 0; j < n; ++j) {
                        const double Nxj = pt.dNdx[j], Nyj = pt.dNdy[j];
                        Kv[i][j] += mu * w * (pt.dNdx[i] * Nxj + pt.dNdy[i] * Nyj);
                        C[i][j] += rho * w * Ni * (u * Nxj + v * Nyj);
                        M[i][j] += rho * w * Ni * pt.N[j];
                        if (axi)
                            Ax[i][j] -=
                                P == 1 ? mu * w * Ni * (Nxj / r - pt.N[j] / (r * r)) : mu * w * Ni * Nxj / r;
                    }
                    f[i] += rho * w * (1.0 + L.BETA * L.TETAO) * g * Ni;
                }
            }
        const double* vals = el.e1 + (P - 1) * n;
        const double* old = el.e0 + (P - 1) * n;
        const double* Tn = el.e1 + 2 * n + 4;
        double S[K * K], FE[K];
        int LM[K];
        for (int i = 0; i < n; ++i) {
            LM[i] = W.ID[id_at(P, el.node[i])];
            double fe = f[i];
            for (int j = 0; j < n; ++j) {
                double a = Kv[i][j] + C[i][j] + Ax[i][j];
                if (transient) {
                    a += M[i][j] / L.DT;
                    fe += M[i][j] * old[j] / L.DT;
                }
                fe -= L.BETA * g * M[i][j] * Tn[j];
                S[j * n + i] = a;
            }
            FE[i] = fe;
        }
        // The prescribed values of the component move to the right-hand side.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (W.ID[id_at(P, el.node[j])] == 0)
                    FE[i] -= S[j * n + i] * vals[j];
        ADDSTF(run, L.SKYUP, L.RHS, L.SKYLO, std::span<const double>(S, n * n),
               std::span<const double>(FE, n), W.MAXA, std::span<const int>(LM, n), n, 1);
    }
    // The pressure force of the accumulated pressures, and the lumped term that relaxes each equation
    // towards the current value.
    for (int node = 1; node <= L.NP; ++node) {
        const int eq = W.ID[id_at(P, node)];
        if (eq == 0)
            continue;
        double force = 0.0;
        for (const G2SolvWork::Coupling& t : W.rows[static_cast<std::size_t>(node - 1)])
            force += (P == 1 ? t.bx : t.by) * W.second[static_cast<std::size_t>(t.node - 1)];
        const double d = W.lumped[static_cast<std::size_t>(node - 1)];
        L.SKYUP[static_cast<std::size_t>(W.MAXA[eq - 1] - 1)] += d;
        L.RHS[static_cast<std::size_t>(eq - 1)] += d * L.GNODE[gnode_at(kCurrent, P, node)] - force;
    }
}

// The right-hand side of a pressure phase (0: D v + L p, 3: D v, over the pressure unknowns) or of
// a velocity correction (4, 5: minus the gradient of the correction at the nodes of the free
// component), from the coupling rows of the velocity nodes.
void pressure_phase_vector(Flow2DList& L, G2SolvWork& W, int P) {
    for (int node = 1; node <= L.NP; ++node) {
        const auto& row = W.rows[static_cast<std::size_t>(node - 1)];
        const bool fu = W.ID[id_at(kVx, node)] != 0, fv = W.ID[id_at(kVy, node)] != 0;
        if (P >= 4) {
            const int dof = P - 3;
            if (!(dof == 1 ? fu : fv))
                continue;
            double g = 0.0;
            for (const G2SolvWork::Coupling& t : row)
                g += (dof == 1 ? t.bx : t.by) * W.first[static_cast<std::size_t>(t.node - 1)];
            L.RHS[static_cast<std::size_t>(node - 1)] -= g;
            continue;
        }
        const double u = L.GNODE[gnode_at(kCurrent, kVx, node)], v = L.GNODE[gnode_at(kCurrent, kVy, node)];
        // L p = D lumped^-1 B p, the gradient of p at this velocity node first.
        double tu = 0.0, tv = 0.0;
        const double d = W.lumped[static_cast<std::size_t>(node - 1)];
        if (P == 0 && d != 0.0)
            for (const G2SolvWork::Coupling& t : row)
                if (has_pressure(W, t.node)) {
                    tu += fu ? t.bx * W.first[static_cast<std::size_t>(t.node - 1)] / d : 0.0;
                    tv += fv ? t.by * W.first[static_cast<std::size_t>(t.node - 1)] / d : 0.0;
                }
        for (const G2SolvWork::Coupling& t : row)
            if (has_pressure(W, t.node))
                L.RHS[static_cast<std::size_t>(t.node - 1)] += t.dx * (u + tu) + t.dy * (v + tv);
    }
}

// Factorises and solves the pressure system (the solution in RHS).
void solve_pressure(Run& run, Flow2DList& L, G2SolvWork& W) {
    UACTCL(run, L.SKYUP, L.SKYLO, L.RHS, W.MAXA, W.NEQ, 1);
    UACTCL(run, L.SKYUP, L.SKYLO, L.RHS, W.MAXA, W.NEQ, 2);
}

void give_pressures(Flow2DList& L, const G2SolvWork& W) {
    for (int node = 1; node <= L.NP; ++node)
        if (W.index[static_cast<std::size_t>(node - 1)])
            L.GNODE[gnode_at(kCurrent, kPressure, node)] = W.second[static_cast<std::size_t>(node - 1)];
}

void check_group(const Flow2DList& L, const G2SolvWork& W, const Run& run) {
    if (L.NDIM != 4 && L.NDIM != 9)
        refuse("ELEMENTS OF " + std::to_string(L.NDIM) + " NODES");
    if (L.PENALT > 0.0)
        refuse("THE PENALTY FACTOR " + std::to_string(L.PENALT) +
               " (THE GROUP TAKES THE MIXED FORMULATION ONLY)");
    if (L.assembly.symmetrise || run.ISPARS == 1)
        refuse("THE SYMMETRIC OR SPARSE PATH (THE GROUP SOLVES UNSYMMETRIC SKYLINE SYSTEMS)");
    if (!(L.DT > 0.0))
        refuse("THE STEP SIZE DT = " + std::to_string(L.DT));
    const std::size_t np = static_cast<std::size_t>(std::max(L.NP, 0));
    if (W.ID.size() < 6 * np || W.first.size() < np || W.second.size() < np || W.lumped.size() < np ||
        W.index.size() < np || W.correction.size() < np)
        refuse("WORK ARRAYS SHORTER THAN THE " + std::to_string(L.NP) + " NODES");
}

} // namespace

void start_g2solv(G2SolvWork& W, const Flow2DList& L, std::span<int> ID, std::span<int> MAXA,
                  std::span<int> MHT, std::span<const int> CODES) {
    const std::size_t np = static_cast<std::size_t>(std::max(L.NP, 0));
    W.P = 0;
    W.ID = ID;
    W.MAXA = MAXA;
    W.MHT = MHT;
    W.first.assign(np, 0.0);
    W.second.assign(np, 0.0);
    W.lumped.assign(np, 0.0);
    W.correction.assign(np, 0.0);
    W.index.assign(np, 0);
    W.rows.assign(np, {});
    W.NEQ = W.NWK = 0;
    const int n = std::clamp<int>(L.NDIM, 1, K);
    for (int e = 1; e <= L.NET; ++e)
        for (int k = 0; k < std::min(4, n); ++k) {
            const int node = L.NEL[nel_at(k + 1, e, L.NDIM)];
            if (node >= 1 && static_cast<std::size_t>(node) <= np && CODES.size() >= 6 * np &&
                CODES[id_at(kPressure, node)] == 0)
                W.index[static_cast<std::size_t>(node - 1)] = 1;
        }
    // Prescribed pressures keep their values in the pairs.
    for (std::size_t node = 1; node <= np; ++node)
        W.first[node - 1] = W.second[node - 1] =
            L.GNODE[gnode_at(kCurrent, kPressure, static_cast<int>(node))];
}

void G2BLK(Run& run, Flow2DList& L, G2SolvWork& W) {
    W.rows = coupling_rows(run, L);
    for (int e = 1; e <= L.NET; ++e) {
        const int first = L.NEL[nel_at(1, e, L.NDIM)];
        run.out(L.IIZLAZ).list("MAXA(NE1) =", W.MAXA[static_cast<std::size_t>(first - 1)]);
    }
}

void G2ASM(Run& run, Flow2DList& L, const G2ImplTail& T, G2SolvWork& W, int mode) {
    const int n = std::clamp<int>(L.NDIM, 1, K);
    Element2D el;
    const std::span<const double> rel_mesh =
        T.IALE == 1 ? std::span<const double>(el.vm, 2 * n) : std::span<const double>();
    if (mode == 1) {
        // Half the absolute row sums: the relaxation of the momentum systems and the scale of the
        // pressure corrections, chosen for the convergence of the phases.
        std::fill(W.lumped.begin(), W.lumped.end(), 0.0);
        double D[K];
        for (int e = 1; e <= L.NET; ++e) {
            L.NBREL = e;
            gather_element(run, L, e, el, element_mesh(T));
            lumped_diagonals(run, L, el, rel_mesh, D);
            for (int i = 0; i < n; ++i)
                W.lumped[static_cast<std::size_t>(el.node[i] - 1)] += 0.5 * D[i];
        }
        return;
    }
    for (int node = 1; node <= L.NP; ++node)
        W.ID[id_at(kPressure, node)] = node;
    W.NEQ = L.NP;
    if (static_cast<std::size_t>(W.NEQ) + 1 > W.MAXA.size() ||
        static_cast<std::size_t>(W.NEQ) + 1 > W.MHT.size())
        check_fits(L, W, W.NEQ, 0, "PRESSURE");
    // The patch of each velocity node: the corner pressures it couples with.
    const Rows rows = coupling_rows(run, L);
    std::size_t width = 1;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    std::vector<int> patches(rows.size() * (width + 1), 0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t a = 0; a < rows[i].size(); ++a)
            patches[i * (width + 1) + a] = rows[i][a].node;
    const int w = static_cast<int>(width);
    MAXAT1(run, W.MAXA, W.MHT, W.ID, patches, L.NP, w, W.NEQ, W.NWK, 6, w + 1, 4);
    check_fits(L, W, W.NEQ, W.NWK, "PRESSURE");
    CLEAR(run, L.SKYUP, W.NWK);
    CLEAR(run, L.SKYLO, W.NWK);
    std::vector<int> LM(width);
    std::vector<double> S(width * width), FE(width, 0.0);
    for (int node = 1; node <= L.NP; ++node) {
        const auto& row = rows[static_cast<std::size_t>(node - 1)];
        const double d = W.lumped[static_cast<std::size_t>(node - 1)];
        const bool fu = W.ID[id_at(kVx, node)] != 0, fv = W.ID[id_at(kVy, node)] != 0;
        if (d == 0.0 || !(fu || fv) || row.empty())
            continue;
        const std::size_t m = row.size();
        for (std::size_t a = 0; a < m; ++a) {
            LM[a] = has_pressure(W, row[a].node) ? row[a].node : 0;
            for (std::size_t b = 0; b < m; ++b)
                S[b * m + a] = ((fu ? row[a].dx * row[b].bx : 0.0) + (fv ? row[a].dy * row[b].by : 0.0)) / d;
        }
        ADDSTF(run, L.SKYUP, L.RHS, L.SKYLO, std::span<const double>(S.data(), m * m),
               std::span<const double>(FE.data(), m), W.MAXA, std::span<const int>(LM.data(), m),
               static_cast<int>(m), 1);
    }
    for (int node = 1; node <= L.NP; ++node)
        if (!has_pressure(W, node))
            L.SKYUP[static_cast<std::size_t>(W.MAXA[node - 1] - 1)] = 1.0;
}

void G2SOLV(Run& run, Flow2DList& L, const G2ImplTail& T, G2SolvWork& W) {
    L.NBREL = 1;
    check_group(L, W, run);
    FortranWriter& lst = run.out(L.IIZLAZ);
    int& P = W.P;
    if (P == 0 || P == 3 || P == 4 || P == 5) {
        G2ASM(run, L, T, W, 1);
        G2ASM(run, L, T, W, 2);
        CLEAR(run, L.RHS, W.NEQ);
        if (P == 0 || P == 3)
            G2BLK(run, L, W);
    }
    for (;;) {
        if (P == 1 || P == 2) {
            W.NEQ = number_component(W, L.NP, P);
            check_fits(L, W, W.NEQ, 0, P == 1 ? "VX" : "VY");
            MAXAT1(run, W.MAXA, W.MHT, W.ID, L.NEL, L.NET, L.NDIM, W.NEQ, W.NWK, 6, L.NDIM + 1, P);
            check_fits(L, W, W.NEQ, W.NWK, P == 1 ? "VX" : "VY");
            CLEAR(run, L.SKYUP, W.NWK);
            CLEAR(run, L.SKYLO, W.NWK);
            CLEAR(run, L.RHS, W.NEQ);
            momentum(run, L, T, W, P);
            L.NBREL = L.NET + 1;
            return;
        }
        CLEAR(run, L.RHS, P >= 4 ? L.NP : W.NEQ);
        pressure_phase_vector(L, W, P);
        L.NBREL = L.NET + 1;
        const std::span<double> sol = L.RHS.first(static_cast<std::size_t>(L.NP));
        if (P == 0 || P == 3) {
            solve_pressure(run, L, W);
            if (P == 0 && run.IDEBUG > 0)
                WRRSCR(run, sol, L.NP, "RESE");
            for (int node = 1; node <= L.NP; ++node) {
                const std::size_t k = static_cast<std::size_t>(node - 1);
                if (!W.index[k]) {
                    if (P == 3)
                        W.first[k] = 0.0; // a prescribed pressure takes no correction
                    continue;
                }
                if (P == 0) {
                    W.second[k] = (W.first[k] + sol[k]) * 0.5;
                    lst.list("RESE=", node, W.first[k], W.second[k]);
                } else {
                    W.first[k] = W.correction[k] = sol[k];
                    W.second[k] += sol[k];
                    lst.list("PRITIS 1,2= ", node, W.first[k], W.second[k]);
                }
            }
            give_pressures(L, W);
            P = P == 0 ? 1 : 4;
            continue;
        }
        // 4, 5: the velocity corrections.
        const int dof = P - 3;
        for (int node = 1; node <= L.NP; ++node) {
            const std::size_t k = static_cast<std::size_t>(node - 1);
            const int eq = W.ID[id_at(dof, node)];
            if (eq == 0 || W.lumped[k] == 0.0)
                continue;
            L.GNODE[gnode_at(kCurrent, dof, node)] += sol[k] / W.lumped[k];
            if (P == 4)
                lst.list("I, GNODE(2,1,I)= ", node, eq);
        }
        if (P == 4) {
            P = 5;
            continue;
        }
        W.first = W.second;
        return;
    }
}

} // namespace vykf

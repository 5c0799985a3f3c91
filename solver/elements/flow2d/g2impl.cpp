#include "solver/elements/flow2d/g2impl.h"

#include "solver/base/run.h"
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/flow2d/flux_records.h"
#include "solver/elements/library/quad_shape.h"
#include "solver/elements/library/viscosity_laws.h"
#include "solver/linalg/element_assembly.h"

#include <algorithm>
#include <cstring>

namespace vykf {

using namespace flow2d;

namespace {

constexpr int K = kMaxNodes;

// The element blocks (row = test function, column = trial function); D4 and C4 are the diffusion
// and source blocks of the fourth nodal field.
struct Blocks {
    double Kv[K][K], Kv2[K][K], C[K][K], M[K][K], Jux[K][K], Jvy[K][K], Juy[K][K], Jvx[K][K];
    double Gx[K][K], Gy[K][K], KT[K][K], Au[K][K], Av[K][K], Puv[K][K], Pvu[K][K], Pru[K][K], Prv[K][K];
    double D4[K][K], C4[K][K];
    double Bx[K][4], By[K][4], Br[K][4];
    double fx[K], fy[K], q[K], tx[K], ty[K];
};

// One element of the implicit routine: its constants and work storage and the stages that form it,
// in the order form() runs them.
struct ImplicitForm {
    ImplicitForm(Run& r, Flow2DList& list, const G2ImplTail& tail, const ImplicitBuild& b_,
                 std::optional<FluxRecords>& records, Element2D& element, ImplicitElement& o, double f4)
        : run(r), L(list), T(tail), build(b_), flux(records), el(element), out(o), fourth(f4) {}

    Run& run;
    Flow2DList& L;
    const G2ImplTail& T;
    const ImplicitBuild& build;
    std::optional<FluxRecords>& flux;
    Element2D& el;
    ImplicitElement& out;
    const double fourth;
    const int n = std::clamp<int>(L.NDIM, 1, kMaxNodes);
    const int nd = 3 * n + 4;
    const int order = build.second_build ? nd + n : nd;
    const int ng = std::clamp<int>(L.NGAUS, 1, 3);
    const int nr = std::max(ng - 1, 1); // reduced rule
    const double rho = L.GUSM, c = L.CC, kap = L.AKT, mu = L.AMI, lam = L.PENALT, beta = L.BETA;
    const double A = T.ALFA;
    const bool axi = L.INDAX == 1;
    const bool transient = L.NSTAC == 0;
    const bool second = build.second_build;
    const bool field4 = second && fourth > 0.0;
    const std::span<const double> mesh = T.IALE == 1 ? T.VMESH : std::span<const double>();
    // The convection is relative to the mesh velocities in moving-mesh groups.
    const std::span<const double> rel_mesh =
        T.IALE == 1 ? std::span<const double>(el.vm, 2 * n) : std::span<const double>();
    const std::span<const double> xs{el.x, static_cast<std::size_t>(n)};
    const int U0 = 0, V0 = n, P0 = 2 * n, T0 = 2 * n + 4, F0 = nd;

    Blocks b;
    QuadPoint pt;
    double* const ske = out.S;
    double* const R = out.R;
    double e1x[kMaxOrder], e0x[kMaxOrder];

    double& S(int row, int col) { return ske[static_cast<std::size_t>(col) * order + row]; }
    void point(const QuadElement& q, double rr, double ss, int edge) {
        if (second)
            SFQUAD2(run, q, rr, ss, edge, pt);
        else
            SFQUAD(run, q, rr, ss, edge, pt);
    }

    // The element's values, with the fourth field of a second build behind them.
    void gather(int e) {
        gather_element(run, L, e, el, mesh);
        std::memset(&b, 0, sizeof b);
        // The element vectors: the gathered ones and, in a second build, the fourth field behind them.
        std::copy(el.e1, el.e1 + nd, e1x);
        std::copy(el.e0, el.e0 + nd, e0x);
        std::copy(el.LM, el.LM + nd, out.LM);
        for (int i = 0; i < n && second; ++i) {
            const int node = el.node[i];
            out.LM[nd + i] = L.ID[id_at(kPotential, node)];
            e1x[nd + i] = L.GNODE[gnode_at(kCurrent, kPotential, node)];
            e0x[nd + i] = L.GNODE[gnode_at(kPrevious, kPotential, node)];
        }
    }

    // The blocks on the main rule.
    void integrate_main(const QuadElement& q) {
        // Main rule.
        for (int ir = 0; ir < ng; ++ir) {
            for (int is = 0; is < ng; ++is) {
                double mu_law = mu;
                const auto [u, v, r] = convection_point(
                    run, L, q, xs, rel_mesh, std::span<const double>(el.e0, 2 * n), n, kXG[ng - 1][ir],
                    kXG[ng - 1][is], pt, second, build.casson ? &mu_law : nullptr);
                const double mp = build.casson ? mu_law : mu;
                const double w = pt.det * kWG[ng - 1][ir] * kWG[ng - 1][is];
                const double ux = pt.dvxdx, vy = pt.dvydy, uy = pt.dvxdy, vx = pt.dvydx;
                for (int i = 0; i < n; ++i) {
                    const double Ni = pt.N[i], Nxi = pt.dNdx[i], Nyi = pt.dNdy[i];
                    const double rwN = rho * w * Ni;
                    for (int j = 0; j < n; ++j) {
                        const double Nj = pt.N[j], Nxj = pt.dNdx[j], Nyj = pt.dNdy[j];
                        const double grad = Nxi * Nxj + Nyi * Nyj;
                        const double NN = rwN * Nj;
                        b.Kv[i][j] += mp * w * grad;
                        b.C[i][j] += rwN * (u * Nxj + v * Nyj);
                        b.M[i][j] += NN;
                        b.Jux[i][j] += ux * NN;
                        b.Jvy[i][j] += vy * NN;
                        b.Juy[i][j] += uy * NN;
                        b.Jvx[i][j] += vx * NN;
                        b.Gx[i][j] += c * pt.dTdx * NN;
                        b.Gy[i][j] += c * pt.dTdy * NN;
                        if (axi) {
                            b.KT[i][j] += kap * w * (grad - Ni * Nxj / r);
                            b.Au[i][j] -= mp * w * Ni * (Nxj / r - Nj / (r * r));
                            b.Av[i][j] -= mp * w * Ni * Nxj / r;
                        } else {
                            b.KT[i][j] += kap * w * grad;
                        }
                        if (field4) {
                            b.D4[i][j] += fourth * w * (axi ? grad - Ni * Nxj / r : grad);
                            b.C4[i][j] -= fourth * w * Ni * (Nxj * pt.d4dx + Nyj * pt.d4dy);
                        }
                    }
                    b.fx[i] += rho * w * (1.0 + beta * L.TETAO) * L.FB2 * Ni;
                    b.fy[i] += rho * w * (1.0 + beta * L.TETAO) * L.FB3 * Ni;
                }
                if (build.main_rule_coupling && L.PENALT < 1.0)
                    add_coupling(b, pt, n, w, r, axi);
            }
        }
        std::memcpy(b.Kv2, b.Kv, sizeof b.Kv);
    }

    // The mixed coupling and penalty terms on the reduced rule.
    void integrate_reduced(const QuadElement& q) {
        // Mixed coupling and penalty terms on the reduced rule.
        const bool reduced_coupling = L.PENALT < 1.0 && !build.main_rule_coupling;
        if (reduced_coupling || L.PENALT > 0.0) {
            for (int ir = 0; ir < nr; ++ir) {
                for (int is = 0; is < nr; ++is) {
                    point(q, kXG[nr - 1][ir], kXG[nr - 1][is], 0);
                    const double r = radius_at(L, pt, xs, n);
                    const double w = kWG[nr - 1][ir] * kWG[nr - 1][is] * pt.det;
                    if (reduced_coupling)
                        add_coupling(b, pt, n, w, r, axi);
                    if (L.PENALT > 0.0) {
                        for (int a = 0; a < n; ++a) {
                            for (int bb = 0; bb < n; ++bb) {
                                const double xx = lam * w * pt.dNdx[a] * pt.dNdx[bb];
                                const double yy = lam * w * pt.dNdy[a] * pt.dNdy[bb];
                                const double xy = lam * w * pt.dNdx[a] * pt.dNdy[bb];
                                const double yx = lam * w * pt.dNdy[a] * pt.dNdx[bb];
                                b.Kv[a][bb] += xx;
                                b.Kv2[a][bb] += yy;
                                b.Juy[a][bb] += xy;
                                b.Puv[a][bb] += xy;
                                b.Jvx[a][bb] += yx;
                                b.Pvu[a][bb] += yx;
                                if (axi) {
                                    b.Pru[a][bb] += lam * w * pt.dNdx[a] * pt.N[bb] / r;
                                    b.Prv[a][bb] += lam * w * pt.dNdy[a] * pt.N[bb] / r;
                                }
                            }
                            if (axi)
                                for (int k = 0; k < 4; ++k)
                                    b.Br[a][k] -= w * pt.N[a] * pt.P[k] / r;
                        }
                    }
                }
            }
        }
    }

    // The boundary records: tractions of the current field or heat fluxes.
    void integrate_boundary(const QuadElement& q, int e) {
        if (build.tractions) {
            // Boundary records as tractions of the current field: the record's fourth and fifth integers
            // weight the two components; a record whose fourth field is 3 adds nothing.
            for_each_loaded_edge(L, el, e, [&](const std::int32_t* f, bool on_r, double coord) {
                if (f[3] == 3)
                    return;
                for_each_edge_point(L, ng, on_r, coord, [&](double r, double s, double w) {
                    point(q, r, s, 1);
                    const double we = w * pt.edge_len;
                    for (int i = 0; i < n; ++i) {
                        b.tx[i] += f[3] * we * pt.flux_x * pt.N[i];
                        b.ty[i] += f[4] * we * pt.flux_y * pt.N[i];
                    }
                });
                L.PGAUS = pt.pressure;
            });
        } else {
            // Boundary heat fluxes of the records of this element.
            for (const FluxRecords::Edge& fe : flux->edges(e)) {
                double tf = flux->value(run, L, fe);
                for_each_edge_point(L, ng, fe.on_r, fe.coord, [&](double rr, double ss, double w) {
                    point(q, rr, ss, fe.code);
                    const double r = radius_at(L, pt, xs, n);
                    const double we = pt.edge_len * r * w;
                    for (int i = 0; i < n; ++i)
                        b.q[i] += tf * we * pt.N[i];
                });
                L.PGAUS = pt.pressure;
            }
        }
    }

    // The element matrix (the tangent), column by column.
    void form_matrix() {
        // Element matrix.
        std::fill(ske, ske + static_cast<std::size_t>(order) * order, 0.0);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                double uu = b.Kv[i][j] + b.C[i][j] + b.Jux[i][j];
                double vu = b.Jvx[i][j];
                double vv = b.Kv2[i][j] + b.C[i][j] + b.Jvy[i][j];
                if (axi) {
                    uu += b.Au[i][j];
                    vv += b.Av[i][j];
                    if (L.PENALT > 0.0) {
                        uu += b.Pru[i][j];
                        vu += b.Prv[i][j];
                    }
                }
                S(U0 + i, U0 + j) = A * uu;
                S(U0 + i, V0 + j) = A * b.Juy[i][j];
                S(V0 + i, U0 + j) = A * vu;
                S(V0 + i, V0 + j) = A * vv;
                S(U0 + i, T0 + j) = beta * L.FB2 * b.M[i][j];
                S(V0 + i, T0 + j) = beta * L.FB3 * b.M[i][j];
                S(T0 + i, U0 + j) = A * b.Gx[i][j];
                S(T0 + i, V0 + j) = A * b.Gy[i][j];
                S(T0 + i, T0 + j) = A * (b.KT[i][j] + c * b.C[i][j]);
                if (transient) {
                    S(U0 + i, U0 + j) += b.M[i][j] / L.DT;
                    S(V0 + i, V0 + j) += b.M[i][j] / L.DT;
                    S(T0 + i, T0 + j) += c * b.M[i][j] / L.DT;
                }
                if (field4) {
                    S(F0 + i, F0 + j) = A * b.D4[i][j];
                    S(T0 + i, F0 + j) = A * 2.0 * b.C4[i][j];
                }
            }
            for (int k = 0; k < 4; ++k) {
                S(U0 + i, P0 + k) = A * b.Bx[i][k];
                S(V0 + i, P0 + k) = A * b.By[i][k];
                S(P0 + k, U0 + i) = A * (b.Bx[i][k] + b.Br[i][k]);
                S(P0 + k, V0 + i) = A * b.By[i][k];
            }
        }
    }

    // The residual at the current iterate.
    void form_residual() {
        // Residual at the current iterate.
        const double* u = e1x + U0;
        const double* v = e1x + V0;
        const double* p = e1x + P0;
        const double* Tn = e1x + T0;
        const double* phi = e1x + F0;
        std::fill(R, R + kMaxOrder, 0.0);
        for (int i = 0; i < n; ++i) {
            double ru = b.fx[i], rv = b.fy[i], rt = b.q[i], rf = 0.0;
            if (build.tractions) {
                ru += b.tx[i];
                rv += b.ty[i];
            }
            for (int j = 0; j < n; ++j) {
                ru -= (b.Kv[i][j] + b.C[i][j]) * u[j] + b.Puv[i][j] * v[j] + beta * L.FB2 * b.M[i][j] * Tn[j];
                rv -=
                    (b.Kv2[i][j] + b.C[i][j]) * v[j] + b.Pvu[i][j] * u[j] + beta * L.FB3 * b.M[i][j] * Tn[j];
                rt -= b.Gx[i][j] * u[j] + b.Gy[i][j] * v[j] + b.KT[i][j] * Tn[j];
                if (axi) {
                    ru -= b.Au[i][j] * u[j];
                    rv -= b.Av[i][j] * v[j];
                    if (L.PENALT > 0.0) {
                        ru -= b.Pru[i][j] * u[j];
                        rv -= b.Prv[i][j] * u[j];
                    }
                }
                if (transient) {
                    ru -= b.M[i][j] * (u[j] - e0x[U0 + j]) / L.DT;
                    rv -= b.M[i][j] * (v[j] - e0x[V0 + j]) / L.DT;
                    rt -= c * b.M[i][j] * (Tn[j] - e0x[T0 + j]) / L.DT;
                }
                if (field4) {
                    rt -= b.C4[i][j] * phi[j];
                    rf -= b.D4[i][j] * phi[j];
                }
            }
            for (int k = 0; k < 4; ++k) {
                ru -= b.Bx[i][k] * p[k];
                rv -= b.By[i][k] * p[k];
            }
            R[U0 + i] = ru;
            R[V0 + i] = rv;
            R[T0 + i] = rt;
            if (second)
                R[F0 + i] = rf;
        }
        for (int k = 0; k < 4; ++k) {
            double rp = 0.0;
            for (int j = 0; j < n; ++j)
                rp -= (b.Bx[j][k] + b.Br[j][k]) * u[j] + b.By[j][k] * v[j];
            R[P0 + k] = rp;
        }
    }
};

} // namespace

namespace flow2d {

ImplicitElements::ImplicitElements(Run& run, const Flow2DList& L, const G2ImplTail& T, ImplicitBuild build)
    : T_(T), build_(build) {
    if (!build.tractions)
        flux_.emplace(run, L);
    if (build.wall_shear)
        wall_sides_ = wall_side_counts(L, T.IALE == 1 ? T.VMESH : std::span<const double>());
}

void ImplicitElements::form(Run& run, Flow2DList& L, int e, ImplicitElement& out, double fourth) {
    ImplicitForm f(run, L, T_, build_, flux_, el_, out, fourth);
    out.n = f.n;
    out.nd = f.nd;
    out.order = f.order;
    f.gather(e);
    const QuadElement q = quad_element(L, el_, f.n, f.nd, std::span<const double>(f.e1x, f.order));
    f.integrate_main(q);
    f.integrate_reduced(q);
    f.integrate_boundary(q, e);
    f.form_matrix();
    f.form_residual();

    // Wall shear stresses of the current iterate.
    if (build_.wall_shear)
        OPNED2(run, L, el_, wall_sides_);
}

} // namespace flow2d

void G2IMPL(Run& run, Flow2DList& L, const G2ImplTail& T) {
    L.NBREL = 1;
    if (L.NET < 1)
        return;
    begin_assembly(run, L.assembly);
    ImplicitElements elements(run, L, T);
    ImplicitElement w;
    for (int e = 1; e <= L.NET; ++e) {
        L.NBREL = e;
        elements.form(run, L, e, w);
        const std::span<double> ske = L.SKE.first(static_cast<std::size_t>(w.nd) * w.nd);
        std::copy(w.S, w.S + ske.size(), ske.begin());
        assemble_element(run, L.assembly, global_system(L), ske, std::span<const double>(w.R, w.nd),
                         std::span<const std::int32_t>(w.LM, w.nd), w.nd, w.packed);
    }
    L.NBREL = L.NET + 1;
}

} // namespace vykf

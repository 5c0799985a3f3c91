#include "solver/elements/flow2d/g2seg4.h"

#include "solver/base/run.h"
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/library/quad_shape.h"
#include "solver/elements/library/viscosity_laws.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/time_function.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vykf {

using namespace flow2d;

namespace {

constexpr int K = kMaxNodes;

struct SegBlocks {
    double C[K][K], Kv[K][K], Kv2[K][K], M[K][K], Jux[K][K], Jvy[K][K], Au[K][K], Av[K][K];
    double Puv[K][K], Pvu[K][K], Pru[K][K], Prv[K][K];
    double Hx[K][4], Hy[K][4], Bx[K][4], By[K][4];
    double Q[4][4];
    double Du[K], Dv[K], tx[K], ty[K];
    double Uz[K], Vz[K];
};

// One call of the pass: its constants, the element work storage and the stages of an element, in
// the order the pass runs them.
struct Seg4Pass {
    Seg4Pass(Run& r, Flow2DList& list, const G2Seg4Tail& tail) : run(r), L(list), T(tail) {}

    Run& run;
    Flow2DList& L;
    const G2Seg4Tail& T;
    const G2ImplTail& I = T.impl;
    const int n = std::clamp<int>(L.NDIM, 1, kMaxNodes);
    const int nd = 3 * n + 4;
    const int ng = std::clamp<int>(L.NGAUS, 1, 3);
    const int nr = std::max(ng - 1, 1);
    const double rho = L.GUSM, mu = L.AMI, lam = L.PENALT;
    const double A = I.ALFA;
    const bool axi = L.INDAX == 1;
    const bool transient = L.NSTAC == 0;
    const int pass = T.PASCOD;
    const std::span<const double> mesh = I.IALE == 1 ? I.VMESH : std::span<const double>();
    const int U0 = 0, V0 = n, P0 = 2 * n, T0 = 2 * n + 4;
    bool warned = false;

    Element2D el;
    SegBlocks b;
    QuadPoint pt, pc;
    double FE[kMaxDof];
    double packed[kMaxDof * (kMaxDof + 1) / 2];
    const std::span<double> ske = L.SKE.first(static_cast<std::size_t>(nd) * nd);
    // The convection is relative to the mesh velocities in moving-mesh groups.
    const std::span<const double> rel_mesh =
        I.IALE == 1 ? std::span<const double>(el.vm, 2 * n) : std::span<const double>();
    const std::span<const double> xs{el.x, static_cast<std::size_t>(n)};

    double& S(int row, int col) { return ske[static_cast<std::size_t>(col) * nd + row]; }
    static double inv(double d) { return d != 0.0 ? 1.0 / d : 0.0; }

    // The element's values and its prescribed velocities at the time.
    void gather(int e) {
        gather_element(run, L, e, el, mesh);
        std::memset(&b, 0, sizeof b);

        // Prescribed velocities at the time; a later record for the same value replaces an earlier one.
        for (int j = 1; j <= L.NUMZAD && static_cast<std::size_t>(3 * j) <= I.NZAD.size() &&
                        static_cast<std::size_t>(j) <= I.ZADVR.size();
             ++j) {
            const int node = I.NZAD[3 * (j - 1)], dof = I.NZAD[3 * (j - 1) + 1], kf = I.NZAD[3 * (j - 1) + 2];
            if (dof != 1 && dof != 2)
                continue;
            for (int i = 0; i < n; ++i) {
                if (el.node[i] != node)
                    continue;
                double f = 1.0, t = L.VVREME;
                if (kf >= 1 && kf <= L.NTABFT && static_cast<std::size_t>(kf) <= L.ITFMA.size())
                    TIMFUN(run, L.TABF, f, t, L.ITFMA[kf - 1], kf, L.NTABFT, L.IIZLAZ);
                (dof == 1 ? b.Uz : b.Vz)[i] = f * I.ZADVR[j - 1];
            }
        }
    }

    // The blocks on the main rule, the lumped diagonals, the pressure blocks and the penalty terms on
    // the reduced rule, and the loaded edges.
    void integrate(int e, const QuadElement& q, const QuadElement& qc) {
        // Main rule.
        for (int ir = 0; ir < ng; ++ir) {
            for (int is = 0; is < ng; ++is) {
                const auto [u, v, r] =
                    convection_point(run, L, q, xs, rel_mesh, std::span<const double>(el.e0, 2 * n), n,
                                     kXG[ng - 1][ir], kXG[ng - 1][is], pt);
                const double w = kWG[ng - 1][ir] * kWG[ng - 1][is] * pt.det;
                for (int i = 0; i < n; ++i) {
                    const double Ni = pt.N[i], Nxi = pt.dNdx[i], Nyi = pt.dNdy[i];
                    const double rwN = rho * w * Ni;
                    for (int j = 0; j < n; ++j) {
                        const double Nj = pt.N[j], Nxj = pt.dNdx[j], Nyj = pt.dNdy[j];
                        const double NN = rwN * Nj;
                        b.C[i][j] += rwN * (u * Nxj + v * Nyj);
                        b.Kv[i][j] += mu * w * (Nxi * Nxj + Nyi * Nyj);
                        b.M[i][j] += NN;
                        b.Jux[i][j] += pt.dvxdx * NN;
                        b.Jvy[i][j] += pt.dvydy * NN;
                        if (axi) {
                            b.Au[i][j] -= mu * w * Ni * (Nxj / r - Nj / (r * r));
                            b.Av[i][j] -= mu * w * Ni * Nxj / r;
                        }
                    }
                }
            }
        }
        std::memcpy(b.Kv2, b.Kv, sizeof b.Kv);

        // Lumped diagonals, before any penalty term.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                b.Du[i] += std::abs(b.Kv[i][j]) + std::abs(b.Jux[i][j]) + std::abs(b.C[i][j]);
                b.Dv[i] += std::abs(b.Kv2[i][j]) + std::abs(b.Jvy[i][j]) + std::abs(b.C[i][j]);
            }
        for (int i = 0; i < n; ++i)
            if ((b.Du[i] == 0.0 || b.Dv[i] == 0.0) && !warned) {
                warned = true;
                run.out(L.IIZLAZ).write("(' *** WARNING: ZERO LUMPED DIAGONAL IN ELEMENT',I8,', NODE',I8,"
                                        "'; ITS PRESSURE-CORRECTION TERMS ARE SKIPPED')",
                                        e, el.node[i]);
            }

        // Pressure gradient, divergence and the pressure-correction matrix on the reduced rule.
        if (L.PENALT < 1.0) {
            for (int ir = 0; ir < nr; ++ir) {
                for (int is = 0; is < nr; ++is) {
                    SFQUAD(run, qc, kXG[nr - 1][ir], kXG[nr - 1][is], 0, pc);
                    SFQUAD(run, q, kXG[nr - 1][ir], kXG[nr - 1][is], 0, pt);
                    const double w = kWG[nr - 1][ir] * kWG[nr - 1][is] * pt.det;
                    for (int i = 0; i < n; ++i)
                        for (int k = 0; k < 4; ++k) {
                            b.Hx[i][k] -= w * pt.N[i] * pc.dNdx[k];
                            b.Hy[i][k] -= w * pt.N[i] * pc.dNdy[k];
                            b.Bx[i][k] -= w * pt.dNdx[i] * pt.P[k];
                            b.By[i][k] -= w * pt.dNdy[i] * pt.P[k];
                        }
                }
            }
            for (int k = 0; k < 4; ++k)
                for (int l = 0; l < 4; ++l)
                    for (int i = 0; i < n; ++i)
                        b.Q[k][l] +=
                            b.Hx[i][k] * b.Hx[i][l] * inv(b.Du[i]) + b.Hy[i][k] * b.Hy[i][l] * inv(b.Dv[i]);
        }

        // Penalty terms on the reduced rule.
        if (L.PENALT > 0.0) {
            for (int ir = 0; ir < nr; ++ir) {
                for (int is = 0; is < nr; ++is) {
                    SFQUAD(run, q, kXG[nr - 1][ir], kXG[nr - 1][is], 0, pt);
                    const double r = radius_at(L, pt, xs, n);
                    const double w = lam * kWG[nr - 1][ir] * kWG[nr - 1][is] * pt.det;
                    for (int i = 0; i < n; ++i)
                        for (int j = 0; j < n; ++j) {
                            b.Kv[i][j] += w * pt.dNdx[i] * pt.dNdx[j];
                            b.Kv2[i][j] += w * pt.dNdy[i] * pt.dNdy[j];
                            b.Puv[i][j] += w * pt.dNdx[i] * pt.dNdy[j];
                            b.Pvu[i][j] += w * pt.dNdy[i] * pt.dNdx[j];
                            if (axi) {
                                b.Pru[i][j] += w * pt.dNdx[i] * pt.N[j] / r;
                                b.Prv[i][j] += w * pt.dNdy[i] * pt.N[j] / r;
                            }
                        }
                }
            }
        }

        // Loaded edges: the record's fourth and fifth integers multiply the two flux outputs.
        for_each_loaded_edge(L, el, e, [&](const std::int32_t* f, bool on_r, double coord) {
            const int code = f[3] == 3 ? 2 : 1;
            for_each_edge_point(L, ng, on_r, coord, [&](double rr, double ss, double w) {
                SFQUAD(run, q, rr, ss, code, pt);
                const double r = radius_at(L, pt, xs, n);
                const double we = w * pt.edge_len * r;
                for (int i = 0; i < n; ++i) {
                    b.tx[i] += f[3] * we * pt.flux_x * pt.N[i];
                    b.ty[i] += f[4] * we * pt.flux_y * pt.N[i];
                }
            });
            L.PGAUS = pt.pressure;
        });
    }

    // The element matrix: the momentum blocks and, in the pressure pass, Q.
    void form_matrix() {
        // Element matrix: the momentum blocks and, in the pressure pass, Q.
        std::fill(ske.begin(), ske.end(), 0.0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double uu = A * (b.Kv[i][j] + b.C[i][j] + b.Jux[i][j]);
                double vv = A * (b.Kv2[i][j] + b.C[i][j] + b.Jvy[i][j]);
                if (transient) {
                    uu += b.M[i][j] / L.DT;
                    vv += b.M[i][j] / L.DT;
                }
                if (axi) {
                    uu += A * b.Au[i][j];
                    if (L.PENALT > 0.0)
                        uu += A * b.Pru[i][j];
                    vv += A * b.Av[i][j];
                }
                S(U0 + i, U0 + j) = uu;
                S(V0 + i, V0 + j) = vv;
            }
        if (pass == 4)
            for (int k = 0; k < 4; ++k)
                for (int l = 0; l < 4; ++l)
                    S(P0 + k, P0 + l) = b.Q[k][l];
    }

    // The right-hand sides for the new values.
    void form_vector() {
        // Right-hand sides for the new values.
        const double* u = el.e1 + U0;
        const double* v = el.e1 + V0;
        const double* p = el.e1 + P0;
        const double* Tn = el.e1 + T0;
        std::fill(FE, FE + kMaxDof, 0.0);
        for (int i = 0; i < n; ++i) {
            double fu = b.tx[i], fv = b.ty[i];
            for (int k = 0; k < 4; ++k) {
                fu += b.Hx[i][k] * p[k];
                fv += b.Hy[i][k] * p[k];
            }
            for (int j = 0; j < n; ++j) {
                fu -= S(U0 + i, U0 + j) * b.Uz[j] + b.Puv[i][j] * v[j] + L.FB2 * L.BETA * b.M[i][j] * Tn[j];
                fv -= S(V0 + i, V0 + j) * b.Vz[j] + b.Pvu[i][j] * u[j] + L.FB3 * L.BETA * b.M[i][j] * Tn[j];
                if (axi) {
                    fu -= b.Au[i][j] * u[j];
                    fv -= b.Av[i][j] * v[j];
                    if (L.PENALT > 0.0) {
                        fu -= b.Pru[i][j] * u[j];
                        fv -= b.Prv[i][j] * u[j];
                    }
                }
                if (transient) {
                    fu -= b.M[i][j] * (u[j] - el.e0[U0 + j]) / L.DT;
                    fv -= b.M[i][j] * (v[j] - el.e0[V0 + j]) / L.DT;
                }
            }
            FE[U0 + i] = fu;
            FE[V0 + i] = fv;
        }
        if (pass == 4)
            for (int k = 0; k < 4; ++k) {
                double fp = 0.0;
                for (int i = 0; i < n; ++i)
                    fp += b.Bx[i][k] * u[i] + b.By[i][k] * v[i];
                FE[P0 + k] = fp;
            }
    }

    // The velocity correction of pass 5.
    void correct_velocities() {
        // Velocity correction from the relaxed pressure corrections in the corner temperature slots.
        if (pass == 5) {
            const double* z = el.e1 + T0;
            for (int i = 0; i < n; ++i) {
                const int node = el.node[i];
                double cu = 0.0, cv = 0.0;
                for (int k = 0; k < 4; ++k) {
                    cu += b.Hx[i][k] * z[k];
                    cv += b.Hy[i][k] * z[k];
                }
                if (el.LM[U0 + i] != 0)
                    L.GNODE[gnode_at(kCurrent, kVx, node)] += cu * inv(b.Du[i]);
                if (el.LM[V0 + i] != 0)
                    L.GNODE[gnode_at(kCurrent, kVy, node)] += cv * inv(b.Dv[i]);
            }
        }
    }
};

} // namespace

void G2SEG4(Run& run, Flow2DList& L, const G2Seg4Tail& T) {
    L.NBREL = 1;
    if (L.NET < 1)
        return;
    begin_assembly(run, L.assembly);
    Seg4Pass p(run, L, T);
    const int n = p.n, nd = p.nd;
    for (int e = 1; e <= L.NET; ++e) {
        L.NBREL = e;
        p.gather(e);
        const QuadElement q = quad_element(L, p.el, n, nd);
        const QuadElement qc = quad_element(L, p.el, 4, nd);
        p.integrate(e, q, qc);
        p.form_matrix();
        p.form_vector();
        p.correct_velocities();
        assemble_element(run, L.assembly, global_system(L), p.ske, std::span<const double>(p.FE, nd),
                         std::span<const int>(p.el.LM, nd), nd, p.packed);
    }
    L.NBREL = L.NET + 1;
}

} // namespace vykf

#include "solver/elements/flow2d/g2impl.h"

#include "solver/base/run.h"
#include "solver/control/nodal_startup.h"
#include "solver/control/time_functions.h"
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/flow2d/flux_records.h"
#include "solver/elements/library/quad_shape.h"
#include "solver/elements/library/viscosity_laws.h"
#include "solver/linalg/element_vector.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_assembler.h"

#include <algorithm>
#include <cstring>

namespace vykf {

using namespace flow2d;

namespace {

constexpr int K = kMaxNodes;

// The element blocks (row = test function, column = trial function).
struct Blocks {
    double Kv[K][K], Kv2[K][K], C[K][K], M[K][K], Jux[K][K], Jvy[K][K], Juy[K][K], Jvx[K][K];
    double Gx[K][K], Gy[K][K], KT[K][K], Au[K][K], Av[K][K], Puv[K][K], Pvu[K][K], Pru[K][K], Prv[K][K];
    double Bx[K][4], By[K][4], Br[K][4];
    double fx[K], fy[K], q[K];
};

} // namespace

void G2IMPL(Run& run, Flow2DList& L, const G2ImplTail& T) {
    L.NBREL = 1;
    if (L.NET < 1)
        return;
    const int n = std::clamp<int>(L.NDIM, 1, kMaxNodes);
    const int nd = 3 * n + 4;
    const int ng = std::clamp<int>(L.NGAUS, 1, 3);
    const int nr = std::max(ng - 1, 1); // reduced rule
    const double rho = L.GUSM, c = L.CC, kap = L.AKT, mu = L.AMI, lam = L.PENALT, beta = L.BETA;
    const double A = T.ALFA;
    const bool axi = L.INDAX == 1;
    const bool transient = L.NSTAC == 0;
    const bool sparse = run.ISPARS == 1;
    const bool vector_only = !sparse && T.ISKIPF == 1 && L.ITER > 0;
    if (sparse)
        sparse_init(run, 0);

    const FluxRecords flux(run, L);

    Element2D el;
    Blocks b;
    QuadPoint pt;
    double R[kMaxDof];
    double packed[kMaxDof * (kMaxDof + 1) / 2];
    const std::span<double> ske = L.SKE.first(static_cast<std::size_t>(nd) * nd);
    auto S = [&](int row, int col) -> double& { return ske[static_cast<std::size_t>(col) * nd + row]; };
    const std::span<const double> mesh = T.IALE == 1 ? T.VMESH : std::span<const double>();

    // The convection is relative to the mesh velocities in moving-mesh groups.
    const std::span<const double> rel_mesh =
        T.IALE == 1 ? std::span<const double>(el.vm, 2 * n) : std::span<const double>();

    for (int e = 1; e <= L.NET; ++e) {
        L.NBREL = e;
        gather_element(run, L, e, el, mesh);
        std::memset(&b, 0, sizeof b);
        const QuadElement q = quad_element(L, el, n, nd);
        const std::span<const double> xs(el.x, n);

        // Main rule.
        for (int ir = 0; ir < ng; ++ir) {
            for (int is = 0; is < ng; ++is) {
                const auto [u, v, r] =
                    convection_point(run, L, q, xs, rel_mesh, std::span<const double>(el.e0, 2 * n), n,
                                     kXG[ng - 1][ir], kXG[ng - 1][is], pt);
                const double w = pt.det * kWG[ng - 1][ir] * kWG[ng - 1][is];
                const double ux = pt.dvxdx, vy = pt.dvydy, uy = pt.dvxdy, vx = pt.dvydx;
                for (int i = 0; i < n; ++i) {
                    const double Ni = pt.N[i], Nxi = pt.dNdx[i], Nyi = pt.dNdy[i];
                    const double rwN = rho * w * Ni;
                    for (int j = 0; j < n; ++j) {
                        const double Nj = pt.N[j], Nxj = pt.dNdx[j], Nyj = pt.dNdy[j];
                        const double grad = Nxi * Nxj + Nyi * Nyj;
                        const double NN = rwN * Nj;
                        b.Kv[i][j] += mu * w * grad;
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
                            b.Au[i][j] -= mu * w * Ni * (Nxj / r - Nj / (r * r));
                            b.Av[i][j] -= mu * w * Ni * Nxj / r;
                        } else {
                            b.KT[i][j] += kap * w * grad;
                        }
                    }
                    b.fx[i] += rho * w * (1.0 + beta * L.TETAO) * L.FB2 * Ni;
                    b.fy[i] += rho * w * (1.0 + beta * L.TETAO) * L.FB3 * Ni;
                }
            }
        }
        std::memcpy(b.Kv2, b.Kv, sizeof b.Kv);

        // Mixed coupling and penalty terms on the reduced rule.
        if (L.PENALT < 1.0 || L.PENALT > 0.0) {
            for (int ir = 0; ir < nr; ++ir) {
                for (int is = 0; is < nr; ++is) {
                    SFQUAD(run, q, kXG[nr - 1][ir], kXG[nr - 1][is], 0, pt);
                    const double r = radius_at(L, pt, xs, n);
                    const double w = kWG[nr - 1][ir] * kWG[nr - 1][is] * pt.det;
                    if (L.PENALT < 1.0) {
                        for (int j = 0; j < n; ++j)
                            for (int k = 0; k < 4; ++k) {
                                b.Bx[j][k] -= w * pt.dNdx[j] * pt.P[k];
                                b.By[j][k] -= w * pt.dNdy[j] * pt.P[k];
                                if (axi)
                                    b.Br[j][k] -= w * pt.N[j] * pt.P[k] / r;
                            }
                    }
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

        // Boundary heat fluxes of the records of this element.
        for (const FluxRecords::Edge& fe : flux.edges(e)) {
            const int me = edge_points(L, ng);
            double tf = flux.value(run, L, fe);
            for (int a = 0; a < me; ++a) {
                const double t = kXG[me - 1][a];
                const double rr = fe.on_r ? fe.coord : t;
                const double ss = fe.on_r ? t : fe.coord;
                SFQUAD(run, q, rr, ss, fe.code, pt);
                const double r = radius_at(L, pt, xs, n);
                const double we = pt.edge_len * r * kWG[me - 1][a];
                for (int i = 0; i < n; ++i)
                    b.q[i] += tf * we * pt.N[i];
            }
            L.PGAUS = pt.pressure;
        }

        // Element matrix.
        std::fill(ske.begin(), ske.end(), 0.0);
        const int U0 = 0, V0 = n, P0 = 2 * n, T0 = 2 * n + 4;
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
            }
            for (int k = 0; k < 4; ++k) {
                S(U0 + i, P0 + k) = A * b.Bx[i][k];
                S(V0 + i, P0 + k) = A * b.By[i][k];
                S(P0 + k, U0 + i) = A * (b.Bx[i][k] + b.Br[i][k]);
                S(P0 + k, V0 + i) = A * b.By[i][k];
            }
        }

        // Residual at the current iterate.
        const double* u = el.e1 + U0;
        const double* v = el.e1 + V0;
        const double* p = el.e1 + P0;
        const double* Tn = el.e1 + T0;
        std::fill(R, R + kMaxDof, 0.0);
        for (int i = 0; i < n; ++i) {
            double ru = b.fx[i], rv = b.fy[i], rt = b.q[i];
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
                    ru -= b.M[i][j] * (u[j] - el.e0[U0 + j]) / L.DT;
                    rv -= b.M[i][j] * (v[j] - el.e0[V0 + j]) / L.DT;
                    rt -= c * b.M[i][j] * (Tn[j] - el.e0[T0 + j]) / L.DT;
                }
            }
            for (int k = 0; k < 4; ++k) {
                ru -= b.Bx[i][k] * p[k];
                rv -= b.By[i][k] * p[k];
            }
            R[U0 + i] = ru;
            R[V0 + i] = rv;
            R[T0 + i] = rt;
        }
        for (int k = 0; k < 4; ++k) {
            double rp = 0.0;
            for (int j = 0; j < n; ++j)
                rp -= (b.Bx[j][k] + b.Br[j][k]) * u[j] + b.By[j][k] * v[j];
            R[P0 + k] = rp;
        }

        // Wall shear stresses of the current iterate.
        OPNED2(run, L, el, T.INDEL);

        const std::span<const int> LM(el.LM, nd);
        const std::span<const double> FE(R, nd);
        if (T.ISYMM == 1) {
            for (int a = 0; a < nd; ++a)
                for (int c2 = 0; c2 < nd; ++c2)
                    S(a, c2) = 0.5 * (S(a, c2) + S(c2, a));
            PACKUT(ske, std::span<double>(packed, nd * (nd + 1) / 2), nd);
        }
        if (sparse) {
            sparse_add_element(run, nd, LM, ske);
            ADDVEC(L.RHS, FE, LM, nd);
        } else if (vector_only) {
            ADDVEC(L.RHS, FE, LM, nd);
        } else if (T.ISYMM == 1) {
            ADDSKY(L.SKYUP, L.MAXA, L.RHS, std::span<const double>(packed, nd * (nd + 1) / 2), FE, LM, nd, 1);
        } else {
            ADDSTF(run, L.SKYUP, L.RHS, L.SKYLO, ske, FE, L.MAXA, LM, nd, 1);
        }
    }
    L.NBREL = L.NET + 1;
}

} // namespace vykf

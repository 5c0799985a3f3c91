#include "solver/elements/flow2d/g2exim.h"

#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/library/quad_shape.h"
#include "solver/linalg/skyline_unsym.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vykf {

using namespace flow2d;

namespace {

constexpr int K = kMaxNodes;

struct ExBlocks {
    double Kv[K][K], Kv2[K][K], C[K][K];
    double Bx[K][4], By[K][4], Lp[4][4];
    double fx[K], fy[K], fd[4];
    double Ae;
};

} // namespace

void G2EXIM(Run& run, Flow2DList& L, const G2EximTail& T) {
    const int n = std::clamp<int>(L.NDIM, 1, kMaxNodes);
    const int nd = 3 * n + 4;
    const int ng = std::clamp<int>(L.NGAUS, 1, 3);
    const int nr = std::max(ng - 1, 1);
    const double rho = L.GUSM, mu = L.AMI, lam = L.PENALT, gx = L.FB2, gy = L.FB3;
    const double body = 1.0 + L.BETA * L.TETAO;
    const double dtr = L.DT / rho;
    const std::size_t np = L.NP > 0 ? static_cast<std::size_t>(L.NP) : 0;
    const std::span<double> ske = L.SKE.first(static_cast<std::size_t>(nd) * nd);
    auto S = [&](int row, int col) -> double& { return ske[static_cast<std::size_t>(col) * nd + row]; };

    // Velocity component d (1..3) of a node is free: its code in IDVEL, or its equation in ID when
    // the velocity codes were not prepared.
    auto free_velocity = [&](int d, int node) {
        if (!T.IDVEL.empty())
            return T.IDVEL[3 * static_cast<std::size_t>(node - 1) + d - 1] != 0;
        return L.ID[id_at(d, node)] != 0;
    };
    // GNODE(2, d, k) := GNODE(level, d, k) + FLUMP(d, k) / AMLUMP(k); a node without area keeps it.
    auto correct = [&](int level) {
        for (std::size_t k = 1; k <= np; ++k) {
            const double m = T.AMLUMP[k - 1];
            for (int d = 1; d <= 3; ++d) {
                const int node = static_cast<int>(k);
                const double f = m != 0.0 ? T.FLUMP[3 * (k - 1) + d - 1] / m : 0.0;
                L.GNODE[gnode_at(kCurrent, d, node)] = L.GNODE[gnode_at(level, d, node)] + f;
            }
        }
    };

    CLEAR(T.AMLUMP, static_cast<std::int64_t>(np));
    Element2D el;
    ExBlocks b;
    QuadPoint pt;
    double FE[kMaxDof];

    for (int step = 2; step <= 5; ++step) {
        CLEAR(L.SKYUP, std::min<std::int64_t>(L.NWK, static_cast<std::int64_t>(L.SKYUP.size())));
        CLEAR(L.SKYLO, std::min<std::int64_t>(L.NWK, static_cast<std::int64_t>(L.SKYLO.size())));
        CLEAR(L.RHS, std::min<std::int64_t>(L.NEQ, static_cast<std::int64_t>(L.RHS.size())));
        CLEAR(T.FLUMP, static_cast<std::int64_t>(3 * np));
        L.NBREL = 1;
        for (int e = 1; e <= L.NET; ++e) {
            L.NBREL = e;
            gather_element(run, L, e, el, T.VMESH);
            std::memset(&b, 0, sizeof b);
            std::fill(el.LM, el.LM + kMaxDof, 0);
            std::fill(ske.begin(), ske.end(), 0.0);
            std::fill(FE, FE + kMaxDof, 0.0);
            // The geometry is that of the current coordinates.
            for (int i = 0; i < n; ++i) {
                el.x[i] = T.CCORD[3 * static_cast<std::size_t>(el.node[i] - 1)];
                el.y[i] = T.CCORD[3 * static_cast<std::size_t>(el.node[i] - 1) + 1];
            }
            const QuadElement q = quad_element(L, el, n, nd);

            // Main rule.
            for (int ir = 0; ir < ng; ++ir)
                for (int is = 0; is < ng; ++is) {
                    SFQUAD(run, q, kXG[ng - 1][ir], kXG[ng - 1][is], 0, pt);
                    double ur = 0.0, vr = 0.0;
                    VDIF2D(std::span<const double>(el.e1, 2 * n), std::span<const double>(el.vm, 2 * n), ur,
                           vr, n, std::span<const double>(pt.N, n));
                    const double w = kWG[ng - 1][ir] * kWG[ng - 1][is] * pt.det;
                    b.Ae += w;
                    for (int i = 0; i < n; ++i) {
                        for (int j = 0; j < n; ++j) {
                            b.Kv[i][j] += mu * w * (pt.dNdx[i] * pt.dNdx[j] + pt.dNdy[i] * pt.dNdy[j]);
                            b.C[i][j] += rho * w * pt.N[i] * (ur * pt.dNdx[j] + vr * pt.dNdy[j]);
                        }
                        if (L.PENALT < 1.0)
                            for (int k = 0; k < 4; ++k) {
                                b.Bx[i][k] += w * pt.dNdx[i] * pt.P[k];
                                b.By[i][k] += w * pt.dNdy[i] * pt.P[k];
                            }
                        b.fx[i] += rho * w * gx * body * pt.N[i];
                        b.fy[i] += rho * w * gy * body * pt.N[i];
                    }
                    for (int k = 0; k < std::min(n, 4); ++k) {
                        for (int l = 0; l < std::min(n, 4); ++l)
                            b.Lp[k][l] += w * (pt.dNdx[k] * pt.dNdx[l] + pt.dNdy[k] * pt.dNdy[l]);
                        b.fd[k] += rho * w * (gx * pt.dNdx[k] + gy * pt.dNdy[k]);
                    }
                }
            std::memcpy(b.Kv2, b.Kv, sizeof b.Kv);

            // Penalty and reduced coupling terms.
            if (L.PENALT > 0.0)
                for (int ir = 0; ir < nr; ++ir)
                    for (int is = 0; is < nr; ++is) {
                        SFQUAD(run, q, kXG[nr - 1][ir], kXG[nr - 1][is], 0, pt);
                        const double w = kWG[nr - 1][ir] * kWG[nr - 1][is] * pt.det;
                        for (int i = 0; i < n; ++i) {
                            for (int k = 0; k < 4; ++k) {
                                b.Bx[i][k] -= w * pt.dNdx[i] * pt.P[k];
                                b.By[i][k] -= w * pt.dNdy[i] * pt.P[k];
                            }
                            for (int j = 0; j < n; ++j) {
                                b.Kv[i][j] += lam * w * pt.dNdx[i] * pt.dNdx[j];
                                b.Kv2[i][j] += lam * w * pt.dNdy[i] * pt.dNdy[j];
                            }
                        }
                    }

            // Loaded edges give only their listing lines.
            for_each_loaded_edge(L, el, e, [&](const std::int32_t* f, bool on_r, double coord) {
                const int code = f[3] == 3 ? 2 : 1;
                const int me = edge_points(L, ng);
                for (int a = 0; a < me; ++a) {
                    const double t = kXG[me - 1][a];
                    SFQUAD(run, q, on_r ? coord : t, on_r ? t : coord, code, pt);
                    L.PGAUS = pt.pressure;
                    run.out(L.IIZLAZ).list("NBREL= ", L.NBREL, "TAU= ", pt.tau);
                }
            });

            const double* u = el.e1;
            const double* v = el.e1 + n;
            const double* p = el.e1 + 2 * n;
            const double* uo = el.e0;
            const double* vo = el.e0 + n;
            auto spread = [&]() {
                for (int i = 0; i < n; ++i)
                    for (int d = 1; d <= 2; ++d)
                        if (free_velocity(d, el.node[i]))
                            T.FLUMP[3 * static_cast<std::size_t>(el.node[i] - 1) + d - 1] +=
                                FE[(d - 1) * n + i];
            };
            auto viscous_forces = [&]() {
                for (int i = 0; i < n; ++i) {
                    double fu = b.fx[i], fv = b.fy[i];
                    for (int j = 0; j < n; ++j) {
                        fu -= b.Kv[i][j] * u[j];
                        fv -= b.Kv2[i][j] * v[j];
                    }
                    for (int k = 0; k < 4; ++k) {
                        fu += b.Bx[i][k] * p[k];
                        fv += b.By[i][k] * p[k];
                    }
                    FE[i] = dtr * fu;
                    FE[n + i] = dtr * fv;
                }
            };
            if (step == 2) {
                viscous_forces();
                ELPNOD(T.AMLUMP, b.Ae, L.NEL, n, e, 2);
                spread();
            } else if (step == 3) {
                for (int i = 0; i < n; ++i) {
                    double fu = 0.0, fv = 0.0;
                    for (int j = 0; j < n; ++j) {
                        fu += b.C[i][j] * uo[j];
                        fv += b.C[i][j] * vo[j];
                    }
                    FE[i] = -dtr * fu;
                    FE[n + i] = -dtr * fv;
                }
                spread();
            } else if (step == 4) {
                const int P0 = 2 * n;
                for (int k = 0; k < 4; ++k) {
                    el.LM[P0 + k] = L.ID[id_at(kPressure, el.node[k])];
                    double div = 0.0;
                    for (int i = 0; i < n; ++i)
                        div += b.Bx[i][k] * u[i] + b.By[i][k] * v[i];
                    FE[P0 + k] = -(rho / L.DT) * div + b.fd[k];
                    for (int l = 0; l < 4; ++l)
                        S(P0 + k, P0 + l) = b.Lp[k][l];
                }
                ADDSTF(run, L.SKYUP, L.RHS, L.SKYLO, ske, std::span<const double>(FE, nd), L.MAXA,
                       std::span<const int>(el.LM, nd), nd, 1);
            } else {
                viscous_forces();
                spread();
            }
        }
        L.NBREL = L.NET + 1;

        if (step == 2 || step == 3) {
            correct(1);
        } else if (step == 4) {
            if (L.NEQ > 0) {
                UACTCL(run, L.SKYUP, L.SKYLO, L.RHS, L.MAXA, L.NEQ, 1);
                UACTCL(run, L.SKYUP, L.SKYLO, L.RHS, L.MAXA, L.NEQ, 2);
            }
            for (std::size_t k = 1; k <= np; ++k) {
                const int eq = L.ID[id_at(kPressure, static_cast<int>(k))];
                if (eq != 0)
                    L.GNODE[gnode_at(kCurrent, kPressure, static_cast<int>(k))] =
                        L.RHS[static_cast<std::size_t>(eq - 1)];
            }
        } else {
            correct(2);
        }
        run.out(kConsole).list("ISTEP= ", step);
    }
}

} // namespace vykf

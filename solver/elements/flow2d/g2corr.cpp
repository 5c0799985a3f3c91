#include "solver/elements/flow2d/g2corr.h"

#include "solver/base/run.h"
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/library/quad_shape.h"
#include "solver/elements/library/viscosity_laws.h"

#include <algorithm>
#include <cstring>

namespace vykf {

using namespace flow2d;

namespace {
constexpr int K = kMaxNodes;
struct Blocks {
    double Kv[K][K], Kv2[K][K], C[K][K], M[K][K], Au[K][K], Av[K][K], Puv[K][K], Pvu[K][K], Pru[K][K],
        Prv[K][K];
    double Bx[K][4], By[K][4], Br[K][4];
};
} // namespace

void G2CORR(Run& run, Flow2DList& L, const G2CorrTail& T) {
    L.NBREL = 1;
    const int n = std::clamp<int>(L.NDIM, 1, kMaxNodes);
    const int nd = 3 * n + 4;
    const int ng = std::clamp<int>(L.NGAUS, 1, 3);
    const int nr = std::max(ng - 1, 1);
    const double rho = L.GUSM, mu = L.AMI, lam = L.PENALT;
    const bool axi = L.INDAX == 1;
    const bool transient = L.NSTAC == 0;
    const double f = axi ? 6.283185307179586 : 1.0;
    const std::span<const double> mesh = T.IALE == 1 ? T.VMESH : std::span<const double>();

    Element2D el;
    Blocks b;
    QuadPoint pt;
    double Rf[2 * kMaxNodes];
    const std::span<double> ske = L.SKE.first(static_cast<std::size_t>(nd) * nd);
    auto S = [&](int row, int col) -> double& { return ske[static_cast<std::size_t>(col) * nd + row]; };

    // The convection is relative to the mesh velocities in moving-mesh groups.
    const std::span<const double> rel_mesh =
        T.IALE == 1 ? std::span<const double>(el.vm, 2 * n) : std::span<const double>();

    for (int e = 1; e <= L.NET; ++e) {
        L.NBREL = e;
        gather_element(run, L, e, el, mesh);
        std::memset(&b, 0, sizeof b);
        const QuadElement q = quad_element(L, el, n, nd);
        const std::span<const double> xs(el.x, n);
        for (int ir = 0; ir < ng; ++ir) {
            for (int is = 0; is < ng; ++is) {
                const auto [u, v, r] =
                    convection_point(run, L, q, xs, rel_mesh, std::span<const double>(el.e0, 2 * n), n,
                                     kXG[ng - 1][ir], kXG[ng - 1][is], pt);
                const double w = kWG[ng - 1][ir] * kWG[ng - 1][is] * pt.det;
                for (int i = 0; i < n; ++i) {
                    const double Ni = pt.N[i];
                    for (int j = 0; j < n; ++j) {
                        b.Kv[i][j] += mu * w * (pt.dNdx[i] * pt.dNdx[j] + pt.dNdy[i] * pt.dNdy[j]);
                        b.C[i][j] += rho * w * Ni * (u * pt.dNdx[j] + v * pt.dNdy[j]);
                        b.M[i][j] += rho * w * Ni * pt.N[j];
                        if (axi) {
                            b.Au[i][j] -= mu * w * Ni * (pt.dNdx[j] / r - pt.N[j] / (r * r));
                            b.Av[i][j] -= mu * w * Ni * pt.dNdx[j] / r;
                        }
                    }
                    if (L.PENALT < 1.0)
                        for (int k = 0; k < 4; ++k) {
                            b.Bx[i][k] -= w * pt.dNdx[i] * pt.P[k];
                            b.By[i][k] -= w * pt.dNdy[i] * pt.P[k];
                            if (axi)
                                b.Br[i][k] -= w * Ni * pt.P[k] / r;
                        }
                }
            }
        }
        std::memcpy(b.Kv2, b.Kv, sizeof b.Kv);
        if (L.PENALT > 0.0) {
            for (int ir = 0; ir < nr; ++ir) {
                for (int is = 0; is < nr; ++is) {
                    SFQUAD(run, q, kXG[nr - 1][ir], kXG[nr - 1][is], 0, pt);
                    const double r = radius_at(L, pt, xs, n);
                    const double w = kWG[nr - 1][ir] * kWG[nr - 1][is] * pt.det;
                    for (int i = 0; i < n; ++i)
                        add_penalty_row(b, pt, n, i, lam, w, r, axi);
                }
            }
        }

        std::fill(ske.begin(), ske.end(), 0.0);
        put_velocity_pressure_blocks(b, L, n, S);
        const int U0 = 0, V0 = n;
        for (int i = 0; i < 2 * n; ++i) {
            double s = 0.0;
            for (int col = 0; col < nd; ++col)
                s += S(i, col) * el.e1[col];
            Rf[i] = s;
        }
        if (transient)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    Rf[i] -= b.M[i][j] * el.e0[U0 + j] / L.DT;
                    Rf[n + i] -= b.M[i][j] * el.e0[V0 + j] / L.DT;
                }
        for (int i = 0; i < n; ++i) {
            const int node = el.node[i];
            L.FWALL[2 * (node - 1)] -= Rf[i] / f;
            L.FWALL[2 * (node - 1) + 1] -= Rf[n + i] / f;
        }
        L.NBREL = e + 1;
    }
    L.NBREL = L.NET + 1;
}

} // namespace vykf

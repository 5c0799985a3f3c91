#include "solver/elements/flow2d/older/lumped_diagonals.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vykf {

namespace flow2d {

void lumped_diagonals(Run& run, const Flow2DList& L, const Element2D& el, std::span<const double> mesh,
                      double D[kMaxNodes]) {
    const int n = el.n;
    const int ng = std::clamp<int>(L.NGAUS, 1, 3);
    const double rho = L.GUSM, mu = L.AMI;
    double A[kMaxNodes][kMaxNodes] = {};
    const QuadElement q = quad_element(L, el, n, el.ndes);
    const std::span<const double> xs(el.x, n);
    QuadPoint pt;
    for (int ir = 0; ir < ng; ++ir)
        for (int is = 0; is < ng; ++is) {
            const auto [u, v, r] =
                convection_point(run, L, q, xs, mesh, std::span<const double>(el.e0, 2 * n), n,
                                 kXG[ng - 1][ir], kXG[ng - 1][is], pt);
            (void)r;
            const double w = pt.det * kWG[ng - 1][ir] * kWG[ng - 1][is];
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    const double grad = pt.dNdx[i] * pt.dNdx[j] + pt.dNdy[i] * pt.dNdy[j];
                    A[i][j] += rho * w * pt.N[i] * pt.N[j] / L.DT +
                               rho * w * pt.N[i] * (u * pt.dNdx[j] + v * pt.dNdy[j]) + mu * w * grad;
                }
        }
    for (int i = 0; i < n; ++i) {
        D[i] = 0.0;
        for (int j = 0; j < n; ++j)
            D[i] += std::fabs(A[i][j]);
    }
}

} // namespace flow2d

void G2DIAG(Run& run, Flow2DList& L, const G2ImplTail& T, std::span<double> DIAG) {
    using namespace flow2d;
    L.NBREL = 1;
    const int n = std::clamp<int>(L.NDIM, 1, kMaxNodes);
    const std::size_t need = static_cast<std::size_t>(std::max(L.NET, 0)) * n;
    if (DIAG.size() < need)
        stop_run("G2DIAG: the diagonal array holds " + std::to_string(DIAG.size()) +
                 " values, the group needs " + std::to_string(need));
    std::fill_n(DIAG.begin(), need, 0.0);
    if (L.NET < 1)
        return;
    if (!(L.DT > 0.0))
        stop_run("G2DIAG: the lumped diagonals need a step size above 0, not DT = " + std::to_string(L.DT));
    Element2D el;
    const std::span<const double> mesh = T.IALE == 1 ? T.VMESH : std::span<const double>();
    const std::span<const double> rel_mesh =
        T.IALE == 1 ? std::span<const double>(el.vm, 2 * n) : std::span<const double>();
    double D[kMaxNodes];
    for (int e = 1; e <= L.NET; ++e) {
        L.NBREL = e;
        gather_element(run, L, e, el, mesh);
        lumped_diagonals(run, L, el, rel_mesh, D);
        std::copy(D, D + n, DIAG.begin() + static_cast<std::size_t>(e - 1) * n);
    }
    L.NBREL = L.NET + 1;
}

} // namespace vykf

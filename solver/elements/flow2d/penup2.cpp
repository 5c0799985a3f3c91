#include "solver/elements/flow2d/penup2.h"

#include "solver/base/run.h"
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/library/quad_shape.h"

#include <algorithm>

namespace vykf {

using namespace flow2d;

void PENUP2(Run& run, const Penup2Args& P) {
    const int n = std::clamp<int>(P.NDIM, 1, kMaxNodes);
    const int nd = 3 * n + 4;
    constexpr double a = 0.5773502588272095;
    const int m = n == 4 ? 1 : 2;
    const double pts[2] = {a, -a};
    double x[kMaxNodes], y[kMaxNodes], ev[kMaxDof];
    QuadPoint pt;
    const int stride = P.NDIM + 1;
    for (int e = 1; e <= P.NET; ++e) {
        const std::int32_t* rec = P.NEL.data() + static_cast<std::size_t>(e - 1) * stride;
        std::fill(ev, ev + kMaxDof, 0.0);
        for (int i = 0; i < n; ++i) {
            const int node = rec[i];
            x[i] = P.CCORD[3 * (node - 1)];
            y[i] = P.CCORD[3 * (node - 1) + 1];
            ev[i] = P.GNODE[gnode_at(kCurrent, kVx, node)];
            ev[n + i] = P.GNODE[gnode_at(kCurrent, kVy, node)];
            ev[2 * n + 4 + i] = P.GNODE[gnode_at(kCurrent, kTemperature, node)];
        }
        for (int k = 0; k < std::min(4, n); ++k)
            ev[2 * n + k] = P.GNODE[gnode_at(kCurrent, kPressure, rec[k])];
        const QuadElement q{std::span<const double>(x, n),
                            std::span<const double>(y, n),
                            std::span<const double>(ev, nd),
                            n,
                            P.AMI,
                            P.PENALT,
                            P.AKT,
                            P.GUSM,
                            P.INDAX,
                            P.ISUPG,
                            e,
                            P.IIZLAZ};
        int k = 0;
        for (int ir = 0; ir < m; ++ir)
            for (int is = 0; is < m; ++is) {
                const double r = m == 1 ? 0.0 : pts[ir];
                const double s = m == 1 ? 0.0 : pts[is];
                SFQUAD(run, q, r, s, 1, pt);
                // The record holds IDPRIT values; points beyond it are not stored.
                if (k < P.IDPRIT)
                    P.PRESE[static_cast<std::size_t>(e - 1) * P.IDPRIT + k] = pt.pressure;
                ++k;
            }
    }
}

} // namespace vykf

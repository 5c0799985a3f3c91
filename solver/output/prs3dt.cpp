#include "solver/output/prs3dt.h"

#include <cstddef>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/elements/library/tet_shape.h"
#include "solver/step/step_data.h"

namespace vykf {

void PRS3DT(Run& run, std::span<const double> GNODE, std::span<const int> NEL, std::span<const double> CCORD,
            std::span<const int>, std::span<double> PRESE, int NET, int NP2DMX, int IDPRIT, double PENALT,
            int IIZLAZ, double, int) {
    constexpr double a = 0.5854102, b = 0.1381966;
    const double pts[4][3] = {{b, b, b}, {a, b, b}, {b, a, b}, {b, b, a}};
    const int N = NP2DMX;
    const bool known = N == 4 || N == 8 || N == 10 || N == 11;
    const std::size_t np = CCORD.size() / 3;
    double xe[63], ve[4 * 21 + 11];
    TetPoint pt;
    for (int e = 1; e <= NET; ++e) {
        bool valid = known && N <= 21;
        for (double& x : xe)
            x = 0.0;
        for (double& v : ve)
            v = 0.0;
        for (int i = 0; valid && i < N; ++i) {
            const int n = NEL[nel_at(i + 1, e, NP2DMX)];
            if (n < 1 || static_cast<std::size_t>(n) > np) {
                valid = false;
                break;
            }
            for (int d = 0; d < 3; ++d) {
                xe[21 * d + i] = CCORD[static_cast<std::size_t>(n - 1) * 3 + d];
                ve[d * N + i] = GNODE[gnode_at(kCurrent, d + 1, n)];
            }
        }
        const TetElement el{std::span<const double>(xe, 63), std::span<const double>(ve, 4 * 21 + 11), N, e};
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            double q = 0.0;
            if (valid) {
                const double r = pts[k][0], s = pts[k][1], t = pts[k][2];
                bool ok = false;
                if (N == 4)
                    ok = SFTET4(el, r, s, t, 4, pt);
                else if (N == 8)
                    ok = SFTET8B(run, el, r, s, t, 4, pt);
                else if (N == 10)
                    ok = SFTET10C(run, el, r, s, t, pt);
                else
                    ok = SFTET11(run, el, r, s, t, pt);
                if (ok) {
                    double div = 0.0;
                    for (int i = 0; i < N; ++i)
                        div += pt.GD[3 * i] * ve[i] + pt.GD[3 * i + 1] * ve[N + i] +
                               pt.GD[3 * i + 2] * ve[2 * N + i];
                    q = 0.0 - PENALT * div; // no negative zero for a field without divergence
                }
            }
            sum += q;
            run.out(IIZLAZ).write("(2I10,E13.5)", e, k + 1, q);
        }
        if (valid && IDPRIT >= 1 && PRESE.size() >= static_cast<std::size_t>(e) * IDPRIT)
            PRESE[static_cast<std::size_t>(e - 1) * IDPRIT] = sum / 4.0;
    }
}

void PRS3DT_step(Run& run, StepData& s) {
    PRS3DT(run, s.GNODE, s.NEL, s.CCORD, s.ID, s.PRESE, s.NET, s.NDIM, s.IDPRIT, s.PENALT, s.IIZLAZ, s.AMI,
           run.ILANG);
}

} // namespace vykf

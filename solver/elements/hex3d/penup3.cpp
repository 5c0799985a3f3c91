#include "solver/elements/hex3d/penup3.h"

#include <string>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/tet_shape.h"

namespace vykf {

void PENUP3(Run& run, std::span<const double> GNODE, std::span<const int> NEL, std::span<const double> CCORD,
            std::span<const int> /*ID*/, std::span<double> PRESE, int NET, int NP2DMX, int IDPRIT,
            double PENALT, int IIZLAZ, double AMI, int ILANG) {
    const int n = NP2DMX;
    if (n != 4 && n != 8 && n != 10)
        return;
    const std::size_t np = GNODE.size() / 12;
    const std::size_t row = static_cast<std::size_t>(n) + 1;
    const std::size_t stride = static_cast<std::size_t>(IDPRIT < 1 ? 1 : IDPRIT);
    double xe[63] = {};
    double ev[4 * 21 + 8] = {};
    HexPoint hp;
    TetPoint tp;
    const BrickElement brick{
        std::span<const double>(xe, 63), std::span<const double>(ev, 4 * 21 + 8), n, 0, AMI, ILANG, 0};
    for (int e = 1; e <= NET; ++e) {
        const int* rec = NEL.data() + static_cast<std::size_t>(e - 1) * row;
        for (int i = 0; i < n; ++i) {
            const int nd = rec[i];
            if (nd < 1 || static_cast<std::size_t>(nd) > np) {
                stop_pass(run, "PENUP3",
                          "ELEMENT " + std::to_string(e) + " HAS NODE " + std::to_string(nd) +
                              " OUTSIDE THE MODEL",
                          StopEcho::listing(IIZLAZ));
            }
            const double* c = CCORD.data() + 3 * static_cast<std::size_t>(nd - 1);
            for (int d = 0; d < 3; ++d) {
                xe[21 * d + i] = c[d];
                ev[d * n + i] = GNODE[gnode_at(kCurrent, d + 1, nd)];
            }
            ev[3 * n + 8 + i] = GNODE[gnode_at(kCurrent, kTemperature, nd)];
        }
        const double* dn = nullptr;
        if (n == 8) {
            BrickElement el = brick;
            el.iel = e;
            SFHEXB(run, el, 0.0, 0.0, 0.0, 0, hp);
            dn = hp.dN;
        } else {
            const TetElement el{std::span<const double>(xe, 63), std::span<const double>(ev, 4 * 21 + 8), n,
                                e};
            if (n == 4)
                SFTET4(el, 0.25, 0.25, 0.25, 4, tp);
            else
                SFTET10C(run, el, 0.25, 0.25, 0.25, tp);
            dn = tp.GD;
        }
        double div = 0.0;
        for (int i = 0; i < n; ++i)
            div += dn[3 * i] * ev[i] + dn[3 * i + 1] * ev[n + i] + dn[3 * i + 2] * ev[2 * n + i];
        PRESE[static_cast<std::size_t>(e - 1) * stride] = -PENALT * div;
    }
}

} // namespace vykf

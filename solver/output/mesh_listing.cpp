#include "solver/output/mesh_listing.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"

#include <cmath>

namespace vykf {

void MESHLS(Run& run, std::span<const double> GNODE, int NP, std::span<const double> CCORD,
            std::span<const double> CORD, int KKORAK, int unit, std::span<const int>, int, int, double,
            std::span<const double> V3AUX) {
    const int interval = run.KORINT > 0 ? run.KORINT : 1;
    const int s = KKORAK;
    if (s < run.KORPOC || s > run.KORKRA)
        return;
    if (interval != 1 && (s - run.KORPOC) % interval != 0)
        return;
    FortranWriter& out = run.out(unit);
    out.write("(2I6)", -1, s);
    for (int i = 0; i < NP; ++i) {
        const std::size_t c = static_cast<std::size_t>(i) * 3;
        auto current = [&](int dof) { return GNODE[gnode_at(kCurrent, dof, i + 1)]; };

        const double dx = CCORD[c] - CORD[c];
        const double dy = CCORD[c + 1] - CORD[c + 1];
        if (run.IBMOT == 4) {
            const double shear = std::sqrt(V3AUX[c] * V3AUX[c] + V3AUX[c + 1] * V3AUX[c + 1]);
            out.write("(8(1PE13.5))", dx, dy, current(kVx), current(kVy), current(kPressure),
                      current(kPotential), shear);
        } else {
            out.write("(8(1PE13.5))", dx, dy, current(kVx), current(kVy), current(kPressure),
                      current(kPotential));
        }
    }
    out.write("(I6)", -1);
}

} // namespace vykf

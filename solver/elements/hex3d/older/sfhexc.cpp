#include "solver/elements/hex3d/older/sfhexc.h"

#include <algorithm>

#include "solver/base/run.h"

namespace vykf {

namespace {

void determinant_message(Run& run, const SubHexNodes& el, double det, int n) {
    run.out(kConsole).list("DETERMINANTE LESS THEN ZERO FOR ELEMENT ", el.iel);
    FortranWriter& out = run.out(el.IIZLAZ);
    out.list("DETERMINANTE LESS THEN ZERO FOR ELEMENT ", el.iel);
    out.list("DETERMINANTE= ", det);
    out.list("NODES  COORDINATES");
    // The points of a sub-element are not all mesh nodes: they are listed by their local numbers.
    for (int k = 0; k < n; ++k)
        out.write("(I5,3D13.5)", k + 1, el.xe[k], el.xe[21 + k], el.xe[42 + k]);
}

} // namespace

void SFHEXC(Run& run, const SubHexNodes& el, double r, double s, double t, int KFIX, HexPoint& pt) {
    const int n = std::clamp(el.n, 1, 21);
    // The brick routines take the nodal values component after component, the eight pressures after
    // the velocities and the temperatures (none here) after them.
    double ev[4 * 21 + 8] = {};
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < 3; ++i)
            ev[i * n + k] = el.V[3 * static_cast<std::size_t>(k) + i];
    const int np = std::min<int>({el.NPRES, n, 8, static_cast<int>(el.P.size())});
    for (int k = 0; k < np; ++k)
        ev[3 * n + k] = el.P[static_cast<std::size_t>(k)];
    const BrickElement b{el.xe, std::span<const double>(ev), n, el.iel, el.AMI, el.ILANG, el.IUPW};
    // The volume determinant is reported before anything of a face point.
    SFHEX(run, b, r, s, t, 0, el.NPRES, pt);
    if (pt.det < 1e-17)
        determinant_message(run, el, pt.det, n);
    if (KFIX > 0)
        SFHEX(run, b, r, s, t, KFIX, el.NPRES, pt);
}

} // namespace vykf

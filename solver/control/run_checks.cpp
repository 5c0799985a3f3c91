#include "solver/control/run_checks.h"

#include "solver/base/run_stop.h"

#include <string>

namespace vykf {

namespace {

[[noreturn]] void reject(Run&, int, const std::string& text) {
    const std::string line = "*** ERROR IN INPUT DATA: " + text;
    stop_run(line);
}

} // namespace

void reject_unsupported_group(Run& run, int NETIP, int IIZLAZ) {
    if (run.IREST == 0)
        return; // a data-check run only reads and echoes the model
    if (run.ISPARS == 1 && NETIP == 2)
        reject(
            run, IIZLAZ,
            "ISPARS = 1 (SPARSE SOLVER) IS NOT AVAILABLE FOR 2D ELEMENT GROUPS (NETIP = 2); SET ISPARS = 0");
    // The moving-mesh 2D pass assembles into the unsymmetric skyline only and holds 4- and 9-node
    // quadrilaterals.
    if (NETIP == 2 && run.IALE == 2 && run.METOD != 2) {
        if (run.ISYMM == 1)
            reject(run, IIZLAZ,
                   "ISYMM = 1 (SYMMETRIC SKYLINE) IS NOT AVAILABLE FOR THE MOVING-MESH 2D PASS (IALE = 2); "
                   "SET ISYMM = 0");
        const int ndim = run.imodel(im::NDIM);
        if (ndim != 4 && ndim != 9)
            reject(run, IIZLAZ,
                   "THE MOVING-MESH 2D PASS (IALE = 2) TAKES 4- OR 9-NODE ELEMENTS, NOT NP2DMX = " +
                       std::to_string(ndim));
    }
    // The oscillating, pulsatile and arc motions divide by their period.
    if (NETIP == 2 && run.IBMOT != 0 && run.IBMOT != 2 && run.IBMOT != 4 && run.IBMOT != 11 &&
        !(run.BMPAR.br(22) > 0.0))
        reject(run, IIZLAZ,
               "PRESCRIBED BOUNDARY MOTION IBMOT = " + std::to_string(run.IBMOT) +
                   " NEEDS A POSITIVE PERIOD PERMOT ON ITS EXTRA CARD");
}

} // namespace vykf

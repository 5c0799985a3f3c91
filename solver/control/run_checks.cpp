#include "solver/control/run_checks.h"

#include "solver/base/run_stop.h"
#include "solver/control/element_pass_catalogue.h"

#include <string>

namespace vykf {

namespace {

using Check = PathRefusal::Check;

} // namespace

void reject_unsupported_group(Run& run, int NETIP) {
    if (run.IREST == 0)
        return; // a data-check run only reads and echoes the model
    if (NETIP != 2)
        return;
    // The rule of plane groups reads neither the penalty factor nor the node count.
    const ElementPass pass = select_element_pass(NETIP, run.METOD, run.IALE, 0.0, 0);
    if (const PathRefusal* r = refused_path(Check::FirstStep, pass, run.ISYMM, run.ISPARS))
        stop_input(r->why);
    // The moving-mesh 2D pass holds 4- and 9-node quadrilaterals.
    if (pass == ElementPass::G2ALE) {
        const int ndim = run.imodel(im::NDIM);
        if (ndim != 4 && ndim != 9)
            stop_input("THE MOVING-MESH 2D PASS (IALE = 2) TAKES 4- OR 9-NODE ELEMENTS, NOT NP2DMX = " +
                       std::to_string(ndim));
    }
    // The oscillating, pulsatile and arc motions divide by their period.
    if (run.IBMOT != 0 && run.IBMOT != 2 && run.IBMOT != 4 && run.IBMOT != 11 && !(run.BMPAR.br(22) > 0.0))
        stop_input("PRESCRIBED BOUNDARY MOTION IBMOT = " + std::to_string(run.IBMOT) +
                   " NEEDS A POSITIVE PERIOD PERMOT ON ITS EXTRA CARD");
}

} // namespace vykf

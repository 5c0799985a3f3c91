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
    if (run.IBMOT != 0 && run.IBMOT != 4)
        reject(run, IIZLAZ,
               "PRESCRIBED BOUNDARY MOTION IBMOT = " + std::to_string(run.IBMOT) +
                   " IS NOT AVAILABLE IN THIS SOLVER (IBMOT MUST BE 0 OR 4)");
}

} // namespace vykf

#pragma once
// Switch combinations of the element group that the step phase cannot run. The assembly paths a
// pass cannot take are one table, applied by the input checks of the groups (group_checks.h) and by
// the check before the first step; the other combinations are rejected when the input phase has
// handed the model over, before the first step (the listing then holds every echo).
#include "solver/base/run.h"
#include "solver/control/element_pass.h"

namespace vykf {

// One assembly path a pass cannot take: the pass (ElementPass::None: every pass of a group of type
// NETIP), the switch that chooses the path, the check that refuses it and the reason it gives.
struct PathRefusal {
    enum class Switch { ISYMM, ISPARS }; // the symmetric skyline, the sparse assembler
    enum class Check { Input, FirstStep };
    ElementPass pass;
    int NETIP;
    Switch on;
    Check at;
    const char* why;
};

// The first row of the table for `pass` of a group of type NETIP refused by check `at` whose switch
// is 1 in ISYMM or ISPARS; nullptr when the path is open to the pass.
const PathRefusal* refused_path(PathRefusal::Check at, int NETIP, ElementPass pass, int ISYMM, int ISPARS);

// Stops the run with a message on the listing and the console when the group of type NETIP asks
// for an assembly path its pass cannot take (the symmetric skyline of the moving-mesh 2D pass, IALE 2
// and METOD not 2),
// for a 2D boundary motion that divides by its period (IBMOT other than 0, 2, 4 and 11) without a
// positive PERMOT, or, for the moving-mesh 2D pass, for a node count other than 4 or 9.
// A data-check run (IREST 0) is not stopped: it only reads and echoes the model.
void reject_unsupported_group(Run& run, int NETIP, int IIZLAZ);

} // namespace vykf

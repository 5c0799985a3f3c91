#pragma once
// Switch combinations of the element group that the step phase cannot run. The assembly paths a
// pass cannot take are rows of the element-pass catalogue (element_pass_catalogue.h), applied by the
// input checks of the groups (group_checks.h) and by the check before the first step; the other combinations
// are rejected when the input phase has handed the model over, before the first step (the listing then holds
// every echo).
#include "solver/base/run.h"
#include "solver/control/element_pass.h"

namespace vykf {

// Stops the run with a message on the listing and the console when the group of type NETIP asks
// for an assembly path its pass cannot take (the symmetric skyline of the moving-mesh 2D pass, IALE 2
// and METOD not 2),
// for a 2D boundary motion that divides by its period (IBMOT other than 0, 2, 4 and 11) without a
// positive PERMOT, or, for the moving-mesh 2D pass, for a node count other than 4 or 9.
// A data-check run (IREST 0) is not stopped: it only reads and echoes the model.
void reject_unsupported_group(Run& run, int NETIP);

} // namespace vykf

#pragma once
// Switch combinations of the element group that the step phase cannot run, rejected when the input
// phase has handed the model over, before the first step (the listing then holds every echo).
#include "solver/base/run.h"

namespace vykf {

// Stops the run with a message on the listing and the console when the group of type NETIP asks
// for the sparse path in 2D (the 2D passes assemble into skyline storage only) or for a 2D boundary
// motion that divides by its period (IBMOT other than 0, 2, 4 and 11) without a positive PERMOT,
// and, for the moving-mesh 2D pass (IALE 2, METOD not 2), for the symmetric skyline or for a node
// count other than 4 or 9.
// A data-check run (IREST 0) is not stopped: it only reads and echoes the model.
void reject_unsupported_group(Run& run, int NETIP, int IIZLAZ);

} // namespace vykf

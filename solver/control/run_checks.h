#pragma once
// Switch combinations of the element group that the step phase cannot run, rejected when the input
// phase has handed the model over, before the first step (the listing then holds every echo).
#include "solver/base/run.h"

namespace vykf {

// Stops the run with a message on the listing and the console when the group of type NETIP asks
// for the sparse path in 2D (the 2D passes assemble into skyline storage only) or for a prescribed
// boundary motion IBMOT other than 0 and 4 (the boundary motions are not part of this solver yet,
// and a model must not run silently without its motion). A data-check run (IREST 0) is not
// stopped: it only reads and echoes the model.
void reject_unsupported_group(Run& run, int NETIP, int IIZLAZ);

} // namespace vykf

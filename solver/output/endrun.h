#pragma once
// The end of a run.
#include "solver/base/run.h"

namespace vykf {

// Writes the end texts to unit IUNIT (the listing) and " END OF CALCULATION" on the console, then
// ends the run normally (exit status 0). Does not return.
[[noreturn]] void ENDRUN(Run& run, int IUNIT);

} // namespace vykf

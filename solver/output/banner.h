#pragma once
// The program heading at the top of the listing.
#include "solver/base/run.h"

namespace vykf {

// Writes the title block (by ILANG: 1 English, 0 Serbian, nothing for other values), the program
// word VYKF in block letters and the version line to unit IUNIT.
void BANNER(Run& run, std::int32_t ILANG, int IUNIT);

} // namespace vykf

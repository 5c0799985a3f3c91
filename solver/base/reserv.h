#pragma once
// The work-array allocator.
#include "solver/base/run.h"

#include <cstdint>

namespace vykf {

// Reserves N items of IWORDS words each (1 integer, 2 double) at the next odd position >= LMAX:
// LOC := that position, LMAX := LOC + N * IWORDS. When LMAX would pass NTOT (a block ending exactly
// at NTOT is accepted) it writes "NO MEMORY FOR SOLVING THE PROBLEM!!!" on the console and the two
// shortage lines on unit IUNIT, and stops the run (fatal). A negative N stops the run as well.
void RESERV(Run& run, std::int32_t& LOC, std::int32_t& LMAX, std::int64_t N, std::int32_t IWORDS,
            std::int32_t NTOT, int IUNIT);

// The overflow test of RESERV without a reservation (same lines, same stop).
void MEMCHK(Run& run, std::int64_t LMAX, std::int32_t NTOT, int IUNIT);

} // namespace vykf

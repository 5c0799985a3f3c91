#pragma once
// The period and step loop: the seam between the main program and the step phase.
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// Marches through the NPER periods of NKORP(i) steps of size DT(i), reading the model through the
// MODDIR block at position MODPOS, with the step area from LMAX on; ends the run with ENDRUN.
void TIMLOP(Run& run, std::span<const std::int32_t> NKORP, std::span<const double> DT, std::int32_t NPER,
            std::int32_t MODPOS, std::int32_t LMAX);

} // namespace vykf

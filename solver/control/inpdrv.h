#pragma once
// The input driver: the seam between the main program and the input phase.
#include "solver/base/run.h"

#include <cstdint>
#include <span>
#include <string>

namespace vykf {

// Runs the whole input phase: opens the input, listing and universal files through the console
// dialogue, writes the banner, reads every card into the work array, numbers the equations and
// stores the model in IMODEL and RMODEL (SAVBLK). `heading` (130 characters) receives the heading
// card's text. On return LMAX is the first free position after the model arrays.
void INPDRV(Run& run, std::string& heading, std::span<std::int32_t> IMODEL, std::span<double> RMODEL,
            std::int32_t NTOT, std::int32_t& LMAX);

} // namespace vykf

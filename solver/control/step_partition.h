#pragma once
// The per-step partition of the work array behind the model arrays, and the call of the step driver.
#include "solver/control/element_dispatch.h"

#include "solver/base/run.h"

#include <cstdint>
#include <span>
#include <string>

namespace vykf {

// Stores the step number and time into IMODEL(43) and RMODEL(11), reserves the step blocks from the
// model end LMAX (VMESH, XOLD, PRESE, the explicit-implicit or moving-mesh blocks, SKE, V3AUX,
// SKYUP, SKYLO, RHS), writes the memory report, clears the step area (from LMAX at step 1, behind
// PRESE later; nothing when ISKIPF is 1) and calls ITSTEP; with IBOUND 1 the whole is run twice.
void STEPAL(Run& run, const std::string& heading, std::span<std::int32_t> IMODEL, std::span<double> RMODEL,
            int IPER, std::int32_t LMAX, int& flag, double time, int step, int heading_length,
            const ElementPasses& passes);

} // namespace vykf

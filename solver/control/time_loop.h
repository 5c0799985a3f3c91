#pragma once
// The period and step loop: TIMLOP marches through the periods and their steps, STEPIN reads the
// model blocks for a step, STEPAL (step_partition.h) cuts the step's arrays and calls the step
// driver.
#include "solver/control/element_dispatch.h"
#include "solver/control/timlop.h"

#include <cstdint>
#include <span>

namespace vykf {

// TIMLOP with the element passes of `passes` (the main program's TIMLOP uses
// default_element_passes()). Step k of the run is solved at the sum of the step sizes of steps
// 1..k; after the last step ENDRUN ends the run. Does not return.
[[noreturn]] void TIMLOP(Run& run, std::span<const std::int32_t> NKORP, std::span<const double> DT,
                         std::int32_t NPER, std::int32_t MODPOS, std::int32_t LMAX,
                         const ElementPasses& passes);

// One step: the MODDIR words at MODPOS and the heading words behind them, then STEPAL.
void STEPIN(Run& run, std::int32_t MODPOS, int IPER, std::int32_t LMAX, int& flag, double time, int step,
            const ElementPasses& passes);

// Stops the run when a write to a file has failed (main then names the files).
void stop_on_write_failure(Run& run);

// Settles the switch combinations the step phase cannot honour before the first step: ISKIPF 1
// with METOD 4 or ISPARS 1 is taken as 0, with a warning line in the listing.
void settle_run_switches(Run& run, int IIZLAZ);

} // namespace vykf

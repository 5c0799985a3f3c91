#pragma once
// The step driver: one time step with its nonlinear iterations.
#include "solver/control/element_dispatch.h"
#include "solver/step/step_data.h"

namespace vykf {

// Sets the prescribed values of the step, shifts the current level of GNODE to the previous one and
// iterates (clear, element pass, solve on the skyline or sparse path, update, convergence) until
// every kind of nodal value has converged, then completes the step (listing tables, output). Passing
// MAXIT iterations writes the limit lines to the listing and stops the run (fatal). The segregated
// (METOD 4) and explicit-implicit (METOD 2) methods stop the run with a message: their passes and
// driver branches are not part of this solver yet.
void ITSTEP(Run& run, StepData& s, const ElementPasses& passes);

// The iteration-limit stop: the listing lines and a fatal stop.
[[noreturn]] void iteration_limit_stop(Run& run, int IIZLAZ, int MAXIT);

} // namespace vykf

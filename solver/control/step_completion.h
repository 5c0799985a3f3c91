#pragma once
// What follows the convergence of a step: the 2D correction pass, the penalty pressure updates, the
// element pressure table, the nodal pressures, the wall forces of 3D groups, the nodal tables, and
// on output steps (every NPRINT-th step, every step when NPRINT is 0) the stream function and the
// universal-file results or the moving-mesh node listing.
#include "solver/control/element_dispatch.h"
#include "solver/step/step_data.h"

namespace vykf {

// No nodal value of a flow with heat transfer comes near this in any system of units: an iterate or
// a step result beyond it has diverged.
inline constexpr double kPhysicalBound = 1.0e15;

// `before_results`, when given, runs on output steps just before the universal-file results.
void complete_step(Run& run, StepData& s, const ElementPasses& passes,
                   const StepRoutine* before_results = nullptr);

// True when step KKORAK writes results: NPRINT 0, or KKORAK a multiple of NPRINT.
bool is_output_step(int NPRINT, int KKORAK);

} // namespace vykf

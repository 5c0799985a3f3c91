#pragma once
// The brick-group routines as the step driver's dispatch table calls them: each builds the 3D
// argument list from the step data and runs its routine.

namespace vykf {

struct Run;
struct StepData;

void G3HEX8_step(Run& run, StepData& s); // the element pass of every iteration
void G3ALE_step(Run& run, StepData& s);  // moving-mesh bricks (IALE 2), every iteration
void PENUP3_step(Run& run, StepData& s); // element pressures after convergence

} // namespace vykf

#pragma once
// The tetrahedral and prism routines as the step driver's dispatch table calls
// them: each builds the 3D argument list from the step data and runs its
// routine.

namespace vykf {

struct Run;
struct StepData;

void G3TETR_step(Run& run, StepData& s); // mixed tetrahedra, every iteration
void G3TETP_step(Run& run, StepData& s); // penalty tetrahedra, every iteration
void G3SPLT_step(Run& run,
                 StepData& s);           // mixed tetrahedra and prisms in brick records
void G3SPL4_step(Run& run, StepData& s); // penalty tetrahedra and prisms, segregated method

} // namespace vykf

#pragma once
// The 2D routines of the step driver's table (the implicit, segregated, moving-mesh and
// explicit-implicit passes, the post-convergence pass and the penalty pressure update), each a
// routine on the step data, and the 2D argument list they build from it.

#include "solver/elements/flow2d/flow2d_list.h"

namespace vykf {

struct Run;
struct StepData;

// The 2D list of the step data; `initial_coords` puts the initial coordinates CORD in slot 4, as
// G2ALE and G2EXIM take them, instead of the current ones.
Flow2DList make_flow2d_list(StepData& s, bool initial_coords = false);
// The tail of G2IMPL (the first part of the G2SEG4 tail, and the tail of G2SOLV).
G2ImplTail make_impl_tail(StepData& s);

void G2IMPL_step(Run& run, StepData& s); // the implicit pass of every iteration
void G2SEG4_step(Run& run, StepData& s); // the segregated pass (METOD 4)
void G2ALE_step(Run& run, StepData& s);  // the moving-mesh pass (IALE 2)
void G2EXIM_step(Run& run, StepData& s); // the explicit-implicit step (METOD 2)
void G2CORR_step(Run& run, StepData& s); // the post-convergence pass
void PENUP2_step(Run& run, StepData& s); // the element pressures after convergence (PENALT > 1)

} // namespace vykf

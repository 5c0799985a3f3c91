#pragma once
// The 2D routines of the step driver's table (the implicit, segregated, moving-mesh and
// explicit-implicit passes, the post-convergence pass, the penalty pressure update and the stream
// function of output steps) and the conversion of the driver's 2D list to the passes' form.

#include "solver/control/pass_args_2d.h"
#include "solver/elements/flow2d/flow2d_list.h"

namespace vykf {

struct ElementPasses;

// Sets the G2IMPL, G2SEG4, G2ALE, G2EXIM, G2CORR, PENUP2 and STRM2D entries of the table.
void plug_flow2d_passes(ElementPasses& passes);

namespace flow2d {

// The driver's list as the passes take it; the values a pass writes (NBREL, NGAUS, PGAUS) go back
// to the driver's variables afterwards through give_back. The tail of the coupled pass, which the
// segregated passes take as their first part.
Flow2DList to_list(const Pass2DList& l);
void give_back(const Flow2DList& L, Pass2DList& l);
G2ImplTail to_impl_tail(const Pass2DTail& t);

} // namespace flow2d

} // namespace vykf

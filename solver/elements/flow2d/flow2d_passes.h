#pragma once
// The 2D routines of the step driver's table: the implicit, segregated, moving-mesh and
// explicit-implicit passes, the post-convergence pass, the penalty pressure update and the stream
// function of output steps.

namespace vykf {

struct ElementPasses;

// Sets the G2IMPL, G2SEG4, G2ALE, G2EXIM, G2CORR, PENUP2 and STRM2D entries of the table.
void plug_flow2d_passes(ElementPasses& passes);

} // namespace vykf

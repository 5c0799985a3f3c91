#pragma once
// The post-convergence pass of a 2D group: nodal reactions of the velocity equations.
#include "solver/elements/flow2d/flow2d_list.h"

namespace vykf {

struct Run;

// For every element rebuilds the velocity-pressure operator on the current coordinates, applies it
// to the converged element values (with the inertia of the step when transient) and subtracts the
// element forces of the velocity rows from FWALL (divided by 2 pi in an axisymmetric group).
// Assembles nothing and changes no nodal value; NBREL ends at NET + 1.
void G2CORR(Run& run, Flow2DList& L, const G2CorrTail& T);

} // namespace vykf

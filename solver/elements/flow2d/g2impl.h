#pragma once
// The implicit pass of a plane or axisymmetric velocity-pressure-temperature group.
#include "solver/elements/flow2d/flow2d_list.h"

namespace vykf {

struct Run;

// For every element of the group forms the Newton tangent of the coupled momentum, continuity and
// energy equations and the residual at the current iterate, and assembles both into the global
// system: the unsymmetric skyline (ADDSTF), the symmetric skyline (ISYMM 1, mean of each pair,
// PACKUT/ADDSKY), the sparse assembler (ISPARS 1, with the vector through ADDVEC), or the vector
// alone (ISKIPF 1 after the first iteration). Accumulates the wall shear stresses through OPNED2.
// NBREL ends at NET + 1.
void G2IMPL(Run& run, Flow2DList& L, const G2ImplTail& T);

} // namespace vykf

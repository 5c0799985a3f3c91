#pragma once
// A second form of the penalty tetrahedral pass, which nothing in the solver calls. It takes the
// argument list and the element loop of G3TETP and differs in the equations: the wall-face counts
// are refilled and the sparse assembler started before the element loop, and no totals go to the
// listing; the convection is not linearised (no velocity-gradient blocks), and the velocity rows of
// the vector carry the prescribed velocities of the element's nodes (-SKE v-bar) in place of the
// convection and viscous residual; below a penalty factor of 1.0 the velocity-pressure coupling B
// (velocity functions against the gradients of the corner functions) is formed, and with the
// segregated method a pressure block Q, a pressure-row divergence term and a direct correction of
// the nodal velocities; the penalty blocks whenever PENALT is above 0.
//
// Element codes 4, 5, 8, 10 and 11 (NPRES 4, 11 for 11 nodes); degree-of-freedom order of G3TETR.
// The code-5 element, for which the second rule has no routine of its own, evaluates its own shape
// routine there. Rows whose convection and viscous terms all vanish (r(j) = 0) take no share of Q
// and of the velocity correction.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// Element degrees of freedom of the pass for element code N (0 for other codes).
int tetv_element_dofs(int N);

void G3TETV(Run& run, ElementGroupArgs& a);

} // namespace vykf

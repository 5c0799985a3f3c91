#pragma once
// An older form of the brick pass of 8-node groups, which nothing in the solver calls: the coupled
// flow and heat equations of G3HEX8 (Newton-linearised convection, reduced-rule penalty term,
// conduction and heat convection) with one pressure a element (the pressure of its first node,
// constant pressure function), the mixed velocity-pressure coupling when PENALT is below 1.0, the
// prescribed values applied element by element inside the pass, and loaded faces that carry the
// traction of the current solution (flow only) or lower the conduction block by 0.995 f (flow with
// heat transfer), f the factor of the last prescribed value applied in the call (0 before any).
//
// Degree-of-freedom order of an element: vx of nodes 1..8, vy, vz, the element pressure, T of nodes
// 1..8 (33 in all). The brick routines are handed the values in their own layout, so the
// temperature gradient is that of the element's temperatures. On the sparse path (ISPARS 1) the
// element matrices go to the sparse assembler, started by the pass.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// Element degrees of freedom of the pass (order of its element matrix in SKE).
inline constexpr int kHex1Dofs = 4 * 8 + 1;

void G3HEX1(Run& run, ElementGroupArgs& a);

} // namespace vykf

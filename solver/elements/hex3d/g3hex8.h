#pragma once
// The element pass of 3D groups of 8-node bricks in the penalty formulation (METOD 1, PENALT at
// least 1.0): per iteration, for every brick, the Newton linearisation of the incompressible
// Navier-Stokes equations with a reduced-integration penalty term and the energy equation, the
// face loads of the surface-traction records, the wall shear stresses (HEXNOD) and the assembly on
// the path the switches choose. Degree-of-freedom order of an element: vx of nodes 1..8, vy, vz,
// the eight corner pressures (zero rows and columns), T of nodes 1..8. A large group forms its
// element matrices on several threads (solver/step/ordered_elements.h) and assembles them, adds the
// loads and the wall shear stresses and writes its messages in element order on the calling thread:
// every result and every line as on one thread.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// Element degrees of freedom of the brick pass (order of its element matrix in SKE).
inline constexpr int kHex8Dofs = 4 * 8 + 8;

void G3HEX8(Run& run, ElementGroupArgs& a);

} // namespace vykf

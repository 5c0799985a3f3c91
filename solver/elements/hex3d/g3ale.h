#pragma once
// The element pass of 3D groups of 8- and 21-node bricks in the moving-mesh formulation (IALE 2,
// METOD not 2). Per iteration, for every brick, the Newton linearisation of the incompressible
// Navier-Stokes equations in mixed velocity-pressure form (corner pressures; a reduced-rule penalty
// term when PENALT > 0, for 8-node bricks) and of the energy equation, all integrated on the current
// coordinates CCORD; the face loads of the surface-traction records; the wall shear stresses
// (HEXNOD); the assembly on the path the switches choose; and the nodal reactions of the momentum
// rows into FWALL. The mesh motion enters only through CCORD: no mesh-velocity term, no ALFA weight.
//
// Degree-of-freedom order of an element of N nodes (4N + 8): vx of nodes 1..N, vy, vz, the
// pressures of nodes 1..8, T of nodes 1..N. The vector is the negative residual at the current
// iterate, so the solve gives the increment.
//
// A surface-traction record (8 integers) names the element, four face nodes and three direction
// flags: the face values of SFHEXB (the traction -p n + AMI (grad v) n of the current state when
// INDFL is 0, the unit normal when INDFL is 1) load the x, y, z rows each times its flag; a record
// whose nodes are not a face of its element adds nothing (a line on the listing in the first
// iteration of a step). Node counts other than 8 and 21, penalty terms on 21-node bricks and the
// symmetric skyline (ISYMM 1) stop the run with a message.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// Element degrees of freedom of the moving-mesh brick pass for N nodes a brick.
inline constexpr int g3ale_element_dofs(int N) {
    return 4 * N + 8;
}

void G3ALE(Run& run, ElementGroupArgs& a);

} // namespace vykf

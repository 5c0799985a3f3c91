#pragma once
// The element pass of 3D groups of 4-, 10- and 11-node tetrahedra in the mixed velocity-pressure
// formulation with heat transfer (PENALT below 1.0). Per call: the prescribed values of the step
// into GNODE, the wall-face counts into INDEL, then for every element the Newton-linearised
// Navier-Stokes and energy matrix (weighted by ALFA except the mass terms) and its vector,
// assembled on the path the switches choose, and the wall shear stresses into V3AUX.
//
// Degree-of-freedom order of an element of N nodes: vx of nodes 1..N, vy, vz, the pressures of
// the NPRES pressure nodes (4 for 4 and 10 nodes, 11 for 11 nodes), T of nodes 1..N. The pressure
// is interpolated with the linear corner functions (4 and 10 nodes) or with all 11 functions.
//
// METOD 1 (the solution is added as an increment): the vector is the negative residual of the
// current iterate in the momentum, continuity and energy rows. METOD 4 (segregated passes): the
// vector of the pass selected by PASCOD, with the velocity correction of the pass with PASCOD 5.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// Element degrees of freedom of the tetrahedral passes for N nodes a record (0 for other N).
int tet_element_dofs(int N);

void G3TETR(Run& run, ElementGroupArgs& a);

} // namespace vykf

#pragma once
// The brick pass with wall-face counts: a 3D flow group of 8- to 21-node bricks with velocities, one
// pressure value an element (the pressure place of the element's last node) and temperatures, in
// the incremental Newton form of the momentum, continuity and energy equations. Nothing in the
// solver selects this pass.
//
// Element degrees of freedom, 4N + 1 for N nodes: vx of the N nodes, vy, vz, the element pressure,
// T of the N nodes. The velocity-pressure coupling is formed when PENALT < 1.0, the penalty terms
// (with NGAUS - 1 points a direction) when PENALT > 0, both between 0 and 1.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// Element degrees of freedom of an N-node brick of this pass.
inline constexpr int g3hexw_element_dofs(int N) {
    return 4 * N + 1;
}

// One pass over the group: FLAG := -1 and INDEL refilled with the wall-face counts (FREFAC); for
// every element the prescribed values of its nodes into both levels of GNODE, the volume terms
// with NGAUS points a direction (SFHEX), the penalty terms, the face terms of its surface-traction
// records (INDFL 1: the traction -p n + AMI (grad v) n from the current iterate; INDFL 0: w N_a
// 0.995 f(VVREME) taken from the diagonal of the temperature block, f the record's time function),
// the wall shear stresses into V3AUX (HEXNOD) and the assembly on the path the switches choose. A
// record whose nodes are not a face of its element, or whose time function is outside 1..NTABFT
// where it is needed, is skipped with a listing line. Stops the run for node counts outside 8 to 21,
// NGAUS outside 1 to 5, an NDES below 4N + 1 or an element node outside 1..NP.
void G3HEXW(Run& run, ElementGroupArgs& a, int& FLAG);

} // namespace vykf

#pragma once
// A brick pass of 8- to 21-node groups with the pressure at the 8 corners, which nothing in the
// solver calls: the blocks of a projection scheme with convection and diffusion taken explicitly,
// the pass code PASCOD choosing what enters the element: 1 the momentum predictor (mass matrix,
// the explicit momentum of the level-1 velocity and pressure), 0 with METOD 4 the pressure
// equation, 2 the correction by the pressure increment, 5 a direct correction of the nodal
// velocities by the corner pressure corrections that the segregated update leaves in the
// temperature place of the corners. A penalty term is added whenever PENALT is positive; loaded
// faces (flow only) carry the stress of the current solution. No heat-transfer terms.
//
// Degree-of-freedom order of an element of N nodes: vx of nodes 1..N, vy, vz, the pressures of
// corners 1..8, T of nodes 1..N (4N + 8 in all). The prescribed values of the step are written
// into GNODE by the pass. On the sparse path (ISPARS 1) the element matrices go to the sparse
// assembler, started by the pass.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// Element degrees of freedom of the pass for N nodes a record.
inline constexpr int hx21_element_dofs(int N) {
    return 4 * N + 8;
}

void G3HX21(Run& run, ElementGroupArgs& a);

} // namespace vykf

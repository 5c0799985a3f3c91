#pragma once
// A brick pass with one constant pressure a element kept in PRESE, which nothing in the solver
// calls: the velocity-pressure blocks with the convection (by the current velocity, relative to the
// mesh when IALE is 1) and diffusion scaled by the step size, temperature rows in increment form,
// penalty blocks and, for the segregated method (METOD 4), an element-by-element pressure update
// and velocity correction with a lumped diagonal, chosen by the pass code PASCOD: 0 relaxes the
// element pressure towards the pressure equation's value, 4 corrects it (the correction kept in
// PRESE(2, e)), 5 corrects the nodal velocities by that correction, 1 to 3 add the per-component
// relaxation terms of RELAXV. In the first step every call sets PRESE(1, e) to the start profile
// 4 (100 - e / 100). The prescribed values of the step are written into GNODE by the pass.
//
// Degree-of-freedom order of an element of N nodes: vx of nodes 1..N, vy, vz, the element pressure
// (the equation of the first node's pressure), T of nodes 1..N (4N + 1 in all). The pressure
// updates need the pressure coefficient S, formed only in the mixed form (PENALT below 1.0): where
// S is 0 the element pressure is left as it is, with a message on the listing. The pressure
// correction of PASCOD 4 and 5 needs IDPRIT of at least 2: a smaller IDPRIT stops the run. On the
// sparse path (ISPARS 1) the element matrices go to the sparse assembler, started by the pass.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// Element degrees of freedom of the pass for N nodes a record.
inline constexpr int hexe_element_dofs(int N) {
    return 4 * N + 1;
}

void G3HEXE(Run& run, ElementGroupArgs& a);

} // namespace vykf

#pragma once
// The segregated pass of a plane or axisymmetric flow group (METOD 4).
#include "solver/elements/flow2d/flow2d_list.h"

namespace vykf {

struct Run;

// Tail of G2SEG4: the G2IMPL tail, then the pass code, the number of passes and the method.
struct G2Seg4Tail {
    G2ImplTail impl;
    std::int32_t PASCOD = 4; // 4 pressure correction, 5 velocity correction, 1-3 a velocity component
    std::int32_t NPASS = 5;  // not read
    std::int32_t METOD = 4;
};

// For every element forms the blocks of the segregated method and assembles the system of the pass
// PASCOD through the equation numbers ID of that pass: the pressure-correction matrix Q with the mass
// imbalance of the current velocities (4), the momentum matrices with right-hand sides for the new
// velocity values (1, 2), and under 5 the velocity correction from the relaxed pressure corrections
// kept in the temperature slots, written straight into GNODE. A zero lumped diagonal drops its term
// with a warning on the listing. Assembly on the list's assembly path, as in G2IMPL. NBREL ends at
// NET + 1.
void G2SEG4(Run& run, Flow2DList& L, const G2Seg4Tail& T);

} // namespace vykf

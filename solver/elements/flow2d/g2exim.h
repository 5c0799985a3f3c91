#pragma once
// The explicit-implicit step of a plane flow group (METOD 2).
#include "solver/elements/flow2d/flow2d_list.h"

#include <cstdint>
#include <span>

namespace vykf {

struct Run;

// Tail of G2EXIM.
struct G2EximTail {
    std::span<double> AMLUMP;            // lumped nodal areas, NP
    std::span<const double> VMESH;       // mesh velocities, 3 a node
    std::span<const double> CCORD;       // current coordinates, 3 a node (the element geometry)
    std::span<double> FLUMP;             // nodal forces of a sub-step, 3 a node
    std::span<const std::int32_t> IDVEL; // velocity codes, 3 a node; empty: free where ID numbers it
};

// One whole time step in four sub-steps (console "ISTEP=" 2 to 5): velocity predictor with lumped
// areas, convection from the start-of-step velocities, the pressure system (assembled, factorised and
// solved here through ADDSTF/UACTCL) and the end-of-step velocity correction. The lumped areas are
// cleared first, so every step starts from zero areas; a node without area keeps its velocity.
void G2EXIM(Run& run, Flow2DList& L, const G2EximTail& T);

} // namespace vykf

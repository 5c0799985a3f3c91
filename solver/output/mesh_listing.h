#pragma once
// Moving-mesh node listing: on output steps with INDSC = 1, a block of one line a node (mesh
// displacement, velocities, pressure, sixth nodal value and, for IBMOT 4, the shear magnitude) for
// the steps of the window KORPOC..KORKRA every KORINT steps, in place of the step's results.

#include <span>

namespace vykf {

struct Run;

// Writes the block of step KKORAK to `unit` when the step lies in the window. An interval KORINT
// of 0 (or below) counts as 1. NEL, NET, NDIM and VVREME are not read.
void MESHLS(Run& run, std::span<const double> GNODE, int NP, std::span<const double> CCORD,
            std::span<const double> CORD, int KKORAK, int unit, std::span<const int> NEL, int NET, int NDIM,
            double VVREME, std::span<const double> V3AUX);

} // namespace vykf

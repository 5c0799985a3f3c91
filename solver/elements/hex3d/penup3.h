#pragma once
// Element pressures of a 3D penalty group after convergence: p = -PENALT div v at the element
// centre (the brick centre for 8 nodes, the centroid for 4 and 10 nodes), from the converged
// current velocities.

#include <span>

namespace vykf {

struct Run;

// PRESE(1, e) := -PENALT div v at the centre of element e, for every element: the pressure of the
// converged state of this step, stored (not added), so that a steady run keeps its pressure from
// step to step. Only the first of the IDPRIT values of an element is written. ID is not used.
// A node count other than 4, 8 and 10 leaves PRESE unchanged.
void PENUP3(Run& run, std::span<const double> GNODE, std::span<const int> NEL, std::span<const double> CCORD,
            std::span<const int> ID, std::span<double> PRESE, int NET, int NP2DMX, int IDPRIT, double PENALT,
            int IIZLAZ, double AMI, int ILANG);

} // namespace vykf

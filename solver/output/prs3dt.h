#pragma once
// Element pressures of 3D tetrahedral penalty groups after a converged step: the point pressure
// q = -PENALT div v at the four points of the tetrahedron rule, one listing line each (2I10,E13.5:
// element, point, q), and PRESE(1, e) := the mean of the four (replacing the value of the last
// step).

#include <span>

namespace vykf {

struct Run;
struct StepData;

// Node counts 4 (SFTET4), 10 (SFTET10C, the numbering of the element passes), 11 (SFTET11) and 8
// (SFTET8B); for any other count the point pressures are 0 and PRESE is left as it is. ID and the
// viscosity and language arguments are not read. Node entries outside 1..NP end the element's
// evaluation with zero pressures.
void PRS3DT(Run& run, std::span<const double> GNODE, std::span<const int> NEL, std::span<const double> CCORD,
            std::span<const int> ID, std::span<double> PRESE, int NET, int NP2DMX, int IDPRIT, double PENALT,
            int IIZLAZ, double AMI, int ILANG);

// PRS3DT as the step driver calls it after convergence, on its step data.
void PRS3DT_step(Run& run, StepData& s);

} // namespace vykf

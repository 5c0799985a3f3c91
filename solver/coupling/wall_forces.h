#pragma once
// Wall forces of a 3D group after convergence. A wall node has no velocity equation and no
// prescribed velocity record; a wall face is a brick face whose four corners have no velocity
// equation. The nodal wall force is the momentum-equation reaction at the node, the force the
// fluid exerts on the wall: the element residuals of the converged state, summed over the elements
// of the node, with the sign turned.

#include <span>

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;
struct StepData;

// WFORCE: refills INDEL with the wall-face counts (FREFAC), sets it to 0 at every node of a
// prescribed velocity record, clears FSHEAR, and for every brick of an 8-node group subtracts from
// FWALL (NETIP a node) the element's momentum residual rows of its wall nodes (convection,
// viscous, penalty and, when transient, inertia terms of the converged step) and from FSHEAR the
// same rows without the penalty (pressure) part. Groups of other node counts leave FWALL as the
// iterations left it. VMESH is read as mesh velocity when IALE is 1, never written. The six totals
// go to the listing IIZLAZ.
void WFORCE(Run& run, ElementGroupArgs& a);

// WFACE (no run calls it): the face form of the wall forces. Sets SHEAR (3 a node) to 0, refills
// INDEL as WFORCE does, and for every wall face of every brick (its four nodes without velocity
// equation and without prescribed velocity record) adds (n p + t) A / 4 to FWALL and t A / 4 to
// SHEAR at each of the four nodes: A the area of the face as two triangles, n the unit normal of
// its first three nodes, p the mean of the four nodal pressures plus 640000 / 4, t the mean of
// TRAC (3 a node) over the four nodes. Writes the six totals.
void WFACE(Run& run, std::span<const double> GNODE, std::span<const int> NEL, std::span<const int> ID,
           std::span<const double> CCORD, int NETIP, int IIZLAZ, std::span<double> FWALL, int NUMZAD, int NP,
           int NP2DMX, int NET, std::span<const double> TRAC, std::span<int> INDEL, std::span<const int> NZAD,
           std::span<double> SHEAR);

// Area of the quadrilateral of the nodes (I, J, K, L): the Heron areas of (I, J, K) and (J, K, L).
double QUADAR(int I, int J, int K, int L, std::span<const double> CCORD);

// WFORCE as the step driver calls it after convergence: on the 3D argument list of its step data.
void WFORCE_step(Run& run, StepData& s);

} // namespace vykf

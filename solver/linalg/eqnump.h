#pragma once

#include <span>

namespace vykf {

// Renumbers the equation-number table ID (6 entries a node: vx, vy, vz, p, T, potential) by
// degree-of-freedom groups: the velocities of all nodes first, then the temperatures, and the
// pressures at the end of the system. Within a group the numbers run node by node and, inside a
// node, entry by entry. An entry > 0 on entry is a free degree of freedom and takes the next
// number; any other entry of a group becomes 0. The potential (entry 6) is not touched.
// NEQ returns the new number of equations; for NETIP other than 2 or 3 (or NP < 1) NEQ is 0
// and ID is left unchanged. PENALT is taken for the interface; pressures that the nodal cards
// prescribed stay without equations whatever the penalty factor.
void EQNUMP(std::span<int> ID, int& NEQ, int NP, double PENALT, int NETIP);

} // namespace vykf

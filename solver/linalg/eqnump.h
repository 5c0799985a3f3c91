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

// Older builds of the renumbering, which no run calls. They take a table of constraint codes
// (0 free, 1 prescribed) rather than one already numbered: when PENALT > 0 they first mark one
// entry of every node prescribed (the pressure place of their layout), then number every entry
// <= 0 of their groups and set every entry > 0 to 0. Groups, numbered one after another:
//   EQNUMA  2D: entries 1 to 4 node by node (mark entry 3);   3D: entries 1 to 3, then 4 (mark 4)
//   EQNUMB  2D: entries 1 to 2, then 4, then 3 (mark entry 3); 3D: as EQNUMA
//   EQNUMC  2D: entries 1 to 2, then 4, then 3 (mark entry 4); 3D: as EQNUMA
// For NETIP other than 2 or 3 (or NP < 1) NEQ is 0 and ID is left unchanged.
void EQNUMA(std::span<int> ID, int& NEQ, int NP, double PENALT, int NETIP);
void EQNUMB(std::span<int> ID, int& NEQ, int NP, double PENALT, int NETIP);
void EQNUMC(std::span<int> ID, int& NEQ, int NP, double PENALT, int NETIP);

// Moves the velocity equation numbers of every node to IDVEL and numbers pressure and temperature
// afresh, node by node; NEQ returns the new count.
void EQNALE(std::span<int> IDVEL, std::span<int> ID, int NP, int& NEQ);

} // namespace vykf

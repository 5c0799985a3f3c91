#pragma once
// Nodal pressures of the penalty formulation: after a converged step, the pressure of a node is the
// mean of the first stored pressure of the elements that contain it.

#include <span>

namespace vykf {

// When PENALT > 1.0: INDEL(n) := the number of element entries naming node n (a node named twice in
// one row counts twice) and GNODE(2, 4, n) := the mean of PRESE(1, e) over those entries; nodes in
// no element keep pressure 0. Otherwise nothing changes. TT1, ID, CORD and IIZLAZ are not read.
// Node entries outside 1..NP are skipped.
void PRSNOD(std::span<double> GNODE, std::span<int> INDEL, int NP, std::span<const double> TT1,
            std::span<const int> ID, int NDIM, double PENALT, std::span<const double> PRESE, int IDPRIT,
            std::span<const int> NEL, int NET, int NETIP, std::span<const double> CORD, int IIZLAZ);

} // namespace vykf

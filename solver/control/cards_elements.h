#pragma once
// Element group cards (with the extra cards of a prescribed boundary motion), the element data
// card and the connectivity cards.
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// Reads the element group card (I5,I10,7I5): NETIP, NET, INDAX, IBMOT; the extra cards of IBMOT
// into BMPAR; the element data card (3I5,D10.3): NP2DMX (0 becomes 4) and PENALT. Writes both
// echoes. An element type or a node count that no element pass handles stops the run.
void RDGRUP(Run& run, std::int32_t& NETIP, std::int32_t& NET, std::int32_t& INDAX, std::int32_t& NP2DMX,
            double& PENALT);

// NDIM := NP2DMX; NDES (element degrees of freedom) := 3 NDIM + 4 for plane groups, 45 for
// spatial groups and 55 for 11-node tetrahedra (unchanged for other types).
void set_element_size(std::int32_t NETIP, std::int32_t NP2DMX, std::int32_t& NDIM, std::int32_t& NDES);

// Element pressure values per element (IDPRIT): 2 for the mixed formulation (PENALT <= 0); with a
// penalty factor 4 for 9-node plane elements, 8 for 21-node bricks and 1 for the other kinds.
std::int32_t element_pressure_count(double PENALT, std::int32_t NDIM, std::int32_t NETIP);

// True when an element pass exists for the group: plane groups of 4 or 9 nodes, spatial groups of
// 4, 8, 10 or 11 nodes.
bool element_kind_supported(std::int32_t NETIP, std::int32_t NDIM, double PENALT);

// Reads the connectivity cards of NET elements into NEL (NET rows of NDIM + 1 integers, selected
// by the element number of the card) and writes their echo. Element numbers outside 1 to NET, an
// element given twice and node numbers outside 1 to NP stop the run.
void RDELEM(Run& run, std::span<std::int32_t> NEL, std::int32_t NET, std::int32_t NETIP, std::int32_t NDIM,
            std::int32_t NP);

} // namespace vykf

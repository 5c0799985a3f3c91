#pragma once
// Mesh datasets of the universal file: the boundary-motion parameter block and dataset 15 (nodes)
// by TGRAFC, dataset 757 (constraint flags) by TGRBFC and dataset 71 (element topology) by UNVELM.
// The input driver writes them into the main universal file after the end card; the per-step
// file opener writes them at the top of every per-step file.
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// Rewinds the file on `unit`, writes the boundary-motion block when IBMOT is 1 to 5 (from BMPAR
// and the restart card's KORPOC, KORKRA, KORINT), then dataset 15: one record per node with its
// label and the three coordinates of CORD (3 a node).
void TGRAFC(Run& run, std::span<const double> CORD, std::int32_t NP, int unit);

// Dataset 757: per node the six flags of the degrees of freedom, 1 where ID (6 a node) holds no
// equation number. CORD is not used.
void TGRBFC(Run& run, std::span<const double> CORD, std::int32_t NP, int unit,
            std::span<const std::int32_t> ID);

// Dataset 71 of the NET elements of NEL (rows of row_width + 1 integers, the first NP2DMX the
// nodes): plane groups through UNVEL2 (NETIP 2), spatial groups through UNVEL3 (NETIP 3), nothing
// for other types. The group number is not used.
void UNVELM(Run& run, std::span<const std::int32_t> NEL, std::int32_t NP2DMX, std::int32_t NET,
            std::int32_t group, int unit, std::int32_t NETIP, std::int32_t row_width);

// Dataset 71 of plane elements first to last: 4-node quadrilaterals (27, 44) below 8 nodes,
// 8-node quadrilaterals (28, 45, corner and mid-side nodes alternating) for 8 and 9 nodes.
void UNVEL2(Run& run, std::span<const std::int32_t> NEL, std::int32_t NP2DMX, std::int32_t first,
            std::int32_t last, int unit, std::int32_t row_width);

// Dataset 71 of spatial elements 1 to NET: in 8- and 21-node groups each record is a tetrahedron
// (node 5 is 0; 116), a prism (node 3 equals node 4; 117, nodes 1, 2, 3, 5, 6, 7) or a brick by
// its 8 corners (115); 4-node groups are tetrahedra; other node counts are written as stored.
void UNVEL3(Run& run, std::span<const std::int32_t> NEL, std::int32_t NP2DMX, std::int32_t NET, int unit,
            std::int32_t row_width);

} // namespace vykf

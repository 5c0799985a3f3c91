#pragma once
// Export of the nodes and hexahedra of one fixed layered model as cards of "INPUT.DAT" (unit 45),
// with a pressure node of its own for every element.
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// The fixed model: 101 node layers of 116 nodes (nodes 1 ... 11716); after each of the first 100
// layers come 100 pressure nodes, NP + 100 (b - 1) + 1 ... NP + 100 b, pressure node NP + l
// belonging to element l.
constexpr std::int32_t kExportLayers = 101;
constexpr std::int32_t kExportLayerNodes = 116;
constexpr std::int32_t kExportPressurePerLayer = 100;

// Opens "INPUT.DAT" on unit 45, writes the heading "CVOROVI", the node and pressure-node cards
// layer by layer, the heading "ELEMENTS" and the element cards (number, 8 corners, pressure node)
// to `unit`, and ends the program without closing the file. CORD (3 a node) and ID (6 a node) are
// read for nodes 1 ... 11716 whatever NP is; nothing is changed.
[[noreturn]] void INPEXP(Run& run, std::span<const double> CORD, std::int32_t NP,
                         std::span<const std::int32_t> ID, std::span<const std::int32_t> NEL,
                         std::int32_t NNEL, std::int32_t NET, int unit);

} // namespace vykf

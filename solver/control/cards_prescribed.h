#pragma once
// Prescribed-value cards, the initial-values card, the surface-traction cards and the end card.
#include "solver/base/run.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vykf {

// The prescribed-values header card (5I5): NUMZAD and NUMST, with its echo. Negative counts stop
// the run.
void read_prescribed_header(Run& run, std::int32_t& NUMZAD, std::int32_t& NUMST);

// Reads NUMZAD prescribed-value cards (free layout: node, degree of freedom, time function,
// value) into the triples NZAD and the values ZADVR, and writes the table. A node outside 1 to NP
// or a degree of freedom outside 1 to 6 stops the run; `lines` receives the line of every card,
// for the check of the time-function numbers once NTABFT is known.
void RDPRES(Run& run, std::span<std::int32_t> NZAD, std::span<double> ZADVR, std::int32_t NUMZAD,
            std::int32_t NP, std::vector<long>& lines);

// Stops the run when a prescribed value names a time function outside 1 to NTABFT.
void check_prescribed_functions(Run& run, std::span<const std::int32_t> NZAD, std::int32_t NUMZAD,
                                std::int32_t NTABFT, const std::vector<long>& lines);

// Reads and echoes the initial-values card (5F10.3); the values are kept nowhere.
void RDINIT(Run& run);

// Reads NUMST surface-traction cards (8I10) into NGPSI (8 integers a record) and writes their
// table. An element outside 1 to NET or a node outside 1 to NP stops the run (in 3D the fourth
// node may be 0, for a triangular face).
void RDSURF(Run& run, std::span<std::int32_t> NGPSI, std::int32_t NUMST, std::int32_t NETIP, std::int32_t NET,
            std::int32_t NP);

// Reads the end card: one that does not begin with "STOP" gets "Missing end of file" on the
// console, and the input goes on.
void RDEND(Run& run);

} // namespace vykf

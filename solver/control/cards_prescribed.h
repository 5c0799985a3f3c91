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
            std::int32_t NP, std::vector<long>* lines = nullptr);

// Warns on the console about prescribed values that have no effect: on a degree of freedom
// that has an equation (code 0 on its nodal card) or on the sixth one, and about a degree of
// freedom prescribed on two cards (the later one holds). CODES: the nodal codes of RDNODE (1
// prescribed); lines: the cards' lines, from RDPRES.
void check_prescribed_dofs(Run& run, std::span<const std::int32_t> NZAD, std::int32_t NUMZAD,
                           std::span<const std::int32_t> CODES, const std::vector<long>& lines);

// The boundary records of a 2D group that the implicit pass takes as heat fluxes (the heat
// equation solved, METOD 1): the two nodes of each must be the end nodes of one edge of its
// element, and its fourth field a time function 1..NTABFT; else the run stops naming the card
// (lines: the records' card lines, from RDSURF).
void check_heat_flux_records(Run& run, std::span<const std::int32_t> NGPSI, std::int32_t NUMST,
                             std::span<const std::int32_t> NEL, std::int32_t NDIM, std::int32_t NTABFT,
                             const std::vector<long>& lines);

// Reads the end card: one that does not begin with "STOP" gets "Missing end of file" on the
// console, and the input goes on.
void RDEND(Run& run);

} // namespace vykf

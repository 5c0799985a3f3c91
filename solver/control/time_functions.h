#pragma once
// The time-function cards: the size card and the tables of (t, f(t)) pairs (TIMFUN evaluates them).
// TABF holds the pair of point J of function K at the double offset 2 ((J - 1) NTABFT + (K - 1));
// ITFMA(K) is the number of pairs of function K.
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// Time-function size card (15I5): NTABFT and MAXTFT.
void RDTFSZ(Run& run, std::int32_t& NTABFT, std::int32_t& MAXTFT);

// For each of the NTABFT functions a header card (2I5: IFSC, IMAX) and IMAX point cards (2D10.3:
// t, f(t)). The function number on the header chooses the table. IFSC outside 1 to NTABFT, a
// function given twice, or IMAX outside 1 to MAXTFT stops the run.
void RDTFUN(Run& run, std::span<double> TABF, std::span<std::int32_t> ITFMA, std::int32_t NTABFT,
            std::int32_t MAXTFT);

} // namespace vykf

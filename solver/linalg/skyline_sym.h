#pragma once
// Symmetric skyline path (scheme S): packing of the element matrix PACKUT, assembly ADDSKY and the
// in-place LDL^T solver SKYSYM.
//
// Arrays keep the solver's numbering from 1: element k is span[k - 1]. MAXA holds NN + 1 diagonal
// addresses of scheme S.

#include <iosfwd>
#include <span>

namespace vykf {

struct Run;

// SP := the upper triangle of S (order N, column by column) row by row: S(1,1), S(1,2), ..., S(N,N).
void PACKUT(std::span<const double> S, std::span<double> SP, int N);

// Adds FE into RHS through LM and, when KMAT is not 0, the packed matrix SP into SKYUP; local degrees
// of freedom whose equation is 0 or below are skipped.
void ADDSKY(std::span<double> SKYUP, std::span<const int> MAXA, std::span<double> RHS,
            std::span<const double> SP, std::span<const double> FE, std::span<const int> LM, int N, int KMAT);

// KKK = 1: factorises SKYUP in place into D (diagonal slots) and the unit factor L; a divisor of
// magnitude at most 1e-15 is replaced by 1e-15, and a resulting pivot not above 0 writes the
// non-positive-pivot message to `console` in the language ILANG (0 Serbian, 1 English, other: none)
// and the factorisation goes on. KKK >= 2: reduces RHS and back-substitutes, leaving the solution in
// RHS. NWK is not used.
void SKYSYM(std::span<double> SKYUP, std::span<double> RHS, std::span<const int> MAXA, int NN, int NWK,
            int KKK, int ILANG, std::ostream& console);
// The factorisation of SKYSYM (KKK = 1) on `threads` threads: 1 (and below) is the serial path, which
// SKYSYM takes for profiles below kParallelSkylineTerms; more factorise by columns in blocks
// (skyline_threads.h), equal to the serial factors to round-off, with the same messages. SKYSYM
// factorises larger profiles in blocks on skyline_threads() threads, one included, so their
// factors are the same whatever the thread count.
void factorise_symmetric(std::span<double> SKYUP, std::span<const int> MAXA, int NN, int threads, int ILANG,
                         std::ostream& console);
// The factorisation of SKYSYM (KKK = 1) by columns in blocks on `threads` threads (at least one):
// the same factors and messages for any thread count.
void factorise_symmetric_in_blocks(std::span<double> SKYUP, std::span<const int> MAXA, int NN, int threads,
                                   int ILANG, std::ostream& console);
// The same, with the message on the run's console in the run's language.
void SKYSYM(Run& run, std::span<double> SKYUP, std::span<double> RHS, std::span<const int> MAXA, int NN,
            int NWK, int KKK);

} // namespace vykf

#pragma once
// Unsymmetric skyline path (scheme U): element assembly ADDSTF and the in-place LU solver UACTCL.
//
// Arrays keep the solver's numbering from 1: element k is span[k - 1]. An element matrix S of order N
// is stored column by column (S(r, c) = S[(c - 1) * N + r - 1]); LM(r) is the equation of local
// degree of freedom r, 0 for one that is not assembled.

#include <span>

namespace vykf {

struct Run;

// Adds FE into RHS and, when KMAT is not 0, S into SKYUP (row LM(j), column LM(i) <- S(j, i)) and
// SKYLO (row LM(i), column LM(j) <- S(i, j)) for LM(j) <= LM(i); diagonal terms go into both.
void ADDSTF(std::span<double> SKYUP, std::span<double> RHS, std::span<double> SKYLO,
            std::span<const double> S, std::span<const double> FE, std::span<const int> MAXA,
            std::span<const int> LM, int N, int KMAT);
// The same, first writing the trace text " ADDSTF" when IDEBUG is above 0.
void ADDSTF(Run& run, std::span<double> SKYUP, std::span<double> RHS, std::span<double> SKYLO,
            std::span<const double> S, std::span<const double> FE, std::span<const int> MAXA,
            std::span<const int> LM, int N, int KMAT);

// KKK = 1: factorises SKYUP/SKYLO in place into U (with diagonal) and unit L. KKK = 2: reduces RHS with
// L and back-substitutes with U, leaving the solution in RHS. NN >= 1 equations; MAXA(1..NN) of
// scheme U. A pivot of magnitude at most 1e-20 is not divided by, without a message.
void UACTCL(std::span<double> SKYUP, std::span<double> SKYLO, std::span<double> RHS,
            std::span<const int> MAXA, int NN, int KKK);
// The factorisation of UACTCL (KKK = 1) on `threads` threads: 1 (and below) is the serial path, which
// UACTCL takes for profiles below kParallelSkylineTerms; more factorise by columns in blocks
// (skyline_threads.h), equal to the serial factors to round-off. UACTCL factorises larger profiles
// in blocks on skyline_threads() threads, one included, so their factors are the same whatever
// the thread count.
void factorise_unsymmetric(std::span<double> SKYUP, std::span<double> SKYLO, std::span<const int> MAXA,
                           int NN, int threads);
// The factorisation of UACTCL (KKK = 1) by columns in blocks on `threads` threads (at least one):
// the same factors for any thread count.
void factorise_unsymmetric_in_blocks(std::span<double> SKYUP, std::span<double> SKYLO,
                                     std::span<const int> MAXA, int NN, int threads);
// The reduction and back-substitution of UACTCL (KKK = 2), which UACTCL takes in this form for
// profiles of kParallelSkylineTerms or more: where the profile ends in a tail of tall columns, their
// inner products with the rows before the tail are spread over `threads` threads. The same result
// for any thread count; equal to the one-thread substitution to round-off.
void substitute_unsymmetric(std::span<const double> SKYUP, std::span<const double> SKYLO,
                            std::span<double> RHS, std::span<const int> MAXA, int NN, int threads);
// The same, first writing the trace text " UACTCL" when IDEBUG is above 0.
void UACTCL(Run& run, std::span<double> SKYUP, std::span<double> SKYLO, std::span<double> RHS,
            std::span<const int> MAXA, int NN, int KKK);

} // namespace vykf

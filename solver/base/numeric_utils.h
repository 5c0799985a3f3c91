#pragma once
// Small numeric utilities shared by every solver part: clearing and copying of vectors, the dot
// product, in-place inversion of a small dense matrix with its determinant and the odd/even test.
// Arrays are spans addressed from element 0 for entry 1; counts follow the routines' arguments.
// The traced routines write their name on the console first when run.IDEBUG is above 0; the
// overloads without a Run are for callers that keep no run at hand (no trace).
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// A(1..N) := 0.0; nothing when N <= 0.
void CLEAR(std::span<double> A, std::int64_t N);
void CLEAR(Run& run, std::span<double> A, std::int64_t N);
// IA(1..N) := 0; nothing when N <= 0.
void ICLEAR(std::span<std::int32_t> IA, std::int64_t N);
void ICLEAR(Run& run, std::span<std::int32_t> IA, std::int64_t N);
// Clears N four-byte words (integer blocks and work-array areas counted in words).
void CLEARW(std::span<std::int32_t> IA, std::int64_t N);
void CLEARW(Run& run, std::span<std::int32_t> IA, std::int64_t N);
// A(i) := B(i), i = 1..N.
void JEDNA1(std::span<double> A, std::span<const double> B, std::int64_t N);
void JEDNA1(Run& run, std::span<double> A, std::span<const double> B, std::int64_t N);
// Sum of A(i) * B(i), i = 1..N; 0.0 when N <= 0.
double DOT(std::span<const double> A, std::span<const double> B, std::int64_t N);

// Replaces the N x N matrix A (column by column: A(i,j) is A[(j-1)*N + i-1]) by its inverse through
// Gauss-Jordan elimination with full pivoting and returns its determinant in D. An exact zero pivot
// sets D := 0.0 and returns with A partly transformed (callers test D). L and M are work vectors
// of N integers.
void MINV(std::span<double> A, std::int32_t N, double& D, std::span<std::int32_t> L,
          std::span<std::int32_t> M);
void MINV(Run& run, std::span<double> A, std::int32_t N, double& D, std::span<std::int32_t> L,
          std::span<std::int32_t> M);

// IFLAG := 1 when I / J, formed in double precision, has a nonzero fractional part, else 0.
void DIVTST(std::int32_t I, std::int32_t J, std::int32_t& IFLAG);

} // namespace vykf

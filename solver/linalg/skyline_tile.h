#pragma once
// The register-blocked kernel of the skyline factorisations: two rows against four columns, the
// eight inner products in one pass, so each term of the four columns is loaded once for both rows
// and each term of the two rows once for the four columns. Where the processor has AVX2 and FMA the
// kernel runs on four doubles a register with fused multiply-adds, otherwise on two; the choice is
// made once, so every call of a run sums in the same order.

namespace vykf::skyline {

// s0[g] = a0 . b[g] and s1[g] = a1 . b[g] for g = 0..3, over n >= 0 terms.
void dot_2x4(const double* a0, const double* a1, const double* const* b, int n, double* s0, double* s1);

// s[4 u + g] = a[u] . b[g] for u = 0..2 and g = 0..3, over n >= 0 terms: three rows against four
// columns, twelve inner products in one pass.
void dot_3x4(const double* const* a, const double* const* b, int n, double* s);

} // namespace vykf::skyline

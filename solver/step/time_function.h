#pragma once
// Time functions: piecewise-linear tables of (t, f(t)) pairs that scale prescribed values and
// boundary data over time. TABF holds the pair of point J of function K at the double offset
// 2 ((J - 1) NTABFT + (K - 1)); ITFMA(K) is the number of pairs of function K.
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// Value F of function K (IMAX pairs) at time T, by linear interpolation in the interval that holds
// T (1 + 1e-10); a T below 1e-20 is first raised to 1e-20 in the caller's variable. A time equal
// to the last table time gets the last value, and a single-point function is that constant.
// Outside the table "WRONG DATA INPUT FOR TIME FUNCTION" and "TIME STEP OVER SIZE OF TIME
// FUNCTION" are written on unit IUNIT and F is the value at the nearest end of the table.
void TIMFUN(Run& run, std::span<const double> TABF, double& F, double& T, std::int32_t IMAX, std::int32_t K,
            std::int32_t NTABFT, int IUNIT);

} // namespace vykf

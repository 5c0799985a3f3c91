#pragma once

// Small dense algebra of the element point routines on fixed local storage, so the routines
// allocate nothing: the dot product of the first n entries and MINV on a local n x n array.

#include <cstdint>
#include <span>

#include "solver/base/numeric_utils.h"

namespace vykf::elemlib {

// The dot product of the first n entries, summed in order; 0.0 when n <= 0.
inline double dot_n(const double* a, const double* b, int n) {
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
}

// MINV on a local matrix of order n <= 4, column by column; the determinant goes to d.
inline void minv_local(double* a, int n, double& d) {
    std::int32_t l[4], m[4];
    MINV(std::span<double>(a, static_cast<std::size_t>(n * n)), n, d, std::span<std::int32_t>(l, n),
         std::span<std::int32_t>(m, n));
}
inline void minv_local(Run& run, double* a, int n, double& d) {
    std::int32_t l[4], m[4];
    MINV(run, std::span<double>(a, static_cast<std::size_t>(n * n)), n, d, std::span<std::int32_t>(l, n),
         std::span<std::int32_t>(m, n));
}

} // namespace vykf::elemlib

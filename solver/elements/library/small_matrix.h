#pragma once

// In-place inversion of the small dense matrices of the element routines (3 x 3 Jacobians,
// 4 x 4 tetrahedron corner matrices): Gauss-Jordan elimination with full pivoting, column-major
// storage, exactly the pivot order and zero-pivot behaviour of the solver's MINV, on fixed local
// storage so the point routines allocate nothing.

namespace vykf::elemlib {

// a: n x n, column by column (a[j * n + i] is row i, column j). On return a holds the inverse and
// d the determinant; on an exact zero pivot d is 0.0 and a is left partly transformed. n <= 8.
void minv_small(double* a, int n, double& d);

// The dot product of the first n entries, summed in order; 0.0 when n <= 0.
inline double dot_n(const double* a, const double* b, int n) {
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
}

} // namespace vykf::elemlib

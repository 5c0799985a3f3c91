#pragma once
// Inner-product kernels of the skyline solvers. They run over contiguous terms with four independent
// partial sums, so the compiler keeps them in vector registers; the sums are therefore not formed in
// strict left-to-right order.

namespace vykf::skyline {

// Sum of a[i] * b[i], i = 0..n-1; 0.0 when n <= 0.
inline double dot(const double* __restrict a, const double* __restrict b, int n) {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += a[i] * b[i];
        s1 += a[i + 1] * b[i + 1];
        s2 += a[i + 2] * b[i + 2];
        s3 += a[i + 3] * b[i + 3];
    }
    for (; i < n; ++i)
        s0 += a[i] * b[i];
    return (s0 + s2) + (s1 + s3);
}

// Two inner products over the same length in one pass: sa = a1 . b1 and sb = a2 . b2.
inline void dot2(const double* __restrict a1, const double* __restrict b1, const double* __restrict a2,
                 const double* __restrict b2, int n, double& sa, double& sb) {
    double a0 = 0.0, a1s = 0.0, a2s = 0.0, a3 = 0.0;
    double b0 = 0.0, b1s = 0.0, b2s = 0.0, b3 = 0.0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        a0 += a1[i] * b1[i];
        a1s += a1[i + 1] * b1[i + 1];
        a2s += a1[i + 2] * b1[i + 2];
        a3 += a1[i + 3] * b1[i + 3];
        b0 += a2[i] * b2[i];
        b1s += a2[i + 1] * b2[i + 1];
        b2s += a2[i + 2] * b2[i + 2];
        b3 += a2[i + 3] * b2[i + 3];
    }
    for (; i < n; ++i) {
        a0 += a1[i] * b1[i];
        b0 += a2[i] * b2[i];
    }
    sa = (a0 + a2s) + (a1s + a3);
    sb = (b0 + b2s) + (b1s + b3);
}

} // namespace vykf::skyline

#include "solver/linalg/skyline_tile.h"

#include <cstring>

namespace vykf::skyline {
namespace {

typedef double v2d __attribute__((vector_size(16)));
typedef double v4d __attribute__((vector_size(32)));

// The kernel for a vector type V of W doubles: eight accumulators, two row loads and one column
// load a step. Lanes are summed at the end, then the last terms that fill no vector.
template <class V, int W>
__attribute__((always_inline)) inline void tile(const double* __restrict a0, const double* __restrict a1,
                                                const double* const* b, int n, double* s0, double* s1) {
    const double* __restrict b0 = b[0];
    const double* __restrict b1 = b[1];
    const double* __restrict b2 = b[2];
    const double* __restrict b3 = b[3];
    V p0 = {}, p1 = {}, p2 = {}, p3 = {}, q0 = {}, q1 = {}, q2 = {}, q3 = {};
    int i = 0;
    for (; i + W <= n; i += W) {
        V x0, x1, y;
        std::memcpy(&x0, a0 + i, sizeof x0);
        std::memcpy(&x1, a1 + i, sizeof x1);
        std::memcpy(&y, b0 + i, sizeof y);
        p0 += x0 * y;
        q0 += x1 * y;
        std::memcpy(&y, b1 + i, sizeof y);
        p1 += x0 * y;
        q1 += x1 * y;
        std::memcpy(&y, b2 + i, sizeof y);
        p2 += x0 * y;
        q2 += x1 * y;
        std::memcpy(&y, b3 + i, sizeof y);
        p3 += x0 * y;
        q3 += x1 * y;
    }
    double r0[4] = {0.0, 0.0, 0.0, 0.0}, r1[4] = {0.0, 0.0, 0.0, 0.0};
    for (int l = 0; l < W; ++l) {
        r0[0] += p0[l];
        r0[1] += p1[l];
        r0[2] += p2[l];
        r0[3] += p3[l];
        r1[0] += q0[l];
        r1[1] += q1[l];
        r1[2] += q2[l];
        r1[3] += q3[l];
    }
    for (; i < n; ++i) {
        r0[0] += a0[i] * b0[i];
        r0[1] += a0[i] * b1[i];
        r0[2] += a0[i] * b2[i];
        r0[3] += a0[i] * b3[i];
        r1[0] += a1[i] * b0[i];
        r1[1] += a1[i] * b1[i];
        r1[2] += a1[i] * b2[i];
        r1[3] += a1[i] * b3[i];
    }
    for (int g = 0; g < 4; ++g) {
        s0[g] = r0[g];
        s1[g] = r1[g];
    }
}

// Three rows against four columns: twelve accumulators, three row loads and one column load a step,
// which keep both multiply-add units busy through their latency.
template <class V, int W>
__attribute__((always_inline)) inline void tile3(const double* const* a, const double* const* b, int n,
                                                 double* s) {
    const double* __restrict a0 = a[0];
    const double* __restrict a1 = a[1];
    const double* __restrict a2 = a[2];
    const double* __restrict b0 = b[0];
    const double* __restrict b1 = b[1];
    const double* __restrict b2 = b[2];
    const double* __restrict b3 = b[3];
    V p00 = {}, p01 = {}, p02 = {}, p03 = {}, p10 = {}, p11 = {}, p12 = {}, p13 = {}, p20 = {}, p21 = {},
      p22 = {}, p23 = {};
    int i = 0;
    for (; i + W <= n; i += W) {
        V x0, x1, x2, y;
        std::memcpy(&x0, a0 + i, sizeof x0);
        std::memcpy(&x1, a1 + i, sizeof x1);
        std::memcpy(&x2, a2 + i, sizeof x2);
        std::memcpy(&y, b0 + i, sizeof y);
        p00 += x0 * y;
        p10 += x1 * y;
        p20 += x2 * y;
        std::memcpy(&y, b1 + i, sizeof y);
        p01 += x0 * y;
        p11 += x1 * y;
        p21 += x2 * y;
        std::memcpy(&y, b2 + i, sizeof y);
        p02 += x0 * y;
        p12 += x1 * y;
        p22 += x2 * y;
        std::memcpy(&y, b3 + i, sizeof y);
        p03 += x0 * y;
        p13 += x1 * y;
        p23 += x2 * y;
    }
    const V acc[12] = {p00, p01, p02, p03, p10, p11, p12, p13, p20, p21, p22, p23};
    for (int k = 0; k < 12; ++k) {
        double t = 0.0;
        for (int l = 0; l < W; ++l)
            t += acc[k][l];
        s[k] = t;
    }
    for (; i < n; ++i)
        for (int u = 0; u < 3; ++u)
            for (int g = 0; g < 4; ++g)
                s[4 * u + g] += a[u][i] * b[g][i];
}

void tile3_sse2(const double* const* a, const double* const* b, int n, double* s) {
    tile3<v2d, 2>(a, b, n, s);
}

__attribute__((target("avx2,fma"))) void tile3_avx2(const double* const* a, const double* const* b, int n,
                                                    double* s) {
    tile3<v4d, 4>(a, b, n, s);
}

using Kernel3 = void (*)(const double* const*, const double* const*, int, double*);

Kernel3 choose3() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return tile3_avx2;
    return tile3_sse2;
}

void tile_sse2(const double* a0, const double* a1, const double* const* b, int n, double* s0, double* s1) {
    tile<v2d, 2>(a0, a1, b, n, s0, s1);
}

__attribute__((target("avx2,fma"))) void tile_avx2(const double* a0, const double* a1, const double* const* b,
                                                   int n, double* s0, double* s1) {
    tile<v4d, 4>(a0, a1, b, n, s0, s1);
}

using Kernel = void (*)(const double*, const double*, const double* const*, int, double*, double*);

Kernel choose() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return tile_avx2;
    return tile_sse2;
}

} // namespace

void dot_3x4(const double* const* a, const double* const* b, int n, double* s) {
    static const Kernel3 kernel = choose3();
    kernel(a, b, n, s);
}

void dot_2x4(const double* a0, const double* a1, const double* const* b, int n, double* s0, double* s1) {
    static const Kernel kernel = choose();
    kernel(a0, a1, b, n, s0, s1);
}

} // namespace vykf::skyline

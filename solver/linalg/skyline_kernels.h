#pragma once
// Inner-product kernels of the skyline solvers. They run over contiguous terms in pairs of doubles
// with several independent partial sums held in vector registers, so the loads, multiplications and
// additions overlap; the sums are therefore not formed in strict left-to-right order (but always in
// the same order for the same data).

#include <cstring>

namespace vykf::skyline {

typedef double v2d __attribute__((vector_size(16)));

inline v2d load2(const double* p) {
    v2d v;
    std::memcpy(&v, p, sizeof v); // unaligned load
    return v;
}

inline double hsum(v2d v) {
    return v[0] + v[1];
}

// Sum of a[i] * b[i], i = 0..n-1; 0.0 when n <= 0.
inline double dot(const double* __restrict a, const double* __restrict b, int n) {
    v2d s0 = {0, 0}, s1 = s0, s2 = s0, s3 = s0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        s0 += load2(a + i) * load2(b + i);
        s1 += load2(a + i + 2) * load2(b + i + 2);
        s2 += load2(a + i + 4) * load2(b + i + 4);
        s3 += load2(a + i + 6) * load2(b + i + 6);
    }
    for (; i + 2 <= n; i += 2)
        s0 += load2(a + i) * load2(b + i);
    double s = hsum((s0 + s2) + (s1 + s3));
    if (i < n)
        s += a[i] * b[i];
    return s;
}

// Two inner products over the same length in one pass: sa = a1 . b1 and sb = a2 . b2.
inline void dot2(const double* __restrict a1, const double* __restrict b1, const double* __restrict a2,
                 const double* __restrict b2, int n, double& sa, double& sb) {
    v2d p0 = {0, 0}, p1 = p0, p2 = p0, q0 = p0, q1 = p0, q2 = p0;
    int i = 0;
    for (; i + 6 <= n; i += 6) {
        p0 += load2(a1 + i) * load2(b1 + i);
        q0 += load2(a2 + i) * load2(b2 + i);
        p1 += load2(a1 + i + 2) * load2(b1 + i + 2);
        q1 += load2(a2 + i + 2) * load2(b2 + i + 2);
        p2 += load2(a1 + i + 4) * load2(b1 + i + 4);
        q2 += load2(a2 + i + 4) * load2(b2 + i + 4);
    }
    for (; i + 2 <= n; i += 2) {
        p0 += load2(a1 + i) * load2(b1 + i);
        q0 += load2(a2 + i) * load2(b2 + i);
    }
    double s = hsum((p0 + p1) + p2), t = hsum((q0 + q1) + q2);
    if (i < n) {
        s += a1[i] * b1[i];
        t += a2[i] * b2[i];
    }
    sa = s;
    sb = t;
}

// Four inner products over the same length sharing two vectors: sua = ua . l, sla = la . u,
// sub = ub . l, slb = lb . u.
inline void dot4(const double* __restrict u, const double* __restrict l, const double* __restrict ua,
                 const double* __restrict la, const double* __restrict ub, const double* __restrict lb, int n,
                 double& sua, double& sla, double& sub, double& slb) {
    v2d p0 = {0, 0}, p1 = p0, q0 = p0, q1 = p0, x0 = p0, x1 = p0, y0 = p0, y1 = p0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const v2d l0 = load2(l + i), u0 = load2(u + i), l1 = load2(l + i + 2), u1 = load2(u + i + 2);
        p0 += load2(ua + i) * l0;
        q0 += load2(la + i) * u0;
        x0 += load2(ub + i) * l0;
        y0 += load2(lb + i) * u0;
        p1 += load2(ua + i + 2) * l1;
        q1 += load2(la + i + 2) * u1;
        x1 += load2(ub + i + 2) * l1;
        y1 += load2(lb + i + 2) * u1;
    }
    double a = hsum(p0 + p1), b = hsum(q0 + q1), c = hsum(x0 + x1), d = hsum(y0 + y1);
    for (; i < n; ++i) {
        a += ua[i] * l[i];
        b += la[i] * u[i];
        c += ub[i] * l[i];
        d += lb[i] * u[i];
    }
    sua = a;
    sla = b;
    sub = c;
    slb = d;
}

// Eight inner products over the same length sharing two vectors: su[g] = ua[g] . l and
// sl[g] = la[g] . u for g = 0..3.
inline void dot8(const double* __restrict u, const double* __restrict l, const double* const* ua,
                 const double* const* la, int n, double* su, double* sl) {
    const double* __restrict u0 = ua[0];
    const double* __restrict u1 = ua[1];
    const double* __restrict u2 = ua[2];
    const double* __restrict u3 = ua[3];
    const double* __restrict l0 = la[0];
    const double* __restrict l1 = la[1];
    const double* __restrict l2 = la[2];
    const double* __restrict l3 = la[3];
    v2d p0 = {0, 0}, p1 = p0, p2 = p0, p3 = p0, q0 = p0, q1 = p0, q2 = p0, q3 = p0;
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const v2d lv = load2(l + i), uv = load2(u + i);
        p0 += load2(u0 + i) * lv;
        q0 += load2(l0 + i) * uv;
        p1 += load2(u1 + i) * lv;
        q1 += load2(l1 + i) * uv;
        p2 += load2(u2 + i) * lv;
        q2 += load2(l2 + i) * uv;
        p3 += load2(u3 + i) * lv;
        q3 += load2(l3 + i) * uv;
    }
    su[0] = hsum(p0);
    su[1] = hsum(p1);
    su[2] = hsum(p2);
    su[3] = hsum(p3);
    sl[0] = hsum(q0);
    sl[1] = hsum(q1);
    sl[2] = hsum(q2);
    sl[3] = hsum(q3);
    if (i < n) {
        su[0] += u0[i] * l[i];
        su[1] += u1[i] * l[i];
        su[2] += u2[i] * l[i];
        su[3] += u3[i] * l[i];
        sl[0] += l0[i] * u[i];
        sl[1] += l1[i] * u[i];
        sl[2] += l2[i] * u[i];
        sl[3] += l3[i] * u[i];
    }
}

} // namespace vykf::skyline

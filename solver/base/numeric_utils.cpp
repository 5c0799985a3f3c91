#include "solver/base/numeric_utils.h"

#include "solver/base/trace.h"

#include <algorithm>
#include <cmath>

namespace vykf {

void CLEAR(std::span<double> A, std::int64_t N) {
    if (N > 0)
        std::fill_n(A.begin(), N, 0.0);
}
void CLEAR(Run& run, std::span<double> A, std::int64_t N) {
    trace(run, " CLEAR");
    CLEAR(A, N);
}

void ICLEAR(std::span<std::int32_t> IA, std::int64_t N) {
    if (N > 0)
        std::fill_n(IA.begin(), N, 0);
}
void ICLEAR(Run& run, std::span<std::int32_t> IA, std::int64_t N) {
    trace(run, " ICLEAR");
    ICLEAR(IA, N);
}

void CLEARW(std::span<std::int32_t> IA, std::int64_t N) {
    ICLEAR(IA, N);
}
void CLEARW(Run& run, std::span<std::int32_t> IA, std::int64_t N) {
    trace(run, " CLEAR");
    CLEARW(IA, N);
}

void JEDNA1(std::span<double> A, std::span<const double> B, std::int64_t N) {
    if (N > 0)
        std::copy_n(B.begin(), N, A.begin());
}
void JEDNA1(Run& run, std::span<double> A, std::span<const double> B, std::int64_t N) {
    trace(run, " JEDNA1");
    JEDNA1(A, B, N);
}

double DOT(std::span<const double> A, std::span<const double> B, std::int64_t N) {
    double s = 0.0;
    for (std::int64_t i = 0; i < N; ++i)
        s += A[i] * B[i];
    return s;
}

void MINV(std::span<double> A, std::int32_t N, double& D, std::span<std::int32_t> L,
          std::span<std::int32_t> M) {
    const std::int64_t n = N;
    auto a = [&](std::int64_t i, std::int64_t j) -> double& { return A[(j - 1) * n + (i - 1)]; };
    D = 1.0;
    for (std::int64_t k = 1; k <= n; ++k) {
        L[k - 1] = static_cast<std::int32_t>(k);
        M[k - 1] = static_cast<std::int32_t>(k);
        double biga = a(k, k);
        // Largest magnitude of the remaining block; the first met in column order wins ties.
        for (std::int64_t j = k; j <= n; ++j)
            for (std::int64_t i = k; i <= n; ++i)
                if (std::fabs(biga) < std::fabs(a(i, j))) {
                    biga = a(i, j);
                    L[k - 1] = static_cast<std::int32_t>(i);
                    M[k - 1] = static_cast<std::int32_t>(j);
                }
        if (std::int64_t r = L[k - 1]; r > k)
            for (std::int64_t c = 1; c <= n; ++c) {
                double hold = -a(k, c);
                a(k, c) = a(r, c);
                a(r, c) = hold;
            }
        if (std::int64_t s = M[k - 1]; s > k)
            for (std::int64_t c = 1; c <= n; ++c) {
                double hold = -a(c, k);
                a(c, k) = a(c, s);
                a(c, s) = hold;
            }
        if (biga == 0.0) {
            D = 0.0;
            return;
        }
        for (std::int64_t i = 1; i <= n; ++i)
            if (i != k)
                a(i, k) /= -biga;
        for (std::int64_t i = 1; i <= n; ++i) {
            if (i == k)
                continue;
            double aik = a(i, k);
            for (std::int64_t j = 1; j <= n; ++j)
                if (j != k)
                    a(i, j) = aik * a(k, j) + a(i, j);
        }
        for (std::int64_t j = 1; j <= n; ++j)
            if (j != k)
                a(k, j) /= biga;
        D *= biga;
        a(k, k) = 1.0 / biga;
    }
    for (std::int64_t k = n - 1; k >= 1; --k) {
        if (std::int64_t r = L[k - 1]; r > k)
            for (std::int64_t c = 1; c <= n; ++c) {
                double hold = a(c, k);
                a(c, k) = -a(c, r);
                a(c, r) = hold;
            }
        if (std::int64_t s = M[k - 1]; s > k)
            for (std::int64_t c = 1; c <= n; ++c) {
                double hold = a(k, c);
                a(k, c) = -a(s, c);
                a(s, c) = hold;
            }
    }
}

void MINV(Run& run, std::span<double> A, std::int32_t N, double& D, std::span<std::int32_t> L,
          std::span<std::int32_t> M) {
    trace(run, " MINV");
    MINV(A, N, D, L, M);
}

void DIVTST(std::int32_t I, std::int32_t J, std::int32_t& IFLAG) {
    double q = static_cast<double>(I) / static_cast<double>(J);
    IFLAG = q != std::trunc(q) ? 1 : 0;
}

} // namespace vykf

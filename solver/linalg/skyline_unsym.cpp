#include "solver/linalg/skyline_unsym.h"

#include "solver/base/trace.h"
#include "solver/linalg/skyline_kernels.h"

#include <cmath>
#include <cstddef>

namespace vykf {

void ADDSTF(std::span<double> SKYUP, std::span<double> RHS, std::span<double> SKYLO,
            std::span<const double> S, std::span<const double> FE, std::span<const int> MAXA,
            std::span<const int> LM, int N, int KMAT) {
    double* up = SKYUP.data();
    double* lo = SKYLO.data();
    const double* s = S.data();
    const std::size_t n = N > 0 ? static_cast<std::size_t>(N) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int ci = LM[i];
        if (ci == 0)
            continue;
        RHS[ci - 1] += FE[i];
        if (KMAT == 0)
            continue;
        // Address of (cj, ci) is MAXA(ci) - ci + cj; as a 0-based index base + cj.
        const std::ptrdiff_t base = static_cast<std::ptrdiff_t>(MAXA[ci - 1]) - ci - 1;
        const double* col_i = s + i * n; // S(., i)
        for (std::size_t j = 0; j < n; ++j) {
            const int cj = LM[j];
            if (cj == 0 || cj > ci)
                continue;
            const std::ptrdiff_t a = base + cj;
            up[a] += col_i[j];     // S(j, i)
            lo[a] += s[j * n + i]; // S(i, j)
        }
    }
}

namespace {

constexpr double pivot_floor = 1e-20;

// Doolittle factorisation in the active-column order. For column j (0-based here), with its first
// term at index d and height h, the terms of column j of U and of row j of L are formed top-down
// from the rows above; each pair of inner products runs over the common height of the two columns.
void factorise(double* up, double* lo, const int* maxa, int nn) {
    for (int j = 0; j < nn; ++j)
        lo[maxa[j] - 1] = 1.0;
    for (int j = 1; j < nn; ++j) {
        const int d = maxa[j - 1];     // index of the first term of column j
        const int h = maxa[j] - d - 1; // terms above the diagonal
        if (h < 1)
            continue;
        const int top = j - h; // 0-based first row
        for (int r = top; r < j; ++r) {
            const int k = d + (r - top); // index of (r, j) in up and of (j, r) in lo
            const int diag_r = maxa[r] - 1;
            const int height_r = r > 0 ? maxa[r] - maxa[r - 1] - 1 : 0;
            const int m = height_r < r - top ? height_r : r - top;
            if (m > 0) {
                double su, sl;
                skyline::dot2(up + k - m, lo + diag_r - m, lo + k - m, up + diag_r - m, m, su, sl);
                up[k] -= su;
                lo[k] -= sl;
            }
            const double piv = up[diag_r];
            if (std::fabs(piv) > pivot_floor)
                lo[k] /= piv;
        }
        up[maxa[j] - 1] -= skyline::dot(up + d, lo + d, h);
    }
}

void reduce_and_substitute(const double* up, const double* lo, double* rhs, const int* maxa, int nn) {
    for (int j = 1; j < nn; ++j) {
        const int d = maxa[j - 1];
        const int h = maxa[j] - d - 1;
        if (h >= 1)
            rhs[j] -= skyline::dot(lo + d, rhs + (j - h), h);
    }
    for (int j = nn - 1; j >= 0; --j) {
        const double piv = up[maxa[j] - 1];
        if (std::fabs(piv) > pivot_floor)
            rhs[j] /= piv;
        if (j == 0)
            break;
        const int d = maxa[j - 1];
        const int h = maxa[j] - d - 1;
        const double x = rhs[j];
        const double* col = up + d;
        double* target = rhs + (j - h);
        for (int t = 0; t < h; ++t)
            target[t] -= col[t] * x;
    }
}

} // namespace

void UACTCL(std::span<double> SKYUP, std::span<double> SKYLO, std::span<double> RHS,
            std::span<const int> MAXA, int NN, int KKK) {
    if (NN < 1)
        return;
    if (KKK == 1)
        factorise(SKYUP.data(), SKYLO.data(), MAXA.data(), NN);
    else if (KKK == 2)
        reduce_and_substitute(SKYUP.data(), SKYLO.data(), RHS.data(), MAXA.data(), NN);
}

void ADDSTF(Run& run, std::span<double> SKYUP, std::span<double> RHS, std::span<double> SKYLO,
            std::span<const double> S, std::span<const double> FE, std::span<const int> MAXA,
            std::span<const int> LM, int N, int KMAT) {
    trace(run, " ADDSTF");
    ADDSTF(SKYUP, RHS, SKYLO, S, FE, MAXA, LM, N, KMAT);
}

void UACTCL(Run& run, std::span<double> SKYUP, std::span<double> SKYLO, std::span<double> RHS,
            std::span<const int> MAXA, int NN, int KKK) {
    trace(run, " UACTCL");
    UACTCL(SKYUP, SKYLO, RHS, MAXA, NN, KKK);
}

} // namespace vykf

#include "solver/linalg/skyline_sym.h"

#include "solver/base/fortran_format.h"
#include "solver/base/run.h"
#include "solver/linalg/skyline_kernels.h"
#include "solver/linalg/skyline_threads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>

namespace vykf {

void PACKUT(std::span<const double> S, std::span<double> SP, int N) {
    const std::size_t n = N > 0 ? static_cast<std::size_t>(N) : 0;
    std::size_t p = 0;
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = r; c < n; ++c)
            SP[p++] = S[c * n + r];
}

void ADDSKY(std::span<double> SKYUP, std::span<const int> MAXA, std::span<double> RHS,
            std::span<const double> SP, std::span<const double> FE, std::span<const int> LM, int N,
            int KMAT) {
    const std::size_t n = N > 0 ? static_cast<std::size_t>(N) : 0;
    if (KMAT == 0) {
        for (std::size_t i = 0; i < n; ++i)
            if (LM[i] > 0)
                RHS[LM[i] - 1] += FE[i];
        return;
    }
    double* up = SKYUP.data();
    std::size_t p = 0; // start of packed row i
    for (std::size_t i = 0; i < n; p += n - i, ++i) {
        const int ci = LM[i];
        if (ci < 1)
            continue;
        const double* row = SP.data() + p; // S(i, i..N)
        for (std::size_t j = i; j < n; ++j) {
            const int cj = LM[j];
            if (cj <= 0)
                continue;
            // Entry (min, max) of scheme S is at MAXA(max) + max - min.
            const std::ptrdiff_t a =
                cj >= ci ? std::ptrdiff_t{MAXA[cj - 1]} + cj - ci : std::ptrdiff_t{MAXA[ci - 1]} + ci - cj;
            up[a - 1] += row[j - i];
        }
        RHS[ci - 1] += FE[i];
    }
}

namespace {

constexpr double divisor_floor = 1e-15;

void pivot_message(std::ostream& console, int ILANG, int n, double pivot);

// LDL^T factorisation by columns. For equation n (1-based) the slots MAXA(n)+1 .. MAXA(n+1)-1 hold
// the column upwards from the row above the diagonal; they become L(n, r), the diagonal becomes D(n).
// 1-based views of the two arrays keep the addressing of scheme S readable.
struct Columns {
    double* a;
    const int* maxa;
    double& A(int k) const { return a[k - 1]; }
    int M(int k) const { return maxa[k - 1]; }
    int height(int n) const { return M(n + 1) - M(n) - 2; } // kh: the terms above the diagonal, less one

    // Steps first..last of the reduction of the off-diagonal terms of column n, from the row just below
    // the top row down: step j reduces the term of row n - kh + j - 1 by the finished column of that row.
    void reduce(int n, int first, int last) const {
        const int ku = M(n + 1) - 1;
        const int kh = height(n);
        for (int j = first; j <= last; ++j) {
            const int k = n - kh + j - 1;
            const int klt = ku - j;
            const int ki = M(k);
            const int nd = M(k + 1) - ki - 1;
            if (nd > 0) {
                const int kk = j < nd ? j : nd;
                A(klt) -= skyline::dot(a + ki, a + klt, kk); // A(ki+1..ki+kk) . A(klt+1..klt+kk)
            }
        }
    }

    // The division of the reduced terms of column n by the pivots of their rows and the diagonal D(n).
    void finish(int n, int ILANG, std::ostream& console) const {
        const int kn = M(n);
        const int kl = kn + 1;
        const int ku = M(n + 1) - 1;
        if (ku - kl >= 0) {
            int k = n;
            double b = 0.0;
            for (int kk = kl; kk <= ku; ++kk) {
                --k;
                const int ki = M(k);
                if (std::fabs(A(ki)) <= divisor_floor)
                    A(ki) = divisor_floor;
                const double c = A(kk) / A(ki);
                b += c * A(kk);
                A(kk) = c;
            }
            A(kn) -= b;
        }
        if (A(kn) <= 0.0)
            pivot_message(console, ILANG, n, A(kn));
    }
};

void factorise(double* a, const int* maxa, int nn, int ILANG, std::ostream& console) {
    const Columns c{a, maxa};
    for (int n = 1; n <= nn; ++n) {
        c.reduce(n, 1, c.height(n));
        c.finish(n, ILANG, console);
    }
}

// The same by columns in blocks (skyline_threads.h); every term is formed by the same inner product
// as on the serial path, so the factors are those of `factorise`.
void factorise_in_blocks(double* a, const int* maxa, int nn, int threads, int ILANG, std::ostream& console) {
    const Columns c{a, maxa};
    // Step j of column n reduces the term of row n - kh + j - 1: the steps of the rows r0 .. r1 - 1.
    const auto steps = [c](int n, int r0, int r1, int& from, int& to) {
        const int kh = c.height(n);
        from = std::max(1, r0 - n + kh + 1);
        to = std::min(kh, r1 - n + kh);
    };
    const auto outside = [c, steps](int n, int r0, int r1, int) {
        int from = 0, to = 0;
        steps(n, r0, r1, from, to);
        c.reduce(n, from, to);
    };
    const auto inside = [c, steps, ILANG, &console](int j0, int j1) {
        for (int n = j0; n < j1; ++n) {
            int from = 0, to = 0;
            steps(n, j0, n, from, to);
            c.reduce(n, from, to);
            c.finish(n, ILANG, console);
        }
    };
    skyline_blocks(1, nn + 1, kSkylineBlock, 1, threads, outside, inside);
}

void reduce_and_substitute(const double* a, double* rhs, const int* maxa, int nn) {
    for (int n = 1; n <= nn; ++n) {
        const int kl = maxa[n - 1] + 1;
        const int ku = maxa[n] - 1;
        if (ku >= kl) {
            // Slots kl..ku pair with the rows n-1 down to n-(ku-kl)-1.
            double s = 0.0;
            for (int kk = kl; kk <= ku; ++kk)
                s += a[kk - 1] * rhs[n - (kk - kl) - 2];
            rhs[n - 1] -= s;
        }
    }
    for (int n = 1; n <= nn; ++n)
        rhs[n - 1] /= a[maxa[n - 1] - 1];
    for (int n = nn; n >= 2; --n) {
        const int kl = maxa[n - 1] + 1;
        const int ku = maxa[n] - 1;
        const double x = rhs[n - 1];
        for (int kk = kl; kk <= ku; ++kk)
            rhs[n - (kk - kl) - 2] -= a[kk - 1] * x;
    }
}

} // namespace

void factorise_symmetric(std::span<double> SKYUP, std::span<const int> MAXA, int NN, int threads, int ILANG,
                         std::ostream& console) {
    if (NN < 1)
        return;
    if (threads <= 1)
        factorise(SKYUP.data(), MAXA.data(), NN, ILANG, console);
    else
        factorise_in_blocks(SKYUP.data(), MAXA.data(), NN, threads, ILANG, console);
}

void SKYSYM(std::span<double> SKYUP, std::span<double> RHS, std::span<const int> MAXA, int NN, int /*NWK*/,
            int KKK, int ILANG, std::ostream& console) {
    if (NN < 1)
        return;
    if (KKK == 1)
        factorise_symmetric(SKYUP, MAXA, NN, skyline_threads(MAXA[static_cast<std::size_t>(NN)] - 1), ILANG,
                            console);
    else if (KKK >= 2)
        reduce_and_substitute(SKYUP.data(), RHS.data(), MAXA.data(), NN);
}

} // namespace vykf

namespace vykf {
namespace {

void pivot_message(std::ostream& console, int ILANG, int n, double pivot) {
    std::string text;
    if (ILANG == 0)
        text = fortran_format(
            "(//' MATRICA SISTEMA NIJE POZITIVNO DEFINITNA'//' PIVOT NIJE POZITIVAN ZA JEDNACINU BR.',"
            "I4//' PIVOT=',D20.12)",
            n, pivot);
    else if (ILANG == 1)
        text = fortran_format(
            "(//' MATRIX OF SYSTEM IS NOT POSITIVE DEFINITION'//' PIVOT IS NOT POSITIVE FOR EQUATION "
            "NUM.',I4//' PIVOT=',D20.12)",
            n, pivot);
    console << text;
}

} // namespace

void SKYSYM(Run& run, std::span<double> SKYUP, std::span<double> RHS, std::span<const int> MAXA, int NN,
            int NWK, int KKK) {
    SKYSYM(SKYUP, RHS, MAXA, NN, NWK, KKK, run.ILANG, run.out(kConsole).stream());
}

} // namespace vykf

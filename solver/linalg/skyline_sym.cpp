#include "solver/linalg/skyline_sym.h"

#include "solver/base/fortran_format.h"
#include "solver/base/run.h"
#include "solver/linalg/skyline_kernels.h"
#include "solver/linalg/skyline_threads.h"
#include "solver/linalg/skyline_tile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// Rows k and k + 1 of the four columns n[0..3], which have both among their steps, the two rows being
// finished. The rows s below k that both rows and every column reach are summed by the two-by-four
// kernel; the terms further down are summed for each row and column alone, and row k + 1 takes the
// term of row k once row k is reduced. Indices are 0-based: row s of column n is at pos(n, s).
struct Quad {
    double* a;
    const int* maxa;
    int pos(int n, int s) const { return maxa[n - 1] - 1 + n - s; }
    int above(int n) const { return maxa[n] - maxa[n - 1] - 1; } // terms above the diagonal
    int top(int n) const { return n - above(n); }

    // The sums run over the rows s >= floor only: floor 0 takes them all, a later floor leaves the
    // rows below it to reduce_by_earlier.
    void reduce_pair(const int* n, int k, int floor) const {
        const int ck = std::min(above(k), k - floor), cs = above(k + 1);
        int len_k[4], len_s[4];
        int mc = ck;
        for (int g = 0; g < 4; ++g) {
            const int t = top(n[g]);
            len_k[g] = std::min(k - t, ck);
            len_s[g] = std::min(std::min(k + 1 - t, cs), k + 1 - floor);
            mc = std::min(mc, std::min(len_k[g], len_s[g] - 1));
        }
        mc = std::max(mc, 0);
        const double* a0 = a + pos(k, k - 1);
        const double* a1 = a + pos(k + 1, k - 1);
        const double* b[4] = {a + pos(n[0], k - 1), a + pos(n[1], k - 1), a + pos(n[2], k - 1),
                              a + pos(n[3], k - 1)};
        double s0[4] = {0.0, 0.0, 0.0, 0.0}, s1[4] = {0.0, 0.0, 0.0, 0.0};
        if (mc > 0)
            skyline::dot_2x4(a0, a1, b, mc, s0, s1);
        for (int g = 0; g < 4; ++g) {
            if (len_k[g] > mc)
                s0[g] += skyline::dot(a0 + mc, b[g] + mc, len_k[g] - mc);
            if (len_s[g] - 1 > mc)
                s1[g] += skyline::dot(a1 + mc, b[g] + mc, len_s[g] - 1 - mc);
        }
        const double l_sk = cs >= 1 ? a[pos(k + 1, k)] : 0.0; // the finished term of row k in column k + 1
        for (int g = 0; g < 4; ++g) {
            double& term_k = a[pos(n[g], k)];
            term_k -= s0[g];
            if (cs >= 1)
                s1[g] += l_sk * term_k;
            a[pos(n[g], k + 1)] -= s1[g];
        }
    }

    // Row k of column n (one of its steps) by the rows floor .. k - 1.
    void reduce_one(int n, int k, int floor) const {
        const int len = std::min(std::min(k - top(n), above(k)), k - floor);
        if (len > 0)
            a[pos(n, k)] -= skyline::dot(a + pos(k, k - 1), a + pos(n, k - 1), len);
    }

    // Subtracts from the terms of rows ra .. rb - 1 (at most kRowBlock) of the nq quads of columns
    // n[0 .. 4 nq) the sums over the finished rows s < ra; rows_of_quad with floor ra then adds the
    // rows ra .. k - 1. Rows two at a time against four columns by the kernel, the rows s by spans
    // of kInnerBlock, four columns at a time over all the row pairs.
    void reduce_by_earlier(const int* n, int nq, int ra, int rb) const;
};

constexpr int kGroup = 16;        // columns reduced together by the rows before their block
constexpr int kRowBlock = 64;     // finished rows reduced together by the rows before them
constexpr int kInnerBlock = 256;  // rows summed at a time in reduce_by_earlier
constexpr int kSplitHeight = 512; // groups of columns this high or higher go by row blocks

void Quad::reduce_by_earlier(const int* n, int nq, int ra, int rb) const {
    constexpr int kPairs = kRowBlock / 2, kQuads = kGroup / 4;
    int common[kPairs][kQuads]; // the first row s of the kernel's span; ra when the pair takes none
    int first = ra;
    for (int p = 0; ra + 2 * p < rb; ++p) {
        const int k = ra + 2 * p;
        const bool pair = k + 1 < rb;
        const int top_k = top(k), top_s = pair ? top(k + 1) : 0;
        for (int qd = 0; qd < nq; ++qd) {
            const int* nq4 = n + 4 * qd;
            int t_max = top(nq4[0]);
            for (int g = 1; g < 4; ++g)
                t_max = std::max(t_max, top(nq4[g]));
            if (pair)
                common[p][qd] = ra;
            if (pair && k >= t_max + 1) {
                const int from = std::min(ra, std::max(std::max(top_k, top_s), t_max));
                common[p][qd] = from;
                first = std::min(first, from);
                // The rows below the kernel's span, for each row and column alone.
                for (int g = 0; g < 4; ++g) {
                    const int t = top(nq4[g]);
                    const int ek = std::max(top_k, t), es = std::max(top_s, t);
                    if (ek < from)
                        a[pos(nq4[g], k)] -=
                            skyline::dot(a + pos(k, from - 1), a + pos(nq4[g], from - 1), from - ek);
                    if (es < from)
                        a[pos(nq4[g], k + 1)] -=
                            skyline::dot(a + pos(k + 1, from - 1), a + pos(nq4[g], from - 1), from - es);
                }
                continue;
            }
            // Rows that not all four columns have among their steps, or a last row alone.
            for (int kk = k; kk < std::min(k + 2, rb); ++kk) {
                for (int g = 0; g < 4; ++g) {
                    const int t = top(nq4[g]);
                    if (kk < t + 1)
                        continue;
                    const int e = std::max(top(kk), t);
                    if (e < ra)
                        a[pos(nq4[g], kk)] -=
                            skyline::dot(a + pos(kk, ra - 1), a + pos(nq4[g], ra - 1), ra - e);
                }
            }
        }
    }
    for (int s0 = first / kInnerBlock * kInnerBlock; s0 < ra; s0 += kInnerBlock) {
        const int s1 = std::min(ra, s0 + kInnerBlock);
        for (int qd = 0; qd < nq; ++qd) {
            const int* nq4 = n + 4 * qd;
            for (int p = 0; ra + 2 * p + 1 < rb; ++p) {
                const int k = ra + 2 * p;
                const int from = std::max(s0, common[p][qd]);
                if (from >= s1)
                    continue;
                const double* b[4] = {a + pos(nq4[0], s1 - 1), a + pos(nq4[1], s1 - 1),
                                      a + pos(nq4[2], s1 - 1), a + pos(nq4[3], s1 - 1)};
                double r0[4], r1[4];
                skyline::dot_2x4(a + pos(k, s1 - 1), a + pos(k + 1, s1 - 1), b, s1 - from, r0, r1);
                for (int g = 0; g < 4; ++g) {
                    a[pos(nq4[g], k)] -= r0[g];
                    a[pos(nq4[g], k + 1)] -= r1[g];
                }
            }
        }
    }
}

// The same by columns in blocks (skyline_threads.h), four columns at a time and their finished rows
// two at a time where the four have both: the inner products are summed in another order than on
// the serial path, so the factors equal those of `factorise` to round-off; the divisions, the
// replacement of small divisors and the messages are those of the serial path, in column order.
void factorise_in_blocks(double* a, const int* maxa, int nn, int threads, int ILANG, std::ostream& console) {
    const Columns c{a, maxa};
    const Quad q{a, maxa};
    // Step j of column n reduces the term of row n - kh + j - 1, that is row top(n) + j; the steps
    // of rows r0 .. r1 - 1 of one column.
    const auto single = [c, q](int n, int r0, int r1) {
        const int t = q.top(n);
        const int from = std::max(1, r0 - t), to = std::min(c.height(n), r1 - 1 - t);
        c.reduce(n, from, to);
    };
    // Rows r0 .. r1 - 1 (finished) of the columns n .. n + 3 by the rows floor .. k - 1.
    const auto rows_of_quad = [q](int n0, int r0, int r1, int floor) {
        const int n[4] = {n0, n0 + 1, n0 + 2, n0 + 3};
        int t_min = q.top(n0), t_max = t_min;
        for (int g = 1; g < 4; ++g) {
            t_min = std::min(t_min, q.top(n[g]));
            t_max = std::max(t_max, q.top(n[g]));
        }
        for (int k = std::max(r0, t_min + 1); k < r1; ++k) {
            if (k >= t_max + 1 && k + 1 < r1) {
                q.reduce_pair(n, k, floor);
                ++k;
                continue;
            }
            for (int g = 0; g < 4; ++g)
                if (k >= q.top(n[g]) + 1)
                    q.reduce_one(n[g], k, floor);
        }
    };
    // A group of kGroup columns, four at a time, by row blocks of kRowBlock finished rows: first by
    // the rows before the row block, then by the row block's own rows. Columns left over at the end
    // of a block that fill no four take their full sums at once.
    const auto outside = [q, single, rows_of_quad](int n0, int r0, int r1, int n1) {
        const int end = std::min(n0 + kGroup, n1);
        const int nq = (end - n0) / 4;
        int n[kGroup] = {};
        int t_min = r1;
        for (int g = 0; g < end - n0; ++g) {
            if (g < 4 * nq)
                n[g] = n0 + g;
            t_min = std::min(t_min, q.top(n0 + g) + 1);
        }
        // Short columns stay in the cache as they are: no row blocks.
        const bool split = end - 1 - t_min >= kSplitHeight;
        for (int ra = std::max(r0, t_min); ra < r1;) {
            const int rb = split ? std::min(r1, (ra / kRowBlock + 1) * kRowBlock) : r1;
            if (split && nq > 0)
                q.reduce_by_earlier(n, nq, ra, rb);
            for (int qd = 0; qd < nq; ++qd)
                rows_of_quad(n0 + 4 * qd, ra, rb, split ? ra : 0);
            for (int m = n0 + 4 * nq; m < end; ++m)
                single(m, ra, rb);
            ra = rb;
        }
    };
    const auto inside = [c, single, rows_of_quad, ILANG, &console](int j0, int j1) {
        int n = j0;
        for (; n + 4 <= j1; n += 4) {
            rows_of_quad(n, j0, n, 0);
            for (int g = 0; g < 4; ++g) {
                single(n + g, n, n + g);
                c.finish(n + g, ILANG, console);
            }
        }
        for (; n < j1; ++n) {
            single(n, j0, n);
            c.finish(n, ILANG, console);
        }
    };
    skyline_blocks(1, nn + 1, kSkylineBlock, kGroup, threads, outside, inside);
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

void factorise_symmetric_in_blocks(std::span<double> SKYUP, std::span<const int> MAXA, int NN, int threads,
                                   int ILANG, std::ostream& console) {
    if (NN >= 1)
        factorise_in_blocks(SKYUP.data(), MAXA.data(), NN, std::max(threads, 1), ILANG, console);
}

void SKYSYM(std::span<double> SKYUP, std::span<double> RHS, std::span<const int> MAXA, int NN, int /*NWK*/,
            int KKK, int ILANG, std::ostream& console) {
    if (NN < 1)
        return;
    if (KKK == 1) {
        // A large profile is always factorised in blocks, however many threads are free, so that
        // its factors do not depend on the load of the machine.
        const std::int64_t nwk = MAXA[static_cast<std::size_t>(NN)] - 1;
        if (nwk < kParallelSkylineTerms)
            factorise(SKYUP.data(), MAXA.data(), NN, ILANG, console);
        else
            factorise_in_blocks(SKYUP.data(), MAXA.data(), NN, skyline_threads(nwk), ILANG, console);
    } else if (KKK >= 2)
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

#include "solver/linalg/skyline_unsym.h"

#include "solver/base/trace.h"
#include "solver/linalg/skyline_kernels.h"
#include "solver/linalg/skyline_threads.h"
#include "solver/linalg/skyline_tile.h"

#include <algorithm>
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

// Doolittle factorisation in the active-column order. Indices are 0-based here: column j has its
// first term at index d = MAXA(j) (1-based j) and h terms above the diagonal, from row top = j - h.
// Term (r, j) of U and term (j, r) of L share index d + r - top; each is reduced by the inner
// products of the common height of columns r and j, and L is divided by the pivot of row r.
//
// Two neighbouring columns are formed together: their rows above the first diagonal use the same
// finished column r (U(., r) and L(r, .)), which is then read once for both, halving the traffic
// through the cache of the largest loop.

struct Column {
    int j = 0, d = 0, h = 0, top = 0;
    Column() = default;
    Column(const int* maxa, int j_) : j(j_), d(maxa[j_ - 1]), h(maxa[j_] - maxa[j_ - 1] - 1), top(j_ - h) {}
    int index(int r) const { return d + (r - top); }
    int reach(int r, int height_r) const { return height_r < r - top ? height_r : r - top; }
};

inline int height_of(const int* maxa, int r) {
    return r > 0 ? maxa[r] - maxa[r - 1] - 1 : 0;
}

// Row r of one column: the two reductions and the division by the pivot.
// The sums run over the finished rows s >= floor only: floor 0 takes them all, a later floor leaves
// the rows below it to reduce_rows_by_earlier.
inline void reduce_term(double* up, double* lo, const int* maxa, const Column& c, int r, int floor = 0) {
    const int k = c.index(r);
    const int diag_r = maxa[r] - 1;
    const int m = std::min(c.reach(r, height_of(maxa, r)), r - floor);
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

inline void reduce_diagonal(double* up, const double* lo, const int* maxa, const Column& c) {
    up[maxa[c.j] - 1] -= skyline::dot(up + c.d, lo + c.d, c.h);
}

// Row r of two columns a and b: the common last terms of their reaches in one pass, then the part
// of the longer reach alone.
inline void reduce_term_pair(double* up, double* lo, const int* maxa, const Column& a, const Column& b,
                             int r) {
    const int ka = a.index(r), kb = b.index(r);
    const int diag_r = maxa[r] - 1;
    const int height_r = height_of(maxa, r);
    const int ma = a.reach(r, height_r), mb = b.reach(r, height_r);
    const int mc = ma < mb ? ma : mb;
    double sua = 0.0, sla = 0.0, sub = 0.0, slb = 0.0;
    if (mc > 0)
        skyline::dot4(up + diag_r - mc, lo + diag_r - mc, up + ka - mc, lo + ka - mc, up + kb - mc,
                      lo + kb - mc, mc, sua, sla, sub, slb);
    if (ma > mc) {
        double su, sl;
        skyline::dot2(up + ka - ma, lo + diag_r - ma, lo + ka - ma, up + diag_r - ma, ma - mc, su, sl);
        sua += su;
        sla += sl;
    } else if (mb > mc) {
        double su, sl;
        skyline::dot2(up + kb - mb, lo + diag_r - mb, lo + kb - mb, up + diag_r - mb, mb - mc, su, sl);
        sub += su;
        slb += sl;
    }
    up[ka] -= sua;
    lo[ka] -= sla;
    up[kb] -= sub;
    lo[kb] -= slb;
    const double piv = up[diag_r];
    if (std::fabs(piv) > pivot_floor) {
        lo[ka] /= piv;
        lo[kb] /= piv;
    }
}

// Rows r0 .. r1 - 1 (below both columns' diagonals) of the columns a and b: the pair step where
// both columns have the row, the single step where one has it.
void reduce_rows_of_pair(double* up, double* lo, const int* maxa, const Column& a, const Column& b, int r0,
                         int r1) {
    for (int r = std::max(std::min(a.top, b.top), r0); r < r1; ++r) {
        if (r >= a.top && r >= b.top)
            reduce_term_pair(up, lo, maxa, a, b, r);
        else if (r >= a.top)
            reduce_term(up, lo, maxa, a, r);
        else
            reduce_term(up, lo, maxa, b, r);
    }
}

// Row r of four columns that all have it: the common last terms of their reaches in one pass, which
// reads the finished column r once for the four, then each column's longer part alone.
inline void reduce_term_quad(double* up, double* lo, const int* maxa, const Column* c, int r, int floor) {
    const int diag_r = maxa[r] - 1;
    const int height_r = std::min(height_of(maxa, r), r - floor);
    int k[4], m[4];
    int mc = height_r;
    for (int g = 0; g < 4; ++g) {
        k[g] = c[g].index(r);
        m[g] = c[g].reach(r, height_r);
        mc = std::min(mc, m[g]);
    }
    double su[4] = {0.0, 0.0, 0.0, 0.0}, sl[4] = {0.0, 0.0, 0.0, 0.0};
    if (mc > 0) {
        const double* ua[4] = {up + k[0] - mc, up + k[1] - mc, up + k[2] - mc, up + k[3] - mc};
        const double* la[4] = {lo + k[0] - mc, lo + k[1] - mc, lo + k[2] - mc, lo + k[3] - mc};
        skyline::dot8(up + diag_r - mc, lo + diag_r - mc, ua, la, mc, su, sl);
    }
    for (int g = 0; g < 4; ++g) {
        if (m[g] > mc) {
            double a, b;
            skyline::dot2(up + k[g] - m[g], lo + diag_r - m[g], lo + k[g] - m[g], up + diag_r - m[g],
                          m[g] - mc, a, b);
            su[g] += a;
            sl[g] += b;
        }
    }
    const double piv = up[diag_r];
    const bool divide = std::fabs(piv) > pivot_floor;
    for (int g = 0; g < 4; ++g) {
        up[k[g]] -= su[g];
        lo[k[g]] -= sl[g];
        if (divide)
            lo[k[g]] /= piv;
    }
}

// Rows r and r + 1 of four columns that all have both, rows r and r + 1 being finished. The finished
// rows s below both rows' tops and the columns' tops are summed by the two-by-four kernel, once
// for U (the rows of L against the columns of U) and once for L (the rows of L of the columns
// against the columns of U of the two rows); the terms of s above that common range are summed
// for each row and column alone, and row r + 1 takes the term of row r once row r is reduced.
inline void reduce_terms_quad2(double* up, double* lo, const int* maxa, const Column* c, int r, int floor) {
    const int dr = maxa[r] - 1, ds = maxa[r + 1] - 1; // the diagonals of rows r and r + 1
    const int hs = height_of(maxa, r + 1);
    const int top_r = std::max(r - height_of(maxa, r), floor), top_s = std::max(r + 1 - hs, floor);
    int k[4];
    int common = std::max(top_r, top_s);
    for (int g = 0; g < 4; ++g) {
        k[g] = c[g].index(r);
        common = std::max(common, std::max(c[g].top, floor));
    }
    common = std::min(common, r);
    const int mc = r - common;
    double ur[4] = {0.0, 0.0, 0.0, 0.0}, us[4] = {0.0, 0.0, 0.0, 0.0};
    double lr[4] = {0.0, 0.0, 0.0, 0.0}, ls[4] = {0.0, 0.0, 0.0, 0.0};
    if (mc > 0) {
        const double* bu[4] = {up + k[0] - mc, up + k[1] - mc, up + k[2] - mc, up + k[3] - mc};
        const double* bl[4] = {lo + k[0] - mc, lo + k[1] - mc, lo + k[2] - mc, lo + k[3] - mc};
        skyline::dot_2x4(lo + dr - mc, lo + ds - 1 - mc, bu, mc, ur, us);
        skyline::dot_2x4(up + dr - mc, up + ds - 1 - mc, bl, mc, lr, ls);
    }
    for (int g = 0; g < 4; ++g) {
        // Rows s from the later of the two tops to common - 1.
        const int top_g = std::max(c[g].top, floor);
        const int er = std::max(top_r, top_g), es = std::max(top_s, top_g);
        if (er < common) {
            double a, b;
            const int o = r - er;
            skyline::dot2(up + k[g] - o, lo + dr - o, lo + k[g] - o, up + dr - o, common - er, a, b);
            ur[g] += a;
            lr[g] += b;
        }
        if (es < common) {
            double a, b;
            const int o = r - es;
            skyline::dot2(up + k[g] - o, lo + ds - 1 - o, lo + k[g] - o, up + ds - 1 - o, common - es, a, b);
            us[g] += a;
            ls[g] += b;
        }
    }
    // The four columns' terms in registers, so that their divisions overlap.
    double u0[4], l0[4], u1[4], l1[4];
    for (int g = 0; g < 4; ++g) {
        u0[g] = up[k[g]] - ur[g];
        l0[g] = lo[k[g]] - lr[g];
        u1[g] = up[k[g] + 1];
        l1[g] = lo[k[g] + 1];
    }
    const double piv_r = up[dr], piv_s = up[ds];
    if (std::fabs(piv_r) > pivot_floor)
        for (int g = 0; g < 4; ++g)
            l0[g] /= piv_r;
    if (hs >= 1) {
        const double l_sr = lo[ds - 1], u_rs = up[ds - 1]; // L(r + 1, r) and U(r, r + 1)
        for (int g = 0; g < 4; ++g) {
            us[g] += u0[g] * l_sr;
            ls[g] += l0[g] * u_rs;
        }
    }
    for (int g = 0; g < 4; ++g) {
        u1[g] -= us[g];
        l1[g] -= ls[g];
    }
    if (std::fabs(piv_s) > pivot_floor)
        for (int g = 0; g < 4; ++g)
            l1[g] /= piv_s;
    for (int g = 0; g < 4; ++g) {
        up[k[g]] = u0[g];
        lo[k[g]] = l0[g];
        up[k[g] + 1] = u1[g];
        lo[k[g] + 1] = l1[g];
    }
}

// Rows r0 .. r1 - 1 (below every column's diagonal, finished) of four columns: the four together,
// two rows at a time, where all have the rows, each alone where only some have it.
void reduce_rows_of_quad(double* up, double* lo, const int* maxa, const Column* c, int r0, int r1,
                         int floor = 0) {
    const int top_min = std::min(std::min(c[0].top, c[1].top), std::min(c[2].top, c[3].top));
    const int top_max = std::max(std::max(c[0].top, c[1].top), std::max(c[2].top, c[3].top));
    for (int r = std::max(top_min, r0); r < r1; ++r) {
        if (r >= top_max) {
            if (r + 1 < r1) {
                reduce_terms_quad2(up, lo, maxa, c, r, floor);
                ++r;
            } else
                reduce_term_quad(up, lo, maxa, c, r, floor);
            continue;
        }
        for (int g = 0; g < 4; ++g)
            if (r >= c[g].top)
                reduce_term(up, lo, maxa, c[g], r, floor);
    }
}

void factorise(double* up, double* lo, const int* maxa, int nn) {
    for (int j = 0; j < nn; ++j)
        lo[maxa[j] - 1] = 1.0;
    int j = 1;
    while (j < nn) {
        const Column a(maxa, j);
        if (a.h < 1) {
            ++j;
            continue;
        }
        if (j + 1 < nn) {
            const Column b(maxa, j + 1);
            if (b.h >= 2) {
                // Rows above j are shared; row j of column b needs column j finished first.
                reduce_rows_of_pair(up, lo, maxa, a, b, 0, j);
                reduce_diagonal(up, lo, maxa, a);
                reduce_term(up, lo, maxa, b, j);
                reduce_diagonal(up, lo, maxa, b);
                j += 2;
                continue;
            }
        }
        for (int r = a.top; r < j; ++r)
            reduce_term(up, lo, maxa, a, r);
        reduce_diagonal(up, lo, maxa, a);
        ++j;
    }
}

// The same factorisation by columns in blocks (skyline_threads.h). The columns are paired from the
// block's start, so where the serial path pairs them otherwise a term's inner products are summed
// in another order: the factors differ from the serial ones by round-off only.
constexpr int kGroup = 16;        // columns reduced together by the rows before their block
constexpr int kRowBlock = 64;     // finished rows reduced together by the rows before them
constexpr int kInnerBlock = 256;  // rows summed at a time in reduce_rows_by_earlier
constexpr int kSplitHeight = 512; // groups of columns this high or higher go by row blocks

// Subtracts from the terms of rows ra .. rb - 1 (at most kRowBlock) of the nq quads of columns
// c[0 .. 4 nq) the sums over the finished rows s < ra, dividing nothing; reduce_rows_of_quad with
// floor ra then adds the rows ra .. r - 1 and divides. The rows are taken two at a time against
// four columns by the kernel, the rows s by spans of kInnerBlock, so the spans of the columns stay
// in the cache for all the rows and those of two rows for all the columns.
void reduce_rows_by_earlier(double* up, double* lo, const int* maxa, const Column* c, int nq, int ra,
                            int rb) {
    constexpr int kPairs = kRowBlock / 2, kQuads = kGroup / 4;
    int common[kPairs][kQuads]; // the first row s of the kernel's span; ra when the pair takes none
    int first = ra;
    for (int p = 0; ra + 2 * p < rb; ++p) {
        const int r = ra + 2 * p;
        const bool pair = r + 1 < rb;
        const int dr = maxa[r] - 1, ds = pair ? maxa[r + 1] - 1 : 0;
        const int top_r = r - height_of(maxa, r), top_s = pair ? r + 1 - height_of(maxa, r + 1) : 0;
        for (int q = 0; q < nq; ++q) {
            const Column* cq = c + 4 * q;
            const int top_max = std::max(std::max(cq[0].top, cq[1].top), std::max(cq[2].top, cq[3].top));
            if (pair)
                common[p][q] = ra;
            if (pair && r >= top_max) {
                const int from = std::min(ra, std::max(std::max(top_r, top_s), top_max));
                common[p][q] = from;
                // The rows below the kernel's span, for each row and column alone.
                for (int g = 0; g < 4; ++g) {
                    const int k = cq[g].index(r);
                    const int er = std::max(top_r, cq[g].top), es = std::max(top_s, cq[g].top);
                    double a, b;
                    if (er < from) {
                        const int o = r - er;
                        skyline::dot2(up + k - o, lo + dr - o, lo + k - o, up + dr - o, from - er, a, b);
                        up[k] -= a;
                        lo[k] -= b;
                    }
                    if (es < from) {
                        const int o = r - es;
                        skyline::dot2(up + k - o, lo + ds - 1 - o, lo + k - o, up + ds - 1 - o, from - es, a,
                                      b);
                        up[k + 1] -= a;
                        lo[k + 1] -= b;
                    }
                }
                first = std::min(first, from);
                continue;
            }
            // Rows that not all four columns have, or a last row alone.
            for (int rr = r; rr < std::min(r + 2, rb); ++rr) {
                const int d = maxa[rr] - 1, top = rr - height_of(maxa, rr);
                for (int g = 0; g < 4; ++g) {
                    if (rr < cq[g].top)
                        continue;
                    const int e = std::max(top, cq[g].top);
                    if (e >= ra)
                        continue;
                    const int k = cq[g].index(rr), o = rr - e;
                    double a, b;
                    skyline::dot2(up + k - o, lo + d - o, lo + k - o, up + d - o, ra - e, a, b);
                    up[k] -= a;
                    lo[k] -= b;
                }
            }
        }
    }
    for (int s0 = first / kInnerBlock * kInnerBlock; s0 < ra; s0 += kInnerBlock) {
        const int s1 = std::min(ra, s0 + kInnerBlock);
        for (int q = 0; q < nq; ++q) {
            for (int p = 0; ra + 2 * p + 1 < rb; ++p) {
                const int r = ra + 2 * p;
                const int dr = maxa[r] - 1, ds = maxa[r + 1] - 1;
                const int from = std::max(s0, common[p][q]);
                if (from >= s1)
                    continue;
                const Column* cq = c + 4 * q;
                const int n = s1 - from, o = r - from;
                int k[4];
                for (int g = 0; g < 4; ++g)
                    k[g] = cq[g].index(r);
                const double* bu[4] = {up + k[0] - o, up + k[1] - o, up + k[2] - o, up + k[3] - o};
                const double* bl[4] = {lo + k[0] - o, lo + k[1] - o, lo + k[2] - o, lo + k[3] - o};
                double ur[4], us[4], lr[4], ls[4];
                skyline::dot_2x4(lo + dr - o, lo + ds - 1 - o, bu, n, ur, us);
                skyline::dot_2x4(up + dr - o, up + ds - 1 - o, bl, n, lr, ls);
                for (int g = 0; g < 4; ++g) {
                    up[k[g]] -= ur[g];
                    up[k[g] + 1] -= us[g];
                    lo[k[g]] -= lr[g];
                    lo[k[g] + 1] -= ls[g];
                }
            }
        }
    }
}

void factorise_in_blocks(double* up, double* lo, const int* maxa, int nn, int threads) {
    for (int j = 0; j < nn; ++j)
        lo[maxa[j] - 1] = 1.0;
    // A group of kGroup columns, four at a time, by row blocks of kRowBlock finished rows: first by
    // the rows before the row block (reduce_rows_by_earlier), then by the row block's own rows.
    // Columns left over at the end of a block that fill no four take their full sums at once.
    const auto outside = [=](int j, int r0, int r1, int j1) {
        const int end = std::min(j + kGroup, j1);
        const int nq = (end - j) / 4;
        Column c[kGroup] = {};
        int top_min = r1;
        for (int g = 0; g < end - j; ++g) {
            const Column a(maxa, j + g);
            if (g < 4 * nq)
                c[g] = a;
            top_min = std::min(top_min, a.top);
        }
        // Short columns stay in the cache as they are: no row blocks.
        const bool split = end - 1 - top_min >= kSplitHeight;
        for (int ra = std::max(r0, top_min); ra < r1;) {
            const int rb = split ? std::min(r1, (ra / kRowBlock + 1) * kRowBlock) : r1;
            if (split && nq > 0)
                reduce_rows_by_earlier(up, lo, maxa, c, nq, ra, rb);
            for (int q = 0; q < nq; ++q)
                reduce_rows_of_quad(up, lo, maxa, c + 4 * q, ra, rb, split ? ra : 0);
            int g = j + 4 * nq;
            for (; g + 2 <= end; g += 2)
                reduce_rows_of_pair(up, lo, maxa, Column(maxa, g), Column(maxa, g + 1), ra, rb);
            if (g < end) {
                const Column a(maxa, g);
                for (int r = std::max(a.top, ra); r < rb; ++r)
                    reduce_term(up, lo, maxa, a, r);
            }
            ra = rb;
        }
    };
    // The block's own columns four at a time: their rows in the block before the four, then the
    // rows among the four, one column after the other.
    const auto inside = [=](int j0, int j1) {
        int j = j0;
        for (; j + 4 <= j1; j += 4) {
            const Column c[4] = {Column(maxa, j), Column(maxa, j + 1), Column(maxa, j + 2),
                                 Column(maxa, j + 3)};
            reduce_rows_of_quad(up, lo, maxa, c, j0, j);
            for (int g = 0; g < 4; ++g) {
                if (c[g].h < 1)
                    continue;
                for (int r = std::max(c[g].top, j); r < j + g; ++r)
                    reduce_term(up, lo, maxa, c[g], r);
                reduce_diagonal(up, lo, maxa, c[g]);
            }
        }
        for (; j < j1; ++j) {
            const Column a(maxa, j);
            if (a.h < 1)
                continue;
            for (int r = std::max(a.top, j0); r < j; ++r)
                reduce_term(up, lo, maxa, a, r);
            reduce_diagonal(up, lo, maxa, a);
        }
    };
    skyline_blocks(1, nn, kSkylineBlock, kGroup, threads, outside, inside);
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

void factorise_unsymmetric(std::span<double> SKYUP, std::span<double> SKYLO, std::span<const int> MAXA,
                           int NN, int threads) {
    if (NN < 1)
        return;
    if (threads <= 1)
        factorise(SKYUP.data(), SKYLO.data(), MAXA.data(), NN);
    else
        factorise_in_blocks(SKYUP.data(), SKYLO.data(), MAXA.data(), NN, threads);
}

void factorise_unsymmetric_in_blocks(std::span<double> SKYUP, std::span<double> SKYLO,
                                     std::span<const int> MAXA, int NN, int threads) {
    if (NN >= 1)
        factorise_in_blocks(SKYUP.data(), SKYLO.data(), MAXA.data(), NN, std::max(threads, 1));
}

void UACTCL(std::span<double> SKYUP, std::span<double> SKYLO, std::span<double> RHS,
            std::span<const int> MAXA, int NN, int KKK) {
    if (NN < 1)
        return;
    if (KKK == 1) {
        // A large profile is always factorised in blocks, however many threads are free, so that
        // its factors do not depend on the load of the machine.
        const std::int64_t nwk = MAXA[static_cast<std::size_t>(NN) - 1];
        if (nwk < kParallelSkylineTerms)
            factorise(SKYUP.data(), SKYLO.data(), MAXA.data(), NN);
        else
            factorise_in_blocks(SKYUP.data(), SKYLO.data(), MAXA.data(), NN, skyline_threads(nwk));
    } else if (KKK == 2)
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

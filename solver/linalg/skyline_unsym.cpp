#include "solver/linalg/skyline_unsym.h"

#include "solver/base/trace.h"
#include "solver/linalg/skyline_kernels.h"
#include "solver/linalg/skyline_threads.h"
#include "solver/linalg/skyline_tile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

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

//
// A profile may be seen from a base row on: its columns and rows then start at the base at the
// earliest, so every sum runs over the rows s >= base only (the rows before it are summed apart, see
// reduce_tail_tile). Base 0 is the whole profile.
struct Profile {
    const int* maxa;
    int base;
    Profile(const int* maxa_, int base_ = 0) : maxa(maxa_), base(base_) {}
    int operator[](int i) const { return maxa[i]; }
};

struct Column {
    int j = 0, d = 0, h = 0, top = 0;
    Column() = default;
    Column(Profile maxa, int j_) : j(j_), d(maxa[j_ - 1]), h(maxa[j_] - maxa[j_ - 1] - 1), top(j_ - h) {
        const int from = std::min(maxa.base, j_);
        if (top < from) {
            d += from - top;
            top = from;
            h = j_ - from;
        }
    }
    int index(int r) const { return d + (r - top); }
    int reach(int r, int height_r) const { return height_r < r - top ? height_r : r - top; }
};

inline int height_of(Profile maxa, int r) {
    const int h = r > 0 ? maxa[r] - maxa[r - 1] - 1 : 0;
    return std::max(std::min(h, r - maxa.base), 0);
}

// Row r of one column: the two reductions and the division by the pivot.
// The sums run over the finished rows s >= floor only: floor 0 takes them all, a later floor leaves
// the rows below it to reduce_rows_by_earlier.
inline void reduce_term(double* up, double* lo, Profile maxa, const Column& c, int r, int floor = 0) {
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

// The diagonal of a column by its rows s >= floor.
inline void reduce_diagonal(double* up, const double* lo, Profile maxa, const Column& c, int floor = 0) {
    const int from = std::max(c.top, floor);
    up[maxa[c.j] - 1] -= skyline::dot(up + c.index(from), lo + c.index(from), c.j - from);
}

// Row r of one column by the finished rows s < floor only, dividing nothing (the rest of the row's
// reduction follows with reduce_term from that floor).
inline void reduce_term_below(double* up, double* lo, Profile maxa, const Column& c, int r, int floor) {
    const int e = std::max(r - height_of(maxa, r), c.top);
    if (e >= floor)
        return;
    const int k = c.index(r), diag_r = maxa[r] - 1, o = r - e;
    double su, sl;
    skyline::dot2(up + k - o, lo + diag_r - o, lo + k - o, up + diag_r - o, floor - e, su, sl);
    up[k] -= su;
    lo[k] -= sl;
}

// Row r of two columns a and b: the common last terms of their reaches in one pass, then the part
// of the longer reach alone.
inline void reduce_term_pair(double* up, double* lo, Profile maxa, const Column& a, const Column& b, int r) {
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
void reduce_rows_of_pair(double* up, double* lo, Profile maxa, const Column& a, const Column& b, int r0,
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
inline void reduce_term_quad(double* up, double* lo, Profile maxa, const Column* c, int r, int floor) {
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
inline void reduce_terms_quad2(double* up, double* lo, Profile maxa, const Column* c, int r, int floor) {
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
void reduce_rows_of_quad(double* up, double* lo, Profile maxa, const Column* c, int r0, int r1,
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
constexpr int kWideGroup = 32;    // the most columns of a group
constexpr int kRowBlock = 64;     // finished rows reduced together by the rows before them
constexpr int kInnerBlock = 256;  // rows summed at a time in reduce_rows_by_earlier
constexpr int kSplitHeight = 512; // groups of columns this high or higher go by row blocks
constexpr int kTailColumns = 64;  // tall columns at the end that are factorised as a tail
constexpr int kTailTile = 60;     // columns a side of a tile of the tail's products
constexpr int kSpan = 512;        // rows s summed at a time in a tile

// Subtracts from the terms of rows ra .. rb - 1 (at most kRowBlock, above every column's diagonal)
// of the nq quads of columns c[0 .. 4 nq) the sums over the finished rows s < floor (floor <= ra),
// dividing nothing; reduce_rows_of_quad with that floor then adds the rows floor .. r - 1 and
// divides. The rows are taken three at a time against four columns by the kernel, the rows s by
// spans of kInnerBlock, so the spans of the columns stay in the cache for all the rows and those of
// three rows for all the columns.
void reduce_rows_by_earlier(double* up, double* lo, Profile maxa, const Column* c, int nq, int ra, int rb,
                            int floor) {
    constexpr int kTriples = kRowBlock / 3 + 1, kQuads = kWideGroup / 4;
    int common[kTriples][kQuads]; // the first row s of the kernel's span; floor when the rows take none
    int first = floor;
    for (int p = 0; ra + 3 * p < rb; ++p) {
        const int r = ra + 3 * p;
        const bool triple = r + 2 < rb;
        int d[3] = {0, 0, 0}, top[3] = {0, 0, 0};
        for (int u = 0; u < (triple ? 3 : 0); ++u) {
            d[u] = maxa[r + u] - 1;
            top[u] = r + u - height_of(maxa, r + u);
        }
        for (int q = 0; q < nq; ++q) {
            const Column* cq = c + 4 * q;
            const int top_max = std::max(std::max(cq[0].top, cq[1].top), std::max(cq[2].top, cq[3].top));
            if (triple)
                common[p][q] = floor;
            if (triple && r >= top_max) {
                const int from =
                    std::min(floor, std::max(std::max(std::max(top[0], top[1]), top[2]), top_max));
                common[p][q] = from;
                // The rows below the kernel's span, for each row and column alone.
                for (int g = 0; g < 4; ++g) {
                    const int k = cq[g].index(r);
                    for (int u = 0; u < 3; ++u) {
                        const int e = std::max(top[u], cq[g].top);
                        if (e >= from)
                            continue;
                        double a, b;
                        const int o = r - e, ou = r + u - e;
                        skyline::dot2(up + k - o, lo + d[u] - ou, lo + k - o, up + d[u] - ou, from - e, a, b);
                        up[k + u] -= a;
                        lo[k + u] -= b;
                    }
                }
                first = std::min(first, from);
                continue;
            }
            // Rows that not all four columns have, or the last rows that fill no three.
            for (int rr = r; rr < std::min(r + 3, rb); ++rr) {
                const int dd = maxa[rr] - 1, tt = rr - height_of(maxa, rr);
                for (int g = 0; g < 4; ++g) {
                    if (rr < cq[g].top)
                        continue;
                    const int e = std::max(tt, cq[g].top);
                    if (e >= floor)
                        continue;
                    const int k = cq[g].index(rr), o = rr - e;
                    double a, b;
                    skyline::dot2(up + k - o, lo + dd - o, lo + k - o, up + dd - o, floor - e, a, b);
                    up[k] -= a;
                    lo[k] -= b;
                }
            }
        }
    }
    for (int s0 = first / kInnerBlock * kInnerBlock; s0 < floor; s0 += kInnerBlock) {
        const int s1 = std::min(floor, s0 + kInnerBlock);
        for (int q = 0; q < nq; ++q) {
            for (int p = 0; ra + 3 * p + 2 < rb; ++p) {
                const int r = ra + 3 * p;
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
                const double* al[3] = {lo + maxa[r] - 1 - o, lo + maxa[r + 1] - 2 - o,
                                       lo + maxa[r + 2] - 3 - o};
                const double* au[3] = {up + maxa[r] - 1 - o, up + maxa[r + 1] - 2 - o,
                                       up + maxa[r + 2] - 3 - o};
                double su[12], sl[12];
                skyline::dot_3x4(al, bu, n, su);
                skyline::dot_3x4(au, bl, n, sl);
                for (int u = 0; u < 3; ++u)
                    for (int g = 0; g < 4; ++g) {
                        up[k[g] + u] -= su[4 * u + g];
                        lo[k[g] + u] -= sl[4 * u + g];
                    }
            }
        }
    }
}

struct Stages {
    std::function<void(int, int, int, int)> outside;
    std::function<void(int, int, int)> own;
    std::function<void(int, int)> inside;
};

// The calls of skyline_blocks for the profile as seen from maxa.base on.
Stages block_stages(double* up, double* lo, Profile maxa, int group = kGroup) {
    Stages st;
    // A group of kGroup columns, four at a time, by row blocks of kRowBlock finished rows: first by
    // the rows before the row block (reduce_rows_by_earlier), then by the row block's own rows.
    // Columns left over at the end of a block that fill no four take their full sums at once.
    st.outside = [=](int j, int r0, int r1, int j1) {
        const int end = std::min(j + group, j1);
        const int nq = (end - j) / 4;
        Column c[kWideGroup] = {};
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
                reduce_rows_by_earlier(up, lo, maxa, c, nq, ra, rb, ra);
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
    // The block's own rows of a group of its columns by the rows before the block: four columns at a
    // time by row blocks of kRowBlock where the four have the rows (the kernel of
    // reduce_rows_by_earlier), then the rows among the four and the diagonals one by one. This part
    // of the block's triangle holds nearly all its work where the columns are tall, and it runs on
    // every thread; inside is left the sums over the block's own rows.
    st.own = [=](int j, int j0, int j1) {
        const int end = std::min(j + group, j1);
        const int nq = (end - j) / 4;
        Column c[kWideGroup] = {};
        int top_min = j0;
        for (int g = 0; g < end - j; ++g) {
            c[g] = Column(maxa, j + g);
            top_min = std::min(top_min, c[g].top);
        }
        if (top_min >= j0)
            return; // no column reaches above the block
        for (int ra = j0; ra < j + 4 * nq - 4; ra += kRowBlock) {
            const int rb = ra + kRowBlock;
            for (int q = 0; q < nq; ++q) {
                const int jq = j + 4 * q;
                if (jq >= rb) {
                    // This quad and all after it have every row of the row block.
                    reduce_rows_by_earlier(up, lo, maxa, c + 4 * q, nq - q, ra, rb, j0);
                    break;
                }
                if (jq > ra)
                    reduce_rows_by_earlier(up, lo, maxa, c + 4 * q, 1, ra, jq, j0);
            }
        }
        for (int g = 0; g < end - j; ++g) {
            const Column& a = c[g];
            if (a.top >= j0)
                continue;
            // The rows in the block that the quad kernel left: those among the four and all rows of
            // a column outside the quads.
            const int from = std::max(g < 4 * nq ? j + g / 4 * 4 : j0, j0);
            for (int r = std::max(from, a.top); r < a.j; ++r)
                reduce_term_below(up, lo, maxa, a, r, j0);
            up[maxa[a.j] - 1] -= skyline::dot(up + a.d, lo + a.d, j0 - a.top);
        }
    };
    // The block's own columns four at a time by the block's own rows (own took the rows before the
    // block): their rows in the block before the four, then the rows among the four, one column
    // after the other.
    st.inside = [=](int j0, int j1) {
        int j = j0;
        for (; j + 4 <= j1; j += 4) {
            const Column c[4] = {Column(maxa, j), Column(maxa, j + 1), Column(maxa, j + 2),
                                 Column(maxa, j + 3)};
            reduce_rows_of_quad(up, lo, maxa, c, j0, j, j0);
            for (int g = 0; g < 4; ++g) {
                if (c[g].h < 1)
                    continue;
                for (int r = std::max(c[g].top, j); r < j + g; ++r)
                    reduce_term(up, lo, maxa, c[g], r, j0);
                reduce_diagonal(up, lo, maxa, c[g], j0);
            }
        }
        for (; j < j1; ++j) {
            const Column a(maxa, j);
            if (a.h < 1)
                continue;
            for (int r = std::max(a.top, j0); r < j; ++r)
                reduce_term(up, lo, maxa, a, r, j0);
            reduce_diagonal(up, lo, maxa, a, j0);
        }
    };
    return st;
}

// The tail of a profile whose last columns are tall (the pressures numbered last, say): of the
// longest run of columns [p, nn) that all start before p (or are empty), the part from its first
// column kSplitHeight high or more, when at least kTailColumns of them are; nn when the profile has
// no such tail.
int tail_start(const int* maxa, int nn) {
    int p = nn, reach = 0, tall = 0; // reach: the latest top of the columns from p on
    for (int j = nn - 1; j >= 1; --j) {
        const int h = height_of(maxa, j);
        if (h > 0) {
            if (std::max(reach, j - h) >= j)
                break;
            reach = std::max(reach, j - h);
        }
        p = j;
        if (h >= kSplitHeight)
            ++tall;
    }
    // The short columns at its start go with the part before (its columns still start before p).
    while (p < nn && height_of(maxa, p) < kSplitHeight)
        ++p;
    return tall >= kTailColumns ? p : nn;
}

// The terms of a tall tail [p, nn) by the rows before it: for columns r < j of the tail,
// U(r, j) -= L(r, s) U(s, j) and L(j, r) -= U(s, r) L(j, s) summed over the rows s < p that both
// columns have, and U(j, j) -= L(j, s) U(s, j): the products of the columns' parts above p, which
// are finished. The tail's own factorisation then sums over the rows s >= p only (a profile of base
// p). Tile (a, b), a <= b, takes the columns r of the a-th kTailTile of the tail against the
// columns j of the b-th: by spans of kSpan rows s, four columns j against three columns r in the
// kernel where the seven columns have the rows, each term alone for the rows some of them lack, at
// the tile's edges and next to the diagonal.
void reduce_tail_tile(double* up, double* lo, const int* maxa, int p, int nn, int a, int b) {
    const int r0 = p + a * kTailTile, j0 = p + b * kTailTile;
    const int nr = std::min(kTailTile, nn - r0), nj = std::min(kTailTile, nn - j0);
    Column cr[kTailTile], cj[kTailTile];
    int s_min = p;
    for (int t = 0; t < nr; ++t) {
        cr[t] = Column(maxa, r0 + t);
        s_min = std::min(s_min, cr[t].top);
    }
    int sj_min = p;
    for (int t = 0; t < nj; ++t) {
        cj[t] = Column(maxa, j0 + t);
        sj_min = std::min(sj_min, cj[t].top);
    }
    s_min = std::max(s_min, sj_min);
    // One term's two sums over the rows [max(from, tops), to), or the diagonal's when r is j.
    const auto alone = [&](const Column& r, const Column& j, int from, int to) {
        const int e = std::max(from, std::max(r.top, j.top));
        if (e >= to)
            return;
        if (r.j == j.j) {
            up[maxa[j.j] - 1] -= skyline::dot(up + j.index(e), lo + j.index(e), to - e);
            return;
        }
        double su, sl;
        skyline::dot2(lo + r.index(e), up + j.index(e), up + r.index(e), lo + j.index(e), to - e, su, sl);
        const int k = j.index(r.j);
        up[k] -= su;
        lo[k] -= sl;
    };
    for (int s0 = s_min / kSpan * kSpan; s0 < p; s0 += kSpan) {
        const int s1 = std::min(p, s0 + kSpan);
        for (int q = 0; q < nj; q += 4) {
            for (int t = 0; t < nr; t += 3) {
                const Column* jq = cj + q;
                const Column* rt = cr + t;
                const bool whole = q + 4 <= nj && t + 3 <= nr && rt[2].j < jq[0].j;
                if (!whole) {
                    for (int u = t; u < std::min(t + 3, nr); ++u)
                        for (int g = q; g < std::min(q + 4, nj); ++g)
                            if (cr[u].j <= cj[g].j && cr[u].j >= cj[g].top)
                                alone(cr[u], cj[g], s0, s1);
                    continue;
                }
                int cs = std::max(s0, std::max(std::max(rt[0].top, rt[1].top), rt[2].top));
                for (int g = 0; g < 4; ++g)
                    cs = std::max(cs, jq[g].top);
                for (int u = 0; u < 3; ++u)
                    for (int g = 0; g < 4; ++g)
                        if (rt[u].j >= jq[g].top)
                            alone(rt[u], jq[g], s0, std::min(cs, s1));
                if (cs >= s1)
                    continue;
                const int n = s1 - cs;
                const double* bu[4] = {up + jq[0].index(cs), up + jq[1].index(cs), up + jq[2].index(cs),
                                       up + jq[3].index(cs)};
                const double* bl[4] = {lo + jq[0].index(cs), lo + jq[1].index(cs), lo + jq[2].index(cs),
                                       lo + jq[3].index(cs)};
                const double* al[3] = {lo + rt[0].index(cs), lo + rt[1].index(cs), lo + rt[2].index(cs)};
                const double* au[3] = {up + rt[0].index(cs), up + rt[1].index(cs), up + rt[2].index(cs)};
                double su[12], sl[12];
                skyline::dot_3x4(al, bu, n, su);
                skyline::dot_3x4(au, bl, n, sl);
                for (int u = 0; u < 3; ++u)
                    for (int g = 0; g < 4; ++g) {
                        const int k = jq[g].index(rt[u].j);
                        up[k] -= su[4 * u + g];
                        lo[k] -= sl[4 * u + g];
                    }
            }
        }
    }
}

void factorise_in_blocks(double* up, double* lo, const int* maxa, int nn, int threads) {
    for (int j = 0; j < nn; ++j)
        lo[maxa[j] - 1] = 1.0;
    // A tall tail goes apart: its columns are first reduced by the rows before it (outside, on every
    // thread), then their products above the tail are summed by tiles of the tail's square, which
    // read each column a few times instead of once for every group of kGroup columns after it;
    // then the tail is factorised by blocks as a profile of its own rows.
    const int p = tail_start(maxa, nn);
    // A band narrower than a block is mostly summed inside its blocks, on one thread: smaller
    // blocks and groups leave more of it to the other threads. Narrow: the columns before the tail
    // are less than two blocks high on the mean.
    const std::int64_t above = p > 1 ? std::int64_t{maxa[p - 1]} - p : 0; // terms above the diagonals
    const bool narrow = above < 2 * std::int64_t{kSkylineBlock} * p;
    const int block = narrow ? kSkylineBlock / 2 : kSkylineBlock, group = narrow ? kGroup / 2 : kGroup;
    const Stages whole = block_stages(up, lo, Profile(maxa), group);
    skyline_blocks(1, p, block, group, threads, whole.outside, whole.own, whole.inside);
    if (p >= nn)
        return;
    const Stages wide = block_stages(up, lo, Profile(maxa), kWideGroup);
    skyline_parallel((nn - p + kWideGroup - 1) / kWideGroup, threads,
                     [&](int g) { wide.outside(p + g * kWideGroup, 0, p, nn); });
    const int tiles = (nn - p + kTailTile - 1) / kTailTile;
    skyline_parallel(tiles * (tiles + 1) / 2, threads, [&](int item) {
        int b = 0;
        while ((b + 1) * (b + 2) / 2 <= item)
            ++b;
        reduce_tail_tile(up, lo, maxa, p, nn, item - b * (b + 1) / 2, b);
    });
    const Stages tail = block_stages(up, lo, Profile(maxa, p));
    skyline_blocks(p, nn, kSkylineBlock, kGroup, threads, tail.outside, tail.own, tail.inside);
}

// target[t] -= col[t] * x for t < n, two terms a step: each term is rounded as the one-term loop
// rounds it (a product, then a difference), so the result is the same.
inline void subtract_multiple(double* __restrict target, const double* __restrict col, double x, int n) {
    const skyline::v2d xv = {x, x};
    int t = 0;
    for (; t + 4 <= n; t += 4) {
        skyline::v2d a = skyline::load2(target + t), b = skyline::load2(target + t + 2);
        a -= skyline::load2(col + t) * xv;
        b -= skyline::load2(col + t + 2) * xv;
        std::memcpy(target + t, &a, sizeof a);
        std::memcpy(target + t + 2, &b, sizeof b);
    }
    for (; t < n; ++t)
        target[t] -= col[t] * x;
}

// The back-substitution of the columns j < last (the rows from `last` on are solved already).
void back_substitute(const double* up, double* rhs, const int* maxa, int last) {
    for (int j = last - 1; j >= 0; --j) {
        const double piv = up[maxa[j] - 1];
        if (std::fabs(piv) > pivot_floor)
            rhs[j] /= piv;
        if (j == 0)
            break;
        const int d = maxa[j - 1];
        const int h = maxa[j] - d - 1;
        subtract_multiple(rhs + (j - h), up + d, rhs[j], h);
    }
}

// The threads of the last blocked factorisation of UACTCL.
std::atomic<int> factorisation_threads_used{1};

// The reduction of the right-hand side by the columns j < last of L, one inner product a column.
void reduce_right_hand_side(const double* lo, double* rhs, const int* maxa, int last) {
    for (int j = 1; j < last; ++j) {
        const int d = maxa[j - 1];
        const int h = maxa[j] - d - 1;
        if (h >= 1)
            rhs[j] -= skyline::dot(lo + d, rhs + (j - h), h);
    }
}

void reduce_and_substitute(const double* up, const double* lo, double* rhs, const int* maxa, int nn) {
    reduce_right_hand_side(lo, rhs, maxa, nn);
    back_substitute(up, rhs, maxa, nn);
}

// The same for a profile with a tall tail [p, nn) (tail_start), on `threads` threads: the tail's
// reductions by the rows before it, one inner product a column, on every thread; in the
// back-substitution the rows before the tail take the tail's terms by ranges of rows on every
// thread, each row in the serial order of the columns, so that part gives the serial result exactly.
void reduce_and_substitute_tail(const double* up, const double* lo, double* rhs, const int* maxa, int nn,
                                int p, int threads) {
    reduce_right_hand_side(lo, rhs, maxa, p);
    constexpr int kColumns = 16, kRows = 256;
    skyline_parallel((nn - p + kColumns - 1) / kColumns, threads, [=](int item) {
        for (int j = p + item * kColumns; j < std::min(nn, p + (item + 1) * kColumns); ++j) {
            const Column c(maxa, j);
            if (c.top < p)
                rhs[j] -= skyline::dot(lo + c.d, rhs + c.top, p - c.top);
        }
    });
    int top_min = p;
    for (int j = p; j < nn; ++j) {
        const Column c(Profile(maxa, p), j);
        if (c.h >= 1)
            rhs[j] -= skyline::dot(lo + c.d, rhs + c.top, c.h);
        top_min = std::min(top_min, Column(maxa, j).top);
    }
    if (threads <= 1) {
        // In column order: the same terms subtracted in the same order as on several threads.
        back_substitute(up, rhs, maxa, nn);
        return;
    }
    for (int j = nn - 1; j >= p; --j) {
        const double piv = up[maxa[j] - 1];
        if (std::fabs(piv) > pivot_floor)
            rhs[j] /= piv;
        const Column c(Profile(maxa, p), j);
        subtract_multiple(rhs + c.top, up + c.d, rhs[j], c.h);
    }
    skyline_parallel((p - top_min + kRows - 1) / kRows, threads, [=](int item) {
        const int s0 = top_min + item * kRows, s1 = std::min(p, s0 + kRows);
        for (int j = nn - 1; j >= p; --j) {
            const Column c(maxa, j);
            const int from = std::max(s0, c.top);
            if (from < s1)
                subtract_multiple(rhs + from, up + c.index(from), rhs[j], s1 - from);
        }
    });
    back_substitute(up, rhs, maxa, p);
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

void substitute_unsymmetric(std::span<const double> SKYUP, std::span<const double> SKYLO,
                            std::span<double> RHS, std::span<const int> MAXA, int NN, int threads) {
    if (NN < 1)
        return;
    const int p = tail_start(MAXA.data(), NN);
    if (p < NN)
        reduce_and_substitute_tail(SKYUP.data(), SKYLO.data(), RHS.data(), MAXA.data(), NN, p,
                                   std::max(threads, 1));
    else
        reduce_and_substitute(SKYUP.data(), SKYLO.data(), RHS.data(), MAXA.data(), NN);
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
        else {
            const bool tall_tail = tail_start(MAXA.data(), NN) < NN;
            const int threads = skyline_threads(nwk, tall_tail ? kMaxTallTailThreads : kMaxSolverThreads);
            factorisation_threads_used.store(threads, std::memory_order_relaxed);
            factorise_in_blocks(SKYUP.data(), SKYLO.data(), MAXA.data(), NN, threads);
        }
    } else if (KKK == 2) {
        // A large profile with a tall tail takes the tail's long inner products on several threads:
        // as many as its factorisation had (choosing anew would sample the machine's load again).
        // Their number changes nothing in the result.
        const std::int64_t nwk = MAXA[static_cast<std::size_t>(NN) - 1];
        const int p = nwk < kParallelSkylineTerms ? NN : tail_start(MAXA.data(), NN);
        if (p < NN)
            reduce_and_substitute_tail(SKYUP.data(), SKYLO.data(), RHS.data(), MAXA.data(), NN, p,
                                       factorisation_threads_used.load(std::memory_order_relaxed));
        else
            reduce_and_substitute(SKYUP.data(), SKYLO.data(), RHS.data(), MAXA.data(), NN);
    }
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

#pragma once
// Threads of the skyline factorisations. A large profile is factorised by columns in blocks: the
// columns of a block are reduced by the finished columns before it on several threads at once (each
// column by one thread, in the serial order of its terms), then (optionally, again on several
// threads) the block's own rows by the rows before the block, then by the block's own columns, with
// their diagonals, by one thread in column order. While one thread finishes a block, the others
// already reduce the next block's columns by the rows before it (a look-ahead of one block).

#include "solver/linalg/solver_threads.h"

#include <cstdint>
#include <functional>
#include <span>

namespace vykf {

// Columns a block.
inline constexpr int kSkylineBlock = 128;

// Profiles of fewer terms are factorised on one thread.
inline constexpr std::int64_t kParallelSkylineTerms = 1 << 20;

// At most this many threads factorise a profile with a tall tail (the pressures numbered last): its
// tiles keep gaining up to the machine's 15 cores (bench/README.md), where a band's blocks gain
// nothing past kMaxSolverThreads.
inline constexpr int kMaxTallTailThreads = 16;

// The threads for a profile of nwk terms: 1 below kParallelSkylineTerms, otherwise
// OMP_NUM_THREADS when it is a positive number, else the cores idle at the call, at most `most`.
int skyline_threads(std::int64_t nwk, int most = kMaxSolverThreads);

// Columns first .. last - 1 in blocks of `block` columns (a multiple of `group`). outside(j, r0, r1, j1)
// reduces the columns j .. min(j + group, j1) - 1 of the block that ends before j1 by their rows
// r0 .. r1 - 1, which are finished; inside(j0, j1) reduces the columns of the block [j0, j1) by its
// own rows and completes them. For each block, in this order: outside by the rows before the block
// before it (on every thread but one, while that one runs inside on the block before), outside by
// the rows of the block before it, then inside. Rows start at 0: first is the lowest row. The calls of
// one phase are claimed by whichever thread asks next and the thread that completes a phase's last
// call starts the next, so no thread waits for one that holds no work; threads without work sleep.
void skyline_blocks(int first, int last, int block, int group, int threads,
                    const std::function<void(int, int, int, int)>& outside,
                    const std::function<void(int, int)>& inside);

// The same with a phase between the outside calls by the rows of the block before and inside:
// own(j, j0, j1) reduces the columns j .. min(j + group, j1) - 1 of the block [j0, j1), whose rows
// before j0 are all reduced, by the rows before j0 for their rows in the block (and their
// diagonals), so that inside is left only the sums over the block's own rows. The calls of the phase
// run on every thread.
void skyline_blocks(int first, int last, int block, int group, int threads,
                    const std::function<void(int, int, int, int)>& outside,
                    const std::function<void(int, int, int)>& own,
                    const std::function<void(int, int)>& inside);

// Runs item(0) .. item(items - 1), each once, on `threads` threads: the items are claimed by whichever
// thread asks next.
void skyline_parallel(int items, int threads, const std::function<void(int)>& item);
// Sets the first n terms of `a` to 0; a profile of kParallelSkylineTerms terms or more on
// skyline_threads(n) threads, a span of 2^18 terms an item: one thread alone takes longer to
// clear the two arrays of a large profile than the element pass takes to fill them.
void clear_profile(std::span<double> a, std::int64_t n);

} // namespace vykf

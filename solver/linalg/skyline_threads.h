#pragma once
// Threads of the skyline factorisations. A large profile is factorised by columns in blocks: the
// columns of a block are reduced by the finished columns before it on several threads at once (each
// column by one thread, in the serial order of its terms), then by the block's own columns, with
// their diagonals, on one thread in column order. Small profiles take the serial path on one thread.

#include <cstdint>
#include <functional>

namespace vykf {

// Columns a block.
inline constexpr int kSkylineBlock = 64;

// Profiles of fewer terms are factorised on one thread.
inline constexpr std::int64_t kParallelSkylineTerms = 1 << 20;

// The threads for a profile of nwk terms: 1 below kParallelSkylineTerms, otherwise OMP_NUM_THREADS
// when it is a positive number, else the number of cores.
int skyline_threads(std::int64_t nwk);

// Columns first .. last - 1 in blocks of `block` columns. For each block [j0, j1): outside(j, j0, j1)
// for j = j0, j0 + group, ... below j1, spread over `threads` threads (outside must touch the columns
// j .. min(j + group, j1) - 1 only and read only columns before j0), then inside(j0, j1) on one
// thread, after every outside call of the block and before any of the next.
void skyline_blocks(int first, int last, int block, int group, int threads,
                    const std::function<void(int, int, int)>& outside,
                    const std::function<void(int, int)>& inside);

} // namespace vykf

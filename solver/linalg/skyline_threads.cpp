#include "solver/linalg/skyline_threads.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace vykf {

int skyline_threads(std::int64_t nwk) {
    if (nwk < kParallelSkylineTerms)
        return 1;
    if (const char* env = std::getenv("OMP_NUM_THREADS")) {
        char* end = nullptr;
        const long n = std::strtol(env, &end, 10);
        if (end != env && n > 0)
            return static_cast<int>(std::min<long>(n, 256));
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void skyline_blocks(int first, int last, int block, int group, int threads,
                    const std::function<void(int, int, int)>& outside,
                    const std::function<void(int, int)>& inside) {
    if (first >= last)
        return;
    group = std::max(group, 1);
    block = std::max(block / group, 1) * group;
    threads = std::max(threads, 1);
    // The block in work and the next of its columns to hand out.
    std::atomic<int> next{first};
    int j0 = first, j1 = std::min(last, first + block);
    bool done = false;
    // The completion step runs on the last thread to arrive: the block's own part, then the next block.
    auto finish_block = [&]() noexcept {
        inside(j0, j1);
        j0 = j1;
        j1 = std::min(last, j0 + block);
        done = j0 >= last;
        next.store(j0, std::memory_order_relaxed);
    };
    std::barrier sync(threads, finish_block);
    auto work = [&] {
        for (;;) {
            for (int j = next.fetch_add(group, std::memory_order_relaxed); j < j1;
                 j = next.fetch_add(group, std::memory_order_relaxed))
                outside(j, j0, j1);
            sync.arrive_and_wait();
            if (done)
                return;
        }
    };
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
}

} // namespace vykf

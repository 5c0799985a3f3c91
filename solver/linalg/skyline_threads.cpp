#include "solver/linalg/skyline_threads.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdlib>
#include <system_error>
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
                    const std::function<void(int, int, int, int)>& outside,
                    const std::function<void(int, int)>& inside) {
    if (first >= last)
        return;
    group = std::max(group, 1);
    block = std::max(block / group, 1) * group;
    threads = std::max(threads, 1);
    // The block being finished [c0, c1) and the next one [n0, n1), whose columns the threads reduce:
    // in the early phase by the rows before c0 (while thread 0 finishes the block [c0, c1)), in the
    // late phase by the rows c0 .. c1 - 1. At the start the block before the first is the empty
    // block of the rows before `first`.
    int c0 = 0, c1 = first, n0 = first, n1 = std::min(last, first + block);
    bool early = false, done = false;
    std::atomic<int> next{n0};
    auto advance = [&]() noexcept {
        if (early) {
            early = false; // now the rows of the block being finished
        } else {
            c0 = n0;
            c1 = n1;
            n0 = n1;
            n1 = std::min(last, n0 + block);
            early = true;
            done = c0 >= last;
        }
        next.store(n0, std::memory_order_relaxed);
    };
    std::barrier sync(threads, advance);
    auto work = [&](bool finisher) {
        for (;;) {
            if (early && finisher && c0 < c1)
                inside(c0, c1);
            const int r0 = early ? 0 : c0, r1 = early ? c0 : c1;
            for (int j = next.fetch_add(group, std::memory_order_relaxed); j < n1;
                 j = next.fetch_add(group, std::memory_order_relaxed))
                outside(j, r0, r1, n1);
            sync.arrive_and_wait();
            if (done)
                return;
        }
    };
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<std::size_t>(threads - 1));
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work, false);
    } catch (const std::system_error&) {
        // A thread that cannot be started leaves the barrier: the others share its work.
        for (int t = static_cast<int>(pool.size()) + 1; t < threads; ++t)
            sync.arrive_and_drop();
    }
    work(true);
}

} // namespace vykf

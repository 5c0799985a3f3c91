#include "solver/linalg/skyline_threads.h"

#include "solver/linalg/solver_threads.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace vykf {

int skyline_threads(std::int64_t nwk, int most) {
    if (nwk < kParallelSkylineTerms)
        return 1;
    if (const int n = env_threads("OMP_NUM_THREADS"))
        return n;
    return std::clamp(idle_cores(), 1, std::max(most, 1));
}

namespace {

// The phases of skyline_blocks. A phase is a set of items, claimed one at a time by whichever
// thread asks next: in the early phase of a block the completion of the block being finished
// (item 0) and the groups of the next block's columns, in the late phase those groups only. The
// thread that completes a phase's last item starts the next phase, so no thread ever waits for
// another that holds no work: a thread that is not running delays only the item it holds.
// Threads without work sleep until the phase changes.
class Phases {
public:
    Phases(int first, int last, int block, int group, const std::function<void(int, int, int, int)>& outside,
           const std::function<void(int, int, int)>* own, const std::function<void(int, int)>& inside)
        : last_(last), block_(block), group_(group), outside_(outside), own_(own), inside_(inside) {
        // At the start the block before the first is the empty block of the rows before `first`,
        // and the next block's columns are reduced by those rows (a late phase).
        c0_ = 0;
        c1_ = first;
        n0_ = first;
        n1_ = std::min(last, first + block);
        stage_ = Stage::late;
        publish(0);
    }

    // Claims and runs items until the last phase is complete.
    void work() {
        for (;;) {
            const std::uint64_t claim = claims_.fetch_add(1, std::memory_order_acq_rel);
            const std::uint32_t phase = static_cast<std::uint32_t>(claim >> 32);
            const std::uint32_t item = static_cast<std::uint32_t>(claim);
            if (phase == kDone)
                return;
            // The item count of the phase claimed in; once that phase is over, every one of its
            // items was claimed before this claim.
            const std::uint64_t limit = limit_.load(std::memory_order_acquire);
            const std::uint32_t items = static_cast<std::uint32_t>(limit);
            if (static_cast<std::uint32_t>(limit >> 32) == phase && item < items) {
                run(item);
                if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == items)
                    advance(phase);
                continue;
            }
            // Nothing left in this phase: wait until the next one starts.
            for (int spin = 0; spin < 256 && phase_.load(std::memory_order_acquire) == phase; ++spin)
                __builtin_ia32_pause();
            phase_.wait(phase, std::memory_order_acquire);
        }
    }

private:
    static constexpr std::uint32_t kDone = 0xffffffffu;

    void run(std::uint32_t item) {
        const bool early = stage_ == Stage::early;
        const bool has_inside = early && c0_ < c1_;
        if (has_inside && item == 0) {
            inside_(c0_, c1_);
            return;
        }
        const int g = static_cast<int>(item) - (has_inside ? 1 : 0);
        if (stage_ == Stage::own) {
            (*own_)(n0_ + g * group_, n0_, n1_);
            return;
        }
        const int r0 = early ? 0 : c0_, r1 = early ? c0_ : c1_;
        outside_(n0_ + g * group_, r0, r1, n1_);
    }

    std::uint32_t count_items() const {
        const int groups = (n1_ - n0_ + group_ - 1) / group_;
        return static_cast<std::uint32_t>(std::max(groups, 0) +
                                          (stage_ == Stage::early && c0_ < c1_ ? 1 : 0));
    }

    // Called by the thread that completed the last item of `phase`.
    void advance(std::uint32_t phase) {
        for (;;) {
            ++phase;
            if (stage_ == Stage::early) {
                stage_ = Stage::late; // now the rows of the block being finished
            } else if (stage_ == Stage::late && own_ != nullptr && n0_ < n1_) {
                stage_ = Stage::own; // now the next block's own rows by the rows before it
            } else {
                c0_ = n0_;
                c1_ = n1_;
                n0_ = n1_;
                n1_ = std::min(last_, n0_ + block_);
                stage_ = Stage::early;
                if (c0_ >= last_) {
                    publish(kDone);
                    return;
                }
            }
            if (count_items() > 0)
                break;
        }
        publish(phase);
    }

    void publish(std::uint32_t phase) {
        const std::uint32_t items = phase == kDone ? 0 : count_items();
        finished_.store(0, std::memory_order_relaxed);
        limit_.store(std::uint64_t{phase} << 32 | items, std::memory_order_relaxed);
        claims_.store(std::uint64_t{phase} << 32, std::memory_order_release);
        phase_.store(phase, std::memory_order_release);
        phase_.notify_all();
    }

    const int last_, block_, group_;
    const std::function<void(int, int, int, int)>& outside_;
    const std::function<void(int, int, int)>* own_;
    const std::function<void(int, int)>& inside_;
    // The block being finished [c0, c1) and the next one [n0, n1), whose columns are reduced: in
    // the early phase by the rows before c0 (while one thread finishes the block [c0, c1)), in the
    // late phase by the rows c0 .. c1 - 1. Written only between phases.
    int c0_ = 0, c1_ = 0, n0_ = 0, n1_ = 0;
    enum class Stage { early, late, own } stage_ = Stage::late;
    std::atomic<std::uint64_t> claims_{0}; // the phase (high half) and its next item (low half)
    std::atomic<std::uint64_t> limit_{0};  // the phase (high half) and its item count (low half)
    std::atomic<std::uint32_t> finished_{0};
    std::atomic<std::uint32_t> phase_{0};
};

} // namespace

namespace {

void run_blocks(int first, int last, int block, int group, int threads,
                const std::function<void(int, int, int, int)>& outside,
                const std::function<void(int, int, int)>* own, const std::function<void(int, int)>& inside) {
    if (first >= last)
        return;
    group = std::max(group, 1);
    block = std::max(block / group, 1) * group;
    threads = std::max(threads, 1);
    Phases phases(first, last, block, group, outside, own, inside);
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<std::size_t>(threads - 1));
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back([&phases] { phases.work(); });
    } catch (const std::system_error&) {
        // A thread that cannot be started is not waited for: the others share the work.
    }
    phases.work();
}

} // namespace

void skyline_blocks(int first, int last, int block, int group, int threads,
                    const std::function<void(int, int, int, int)>& outside,
                    const std::function<void(int, int)>& inside) {
    run_blocks(first, last, block, group, threads, outside, nullptr, inside);
}

void skyline_blocks(int first, int last, int block, int group, int threads,
                    const std::function<void(int, int, int, int)>& outside,
                    const std::function<void(int, int, int)>& own,
                    const std::function<void(int, int)>& inside) {
    run_blocks(first, last, block, group, threads, outside, &own, inside);
}

void skyline_parallel(int items, int threads, const std::function<void(int)>& item) {
    // One block of one-column groups: its outside calls by the rows before it are the items.
    const std::function<void(int, int, int, int)> outside = [&item](int j, int, int, int) { item(j - 1); };
    const std::function<void(int, int)> inside = [](int, int) {};
    run_blocks(1, 1 + items, std::max(items, 1), 1, threads, outside, nullptr, inside);
}

void clear_profile(std::span<double> a, std::int64_t n) {
    n = std::min<std::int64_t>(n, static_cast<std::int64_t>(a.size()));
    if (n <= 0)
        return;
    const int threads = skyline_threads(n);
    if (threads <= 1) {
        std::fill_n(a.begin(), n, 0.0);
        return;
    }
    constexpr std::int64_t span = std::int64_t{1} << 18;
    const int items = static_cast<int>((n + span - 1) / span);
    skyline_parallel(items, threads, [&](int k) {
        const std::int64_t first = k * span;
        std::fill_n(a.begin() + first, std::min(span, n - first), 0.0);
    });
}

} // namespace vykf

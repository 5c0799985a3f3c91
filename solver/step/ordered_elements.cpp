#include "solver/step/ordered_elements.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "solver/linalg/solver_threads.h"

namespace vykf {

int element_pass_threads(int elements) {
    if (elements < kParallelElements)
        return 1;
    return std::min(factorisation_threads(1), elements / kElementsPerThread);
}

namespace {

// The ring of slots. Element e goes into slot (e - first) % slots once the element `slots` before
// it and the one after that were taken. Elements are claimed in order from one counter; the calling
// thread takes them in order and, while it waits, forms unclaimed elements itself, so a worker that
// is not running holds up only the element it claimed. Threads without work sleep.
class Ring {
public:
    Ring(int first, int last, int slots, const std::function<void(int, int)>& form,
         const std::function<void(int, int, std::exception_ptr)>& take)
        : first_(first), last_(last), slots_(slots), form_(form), take_(take),
          slot_(std::make_unique<Slot[]>(static_cast<std::size_t>(slots))), next_(first) {}

    // A worker: claims and forms elements until none is left or the pass is halted.
    void work() {
        for (;;) {
            const int e = next_.value.fetch_add(1, std::memory_order_acq_rel);
            if (e > last_)
                return;
            // The slot is free once the element before e in it and the one after that were taken.
            if (e - slots_ >= first_)
                await(slot(e).freed, [e, this](int f) { return f >= e - slots_; });
            if (halted_.load(std::memory_order_acquire))
                return;
            form_one(e);
        }
    }

    // The calling thread: takes every element in order. While the next one is not formed it forms
    // the next unclaimed element whose slot is free, so it waits only when there is none.
    void consume() {
        for (int e = first_; e <= last_; ++e) {
            Slot& s = slot(e);
            while (s.formed.load(std::memory_order_acquire) != e) {
                int n = next_.value.load(std::memory_order_acquire);
                if (n > last_ || n > e + slots_ - 2) {
                    await(s.formed, [e](int f) { return f == e; });
                    break;
                }
                // The elements before e are taken, so the slot of n (at most e + slots - 2) is free.
                if (next_.value.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel))
                    form_one(n);
            }
            take_(index(e), e, s.error);
            s.error = nullptr;
            if (e > first_) {
                Slot& before = slot(e - 1);
                before.freed.store(e - 1, std::memory_order_release);
                before.freed.notify_all();
            }
        }
    }

    // No further element is formed; workers waiting for a slot wake and leave.
    void halt() {
        halted_.store(true, std::memory_order_release);
        next_.value.store(last_ + 1, std::memory_order_release);
        for (int k = 0; k < slots_; ++k) {
            slot_[static_cast<std::size_t>(k)].freed.store(INT_MAX, std::memory_order_release);
            slot_[static_cast<std::size_t>(k)].freed.notify_all();
        }
    }

private:
    struct alignas(64) Slot {
        std::atomic<int> formed{INT_MIN}; // the element the slot holds once formed
        std::atomic<int> freed{INT_MIN};  // the element last taken from it, once the next one was
        std::exception_ptr error;         // what forming it threw
    };

    // Waits until `ready` holds for the value of v: a short spin (an element takes microseconds),
    // then asleep.
    template <class Ready> static void await(const std::atomic<int>& v, Ready ready) {
        int f = v.load(std::memory_order_acquire);
        for (int spin = 0; spin < kSpin && !ready(f); ++spin) {
            __builtin_ia32_pause();
            f = v.load(std::memory_order_acquire);
        }
        while (!ready(f)) {
            v.wait(f, std::memory_order_acquire);
            f = v.load(std::memory_order_acquire);
        }
    }
    static constexpr int kSpin = 2000;
    struct alignas(64) Counter {
        std::atomic<int> value;
        explicit Counter(int v) : value(v) {}
    };

    int index(int e) const { return (e - first_) % slots_; }
    Slot& slot(int e) { return slot_[static_cast<std::size_t>(index(e))]; }

    void form_one(int e) {
        Slot& s = slot(e);
        try {
            form_(index(e), e);
        } catch (...) {
            s.error = std::current_exception();
        }
        s.formed.store(e, std::memory_order_release);
        s.formed.notify_all();
    }

    const int first_, last_, slots_;
    const std::function<void(int, int)>& form_;
    const std::function<void(int, int, std::exception_ptr)>& take_;
    std::unique_ptr<Slot[]> slot_;
    Counter next_; // the next element to claim
    std::atomic<bool> halted_{false};
};

} // namespace

void ordered_elements(int first, int last, int threads, int slots, const std::function<void(int, int)>& form,
                      const std::function<void(int, int, std::exception_ptr)>& take) {
    if (first > last)
        return;
    threads = std::clamp(threads, 1, last - first + 1);
    if (threads == 1) {
        for (int e = first; e <= last; ++e) {
            std::exception_ptr error;
            try {
                form(0, e);
            } catch (...) {
                error = std::current_exception();
            }
            take(0, e, error);
        }
        return;
    }
    Ring ring(first, last, std::max({slots, threads, 2}), form, take);
    std::vector<std::jthread> pool;
    // Halts the ring before the pool is joined, also when take throws.
    struct Halt {
        Ring& ring;
        ~Halt() { ring.halt(); }
    };
    pool.reserve(static_cast<std::size_t>(threads - 1));
    const Halt halt{ring};
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back([&ring] { ring.work(); });
    } catch (const std::system_error&) {
        // A thread that cannot be started is not waited for: the calling thread forms what no
        // worker claims.
    }
    ring.consume();
}

} // namespace vykf

// The ordered element loop: every element formed once into a slot no other element holds until it
// is taken, taken in element order on the calling thread, what a former throws handed to the take of
// its element only, and a take that throws ends the loop with no further element formed or taken.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "solver/step/ordered_elements.h"

namespace vykf {
namespace {

struct Shape {
    int first, last, threads, slots;
};

constexpr Shape kShapes[] = {
    {1, 1000, 1, 1}, {1, 1000, 3, 3}, {1, 1000, 4, 16}, {5, 12, 8, 32}, {1, 2, 6, 1}, {0, 0, 3, 12},
};

TEST(OrderedElements, EachElementFormedOnceAndTakenInOrderFromItsOwnSlot) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(::testing::Message() << s.first << ".." << s.last << " on " << s.threads << " threads, "
                                          << s.slots << " slots");
        const int n = s.last - s.first + 1;
        std::vector<std::atomic<int>> formed(static_cast<std::size_t>(n));
        std::vector<int> slot_holds(64, 0);
        std::vector<int> taken;
        const std::thread::id caller = std::this_thread::get_id();
        bool taken_elsewhere = false;
        ordered_elements(
            s.first, s.last, s.threads, s.slots,
            [&](int slot, int e) {
                formed[static_cast<std::size_t>(e - s.first)].fetch_add(1);
                // Some work, so several threads overlap.
                volatile double x = 0.0;
                for (int k = 0; k < 200; ++k)
                    x = x + k * e;
                slot_holds[static_cast<std::size_t>(slot)] = e;
            },
            [&](int slot, int e, std::exception_ptr error) {
                EXPECT_FALSE(error);
                EXPECT_EQ(slot_holds[static_cast<std::size_t>(slot)],
                          e); // not overwritten before it is taken
                taken_elsewhere = taken_elsewhere || std::this_thread::get_id() != caller;
                taken.push_back(e);
            });
        ASSERT_EQ(static_cast<int>(taken.size()), n);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(taken[static_cast<std::size_t>(k)], s.first + k);
            EXPECT_EQ(formed[static_cast<std::size_t>(k)].load(), 1);
        }
        EXPECT_FALSE(taken_elsewhere);
    }
    int calls = 0;
    ordered_elements(
        3, 2, 4, 8, [&](int, int) { ++calls; }, [&](int, int, std::exception_ptr) { ++calls; });
    EXPECT_EQ(calls, 0); // no elements
}

TEST(OrderedElements, WhatAFormerThrowsReachesTheTakeOfItsElement) {
    for (int threads : {1, 4}) {
        std::vector<int> failed;
        int taken = 0;
        ordered_elements(
            1, 500, threads, 4 * threads,
            [](int, int e) {
                if (e % 97 == 0)
                    throw std::runtime_error("element " + std::to_string(e));
            },
            [&](int, int e, std::exception_ptr error) {
                ++taken;
                if (!error)
                    return;
                failed.push_back(e);
                try {
                    std::rethrow_exception(error);
                } catch (const std::runtime_error& x) {
                    EXPECT_EQ(std::string(x.what()), "element " + std::to_string(e));
                }
            });
        EXPECT_EQ(taken, 500);
        EXPECT_EQ(failed, (std::vector<int>{97, 194, 291, 388, 485}));
    }
}

TEST(OrderedElements, ATakeThatThrowsEndsTheLoop) {
    for (int threads : {1, 3, 8}) {
        std::atomic<int> formed_after{0};
        std::vector<int> taken;
        EXPECT_THROW(ordered_elements(
                         1, 100000, threads, 2 * threads,
                         [&](int, int e) {
                             if (e > 300 + 2 * threads)
                                 formed_after.fetch_add(1); // beyond the ring past the stop
                         },
                         [&](int, int e, std::exception_ptr) {
                             taken.push_back(e);
                             if (e == 300)
                                 throw std::logic_error("stop");
                         }),
                     std::logic_error);
        ASSERT_EQ(taken.size(), 300u);
        EXPECT_EQ(taken.back(), 300);
        EXPECT_EQ(formed_after.load(), 0) << threads;
    }
}

} // namespace
} // namespace vykf

#pragma once
// The solver's one work array A: NTOT four-byte words, positions counted from 1, all zero at start.
// An integer item takes one word, a double item two words; double blocks start at odd positions, so
// they are 8-byte aligned. Blocks are reached through typed span views.
#include <cstdint>
#include <memory>
#include <span>

namespace vykf {

class WorkArray {
public:
    // Allocates ntot zeroed words (calloc, so untouched pages cost nothing).
    explicit WorkArray(std::int32_t ntot);

    std::int32_t size() const { return ntot_; }

    // n integers from position pos (1-based). Throws std::out_of_range when the block leaves A.
    std::span<std::int32_t> ints(std::int64_t pos, std::int64_t n);
    std::span<const std::int32_t> ints(std::int64_t pos, std::int64_t n) const;
    // n doubles (2n words) from the odd position pos. Throws std::out_of_range when the block leaves A
    // or pos is even.
    std::span<double> reals(std::int64_t pos, std::int64_t n);
    std::span<const double> reals(std::int64_t pos, std::int64_t n) const;

    // One integer word / one double at a position.
    std::int32_t& int_at(std::int64_t pos) { return ints(pos, 1)[0]; }
    double& real_at(std::int64_t pos) { return reals(pos, 1)[0]; }

    // Raw words (for clearing word counts, CLEARW).
    std::span<std::int32_t> words(std::int64_t pos, std::int64_t n) { return ints(pos, n); }

private:
    void check(std::int64_t pos, std::int64_t words) const;
    struct Free {
        void operator()(void* p) const;
    };
    std::int32_t ntot_;
    std::unique_ptr<std::int32_t[], Free> words_;
};

} // namespace vykf

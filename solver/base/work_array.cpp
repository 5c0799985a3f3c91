#include "solver/base/work_array.h"

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

namespace vykf {

void WorkArray::Free::operator()(void* p) const {
    std::free(p);
}

WorkArray::WorkArray(std::int32_t ntot) : ntot_(ntot < 0 ? 0 : ntot) {
    // One spare word so a double at position NTOT stays inside the allocation; calloc gives
    // 16-byte alignment, so odd positions hold 8-byte aligned doubles.
    void* p = std::calloc(static_cast<std::size_t>(ntot_) + 2, sizeof(std::int32_t));
    if (!p)
        throw std::bad_alloc();
    words_.reset(static_cast<std::int32_t*>(p));
}

void WorkArray::check(std::int64_t pos, std::int64_t nwords) const {
    if (pos < 1 || nwords < 0 || pos - 1 + nwords > ntot_)
        throw std::out_of_range("work array block at position " + std::to_string(pos) + " of " +
                                std::to_string(nwords) + " words is outside A(1.." + std::to_string(ntot_) +
                                ")");
}

std::span<std::int32_t> WorkArray::ints(std::int64_t pos, std::int64_t n) {
    check(pos, n);
    return {words_.get() + (pos - 1), static_cast<std::size_t>(n)};
}

std::span<const std::int32_t> WorkArray::ints(std::int64_t pos, std::int64_t n) const {
    check(pos, n);
    return {words_.get() + (pos - 1), static_cast<std::size_t>(n)};
}

std::span<double> WorkArray::reals(std::int64_t pos, std::int64_t n) {
    check(pos, 2 * n);
    if (pos % 2 == 0)
        throw std::out_of_range("double block at even work array position " + std::to_string(pos));
    return {reinterpret_cast<double*>(words_.get() + (pos - 1)), static_cast<std::size_t>(n)};
}

std::span<const double> WorkArray::reals(std::int64_t pos, std::int64_t n) const {
    check(pos, 2 * n);
    if (pos % 2 == 0)
        throw std::out_of_range("double block at even work array position " + std::to_string(pos));
    return {reinterpret_cast<const double*>(words_.get() + (pos - 1)), static_cast<std::size_t>(n)};
}

} // namespace vykf

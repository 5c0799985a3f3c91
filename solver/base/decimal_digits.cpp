#include "solver/base/decimal_digits.h"

#include <array>
#include <bit>
#include <cmath>

namespace vykf {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr int kMaxPow5 = 55; // 5^55 < 2^128

constexpr std::array<u128, kMaxPow5 + 1> kPow5 = [] {
    std::array<u128, kMaxPow5 + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kMaxPow5; ++i)
        p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i - 1)] * 5;
    return p;
}();

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

int bit_width(u128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(v));
}

// The part of x * 10^s below the point: floor, and how the rest compares with one half (-1 below,
// 0 equal, 1 above). False when the numbers do not fit 128 bits or the floor 63.
bool scaled_floor(double x, int s, std::uint64_t& floor, int& rest) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int q = -1074; // x = m * 2^q
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        q = biased - 1075;
    }
    if (m == 0) {
        floor = 0;
        rest = -1;
        return true;
    }
    const int tz = std::countr_zero(m);
    m >>= tz;
    q += tz;
    u128 whole, part, half_scale; // x * 10^s = whole + part / half_scale / 2
    if (s >= 0) {
        if (s > kMaxPow5 || std::bit_width(m) + bit_width(kPow5[static_cast<std::size_t>(s)]) > 127)
            return false;
        const u128 p = u128{m} * kPow5[static_cast<std::size_t>(s)]; // x * 10^s = p * 2^(q + s)
        const int t = q + s;
        if (t >= 0) {
            if (bit_width(p) + t > 63)
                return false;
            floor = static_cast<std::uint64_t>(p << t);
            rest = -1;
            return true;
        }
        const int sh = -t;
        if (sh > 126)
            return false;
        whole = p >> sh;
        part = p & ((u128{1} << sh) - 1);
        half_scale = u128{1} << (sh - 1);
        // part / 2^sh against 1/2: part against 2^(sh - 1).
        if (whole >> 63)
            return false;
        floor = static_cast<std::uint64_t>(whole);
        rest = part < half_scale ? -1 : part == half_scale ? 0 : 1;
        return true;
    }
    const int u = -s;
    if (u > kMaxPow5)
        return false;
    u128 den = kPow5[static_cast<std::size_t>(u)]; // x * 10^s = m * 2^(q - u) / 5^u
    u128 num = m;
    const int t = q - u;
    if (t >= 0) {
        if (std::bit_width(m) + t > 127)
            return false;
        num <<= t;
    } else {
        if (bit_width(den) - t > 126)
            return false;
        den <<= -t;
    }
    if (bit_width(den) > 126)
        return false;
    whole = num / den;
    part = num % den;
    if (whole >> 63)
        return false;
    floor = static_cast<std::uint64_t>(whole);
    const u128 twice = part * 2; // part < den < 2^126
    rest = twice < den ? -1 : twice == den ? 0 : 1;
    return true;
}

std::uint64_t rounded(std::uint64_t floor, int rest) {
    return floor + ((rest > 0 || (rest == 0 && (floor & 1))) ? 1 : 0);
}

} // namespace

bool scientific_digits(double x, int sig, std::uint64_t& digits, int& e10) {
    if (!(x > 0.0) || !std::isfinite(x) || sig < 1 || sig > 17)
        return false;
    // x in [2^(e2 - 1), 2^e2): floor(log10 x) is `low` or low + 1.
    int e2 = 0;
    std::frexp(x, &e2);
    const int low = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398119521));
    std::uint64_t f = 0;
    int rest = 0;
    int e = low;
    if (!scaled_floor(x, sig - 1 - e, f, rest))
        return false;
    if (f >= kPow10[static_cast<std::size_t>(sig)]) { // x >= 10^(low + 1)
        e = low + 1;
        if (!scaled_floor(x, sig - 1 - e, f, rest))
            return false;
    }
    if (f < kPow10[static_cast<std::size_t>(sig - 1)] || f >= kPow10[static_cast<std::size_t>(sig)])
        return false;
    std::uint64_t d = rounded(f, rest);
    if (d == kPow10[static_cast<std::size_t>(sig)]) { // 9.99..5 and up carry into the next power
        d = kPow10[static_cast<std::size_t>(sig - 1)];
        ++e;
    }
    digits = d;
    e10 = e;
    return true;
}

bool fixed_digits(double x, int prec, std::uint64_t& scaled) {
    if (!(x >= 0.0) || !std::isfinite(x) || prec < 0)
        return false;
    std::uint64_t f = 0;
    int rest = 0;
    if (!scaled_floor(x, prec, f, rest) || f >= (std::uint64_t{1} << 62))
        return false;
    scaled = rounded(f, rest);
    return true;
}

} // namespace vykf

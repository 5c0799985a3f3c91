// The exact digits against std::to_chars with a precision, which rounds the exact binary value to
// nearest with ties to even (as printf does).
#include "solver/base/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vykf {
namespace {

// "%.*e" of x with sig - 1 decimals: the digits as an integer and the exponent.
void reference_scientific(double x, int sig, std::uint64_t& digits, int& e10) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, sig - 1);
    std::string d;
    const char* c = buf;
    for (; c < r.ptr && *c != 'e'; ++c)
        if (*c != '.')
            d += *c;
    digits = std::stoull(d);
    e10 = std::stoi(std::string(c + 1, static_cast<const char*>(r.ptr)));
}

// "%.*f" of x without the point; false when the digits do not fit 64 bits.
bool reference_fixed(double x, int prec, std::uint64_t& scaled) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, prec);
    std::string d;
    for (const char* c = buf; c < r.ptr; ++c)
        if (*c != '.')
            d += *c;
    d.erase(0, std::min(d.find_first_not_of('0'), d.size() - 1));
    if (d.size() > 19)
        return false;
    scaled = std::stoull(d);
    return true;
}

// Values that end exactly at one half of the last digit, carries into the next power of ten,
// powers of ten and their neighbours, and the ends of the range.
std::vector<double> edge_values() {
    std::vector<double> v = {0.125,
                             0.375,
                             2.5,
                             3.5,
                             0.25,
                             0.75,
                             1.5,
                             1e-5,
                             99999.5,
                             0.99995,
                             9.9999,
                             9.99995,
                             999.9996,
                             9.999999999999999,
                             0.1,
                             0.3,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             123456.5,
                             1234567.5,
                             4503599627370496.5,
                             9007199254740993.0,
                             1e15,
                             1e16,
                             1e17,
                             1e18,
                             1e19,
                             1e20,
                             1e22,
                             1e23,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             1e-300,
                             1e300,
                             1e-30,
                             1e30,
                             1e-40,
                             1e40,
                             6.02214076e23,
                             1.602176634e-19};
    for (int p = -60; p <= 60; ++p) {
        const double t = std::pow(10.0, p);
        v.push_back(t);
        v.push_back(std::nextafter(t, 0.0));
        v.push_back(std::nextafter(t, 1e308));
        v.push_back(t * 9.5);
        v.push_back(t * 0.5);
    }
    for (int k = 1; k < 400; k += 3)
        v.push_back(k / 1024.0 + 7); // exact binary fractions: ties at several digit counts
    return v;
}

std::vector<double> random_values() {
    std::mt19937_64 g(20240531);
    std::vector<double> v;
    for (int i = 0; i < 20000; ++i) { // any finite bit pattern
        double x = std::abs(std::bit_cast<double>(g()));
        if (std::isfinite(x) && x > 0.0)
            v.push_back(x);
    }
    std::uniform_real_distribution<double> mant(1.0, 10.0);
    std::uniform_int_distribution<int> ex(-35, 35);
    for (int i = 0; i < 30000; ++i) // the sizes of a solver's results
        v.push_back(mant(g) * std::pow(10.0, ex(g)));
    return v;
}

TEST(DecimalDigits, ScientificEqualsTheCorrectlyRoundedDigits) {
    std::vector<double> values = edge_values();
    const std::vector<double> more = random_values();
    values.insert(values.end(), more.begin(), more.end());
    long exact = 0, ordinary = 0;
    for (const double x : values)
        for (int sig = 1; sig <= 17; sig += (sig < 7 || sig > 12 ? 1 : 3)) {
            std::uint64_t d = 0;
            int e = 0;
            if (!scientific_digits(x, sig, d, e))
                continue;
            ++exact;
            if (x >= 1e-12 && x <= 1e20)
                ++ordinary;
            std::uint64_t rd = 0;
            int re = 0;
            reference_scientific(x, sig, rd, re);
            ASSERT_EQ(d, rd) << x << " to " << sig << " digits";
            ASSERT_EQ(e, re) << x << " to " << sig << " digits";
        }
    // Values of ordinary size take the exact path at every digit count.
    long ordinary_tries = 0;
    for (const double x : values)
        if (x >= 1e-12 && x <= 1e20)
            for (int sig = 1; sig <= 17; sig += (sig < 7 || sig > 12 ? 1 : 3))
                ++ordinary_tries;
    EXPECT_EQ(ordinary, ordinary_tries);
    EXPECT_GT(exact, ordinary);
}

TEST(DecimalDigits, FixedEqualsTheCorrectlyRoundedDigits) {
    std::vector<double> values = edge_values();
    const std::vector<double> more = random_values();
    values.insert(values.end(), more.begin(), more.end());
    values.push_back(0.0);
    long taken = 0;
    for (const double x : values)
        for (int prec = 0; prec <= 20; prec += prec < 6 ? 1 : 7) {
            std::uint64_t n = 0;
            if (!fixed_digits(x, prec, n))
                continue;
            ++taken;
            std::uint64_t rn = 0;
            ASSERT_TRUE(reference_fixed(x, prec, rn)) << x << " with " << prec << " decimals";
            ASSERT_EQ(n, rn) << x << " with " << prec << " decimals";
        }
    EXPECT_GT(taken, 100000);
    std::uint64_t n = 0;
    ASSERT_TRUE(fixed_digits(123456.789, 3, n));
    EXPECT_EQ(n, 123456789u);
    ASSERT_TRUE(fixed_digits(1e-10, 3, n));
    EXPECT_EQ(n, 0u);
}

TEST(DecimalDigits, RefusesWhatItDoesNotServe) {
    std::uint64_t d = 0;
    int e = 0;
    for (const double x :
         {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(scientific_digits(x, 5, d, e)) << x;
    EXPECT_FALSE(scientific_digits(1.0, 0, d, e));
    EXPECT_FALSE(scientific_digits(1.0, 18, d, e));
    EXPECT_FALSE(fixed_digits(-1.0, 3, d));
    EXPECT_FALSE(fixed_digits(1e30, 3, d)); // beyond 64 bits
    EXPECT_FALSE(fixed_digits(std::numeric_limits<double>::quiet_NaN(), 3, d));
}

} // namespace
} // namespace vykf

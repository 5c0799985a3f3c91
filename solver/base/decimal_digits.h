#pragma once
// Exact decimal digits of a double, rounded to nearest with ties to even on the exact binary value
// (the rounding of printf and std::to_chars with a precision), by 128-bit integer arithmetic. They
// serve the values of ordinary size; a value outside that range is refused (false) and left to the
// general conversion.
#include <cstdint>

namespace vykf {

// x (finite, > 0) to `sig` significant digits, 1 <= sig <= 17: digits in [10^(sig-1), 10^sig) and
// the decimal exponent e10 of the rounded value, x ~ digits * 10^(e10 - sig + 1) (as "%.*e" with
// precision sig - 1 writes it).
bool scientific_digits(double x, int sig, std::uint64_t& digits, int& e10);

// x (finite, >= 0) times 10^prec, rounded to an integer, 0 <= prec (as "%.*f" with precision prec
// writes it, without the point).
bool fixed_digits(double x, int prec, std::uint64_t& scaled);

} // namespace vykf

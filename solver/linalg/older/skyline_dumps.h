#pragma once
// Dumps of the assembled unsymmetric skyline matrix (scheme U: SKYUP column by column down to the
// diagonal, SKYLO row by row at the same addresses), which no run calls: a Harwell-Boeing file, a
// text list and a binary coordinate file. Arrays keep the solver's numbering from 1.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vykf {

struct Run;

struct SkylineTerm {
    std::int32_t row, col;
    double value;
};

// The stored terms of the matrix row by row, columns ascending within a row (the lower part of the
// row from SKYLO, the diagonal, the upper part from SKYUP), leaving out every term of magnitude at
// most `tol` except the term (1, 1) when `keep_first`. The diagonal slots of SKYLO are not terms. A
// MAXA that is no scheme-U profile of the arrays (an address not above the one before, a column
// higher than its number, an address beyond the arrays) stops the run with a message naming
// `routine`.
std::vector<SkylineTerm> skyline_terms(std::span<const double> SKYUP, std::span<const double> SKYLO,
                                       std::span<const int> MAXA, int NEQ, double tol, bool keep_first,
                                       std::string_view routine);

// Writes the matrix and the right-hand side RHS in the Harwell-Boeing format to the file `name`
// ("HB.TXT" in the current directory) on unit 81: column by column the terms above 1e-12 in
// magnitude, with the title "Jedan primer za HB format", the key "SPARSKIT" from column 67, the type
// "rua", the formats (16I5), (20I4), (6D12.6), (6D12.6) and a full right-hand side. The column
// pointers, row indices and values are written first to "POINT.TXT" (unit 79), "COL.TXT" (unit 78)
// and "VALUES.TXT" (unit 80) beside `name`, which are kept and copied in. A matrix whose
// indices or pointers do not fit those formats is refused with a message before the file is opened.
void HBDUMP(Run& run, std::span<const double> SKYUP, std::span<const double> SKYLO,
            std::span<const double> RHS, std::span<const int> MAXA, int NEQ,
            const std::string& name = "HB.TXT");

// Writes every term above 1e-12 in magnitude as one list-directed line of its row, its column and its
// value, row by row, to unit IUNIT.
void SKYTXT(Run& run, std::span<const double> SKYUP, std::span<const double> SKYLO, std::span<const int> MAXA,
            int NEQ, int IUNIT);

// Writes the matrix in coordinate form to the binary file `name` ("VYKF_MUMPS.OUT" in the current
// directory) on unit 107: int32 NEQ and the number of terms, then row by row int32 row, int32 column
// and float64 value of the term (1, 1) and of every other term above 1e-20 in magnitude.
void SKYCOO(Run& run, std::span<const double> SKYUP, std::span<const double> SKYLO, std::span<const int> MAXA,
            int NEQ, const std::string& name = "VYKF_MUMPS.OUT");

} // namespace vykf

#pragma once
// Sparse assembler of the sparse path: the nonzero entries of the global matrix in an ordered set
// keyed by (row, column), summed as element matrices arrive, written once per linear solve to the
// scratch file "sparse.bin" and then released. The set belongs to the run (Run::sparse_entries).
//
// "sparse.bin": no header, NZ records of 16 bytes, little-endian: int32 row, int32 column (1-based
// equation numbers), float64 value, in ascending order of row and, within a row, of column.

#include <span>
#include <string_view>
#include <vector>

namespace vykf {

struct Run;

inline constexpr std::string_view kSparseFile = "sparse.bin";

// One assembled entry of the global matrix.
struct SparseEntry {
    int column;
    int row;
    double value;
};

// Writes "Initializing Sparse Assembler..." on the console, empties the set and keeps ISYM.
void sparse_init(Run& run, int ISYM);

// Adds the element matrix S (order N, column by column) through LM: element entry (j, i) goes into
// row LM(j), column LM(i) for every pair with both equations above 0 (only j >= i when ISYM is not
// 0). An exact 0.0 is skipped; an entry whose sum becomes exactly 0.0 is removed.
void sparse_add_element(Run& run, int N, std::span<const int> LM, std::span<const double> S);

// NZ := the number of entries of the set.
void sparse_count(Run& run, int& NZ);

// Writes every entry to "sparse.bin" in the current directory, in ascending order; the set is left
// as it is. A file that cannot be created or written stops the run.
void sparse_write(Run& run);

// Writes "Killing Sparse Assembler..." on the console and empties the set.
void sparse_kill(Run& run);

// The entries of the set in ascending order of row, then column.
std::vector<SparseEntry> sparse_entries(const Run& run);

} // namespace vykf

#pragma once
// Sparse assembler of the sparse path: the entries of the global matrix, summed as element matrices
// arrive, written once per linear solve to the scratch file "sparse.bin" and then emptied. The state
// belongs to the run (Run::sparse_assembly).
//
// The matrix is held in a fixed pattern: every (row, column) pair that the element equation numbers
// give, sorted by row and then column and compressed by rows, with the position of each element entry
// found once when the pattern is built. An element pass that sends the same elements with the same
// equation numbers again (the next iteration, the next step) adds each element by those positions
// only. An element that differs from the pattern's (another pass, another numbering) holds its matrix
// until the set is next read; the pattern is then rebuilt from the elements of this fill and the held
// matrices are added in their order. Either way each entry is the sum of its contributions in the
// order of the elements, and the set consists of the entries whose sum is not exactly 0.0.
//
// "sparse.bin": no header, NZ records of 16 bytes, little-endian: int32 row, int32 column (1-based
// equation numbers), float64 value, in ascending order of row and, within a row, of column.

#include <cstddef>
#include <cstdint>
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

// The assembler's state: the pattern, its values and the elements it was built from.
struct SparseAssembly {
    int isym = 0;         // the flag of the fill in progress
    int pattern_isym = 0; // the flag the positions were found for
    // The pattern: row r (from 1) holds cols[row_start[r - 1] .. row_start[r] - 1], ascending;
    // values[k] belongs to cols[k].
    std::vector<std::int64_t> row_start{0};
    std::vector<std::int32_t> cols;
    std::vector<double> values;
    std::uint64_t generation = 0; // counts the patterns built
    // The elements of the pattern in their order: element e has the equation numbers
    // lm[lm_start[e] ..] (order n_e) and the value positions pos[pos_start[e] ..], n_e * n_e of them
    // column by column as its matrix (kSkip for a pair left out).
    std::vector<std::int32_t> lm;
    std::vector<std::int64_t> lm_start{0};
    std::vector<std::int32_t> pos;
    std::vector<std::int64_t> pos_start{0};
    std::size_t next = 0; // elements of the fill in progress, in the pattern so far
    // Elements from `held_from` on are not in the pattern yet; their matrices wait in `held`, in
    // order, each whole in one block (blocks of kHeldBlock values or more, so that holding a large
    // fill moves nothing already held).
    bool holding = false;
    std::size_t held_from = 0;
    std::vector<std::vector<double>> held;
    static constexpr std::size_t kHeldBlock = std::size_t{1} << 20;

    static constexpr std::int32_t kSkip = -1;
};

// Writes "Initializing Sparse Assembler..." on the console, empties the set and keeps ISYM.
void sparse_init(Run& run, int ISYM);

// Adds the element matrix S (order N, column by column) through LM: element entry (j, i) goes into
// row LM(j), column LM(i) for every pair with both equations above 0 (only j >= i when ISYM is not
// 0). An entry whose sum is exactly 0.0 is not in the set.
void sparse_add_element(Run& run, int N, std::span<const int> LM, std::span<const double> S);

// NZ := the number of entries of the set.
void sparse_count(Run& run, int& NZ);

// Writes every entry to "sparse.bin" in the current directory, in ascending order; the set is left
// as it is. A file that cannot be created or written stops the run.
void sparse_write(Run& run);

// Writes "Killing Sparse Assembler..." on the console and empties the set (the pattern is kept).
void sparse_kill(Run& run);

// The entries of the set in ascending order of row, then column.
std::vector<SparseEntry> sparse_entries(const Run& run);

} // namespace vykf

#pragma once
// What the mesh utilities share: their card files (opened by name on a fixed unit, written from the
// start, records ended by CR LF), the normal end of the program, and the range checks that stop a
// utility with a message instead of reading outside the model arrays.
#include "solver/base/run.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vykf {

constexpr int kMergeFileUnit = 34; // "MERGE.DAT"
constexpr int kInputFileUnit = 45; // "INPUT.DAT"

// Opens the card file `name` in the current directory on `unit` for formatted sequential writing
// (created when missing, written over from its start when present), records ended by CR LF. A file
// that cannot be opened stops the run with a message naming it.
void open_card_file(Run& run, int unit, const std::string& name);
// Stops the run with a message naming the file when a write to the unit has failed.
void check_card_file(Run& run, int unit);
// Checks the writes and closes the unit.
void close_card_file(Run& run, int unit);
// The normal end of the program after a utility has written its file (units are closed by main).
[[noreturn]] void end_program();

// Stops the run: "*** routine: what".
[[noreturn]] void tool_stop(std::string_view routine, const std::string& what);
// Stops the run unless the array holds at least `need` values.
void need_values(std::string_view routine, std::string_view array, std::size_t have, std::int64_t need);
// Stops the run unless NEL holds `records` records of NNEL + 1 integers of which the first
// `used` (at least 1, at most NNEL + 1) are read.
void need_records(std::string_view routine, std::span<const std::int32_t> NEL, std::int32_t NNEL,
                  std::int64_t records, std::int32_t used);
// Stops the run unless node number n (named by element `element`, slot `slot`) lies in 1 ... NP.
void need_element_node(std::string_view routine, std::int64_t element, int slot, std::int64_t n,
                       std::int64_t NP);

// Record k (from 1) of an element table of NNEL + 1 integers a record.
inline std::span<const std::int32_t> element_record(std::span<const std::int32_t> NEL, std::int32_t NNEL,
                                                    std::int64_t k) {
    const std::size_t stride = static_cast<std::size_t>(NNEL) + 1;
    return NEL.subspan(static_cast<std::size_t>(k - 1) * stride, stride);
}

// Merges coincident nodes of xyz (3 values a node, N nodes): NUMR(i) = i, then for i = 1 ... N - 1 a
// node not yet merged takes the next running number and marks every later node j whose x, y and z
// all differ from its own by less than tol as its duplicate, NUMR(j) = -NUMR(i) (a later mark
// overwrites an earlier one; a duplicate marks nothing); the last node takes the next number when
// it is not a duplicate. Returns the number of kept nodes. Quadratic in N, as the marks require.
std::int32_t merge_coincident_nodes(std::span<const double> xyz, std::int32_t N, double tol,
                                    std::span<std::int32_t> NUMR);

// Writes one card of integers, all in one width: (nIw).
void write_int_card(Run& run, int unit, int width, std::span<const std::int32_t> values);
void write_int_card(Run& run, int unit, int width, std::span<const std::int64_t> values);
// Writes a heading line: one blank, then the text.
void write_heading(Run& run, int unit, std::string_view text);

} // namespace vykf

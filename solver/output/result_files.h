#pragma once
// What the extra result writers share: their files (opened by name on a fixed unit, written from
// the start), the stop that names the writer, and the checks that keep them inside the model arrays.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vykf {

struct Run;

// Opens `name` in the current directory on `unit` for formatted sequential writing, created or
// written over from its start. A file that cannot be opened stops the run with a message naming it.
void open_result_file(Run& run, int unit, const std::string& name);
// Stops the run with a message naming the file when a write to the unit has failed; then closes it.
void close_result_file(Run& run, int unit);

// Stops the run: "*** routine: what".
[[noreturn]] void writer_stop(std::string_view routine, const std::string& what);

// Node k (from 1) of record e of an element table of NP2DMX + 1 integers a record, checked to lie in
// 1 ... NP and the record to lie in the table; anything else stops the run naming the routine.
int record_node(std::string_view routine, std::span<const std::int32_t> NEL, int NP2DMX, int e, int k,
                int NP);

// Stops the run unless `array` holds at least `need` values.
void need_array(std::string_view routine, std::string_view array, std::size_t have, std::int64_t need);

} // namespace vykf

#pragma once
// Files of the dump routines: opening a unit with a clear stop when the file cannot be had, and the
// little-endian int32 and float64 items of headerless binary streams (files of FORM "BINARY").
#include "solver/base/run.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vykf::dump {

// Opens `name` on `unit`: an existing file to read (FileAction::Read), or a file written anew, to
// write or to write and read back. A file that cannot be opened stops the run with a message naming
// the routine and the file.
void open_unit(Run& run, int unit, const std::string& name, FileAction action, std::string_view routine);

// Appends a little-endian int32 / float64 to a binary stream.
void put_i32(std::ostream& out, std::int32_t v);
void put_f64(std::ostream& out, double v);

// Reads the items of a binary stream in order; a file that ends before an item stops the run with
// a message naming the routine, the file and the item.
class BinaryReader {
public:
    BinaryReader(std::istream& in, std::string name, std::string_view routine);
    std::int32_t i32(const std::string& item);
    double f64(const std::string& item);

private:
    void read(void* p, int bytes, const std::string& item);
    std::istream& in_;
    std::string name_;
    std::string routine_;
};

// A count or index read from a file outside lo..hi stops the run with a message naming the routine,
// the file, the item and the range.
void check_range(std::string_view routine, const std::string& file, const std::string& item, std::int64_t v,
                 std::int64_t lo, std::int64_t hi);

} // namespace vykf::dump

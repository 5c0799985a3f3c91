#include "solver/linalg/older/dump_files.h"

#include "solver/base/run_stop.h"

#include <bit>
#include <istream>
#include <ostream>

namespace vykf::dump {

void open_unit(Run& run, int unit, const std::string& name, FileAction action, std::string_view routine) {
    std::string why;
    const bool read = action == FileAction::Read;
    const OpenSpec spec{read ? FileStatus::Old : FileStatus::Replace, action};
    if (!run.units.open(unit, name, spec, &why))
        stop_run(std::string(routine) + ": cannot open \"" + name + "\" for " +
                 (read ? "reading" : "writing") + " on unit " + std::to_string(unit) + ": " + why);
}

namespace {
void put_le(std::ostream& out, std::uint64_t v, int bytes) {
    char b[8];
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    out.write(b, bytes);
}
} // namespace

void put_i32(std::ostream& out, std::int32_t v) {
    put_le(out, static_cast<std::uint32_t>(v), 4);
}

void put_f64(std::ostream& out, double v) {
    put_le(out, std::bit_cast<std::uint64_t>(v), 8);
}

BinaryReader::BinaryReader(std::istream& in, std::string name, std::string_view routine)
    : in_(in), name_(std::move(name)), routine_(routine) {}

void BinaryReader::read(void* p, int bytes, const std::string& item) {
    unsigned char b[8];
    if (!in_.read(reinterpret_cast<char*>(b), bytes))
        stop_run(routine_ + ": \"" + name_ + "\" ends before " + item);
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint64_t{b[i]} << (8 * i);
    if (bytes == 4) {
        const std::uint32_t w = static_cast<std::uint32_t>(v);
        *static_cast<std::int32_t*>(p) = std::bit_cast<std::int32_t>(w);
    } else {
        *static_cast<double*>(p) = std::bit_cast<double>(v);
    }
}

std::int32_t BinaryReader::i32(const std::string& item) {
    std::int32_t v = 0;
    read(&v, 4, item);
    return v;
}

double BinaryReader::f64(const std::string& item) {
    double v = 0.0;
    read(&v, 8, item);
    return v;
}

void check_range(std::string_view routine, const std::string& file, const std::string& item, std::int64_t v,
                 std::int64_t lo, std::int64_t hi) {
    if (v < lo || v > hi)
        stop_run(std::string(routine) + ": " + item + " of \"" + file + "\" is " + std::to_string(v) +
                 ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

} // namespace vykf::dump

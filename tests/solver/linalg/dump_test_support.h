#pragma once
// What the dump tests share: a captured run in a scratch directory of its own, and the reading of
// unformatted sequential records and fixed-width fields back from the files.
#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "tests/solver/text_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace vykf::testing_support {

class DumpTest : public ::testing::Test {
protected:
    ScratchDir dir_{"vykf_dumps"};
    std::istringstream in_;
    std::ostringstream out_, err_;
    vykf::Run run_{4000, in_, out_, err_};
};

// The records of an unformatted sequential file: each framed by its 4-byte length before and after.
inline std::vector<std::string> records(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        std::uint32_t len = 0, tail = 0;
        std::memcpy(&len, bytes.data() + at, 4);
        if (at + 8 + len > bytes.size())
            break;
        out.push_back(bytes.substr(at + 4, len));
        std::memcpy(&tail, bytes.data() + at + 4 + len, 4);
        EXPECT_EQ(tail, len);
        at += 8 + len;
    }
    EXPECT_EQ(at, bytes.size()) << "trailing bytes";
    return out;
}

// The values of a record or a headerless stream, as T.
template <class T> std::vector<T> values_of(const std::string& bytes) {
    std::vector<T> v(bytes.size() / sizeof(T));
    std::memcpy(v.data(), bytes.data(), v.size() * sizeof(T));
    return v;
}

// The lines of a text file.
inline std::vector<std::string> lines_of(const std::string& path) {
    std::istringstream f(read_file(path));
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);)
        lines.push_back(l);
    return lines;
}

// The consecutive fixed-width fields of a line, with D exponents read as E.
template <class T> std::vector<T> fields(const std::string& line, int width) {
    std::vector<T> v;
    for (std::size_t at = 0; at + width <= line.size(); at += width) {
        std::string f = line.substr(at, width);
        for (char& ch : f)
            if (ch == 'D')
                ch = 'E';
        std::istringstream s(f);
        T x{};
        s >> x;
        v.push_back(x);
    }
    return v;
}

// A fixed-width numeric field of a line (columns from 1), with D exponents read as E.
inline double field(const std::string& line, std::size_t first, std::size_t width) {
    std::string f = line.substr(first - 1, width);
    for (char& c : f)
        if (c == 'D')
            c = 'E';
    return std::stod(f);
}

} // namespace vykf::testing_support

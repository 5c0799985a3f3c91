#pragma once
// Reading back what a run wrote: a whole file as text, and how often a text stands in it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vykf::testing_support {

// The whole file; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The number of places `what` starts at in `text` (overlapping ones included).
inline int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

} // namespace vykf::testing_support

#pragma once
// Reading back universal-file text: the datasets (the lines between each pair of delimiter lines)
// and the numbers of a line.
#include <sstream>
#include <string>
#include <vector>

namespace vykf::testing_support {

using Lines = std::vector<std::string>;

// The datasets of a universal-file text: the lines between each pair of delimiter lines, the
// dataset number first.
inline std::vector<Lines> datasets(const std::string& text) {
    std::vector<Lines> out;
    std::istringstream s(text);
    bool inside = false;
    for (std::string l; std::getline(s, l);) {
        if (l == "    -1") {
            if (!inside)
                out.emplace_back();
            inside = !inside;
        } else if (inside) {
            out.back().push_back(l);
        }
    }
    return out;
}

// The numbers of a line, read in free form.
inline std::vector<double> reals(const std::string& line) {
    std::vector<double> v;
    std::istringstream s(line);
    for (double x; s >> x;)
        v.push_back(x);
    return v;
}

} // namespace vykf::testing_support

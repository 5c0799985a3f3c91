#pragma once
// Reading back the card files of the mesh utilities in tests: CR LF records, fixed-width fields, and
// running a utility that ends the program.
#include "solver/base/run_stop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace vykf::testing_support {

// The records of a text whose every record ends with CR LF (no other CR or LF in it); `what` names
// it in failure messages.
inline std::vector<std::string> split_crlf_records(const std::string& text, const std::string& what) {
    std::vector<std::string> records;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string::npos) {
            ADD_FAILURE() << what << ": the last record has no line end";
            records.push_back(text.substr(pos));
            break;
        }
        std::string rec = text.substr(pos, lf - pos);
        if (rec.empty() || rec.back() != '\r')
            ADD_FAILURE() << what << ": record " << records.size() + 1 << " ends with LF only";
        else
            rec.pop_back();
        if (rec.find('\r') != std::string::npos)
            ADD_FAILURE() << what << ": record " << records.size() + 1 << " holds a CR";
        records.push_back(rec);
        pos = lf + 1;
    }
    return records;
}

// The records of a file whose every record ends with CR LF.
inline std::vector<std::string> read_crlf_records(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    return split_crlf_records(std::string(std::istreambuf_iterator<char>(in), {}), path);
}

// The fields of a record cut by the given widths; the record must be exactly that long.
inline std::vector<std::string> cut_fields(const std::string& rec, const std::vector<int>& widths) {
    std::vector<std::string> f;
    std::size_t pos = 0;
    for (int w : widths) {
        f.push_back(pos < rec.size() ? rec.substr(pos, static_cast<std::size_t>(w)) : std::string());
        pos += static_cast<std::size_t>(w);
    }
    EXPECT_EQ(rec.size(), pos) << "record \"" << rec << "\"";
    return f;
}

// A right-aligned integer field (blanks, then an optional minus and digits, no blank after).
inline long int_field(const std::string& f) {
    const std::size_t first = f.find_first_not_of(' ');
    EXPECT_NE(first, std::string::npos) << "blank integer field";
    if (first == std::string::npos)
        return 0;
    const std::string t = f.substr(first);
    std::size_t used = 0;
    long v = 0;
    try {
        v = std::stol(t, &used);
    } catch (...) {
        ADD_FAILURE() << "not an integer field: \"" << f << "\"";
        return 0;
    }
    EXPECT_EQ(used, t.size()) << "not a right-aligned integer: \"" << f << "\"";
    return v;
}

// A right-aligned real field.
inline double real_field(const std::string& f) {
    const std::size_t first = f.find_first_not_of(' ');
    EXPECT_NE(first, std::string::npos) << "blank real field";
    if (first == std::string::npos)
        return 0;
    const std::string t = f.substr(first);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    EXPECT_EQ(end, t.c_str() + t.size()) << "not a right-aligned real: \"" << f << "\"";
    return v;
}

// A record of integers all in one width w.
inline std::vector<long> int_fields(const std::string& rec, int w) {
    EXPECT_EQ(rec.size() % static_cast<std::size_t>(w), 0u) << "record \"" << rec << "\"";
    std::vector<long> v;
    for (std::size_t pos = 0; pos + static_cast<std::size_t>(w) <= rec.size();
         pos += static_cast<std::size_t>(w))
        v.push_back(int_field(rec.substr(pos, static_cast<std::size_t>(w))));
    return v;
}

// Runs a utility that ends the program and returns how it ended.
template <class F> RunStop run_to_stop(F&& body) {
    try {
        body();
    } catch (const RunStop& stop) {
        return stop;
    }
    ADD_FAILURE() << "the utility returned instead of ending the program";
    return RunStop(StopKind::Fatal, "returned");
}

// Runs a routine that must stop the run as a fatal error and returns the stop's message.
template <class F> std::string stop_message(F&& body) {
    const RunStop stop = run_to_stop(body);
    EXPECT_EQ(stop.kind(), StopKind::Fatal);
    return stop.message();
}

} // namespace vykf::testing_support

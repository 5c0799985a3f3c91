#pragma once
// Replays the kept inputs of fuzz targets (fuzz/corpus/<target>/: their seeds and every input that
// once crashed them) under a normal build: the regression test of what fuzzing found. The targets
// are compiled into the test with VYKF_FUZZ_REPLAY defined, each as its function fuzz_<name>.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vykf_fuzz {

struct ReplayTarget {
    const char* name;
    int (*run)(const std::uint8_t*, std::size_t);
};

// Runs every kept input of every target; returns how many were run.
inline int replay_kept_inputs(const std::filesystem::path& corpus,
                              std::initializer_list<ReplayTarget> targets) {
    int count = 0;
    for (const ReplayTarget& t : targets) {
        const std::filesystem::path dir = corpus / t.name;
        EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
        if (!std::filesystem::is_directory(dir))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
            ++count;
        }
    }
    return count;
}

} // namespace vykf_fuzz

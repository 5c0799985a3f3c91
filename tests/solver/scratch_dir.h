#pragma once
// Runs the body of a solver test in a directory of its own, since the solver writes its scratch and
// per-step files ("sparse.bin", "VYKF0001.UNV", ...) into the current directory. The directory is
// named after the process and a counter, so parallel test programs never share one.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vykf::testing_support {

struct ScratchDir {
    std::filesystem::path old, dir;
    explicit ScratchDir(const std::string& prefix = "vykf_test") {
        old = std::filesystem::current_path();
        static int count = 0;
        dir = std::filesystem::temp_directory_path() /
              (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~ScratchDir() {
        std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

} // namespace vykf::testing_support

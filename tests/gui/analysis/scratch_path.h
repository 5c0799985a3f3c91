#pragma once
// Scratch files of the analysis tests: named after the test process, so test programs that run at
// the same time (CTest runs them in parallel, several build trees may test at once) never share one.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

inline std::string ScratchPath(const std::string& name) {
    return testing::TempDir() + "tesk_" + std::to_string(::getpid()) + "_" + name;
}

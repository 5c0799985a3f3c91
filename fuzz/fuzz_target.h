#pragma once
// The entry of a fuzz target. In the fuzzing build (clang's libFuzzer) it is the program's
// LLVMFuzzerTestOneInput; with VYKF_FUZZ_REPLAY defined it is the function fuzz_<name>, so that one
// regression test can replay the kept inputs of several targets under the sanitized build.
#include <cstddef>
#include <cstdint>

#ifdef VYKF_FUZZ_REPLAY
#define VYKF_FUZZ_TARGET(name) int fuzz_##name(const std::uint8_t* data, std::size_t size)
#else
#define VYKF_FUZZ_TARGET(name)                                                                               \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif

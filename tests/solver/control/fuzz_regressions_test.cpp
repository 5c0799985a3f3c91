// The kept inputs of the fuzz targets of the solver's readers, replayed under the sanitized build.
#define VYKF_FUZZ_REPLAY
#include "fuzz/replay.h"
#include "fuzz/targets/card_decoder.cpp"
#include "fuzz/targets/input_phase.cpp"

TEST(FuzzRegressions, SolverReadersTakeEveryKeptInput) {
    const int n = vykf_fuzz::replay_kept_inputs(
        std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus",
        {{"card_decoder", fuzz_card_decoder}, {"input_phase", fuzz_input_phase}});
    EXPECT_GT(n, 0);
}

// The kept inputs of the fuzz targets of Tesk's readers, replayed under the sanitized build.
#define VYKF_FUZZ_REPLAY
#include "fuzz/replay.h"
#include "fuzz/targets/central_line.cpp"
#include "fuzz/targets/document_load.cpp"
#include "fuzz/targets/function_csv.cpp"
#include "fuzz/targets/palette_file.cpp"
#include "fuzz/targets/unv_import.cpp"

TEST(FuzzRegressions, TeskReadersTakeEveryKeptInput) {
    const int n =
        vykf_fuzz::replay_kept_inputs(std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus",
                                      {{"unv_import", fuzz_unv_import},
                                       {"document_load", fuzz_document_load},
                                       {"palette_file", fuzz_palette_file},
                                       {"function_csv", fuzz_function_csv},
                                       {"central_line", fuzz_central_line}});
    EXPECT_GT(n, 0);
}

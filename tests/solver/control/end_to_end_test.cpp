// A transient model from its card file to the listing and the universal files, with the conduction
// pass of the strip model plugged into the 2D slot of the dispatch table.
#include "strip_model.h"
#include "tests/solver/text_files.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/layouts.h"
#include "solver/control/mainfl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace vykf {
namespace {

namespace fs = std::filesystem;
using testing_support::count;
using testing_support::read_file;

struct EndToEnd : ::testing::Test {
    testing_support::ScratchDir scratch{"vykf_e2e"};
    // Copies the card file, sets NPRINT on the basic problem card and runs the solver in process.
    RunStop run_card(const std::string& nprint, std::string& console_text) {
        std::string card = read_file(fs::path(TEST_DATA_DIR) / "runctl" / "strip_transient.dat");
        const std::string problem = "         8    1    1    0    2    0";
        const auto at = card.find(problem);
        EXPECT_NE(at, std::string::npos);
        card.replace(at + problem.size() - 5, 5, nprint);
        std::ofstream("strip.dat") << card;
        std::istringstream in("strip.dat\n\n\n");
        std::ostringstream console, err;
        RunStop end(StopKind::Fatal, "not run");
        {
            vykf::Run run{2'000'000, in, console, err};
            try {
                input_phase(run);
                TIMLOP(run, run.NKORP, run.DT, run.NPER, kLMODDIR, run.LMAX, test::strip_passes());
            } catch (const RunStop& s) {
                end = s;
            }
            // The temperatures at the end: linear between 0 and f(1.7) along the strip, up to the
            // lag of the small capacity (of the order of SPECH / (CONDUC DT) per unit of rise).
            const auto g = run.A.reals(run.imodel(im::LGNODE), 12 * 8);
            for (int n = 1; n <= 8; ++n) {
                const double x = (n - 1) % 4;
                EXPECT_NEAR(g[gnode_at(kCurrent, kTemperature, n)], 1.7 * x / 3.0, 1e-5) << n;
            }
            run.units.close_all();
        }
        console_text = console.str();
        return end;
    }
};

TEST_F(EndToEnd, TwoPeriodsIntoTheMainUniversalFile) {
    std::string console;
    const RunStop end = run_card("    0", console);
    ASSERT_EQ(end.kind(), StopKind::Normal) << end.message();
    EXPECT_EQ(end.exit_status(), 0);
    // Two iterations a step: the step numbers 1 to 5 and their times.
    EXPECT_EQ(test::console_values(console, "STEP="), (std::vector<double>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    const auto times = test::console_values(console, "TIME=");
    const double expect[] = {0.1, 0.2, 0.7, 1.2, 1.7};
    ASSERT_EQ(times.size(), 10u);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(times[2 * k], expect[k], 1e-12);
    EXPECT_EQ(count(console, "YOU NEED FOR SOLVING THIS PROBLEM"), 1);
    EXPECT_NE(console.find(" END OF CALCULATION\n"), std::string::npos);
    const std::string lst = read_file("strip.lst");
    EXPECT_EQ(count(lst, "D A T A   F O R   M E M O R Y"), 1);
    EXPECT_EQ(count(lst, "N O D A L    T E M P E R A T U R E S"), 5);
    EXPECT_NE(lst.find(".............................END OF ANALYSIS"), std::string::npos);
    const std::string unv = read_file("strip.unv");
    EXPECT_EQ(unv.rfind("    -1\n    15\n", 0), 0u); // the mesh datasets first
    EXPECT_EQ(count(unv, "\n   757\n"), 1);
    EXPECT_EQ(count(unv, "\n    71\n"), 1);
    EXPECT_EQ(count(unv, "\n    55\n"), 5 * 6);
    EXPECT_EQ(count(unv, "\n    57\n"), 5);
    EXPECT_FALSE(fs::exists("VYKF0002.UNV"));
}

TEST_F(EndToEnd, PerStepFilesWithNprintTwo) {
    std::string console;
    const RunStop end = run_card("    2", console);
    ASSERT_EQ(end.kind(), StopKind::Normal) << end.message();
    for (const char* name : {"VYKF0002.UNV", "VYKF0004.UNV"}) {
        ASSERT_TRUE(fs::exists(name)) << name;
        const std::string text = read_file(name);
        EXPECT_EQ(text.rfind("    -1\n    15\n", 0), 0u) << name;
        EXPECT_LT(text.find("\n    71\n"), text.find("\n    55\n")) << name;
        EXPECT_EQ(count(text, "\n    55\n"), 6) << name;
        EXPECT_EQ(count(text, "\n    57\n"), 1) << name;
    }
    EXPECT_FALSE(fs::exists("VYKF0001.UNV"));
    EXPECT_FALSE(fs::exists("VYKF0003.UNV"));
    const std::string unv = read_file("strip.unv");
    EXPECT_EQ(count(unv, "\n    55\n"), 0);
    EXPECT_EQ(count(unv, "\n    71\n"), 1);
}

} // namespace
} // namespace vykf

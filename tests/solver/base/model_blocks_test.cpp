#include "solver/base/model_blocks.h"
#include "solver/base/run_stop.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <sstream>

namespace vykf {
namespace {

struct ModelBlocks : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err};
    void SetUp() override { run.units.open_memory(kListingUnit); }
};

TEST_F(ModelBlocks, SavblkFillsTheBlocksInWordOrder) {
    std::array<std::int32_t, im::kWords> iv;
    std::iota(iv.begin(), iv.end(), 101);
    std::array<double, rm::kWords> rv;
    std::iota(rv.begin(), rv.end(), 0.5);
    SAVBLK(run.IMODEL(), run.RMODEL(), iv, rv);
    EXPECT_EQ(run.imodel(im::LVREME), 101);
    EXPECT_EQ(run.imodel(im::NPER), 100 + 36);
    EXPECT_EQ(run.imodel(im::LGNODE), 146);
    EXPECT_EQ(run.A.int_at(kLIMODEL + 45), 146);
    EXPECT_EQ(run.rmodel(rm::GUSM), 0.5);
    EXPECT_EQ(run.rmodel(rm::VVREME), 10.5);
    EXPECT_EQ(run.A.real_at(151), 10.5); // RMODEL ends at position 152
}

TEST_F(ModelBlocks, HeadingOneCharacterAWord) {
    CHTOHD(run.HEADNG(), "Channel");
    EXPECT_EQ(run.A.int_at(kLHEADNG), 'C');
    EXPECT_EQ(run.A.int_at(kLHEADNG + 7), ' ');
    run.A.int_at(kLHEADNG + 1) = 0x168; // only the low byte is a character
    std::string text(130, '#');
    HDTOCH(run.HEADNG(), text);
    EXPECT_EQ(text.substr(0, 8), "Channel ");
    EXPECT_EQ(text[1], 'h');
    EXPECT_EQ(text.substr(80), std::string(50, '#'));
}

TEST_F(ModelBlocks, DataCheckEnd) {
    DATCHK(run, 1, kListingUnit, 1); // a run that executes goes on
    EXPECT_EQ(run.units.memory_text(kListingUnit), "");
    struct Case {
        std::int32_t ilang;
        const char* first;
        const char* second;
    };
    for (const Case& c :
         {Case{1, "ZAVRSENA JE KONTROLA ULAZNIH PODATAKA", "ZA PRORACUN JE POTREBNO STAVITI IREST=1"},
          Case{0, "The control for input data is finished",
               "If you want CFD analysis you must input IREST=1"}}) {
        run.units.open_memory(kListingUnit);
        try {
            DATCHK(run, 0, kListingUnit, c.ilang);
            FAIL() << "no stop";
        } catch (const RunStop& s) {
            EXPECT_EQ(s.kind(), StopKind::DataCheck);
            EXPECT_EQ(s.exit_status(), 0);
        }
        EXPECT_EQ(run.units.memory_text(kListingUnit),
                  std::string("\n\n           ") + c.first + "\n           " + c.second + "\n\n\n");
    }
}

} // namespace
} // namespace vykf

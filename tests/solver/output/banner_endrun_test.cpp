#include "solver/base/run_stop.h"
#include "solver/output/banner.h"
#include "solver/output/endrun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace vykf {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);)
        v.push_back(l);
    return v;
}

struct Listing : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{10, in, console, err};
    void SetUp() override { run.units.open_memory(kListingUnit); }
    std::vector<std::string> listing() { return lines_of(run.units.memory_text(kListingUnit)); }
};

TEST_F(Listing, EnglishBanner) {
    BANNER(run, 1, kListingUnit);
    auto l = listing();
    ASSERT_EQ(l.size(), 1u + 8 + 3 + 13 + 10 + 6 + 1);
    EXPECT_EQ(l[0], "1");
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(l[i], "");
    EXPECT_EQ(l[9], std::string(33, ' ') + "P R O G R A M");
    EXPECT_EQ(l[10], std::string(10, ' ') + "       FOR FINITE ELEMENT ANALYSIS OF FLUID FLOW");
    EXPECT_EQ(l[11], std::string(26, ' ') + "     WITH HEAT TRANSFER");
    for (int i = 12; i < 25; ++i)
        EXPECT_EQ(l[i], "");
    // The block letters: 11 blanks, then only the letters V, Y, K, F and blanks.
    for (int i = 25; i < 35; ++i) {
        EXPECT_EQ(l[i].substr(0, 11), std::string(11, ' '));
        EXPECT_EQ(l[i].find_first_not_of(" VYKF"), std::string::npos) << l[i];
    }
    EXPECT_NE(l[25].find('V'), std::string::npos);
    EXPECT_NE(l[25].find('F'), std::string::npos);
    EXPECT_EQ(l.back(), "   ---------------------------  VERSION  5.00  ---------------------------");
    EXPECT_EQ(l[l.size() - 2], "");
}

TEST_F(Listing, SerbianAndSilentBanner) {
    BANNER(run, 0, kListingUnit);
    auto l = listing();
    EXPECT_EQ(l[10], std::string(10, ' ') + "ZA STACIONARNU I NELINEARNU ANALIZU STRUJANJA NESTISLJIVOG");
    EXPECT_EQ(l[11], std::string(19, ' ') + "VISKOZNOG FLUIDA SA PROVODJENJEM TOPLOTE");
    EXPECT_EQ(l[12], std::string(26, ' ') + "METODOM KONACNIH ELEMENATA");
    run.units.open_memory(kListingUnit);
    BANNER(run, 2, kListingUnit); // no title block, the letters and version line only
    l = listing();
    EXPECT_EQ(l.size(), 13u + 10 + 6 + 1);
}

TEST_F(Listing, EndOfRun) {
    try {
        ENDRUN(run, kListingUnit);
        FAIL() << "ENDRUN returned";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.kind(), StopKind::Normal);
        EXPECT_EQ(s.exit_status(), 0);
    }
    std::string stars(78, '*');
    EXPECT_EQ(run.units.memory_text(kListingUnit),
              "\n\n" + stars +
                  "\n.............................END OF ANALYSIS....................................\n" +
                  stars + "\n\n");
    EXPECT_EQ(console.str(), " END OF CALCULATION\n");
}

} // namespace
} // namespace vykf

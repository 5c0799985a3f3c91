#include "solver/base/reserv.h"
#include "solver/base/run_stop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vykf {
namespace {

struct ReservTest : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err}; // qualified: Test::Run hides the name in fixtures
    void SetUp() override { run.units.open_memory(kListingUnit); }
};

TEST_F(ReservTest, FixedBlocksLandAtTheirPositions) {
    std::int32_t lmax = 1, lmoddir, lheadng, limodel, lrmodel;
    RESERV(run, lmoddir, lmax, 0, 1, run.NTOT, kListingUnit);
    lmax += 4;
    RESERV(run, lheadng, lmax, 80, 1, run.NTOT, kListingUnit);
    RESERV(run, limodel, lmax, 46, 1, run.NTOT, kListingUnit);
    RESERV(run, lrmodel, lmax, 11, 2, run.NTOT, kListingUnit);
    EXPECT_EQ(lmoddir, 1);
    EXPECT_EQ(lheadng, 5);
    EXPECT_EQ(limodel, 85);
    EXPECT_EQ(lrmodel, 131);
    EXPECT_EQ(lmax, 153);
}

TEST_F(ReservTest, OddStartRule) {
    std::int32_t lmax = 10, loc;
    RESERV(run, loc, lmax, 0, 2, run.NTOT, kListingUnit); // empty block: only the odd-start word
    EXPECT_EQ(loc, 11);
    EXPECT_EQ(lmax, 11);
    RESERV(run, loc, lmax, 3, 1, run.NTOT, kListingUnit); // odd-length integer block ...
    EXPECT_EQ(loc, 11);
    EXPECT_EQ(lmax, 14);
    RESERV(run, loc, lmax, 2, 2, run.NTOT, kListingUnit); // ... leaves a one-word gap before doubles
    EXPECT_EQ(loc, 15);
    EXPECT_EQ(lmax, 19);
    EXPECT_NO_THROW(run.A.reals(loc, 2));
}

TEST_F(ReservTest, BlockEndingAtNtotIsAccepted) {
    std::int32_t lmax = 1, loc;
    RESERV(run, loc, lmax, 999, 1, run.NTOT, kListingUnit);
    EXPECT_EQ(lmax, 1000);
    EXPECT_TRUE(run.units.memory_text(kListingUnit).empty());
}

TEST_F(ReservTest, OneWordPastNtotStopsWithTheThreeLines) {
    std::int32_t lmax = 1, loc = -7;
    try {
        RESERV(run, loc, lmax, 1000, 1, run.NTOT, kListingUnit);
        FAIL() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.kind(), StopKind::Fatal);
        EXPECT_NE(s.exit_status(), 0);
    }
    EXPECT_EQ(console.str(), " NO MEMORY FOR SOLVING THE PROBLEM!!!\n");
    EXPECT_EQ(run.units.memory_text(kListingUnit), " NOT ENOUGH FOR WORKING VECTOR        1000 MEMORY\n"
                                                   " IT IS NEED MEMORY MORE THEN:         1001\n");
    EXPECT_EQ(loc, -7);
}

TEST_F(ReservTest, HugeCountReportsShortageInsteadOfWrapping) {
    std::int32_t lmax = 1, loc;
    EXPECT_THROW(RESERV(run, loc, lmax, 2'000'000'000, 2, run.NTOT, kListingUnit), RunStop);
    EXPECT_NE(run.units.memory_text(kListingUnit).find("4000000001"), std::string::npos);
    EXPECT_THROW(RESERV(run, loc, lmax, -1, 1, run.NTOT, kListingUnit), RunStop);
    EXPECT_EQ(lmax, 1);
}

TEST(WorkArray, ZeroedTypedViewsAndBounds) {
    WorkArray a(100);
    for (int v : a.ints(1, 100))
        EXPECT_EQ(v, 0);
    a.reals(3, 2)[1] = 2.5;
    EXPECT_EQ(a.real_at(5), 2.5);
    EXPECT_THROW(a.reals(4, 1), std::out_of_range);
    EXPECT_THROW(a.ints(0, 1), std::out_of_range);
    EXPECT_THROW(a.ints(100, 2), std::out_of_range);
    EXPECT_NO_THROW(a.ints(100, 1));
    EXPECT_NO_THROW(a.ints(101, 0));
}

} // namespace
} // namespace vykf

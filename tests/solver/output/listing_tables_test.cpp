#include "solver/base/layouts.h"
#include "solver/output/listing_tables.h"

#include "solver/base/run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

struct ListingFixture : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err};
    void SetUp() override { run.units.open_memory(kListingUnit); }
    std::string listing() const { return run.units.memory_text(kListingUnit); }
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);)
        out.push_back(l);
    return out;
}

// GNODE of np nodes with current value of dof d at node i = d * 100 + i + 0.5, previous level -1.
std::vector<double> gnode(int np) {
    std::vector<double> g(static_cast<std::size_t>(12 * np), -1.0);
    for (int i = 1; i <= np; ++i)
        for (int d = 1; d <= 6; ++d)
            g[gnode_at(kCurrent, d, i)] = d * 100 + i + 0.5;
    return g;
}

TEST_F(ListingFixture, NodalTablesFixedFormat) {
    PRTNOD(run, gnode(10), kListingUnit, 1, 10, 1);
    const auto l = lines(listing());
    ASSERT_EQ(l.size(), 6u * (5 + 3));
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], "    N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 1 ");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], " NODE  VELOCITY    NODE  VELOCITY    NODE  VELOCITY    NODE VELOCITY   ");
    EXPECT_EQ(l[4], "  No.               No.               No.               No.");
    EXPECT_EQ(l[5], "    1      101.500    2      102.500    3      103.500    4      104.500");
    EXPECT_EQ(l[7], "    9      109.500   10      110.500"); // the last line holds the two that remain
    EXPECT_EQ(l[8 * 3 + 1], "                    N O D A L    P R E S S U R E S");
    EXPECT_EQ(l[8 * 3 + 5], "    1      401.500    2      402.500    3      403.500    4      404.500");
    EXPECT_EQ(l[8 * 4 + 3], " NODE  TEMPERATURE NODE  TEMPERATURE NODE  TEMPERATURE NODE TEMPERATURE");
    EXPECT_EQ(l[8 * 5 + 1], "                  N O D A L    E L E C.  P O T E N.");
    EXPECT_EQ(l[8 * 5 + 5], "    1      601.500    2      602.500    3      603.500    4      604.500");
}

TEST_F(ListingFixture, NodalTablesExponentFormAndSerbianHeadings) {
    std::vector<double> g(12, 0.0);
    g[1] = 12.3456;
    PRTNOD(run, g, kListingUnit, 0, 1, 0);
    const auto l = lines(listing());
    ASSERT_EQ(l.size(), 6u * 6);
    EXPECT_EQ(l[1], "    C V O R N E    B R Z I N E    U    X 1    P R A V C U            ");
    EXPECT_EQ(l[3], " CVOR   BRZINA     CVOR   BRZINA     CVOR   BRZINA     CVOR  BRZINA    ");
    EXPECT_EQ(l[4], " BROJ              BROJ              BROJ              BROJ");
    EXPECT_EQ(l[5], "    1  0.12346D+02");
    EXPECT_EQ(l[6 + 5], "    1  0.00000D+00");
    EXPECT_EQ(l[18 + 1], "                  C V O R N I    P R I T I S C I  ");
}

TEST_F(ListingFixture, NodalTablesWithoutHeadingsForOtherLanguages) {
    PRTNOD(run, gnode(4), kListingUnit, 2, 4, 1);
    EXPECT_EQ(lines(listing()).size(), 6u);
}

TEST_F(ListingFixture, ElementPressureTable) {
    // Two 9-node plane elements with four stored pressures each.
    const std::vector<double> prese{1, 2, 3, 4, 5, 6, 7, 8};
    PRTPRE(run, prese, 2, 2, kListingUnit, 3, 4, 0.5);
    auto l = lines(listing());
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "    ELEMENT     PRESSURE  ");
    EXPECT_EQ(l[1], "         1  0.10000D+01  0.20000D+01  0.30000D+01  0.40000D+01");
    EXPECT_EQ(l[2], "         2  0.50000D+01  0.60000D+01  0.70000D+01  0.80000D+01");
}

TEST_F(ListingFixture, ElementPressureTableCases) {
    const std::vector<double> prese{1, 2, 3, 4, 5, 6, 7, 8};
    PRTPRE(run, prese, 2, 2, kListingUnit, 2, 4, 1e6); // 4-node plane: one value
    PRTPRE(run, prese, 2, 3, kListingUnit, 2, 4, 1e6); // 3D: the first value
    auto l = lines(listing());
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[1], "         1  0.10000D+01");
    EXPECT_EQ(l[2], "         2  0.50000D+01");
    EXPECT_EQ(l[5], "         2  0.50000D+01");
    // No table with a special boundary motion, nor without a positive penalty factor.
    run.units.open_memory(kListingUnit);
    run.IBMOT = 4;
    PRTPRE(run, prese, 2, 2, kListingUnit, 3, 4, 0.5);
    run.IBMOT = 0;
    PRTPRE(run, prese, 2, 2, kListingUnit, 3, 4, 0.0);
    EXPECT_EQ(listing(), "");
    // A group without elements prints the heading alone.
    PRTPRE(run, prese, 0, 2, kListingUnit, 3, 4, 0.5);
    EXPECT_EQ(listing(), "    ELEMENT     PRESSURE  \n");
}

TEST_F(ListingFixture, MemoryReportAtStepOne) {
    MEMREP(run, 12'500'000, 25'000'000, kListingUnit, 1, 4321);
    const std::string mb = " YOU NEED FOR SOLVING THIS PROBLEM        50.00  MB RAM MEMORY\n"
                           " THIS VERSION OF THE PROGRAM VYK-F HAS MAXIMUM       100.00  MB RAM MEMORY\n";
    EXPECT_EQ(listing(), "\n\n"
                         "      D A T A   F O R   M E M O R Y   O C C U P A T I O N\n"
                         "      ---------------------------------------------------\n"
                         "\n\n"
                         "        MAXIMUM OCCUPATION MEMORY FOR SOLVING PROBLEM.. LMAX=   12500000\n"
                         "\n"
                         "        MAXIMUM DEFINITION MEMORY ..................... NTOT=   25000000\n"
                         "\n"
                         "        MAX. NUM. OF TERMS IN STIFFNESS MATRIX ........  NWK=       4321\n"
                         "\n\n" +
                             mb);
    EXPECT_EQ(console.str(), mb);
    run.units.open_memory(kListingUnit);
    console.str("");
    MEMREP(run, 12'500'000, 25'000'000, kListingUnit, 2, 4321);
    EXPECT_EQ(listing(), "");
    EXPECT_EQ(console.str(), "");
}

TEST_F(ListingFixture, MegabytesInSinglePrecision) {
    // 16,777,217 words is not a single-precision number: it becomes 16,777,216 before the product.
    MEMREP(run, 16'777'217, 25'000'000, kListingUnit, 1, 1);
    EXPECT_NE(console.str().find("     67.11  MB"), std::string::npos) << console.str();
}

TEST_F(ListingFixture, StepPrinter) {
    PRTSTP(run, 2, 7, 0.25, 1, kListingUnit);
    EXPECT_EQ(listing(), "           PERIOD NUMBER ......................... NNPER =    2\n"
                         "           STEP NUMBER ........................... NSTEP =    7\n"
                         "           TIME ................................ TIME = 0.250E+00\n");
}

} // namespace
} // namespace vykf

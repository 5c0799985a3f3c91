// The fluid-structure exchange files: "ZFLUID" record by record from a pair file, the pairing by
// coordinates, the interface moves, and the stops on missing files and exhausted work space.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/base/scratch_files.h"
#include "solver/coupling/fsi_exchange.h"

namespace vykf {
namespace {

struct Exchange : ::testing::Test {
    vykf::Run run{2000};
    testing_support::ScratchDir scratch{"vykf_fsi_exchange"};
    std::filesystem::path dir = scratch.dir;
    std::string zfluid = (dir / "ZFLUID").string();
    ~Exchange() override { run.units.close_all(); }
    void write_pair_file(const std::vector<InterfacePair>& pairs) {
        run.FSI.IUFSP = 62;
        ASSERT_TRUE(run.units.open(62, (dir / "ZIVYKI").string(), OpenSpec{FileStatus::Replace}));
        std::vector<double> items;
        for (auto p : pairs)
            items.push_back(pack_pair(p));
        WRITED(run, items, static_cast<std::int64_t>(items.size()), 62);
        run.NFSPAR = static_cast<int>(pairs.size());
    }
    std::vector<std::string> lines() const {
        std::ifstream in(zfluid);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
};

TEST_F(Exchange, ZfluidHoldsTheCountAndOneForceRecordAPair) {
    write_pair_file({{7, 2}, {12, 3}});
    // A 2D group of three nodes: FWALL 2 a node; the third value is written as 0.
    const std::vector<double> FWALL = {9, 9, 1.5, -2.25, 0.125, 1e-3};
    std::int32_t lmax = 1;
    ZFLWRT(run, FWALL, 3, 2, lmax, run.NTOT, kListingUnit, zfluid);
    EXPECT_GE(lmax, 1 + 2 * 2); // the pair list was reserved
    const auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "    2");
    EXPECT_EQ(l[1], "    7  0.15000D+01 -0.22500D+01  0.00000D+00");
    EXPECT_EQ(l[2], "   12  0.12500D+00  0.10000D-02  0.00000D+00");
    // Rewritten from its start on the next call; the mean with a new force field.
    ZFLAVG(run, read_pairs(run, 2), std::vector<double>{0, 0, 0.5, 0.25, 0, 0}, 3, 2, zfluid);
    const auto m = lines();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1], "    7  0.10000D+01 -0.10000D+01  0.00000D+00");
}

TEST_F(Exchange, MissingPairFileAndBadNodesStop) {
    run.NFSPAR = 1;
    run.FSI.IUFSP = 62; // never opened
    std::int32_t lmax = 1;
    const std::vector<double> FWALL(6, 0.0);
    try {
        ZFLWRT(run, FWALL, 2, 3, lmax, run.NTOT, kListingUnit, zfluid);
        FAIL();
    } catch (const RunStop& s) {
        EXPECT_NE(s.message().find("ZIVYKI"), std::string::npos);
    }
    write_pair_file({{1, 5}});
    EXPECT_THROW(ZFLWRT(run, FWALL, 2, 3, lmax, run.NTOT, kListingUnit, zfluid), RunStop);
    // Work space: the pair list must fit below NTOT.
    lmax = run.NTOT;
    EXPECT_THROW(ZFLWRT(run, FWALL, 2, 3, lmax, run.NTOT, kListingUnit, zfluid), RunStop);
}

TEST(Pairing, AnItemHoldsBothFieldsOfItsPair) {
    const InterfacePair q = unpack_pair(pack_pair({-4, 123456}));
    EXPECT_EQ(q.field1, -4);
    EXPECT_EQ(q.field2, 123456);
}

TEST(InterfaceMoves, NodesFollowTheStructureDisplacementAndVelocity) {
    // Two structure nodes, equation numbers all dof 1, then all dof 2, ...
    const std::vector<std::int32_t> IDS = {1, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<double> VEL = {10, 20, 30}, DISP = {0.1, 0.2, 0.3};
    const std::vector<double> CORD = {0, 0, 0, 1, 1, 1};
    std::vector<double> CCORD = {5, 5, 5, 5, 5, 5}, GNODE(24, -1.0);
    const std::vector<InterfacePair> pairs = {{1, 2}, {2, 1}};
    FSIMOV(pairs, GNODE, IDS, VEL, DISP, CCORD, CORD, 2, 2, 0);
    EXPECT_DOUBLE_EQ(CCORD[3], 1.1); // node 2 by structure node 1: dof 1 eq 1, dof 2 eq 2
    EXPECT_DOUBLE_EQ(CCORD[4], 1.2);
    EXPECT_EQ(CCORD[5], 5.0);        // beyond NETIP
    EXPECT_DOUBLE_EQ(CCORD[0], 0.0); // node 1 by structure node 2: dof 1 none, dof 2 eq 3
    EXPECT_DOUBLE_EQ(CCORD[1], 0.3);
    EXPECT_EQ(GNODE[12 + 1], 10.0);
    EXPECT_EQ(GNODE[12 + 3], 20.0);
    EXPECT_EQ(GNODE[1], 0.0);
    EXPECT_EQ(GNODE[0], -1.0); // previous level untouched
    std::vector<double> steady(24, -1.0);
    FSIMOV(pairs, steady, IDS, VEL, DISP, CCORD, CORD, 2, 2, 1);
    EXPECT_EQ(steady, std::vector<double>(24, -1.0));
}

} // namespace
} // namespace vykf

// The pairing of the fluid-structure exchange from a structure scratch file and a work-array image
// of the fluid model: the pairs and the pair file, the dumps, the exchange that follows (the fluid
// nodes move with their matched structure node, "ZFLUID" is labelled with it), and the stops on
// missing, short and inconsistent files.
#include "solver/coupling/older/fsi_pairing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/base/scratch_files.h"
#include "solver/coupling/fsi_exchange.h"

namespace vykf {
namespace {

using ::testing::HasSubstr;

constexpr int kStructureUnit = 70, kImageUnit = 71, kLdir = 10;

// Structure: node 1 at (1, 0, 0), node 2 at (2, 0, 0), equations 1 to 6 for their translations.
// Fluid: node 1 at (0, 0, 0), nodes 2 and 3 at (1, 0, 0).
struct PairFile : ::testing::Test {
    testing_support::ScratchDir dir{"vykf_fsi_pairing"};
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run{5000, in, out, err};
    std::int32_t lmax = 1000;
    const std::vector<double> VEL = {10, 20, 30, 40, 50, 60}, DISP = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};

    PairFile() {
        run.FSI.NS = 2;
        run.FSI.NU = 6;
        run.FSI.LDIR = kLdir;
        run.scratch.unit = kStructureUnit;
        run.scratch.lrec = 24;
        EXPECT_TRUE(run.units.open(kStructureUnit, (dir.dir / "STRUCT").string(),
                                   OpenSpec{FileStatus::Replace, FileAction::ReadWrite, 24}));
        // Directory entries 1, 55 and 87: coordinates from record 5, velocities from 9, displacements
        // from 11.
        run.A.int_at(1 * kLdir) = 5;
        run.A.int_at(55 * kLdir) = 9;
        run.A.int_at(87 * kLdir) = 11;
        const double xs[6] = {1, 2, 0, 0, 0, 0};
        const std::int32_t ids[12] = {1, 4, 2, 5, 3, 6, 0, 0, 0, 0, 0, 0};
        run.units.write_direct(kStructureUnit, 5, xs, 24);
        run.units.write_direct(kStructureUnit, 6, xs + 3, 24);
        run.units.write_direct(kStructureUnit, 7, ids, 24);
        run.units.write_direct(kStructureUnit, 8, ids + 6, 24);
        for (int r = 0; r < 2; ++r) {
            run.units.write_direct(kStructureUnit, 9 + r, VEL.data() + 3 * r, 24);
            run.units.write_direct(kStructureUnit, 11 + r, DISP.data() + 3 * r, 24);
        }
    }
    ~PairFile() override { run.units.close_all(); }

    // The image of a fluid work array of three nodes: model block at word 5, equation numbers at
    // word `lid`, coordinates at word 59; `m` doubles are written, `model` is its word 3.
    void write_image(std::int64_t m = 38, std::int32_t model = 5, std::int32_t lid = 41) {
        std::vector<std::int32_t> w(2 * 38, 0);
        w[2] = model;
        w[5 + 2 - 1] = lid;
        w[5 + 3 - 1] = 59;
        w[5 + 29 - 1] = 3;
        for (int k = 0; k < 18; ++k)
            w[41 - 1 + k] = 100 + k;
        const double cord[9] = {0, 0, 0, 1, 0, 0, 1, 0, 0};
        std::memcpy(&w[59 - 1], cord, sizeof cord);
        std::vector<double> items(38);
        std::memcpy(items.data(), w.data(), 38 * sizeof(double));
        EXPECT_TRUE(run.units.open(kImageUnit, (dir.dir / "IMAGE").string(), OpenSpec{FileStatus::Replace}));
        WRITED(run, items, std::min<std::int64_t>(m, 38), kImageUnit);
    }
    static std::vector<std::string> lines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
};

TEST_F(PairFile, StructureNodesPairWithTheirFluidNodesAndTheExchangeFollowsThem) {
    write_image();
    FSIMAT(run, lmax, kImageUnit, 38);
    EXPECT_EQ(run.FSI.IUFSP, 62);
    ASSERT_EQ(run.NFSPAR, 2);
    const std::vector<InterfacePair> pairs = read_pairs(run, 2);
    EXPECT_EQ(pairs[0].field1, 1);
    EXPECT_EQ(pairs[0].field2, 2);
    EXPECT_EQ(pairs[1].field1, 1);
    EXPECT_EQ(pairs[1].field2, 3);
    EXPECT_GE(lmax, 1000 + 12 + 12 + 76);

    // The dumps: every structure node with its 6 equation numbers, every fluid node of the image.
    const auto check = lines("CHECK"), checkf = lines("CHECKF");
    ASSERT_EQ(check.size(), 2u);
    // The fixed layouts (I5,1X,6I5,3F10.3) and (I5,1X,5I5,3F10.3) of the check listings.
    EXPECT_EQ(check[1], "    2     4    5    6    0    0    0     2.000     0.000     0.000");
    ASSERT_EQ(checkf.size(), 3u);
    EXPECT_EQ(checkf[2], "    3   112  113  114  115  116     1.000     0.000     0.000");

    // At the next step both fluid nodes at (1, 0, 0) move and flow with structure node 1.
    std::vector<double> CORD = {0, 0, 0, 1, 0, 0, 1, 0, 0}, CCORD = CORD, GNODE(36, 0.0);
    FSIRED(run, lmax, run.NTOT, kListingUnit, GNODE, 3, 0, CCORD, CORD, 3);
    for (int n : {2, 3})
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(CCORD[3 * (n - 1) + k], CORD[3 * (n - 1) + k] + DISP[k]);
            EXPECT_EQ(GNODE[gnode_at(kCurrent, k + 1, n)], VEL[k]);
        }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(CCORD[k], 0.0);
    // Their forces go to the structure under its node number.
    const std::vector<double> FWALL = {0, 0, 0, 1.5, 0, 0, 2.5, 0, 0};
    ZFLWRT(run, FWALL, 3, 3, lmax, run.NTOT, kListingUnit, (dir.dir / "ZFLUID").string());
    const auto z = lines((dir.dir / "ZFLUID").string());
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[1], "    1  0.15000D+01  0.00000D+00  0.00000D+00");
    EXPECT_EQ(z[2], "    1  0.25000D+01  0.00000D+00  0.00000D+00");
}

TEST_F(PairFile, NoCoincidenceLeavesTheExchangeOff) {
    run.units.write_direct(kStructureUnit, 5, std::vector<double>{7, 8, 0}.data(), 24);
    write_image();
    FSIMAT(run, lmax, kImageUnit, 38);
    EXPECT_EQ(run.NFSPAR, 0);
    EXPECT_TRUE(run.units.is_open(62));
}

TEST_F(PairFile, MissingShortAndInconsistentFilesStop) {
    struct Case {
        const char* name;
        std::int64_t written, asked;
        std::int32_t model, lid;
        const char* message;
    };
    const Case cases[] = {
        {"short image", 38, 40, 5, 41, "IMAGE"},
        {"model block outside", 38, 38, 70, 41,
         "PLACES ITS MODEL BLOCK AT WORDS 70 TO 99, OUTSIDE ITS 76 WORDS"},
        {"equation numbers outside", 38, 38, 5, 70, "PLACES ITS EQUATION NUMBERS AT WORDS 70 TO 87"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_image(c.written, c.model, c.lid);
        try {
            FSIMAT(run, lmax, kImageUnit, c.asked);
            ADD_FAILURE() << "no stop";
        } catch (const RunStop& stop) {
            EXPECT_THAT(stop.message(), HasSubstr(c.message));
        }
    }
    run.units.close(kImageUnit);
    try {
        FSIMAT(run, lmax, kImageUnit, 38);
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_THAT(stop.message(),
                    HasSubstr("THE WORK-ARRAY IMAGE OF THE FLUID MODEL IS NOT OPEN (UNIT 71)"));
    }
    run.units.close(kStructureUnit);
    EXPECT_THROW(FSIMAT(run, lmax, kImageUnit, 38), RunStop);
    // A work array too small for the image.
    std::int32_t near_end = run.NTOT - 20;
    EXPECT_TRUE(run.units.open(kStructureUnit, (dir.dir / "STRUCT").string(),
                               OpenSpec{FileStatus::Old, FileAction::ReadWrite, 24}));
    write_image();
    EXPECT_THROW(FSIMAT(run, near_end, kImageUnit, 38), RunStop);
    run.units.console().flush();
    EXPECT_THAT(out.str(), HasSubstr("NO MEMORY FOR SOLVING THE PROBLEM!!!"));
}

} // namespace
} // namespace vykf

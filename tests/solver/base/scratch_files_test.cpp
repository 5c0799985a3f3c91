#include "solver/base/run_stop.h"
#include "solver/base/scratch_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

namespace vykf {
namespace {

namespace fs = std::filesystem;

struct ScratchFiles : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{10, in, console, err};
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vykf_scratch_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        run.units.close_all();
        fs::remove_all(dir);
    }
    std::string file(const char* name) { return (dir / name).string(); }
};

TEST_F(ScratchFiles, WritedRecordDivisionAndReadBack) {
    std::vector<double> a(65000);
    std::iota(a.begin(), a.end(), 1.0);
    ASSERT_TRUE(run.units.open(31, file("v.bin"), {FileStatus::Replace, FileAction::ReadWrite}));
    WRITED(run, a, 65000, 31);
    WRITED(run, a, 0, 31); // one empty record
    run.units.close(31);
    // Three records of 30000, 30000 and 5000 values and one empty record, each framed by 4-byte lengths.
    EXPECT_EQ(fs::file_size(file("v.bin")), (65000 + 0) * 8u + 4 * 8u);
    std::ifstream raw(file("v.bin"), std::ios::binary);
    std::uint32_t len;
    raw.read(reinterpret_cast<char*>(&len), 4);
    EXPECT_EQ(len, 240000u);

    ASSERT_TRUE(run.units.open(31, file("v.bin"), {FileStatus::Old, FileAction::Read}));
    std::vector<double> b(65000, -1.0), none;
    READD(run, b, 65000, 31);
    READD(run, none, 0, 31);
    EXPECT_EQ(a, b);
    EXPECT_THROW(READD(run, b, 10, 31), RunStop); // past the end of the file
}

TEST_F(ScratchFiles, DirectAccessReadsRecordAfterRecord) {
    {
        std::ofstream f(file("d.bin"), std::ios::binary);
        for (double v = 1; v <= 6; ++v)
            f.write(reinterpret_cast<const char*>(&v), 8);
        for (std::int32_t i = 1; i <= 4; ++i)
            f.write(reinterpret_cast<const char*>(&i), 4);
    }
    ASSERT_TRUE(run.units.open(61, file("d.bin"), {FileStatus::Old, FileAction::Read, 16}));
    std::vector<double> a(5, 0.0);
    std::int32_t irec = 0;
    READDD(run, a, 5, 61, irec, 16); // records of 2, 2 and 1 values
    EXPECT_EQ(irec, 3);
    EXPECT_EQ(a, (std::vector<double>{1, 2, 3, 4, 5}));
    READDD(run, a, 0, 61, irec, 16);
    EXPECT_EQ(irec, 3);
    std::vector<std::int32_t> ia(3, 0);
    irec = 3; // the integers start in record 4
    IREADD(run, ia, 3, 61, irec, 16);
    EXPECT_EQ(irec, 4);
    EXPECT_EQ(ia, (std::vector<std::int32_t>{1, 2, 3}));
    irec = 10;
    EXPECT_THROW(READDD(run, a, 1, 61, irec, 16), RunStop); // no such record
}

TEST_F(ScratchFiles, DebugPrints) {
    std::vector<double> a{1, -2, 3, 4, 5};
    WRRSCR(run, a, 5, "VECT");
    std::vector<std::int32_t> ia{1, 2, 3, 4, 5, 6, 7, 8};
    IWRR(run, ia, 8, "INTS");
    IWRR(run, ia, -1, "NONE");
    EXPECT_EQ(console.str(), "VECT\n"
                             "   1.000000000D+00  -2.000000000D+00   3.000000000D+00   4.000000000D+00\n"
                             "   5.000000000D+00\n"
                             "INTS\n"
                             "         1         2         3         4         5         6         7\n"
                             "         8\n"
                             "NONE\n");
}

} // namespace
} // namespace vykf

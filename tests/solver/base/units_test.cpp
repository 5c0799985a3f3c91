#include "solver/base/run.h"

#include "fixtures/solver/scratch_dir.h"
#include "tests/solver/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

// A unit switched to CR LF records ends every record of a formatted or list-directed write with
// CR LF; other units keep LF.
TEST(Units, CrLfRecordsPerUnit) {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(10, in, out, err);
    run.units.open_memory(51);
    run.units.open_memory(52);
    EXPECT_FALSE(run.units.crlf(51));
    run.units.set_crlf(51, true);
    EXPECT_TRUE(run.units.crlf(51));
    run.out(51).write("(I3,/,I3)", 1, 2);
    run.out(51).list("A", 3);
    run.out(52).write("(I3,/,I3)", 1, 2);
    EXPECT_EQ(run.units.memory_text(51), "  1\r\n  2\r\n A           3\r\n");
    EXPECT_EQ(run.units.memory_text(52), "  1\n  2\n");
    EXPECT_FALSE(run.units.crlf(99));
}

// A file whose writes fail (the full-disk device) is found by check_writes and again at its
// close, once; memory units and files read to their end are not write failures.
TEST(Units, WriteFailuresAreRecordedOnce) {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(10, in, out, err);
    ASSERT_TRUE(run.units.open(61, "/dev/full", {FileStatus::Unknown, FileAction::Write}));
    ASSERT_TRUE(run.units.open(62, "/dev/null", {FileStatus::Old, FileAction::Read}));
    run.units.open_memory(63);
    std::string line;
    EXPECT_FALSE(run.units.read_line(62, line));
    run.out(63).list("kept");
    EXPECT_TRUE(run.units.check_writes());
    run.out(61).write("(A)", std::string(100000, 'x'));
    EXPECT_FALSE(run.units.check_writes());
    run.units.close_all();
    EXPECT_EQ(run.units.write_failures(), std::vector<std::string>{"/dev/full"});
    EXPECT_NE(write_failure_message("/dev/full").find("\"/dev/full\" COULD NOT BE WRITTEN WHOLE"),
              std::string::npos);
}

TEST(FortranWriter, CrLfWriter) {
    std::ostringstream os;
    FortranWriter w(os, true);
    w.write("(2I2)", 1, 2, 3);
    EXPECT_EQ(os.str(), " 1 2\r\n 3\r\n");
}

// A staged output is written under ".<name>.part" and takes its name when closed: an earlier file of
// the name stays until then, a link of the name is replaced (its target never written), and a
// second open of the name while the first holds it is refused as busy.
TEST(Units, StagedOutputsTakeTheirNameWhenClosed) {
    namespace fs = std::filesystem;
    testing_support::ScratchDir scratch("vykf_units_staged");
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(10, in, out, err);
    std::ofstream("out.lst") << "earlier";
    std::ofstream("target.txt") << "kept";
    fs::create_symlink("target.txt", "link.lst");
    const OpenSpec staged{FileStatus::Replace, FileAction::Write, 0, false, true};
    ASSERT_TRUE(run.units.open(71, "out.lst", staged));
    ASSERT_TRUE(run.units.open(72, "link.lst", staged));
    EXPECT_EQ(run.units.staged_path(71), ".out.lst.part");
    std::string why;
    EXPECT_FALSE(run.units.open(73, "out.lst", staged, &why));
    EXPECT_EQ(why, kFileBusy);
    run.out(71).write("(A)", "new listing");
    run.out(72).write("(A)", "through no link");
    EXPECT_EQ(testing_support::read_file("out.lst"), "earlier");
    run.units.close(71);
    run.units.close(72);
    EXPECT_EQ(testing_support::read_file("out.lst"), "new listing\n");
    EXPECT_FALSE(fs::exists(".out.lst.part"));
    EXPECT_FALSE(fs::is_symlink("link.lst"));
    EXPECT_EQ(testing_support::read_file("link.lst"), "through no link\n");
    EXPECT_EQ(testing_support::read_file("target.txt"), "kept");
    // Closed with DELETE, a staged output leaves nothing and the earlier file stays.
    ASSERT_TRUE(run.units.open(74, "out.lst", staged));
    run.units.close(74, CloseStatus::Delete);
    EXPECT_EQ(testing_support::read_file("out.lst"), "new listing\n");
    EXPECT_FALSE(fs::exists(".out.lst.part"));
}

// The special names an output is never written to, by kind; regular files and links are none.
TEST(Units, SpecialFileKindsByName) {
    EXPECT_EQ(special_file_kind("/dev/null"), "a character device");
    EXPECT_EQ(special_file_kind("/"), "a directory");
    EXPECT_EQ(special_file_kind("/no/such/name"), "");
    EXPECT_EQ(staging_name("dir/sub/case.lst"), "dir/sub/.case.lst.part");
    EXPECT_EQ(staging_name("case.unv"), ".case.unv.part");
}

} // namespace
} // namespace vykf

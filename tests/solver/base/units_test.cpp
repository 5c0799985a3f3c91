#include "solver/base/run.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace vykf

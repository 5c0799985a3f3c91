#include "solver/base/run.h"

#include <gtest/gtest.h>

#include <sstream>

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

TEST(FortranWriter, CrLfWriter) {
    std::ostringstream os;
    FortranWriter w(os, true);
    w.write("(2I2)", 1, 2, 3);
    EXPECT_EQ(os.str(), " 1 2\r\n 3\r\n");
}

} // namespace
} // namespace vykf

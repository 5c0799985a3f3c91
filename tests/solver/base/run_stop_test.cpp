// The family of stops: each writes its text in its one shape, where its echo says, and stops the
// run with that text as a fatal stop.
#include "solver/base/run_stop.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "solver/base/run.h"

namespace vykf {
namespace {

struct Stops : ::testing::Test {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run{1000, in, out, err};
    void SetUp() override { run.units.open_memory(kListingUnit); }
};

TEST_F(Stops, EachStopWritesItsShapeWhereItsEchoSays) {
    struct Case {
        const char* name;
        std::function<void(vykf::Run&)> stop;
        std::string text;
        bool on_listing, on_console;
    };
    const Case cases[] = {
        {"pass on the listing",
         [](vykf::Run& r) {
             stop_pass(r, "G3HEX8", "NGAUS = 7 IS OUTSIDE 1 TO 5", StopEcho::listing(kListingUnit));
         },
         " *** G3HEX8: NGAUS = 7 IS OUTSIDE 1 TO 5 - STOPPING CALCULATION", true, false},
        {"group on the listing and the console",
         [](vykf::Run& r) {
             stop_pass(r, "ELEMENT GROUP 1 (NETIP = 3)", "NO PASS",
                       StopEcho::listing_and_console(kListingUnit));
         },
         " *** ELEMENT GROUP 1 (NETIP = 3): NO PASS - STOPPING CALCULATION", true, true},
        {"pass whose listing is the console",
         [](vykf::Run& r) { stop_pass(r, "G2IMPL", "WHY", StopEcho::listing_and_console(kConsole)); },
         " *** G2IMPL: WHY - STOPPING CALCULATION", false, true},
        {"calculation, reported by main",
         [](vykf::Run& r) { stop_calculation(r, "*** THE SKYLINE PROFILE DOES NOT FIT"); },
         "*** THE SKYLINE PROFILE DOES NOT FIT - STOPPING CALCULATION", false, false},
        {"not available", [](vykf::Run&) { stop_not_available("THE ELEMENT PASS G3ALE"); },
         "*** THE ELEMENT PASS G3ALE IS NOT AVAILABLE IN THIS SOLVER - STOPPING CALCULATION", false, false},
        {"card field", [](vykf::Run&) { stop_input("file \"a.dat\", line 4, field 2: bad"); },
         "*** ERROR IN INPUT DATA: file \"a.dat\", line 4, field 2: bad", false, false},
        {"file", [](vykf::Run&) { stop_file("CONST.TXT", "CANNOT BE OPENED"); },
         "*** THE FILE \"CONST.TXT\" CANNOT BE OPENED", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.units.open_memory(kListingUnit);
        out.str("");
        try {
            c.stop(run);
            ADD_FAILURE() << "no stop";
        } catch (const RunStop& stop) {
            EXPECT_EQ(stop.kind(), StopKind::Fatal);
            EXPECT_EQ(stop.exit_status(), 1);
            EXPECT_EQ(stop.message(), c.text);
        }
        const std::string listing = run.units.memory_text(kListingUnit);
        EXPECT_EQ(listing.find(c.text) != std::string::npos, c.on_listing) << listing;
        EXPECT_EQ(out.str().find(c.text) != std::string::npos, c.on_console) << out.str();
        // Written once where it is written.
        EXPECT_EQ(out.str().find(c.text, out.str().find(c.text) + 1), std::string::npos);
    }
}

} // namespace
} // namespace vykf

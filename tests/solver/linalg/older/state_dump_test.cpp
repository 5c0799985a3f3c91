// The model-state dump: "DATA.FLU" parsed back line by line, a clear, and the restore of every word
// and value (the reals to the five digits of D13.5).
#include "solver/base/model_blocks.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/older/state_dump.h"
#include "tests/solver/linalg/dump_test_support.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace vykf {
namespace {

using testing_support::field;
using testing_support::lines_of;

class StateDump : public testing_support::DumpTest {
protected:
    StateDump() {
        CHTOHD(run_.HEADNG(), "A HEADING OF THE STATE DUMP");
        for (int k = 1; k <= im::kWords; ++k)
            run_.imodel(k) = 7 * k - 100;
        for (int k = 1; k <= rm::kWords; ++k)
            run_.rmodel(k) = 1.234567891e-3 * k * (k % 2 ? 1 : -1);
    }
    // The blocks and the first NA values of A (NA = 2: the 4 words of MODDIR).
    ModelState state(int nint = im::kWords, int nreal = rm::kWords, std::int64_t na = 2) {
        return ModelState{run_.HEADNG(), run_.IMODEL(), run_.RMODEL(), nint, nreal, na};
    }
};

TEST_F(StateDump, DataFileHasTheHeadingAndANamedLineAWord) {
    DMPSAV(run_, state(46, 11, 20), 1, 2);
    run_.units.close_all();
    const auto lines = lines_of("DATA.FLU");
    ASSERT_EQ(lines.size(), 1u + 46u + 11u);
    EXPECT_EQ(lines[0], "A HEADING OF THE STATE DUMP" + std::string(80 - 27, ' '));
    const char* some[] = {"LVREME", "LNTABF", "LID   ", "LCORD "};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(lines[1 + k].substr(0, 7), std::string(some[k]) + "=");
    // The table's 21st name is LMAX (it has no LFWALL), its 42nd KKORAK; beyond 42 names are blank.
    EXPECT_EQ(lines[21].substr(0, 7), "LMAX  =");
    EXPECT_EQ(lines[42].substr(0, 7), "KKORAK=");
    EXPECT_EQ(lines[43].substr(0, 7), "      =");
    for (int k = 1; k <= 46; ++k) {
        const std::string& l = lines[static_cast<std::size_t>(k)];
        ASSERT_EQ(l.size(), 17u) << l;
        EXPECT_EQ(field(l, 8, 10), 7 * k - 100) << l;
    }
    EXPECT_EQ(lines[47].substr(0, 7), "GUSM  =");
    EXPECT_EQ(lines[57].substr(0, 7), "VVREME=");
    EXPECT_EQ(lines[47], "GUSM  =  0.12346D-02");
    for (int k = 1; k <= 11; ++k) {
        const std::string& l = lines[46u + static_cast<std::size_t>(k)];
        ASSERT_EQ(l.size(), 20u) << l;
        EXPECT_NEAR(field(l, 8, 13), run_.rmodel(k), 5e-5 * std::fabs(run_.rmodel(k))) << l;
    }
    // VECTOR.FLU: one unformatted record of the 20 values.
    const auto recs = testing_support::records(testing_support::read_file("VECTOR.FLU"));
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].size(), 20u * 8u);
}

TEST_F(StateDump, ClearAndRestore) {
    run_.MODDIR()[0] = 46;
    run_.MODDIR()[3] = 131;
    const std::vector<std::int32_t> words(run_.A.words(1, 4).begin(), run_.A.words(1, 4).end());
    std::vector<double> reals(run_.RMODEL().begin(), run_.RMODEL().end());
    DMPSAV(run_, state(), 1, 2);
    DMPCLR(run_, state());
    std::string heading;
    HDTOCH(run_.HEADNG(), heading);
    EXPECT_EQ(heading, std::string(80, ' '));
    for (int k = 1; k <= im::kWords; ++k)
        EXPECT_EQ(run_.imodel(k), 0);
    for (std::int32_t w : run_.A.words(1, 4))
        EXPECT_EQ(w, 0);
    // From the units DMPSAV left open and rewound.
    DMPRED(run_, state(), 1, 2);
    EXPECT_FALSE(run_.units.is_open(1));
    EXPECT_FALSE(run_.units.is_open(2));
    for (int k = 1; k <= im::kWords; ++k)
        EXPECT_EQ(run_.imodel(k), 7 * k - 100) << k;
    for (int k = 1; k <= rm::kWords; ++k)
        EXPECT_NEAR(run_.rmodel(k), reals[k - 1], 5e-5 * std::fabs(reals[k - 1])) << k;
    const auto back = run_.A.words(1, 4);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), words.begin()));
    HDTOCH(run_.HEADNG(), heading);
    EXPECT_EQ(heading.substr(0, 27), "A HEADING OF THE STATE DUMP");

    // A new run reads the files themselves.
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run other{4000, in, out, err};
    DMPRED(other, ModelState{other.HEADNG(), other.IMODEL(), other.RMODEL(), im::kWords, rm::kWords, 2}, 1,
           2);
    EXPECT_EQ(other.imodel(im::KKORAK), 7 * im::KKORAK - 100);
}

TEST_F(StateDump, Refusals) {
    EXPECT_THROW(DMPSAV(run_, state(47), 1, 2), RunStop);
    EXPECT_THROW(DMPSAV(run_, state(46, 12), 1, 2), RunStop);
    EXPECT_THROW(DMPSAV(run_, state(46, 11, 2001), 1, 2), RunStop);
    EXPECT_FALSE(std::filesystem::exists("DATA.FLU"));
    try {
        DMPRED(run_, state(), 1, 2);
        ADD_FAILURE();
    } catch (const RunStop& s) {
        EXPECT_NE(s.message().find("\"DATA.FLU\""), std::string::npos) << s.message();
    }
    // A file cut after 10 integer words.
    DMPSAV(run_, state(), 1, 2);
    run_.units.close_all();
    auto lines = lines_of("DATA.FLU");
    {
        std::ofstream f("DATA.FLU");
        for (int k = 0; k < 11; ++k)
            f << lines[k] << "\n";
    }
    try {
        DMPRED(run_, state(), 1, 2);
        ADD_FAILURE();
    } catch (const RunStop& s) {
        EXPECT_NE(s.message().find("ends before integer word 11"), std::string::npos) << s.message();
    }
    // An unreadable value names the file and the line.
    lines[5].replace(10, 3, "x!y");
    {
        std::ofstream f("DATA.FLU");
        for (const auto& l : lines)
            f << l << "\n";
    }
    try {
        DMPRED(run_, state(), 1, 2);
        ADD_FAILURE();
    } catch (const RunStop& s) {
        EXPECT_NE(s.message().find("DATA.FLU"), std::string::npos) << s.message();
        EXPECT_NE(s.message().find("6"), std::string::npos) << s.message();
    }
}

} // namespace
} // namespace vykf

// The interface check listings "CHECK" and "CHECKF" parsed back field by field, and the header
// words of an interface record.
#include "solver/base/run_stop.h"
#include "solver/linalg/older/check_listings.h"
#include "tests/solver/linalg/dump_test_support.h"

namespace vykf {
namespace {

using testing_support::field;
using testing_support::lines_of;

class CheckListings : public testing_support::DumpTest {};

TEST_F(CheckListings, NodeTableColumnByColumn) {
    // Two nodes; coordinates one column a direction, codes one column a code.
    const std::vector<double> cord = {1.5, -2.25, 10.0, 20.125, 0.0, 3.0};
    std::vector<std::int32_t> codes(12);
    for (int c = 0; c < 6; ++c)
        for (int n = 0; n < 2; ++n)
            codes[c * 2 + n] = 10 * (n + 1) + c;
    CHKNOD(run_, 40, cord, codes, 2);
    EXPECT_FALSE(run_.units.is_open(40));
    const auto lines = lines_of("CHECK");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "    1    10   11   12   13   14   15     1.500    10.000     0.000");
    for (int n = 0; n < 2; ++n) {
        const std::string& l = lines[n];
        ASSERT_EQ(l.size(), 5u + 1u + 30u + 30u);
        EXPECT_EQ(field(l, 1, 5), n + 1);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(field(l, 7 + 5 * c, 5), 10 * (n + 1) + c);
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(field(l, 37 + 10 * d, 10), cord[d * 2 + n]);
    }
}

TEST_F(CheckListings, InterfaceRecordsWithFiveOfTheirSixIntegers) {
    const std::vector<double> reals = {1, 2, 3, -4.5, 5.25, 6};
    const std::vector<std::int32_t> ints = {1, 2, 3, 4, 5, 99, 11, 12, 13, 14, 15, 99};
    CHKELM(run_, 41, reals, ints, 2);
    const auto lines = lines_of("CHECKF");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "    2    11   12   13   14   15    -4.500     5.250     6.000");
    EXPECT_EQ(lines[0].find("99"), std::string::npos);
    const std::vector<double> short_reals = {1, 2};
    EXPECT_THROW(CHKELM(run_, 41, short_reals, ints, 1), RunStop);
}

TEST(HDRFLD, WordsThreeFourAndThirty) {
    std::vector<std::int32_t> rec(30);
    for (int k = 0; k < 30; ++k)
        rec[k] = 100 + k + 1;
    std::int32_t a = 0, b = 0, c = 0;
    HDRFLD(rec, a, b, c);
    EXPECT_EQ(a, 103);
    EXPECT_EQ(b, 104);
    EXPECT_EQ(c, 130);
    rec.pop_back();
    EXPECT_THROW(HDRFLD(rec, a, b, c), RunStop);
}

} // namespace
} // namespace vykf

#include "solver/base/card_decoder.h"
#include "solver/base/card_reader.h"
#include "solver/base/run_stop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vykf {
namespace {

TEST(CardDecoder, FixedColumns) {
    std::int32_t a = -1, b = -1, c = -1, d = -1;
    read_fixed(Card("    1 1 2  -12"), "(4I5)", a, b, c, d);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(c, -12);
    EXPECT_EQ(d, 0);
    double x = -1, y = -1;
    read_fixed(Card("       150 1.5D+03"), "(F10.5,F8.2)", x, y);
    EXPECT_DOUBLE_EQ(x, 0.0015);
    EXPECT_DOUBLE_EQ(y, 1500.0);
}

TEST(CardDecoder, ListDirected) {
    std::int32_t n = 0;
    double v[3] = {9, 9, 9};
    read_list(Card("  7, 1.5 2.5e1,,"), n, v[0], v[1], v[2]);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], 25.0);
    EXPECT_EQ(v[2], 9); // null value leaves the target
}

TEST(CardDecoder, BadFieldNamesFileLineAndColumns) {
    std::int32_t a;
    try {
        read_fixed(Card("   x5", "model.dat", 12), "(I5)", a);
        FAIL();
    } catch (const RunStop& s) {
        EXPECT_NE(s.message().find("model.dat"), std::string::npos) << s.message();
        EXPECT_NE(s.message().find("line 12"), std::string::npos) << s.message();
        EXPECT_NE(s.message().find("columns 1-5"), std::string::npos) << s.message();
    }
}

TEST(CardReader, SkipsCommentsDropsCr) {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(100, in, out, err);
    run.units.open_memory(kInputUnit, "C comment\r\nC*x\nc not a comment\r\nSTOP\r\n");
    Card card;
    RDCARD(run, card, kInputUnit);
    EXPECT_EQ(card.image.substr(0, 16), "c not a comment ");
    EXPECT_EQ(card.line, 3);
    RDCARD(run, card, kInputUnit);
    EXPECT_EQ(card.image.size(), 130u);
    EXPECT_EQ(card.image.substr(0, 5), "STOP ");
    EXPECT_THROW(RDCARD(run, card, kInputUnit), RunStop);
}

} // namespace
} // namespace vykf

#include "solver/base/card_decoder.h"
#include "solver/base/card_reader.h"
#include "solver/base/run_stop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace vykf {
namespace {

TEST(CardDecoder, IntegerFieldsTable) {
    struct Case {
        const char* field;
        bool ok;
        std::int64_t value;
    };
    const Case cases[] = {
        {"    7", true, 7},  {"1 2  ", true, 12}, {"     ", true, 0},  {"  -12", true, -12},
        {"+  3 ", true, 3},  {"- 4  ", true, -4}, {"12.0 ", false, 0}, {"  x5 ", false, 0},
        {"  -  ", false, 0}, {"1e3  ", false, 0}, {"1-2  ", false, 0},
    };
    for (const Case& c : cases) {
        std::int64_t v = -99;
        EXPECT_EQ(parse_int_field(c.field, v), c.ok) << '"' << c.field << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << '"' << c.field << '"';
        }
    }
}

TEST(CardDecoder, RealFieldsTable) {
    struct Case {
        const char* field;
        int d;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"       150", 5, true, 0.0015}, // implied decimal point: the last d digits are the fraction
        {"   0.7    ", 5, true, 0.7},    // a typed point fixes the value
        {"          ", 2, true, 0.0},    // blank reads as zero
        {" 1 5 0    ", 2, true, 1.5},    // blanks inside are ignored
        {"1.5D+03   ", 3, true, 1500.0}, // D exponent
        {"1.5e-3    ", 3, true, 0.0015}, // lower-case E exponent
        {"  2.5-3   ", 3, true, 0.0025}, // bare signed exponent
        {"  2.5+3   ", 3, true, 2500.0},
        {"    15E1  ", 1, true, 15.0}, // implied point, then the
                                       // exponent: 1.5 x 10
        {"  -1.25   ", 2, true, -1.25},
        {"  +.5     ", 2, true, 0.5},
        {"   5.     ", 2, true, 5.0},
        {"1.0E-400  ", 2, true, 0.0}, // underflow reads as zero
        {"  1.2.3   ", 2, false, 0},
        {"  abc     ", 2, false, 0},
        {"  1.0E    ", 2, false, 0},
        {"   .      ", 2, false, 0},
        {"1.0E+400  ", 2, false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(parse_real_field(c.field, c.d, 0, v), c.ok) << '"' << c.field << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.field << '"';
        }
    }
}

TEST(CardDecoder, FixedLayouts) {
    std::int32_t n = -1, a[15];
    std::fill(std::begin(a), std::end(a), -1);
    read_fixed(Card("        45    1    1    1    1    0    1"), "(I10,15I5)", n, std::span<std::int32_t>(a));
    EXPECT_EQ(n, 45);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[5], 1);
    EXPECT_EQ(a[6], 0); // beyond the text: blank columns
    EXPECT_EQ(a[14], 0);

    std::int32_t ialfa, indsc, iform, maxit, metod, mband, iskipf, isymm, ispars;
    double epsta, epstr, relax;
    read_fixed(Card("    1    0    0   20      0.00    0.0010    1    0    0    0    0       150"),
               "(4I5,2F10.2,5I5,F10.5)", ialfa, indsc, iform, maxit, epsta, epstr, metod, mband, iskipf,
               isymm, ispars, relax);
    EXPECT_EQ(maxit, 20);
    EXPECT_DOUBLE_EQ(epstr, 0.001);
    EXPECT_EQ(metod, 1);
    EXPECT_DOUBLE_EQ(relax, 0.0015);

    std::string heading;
    std::int32_t k;
    double dt;
    read_fixed(Card("Plane channel"), "(A80)", heading);
    EXPECT_EQ(heading, "Plane channel" + std::string(67, ' '));
    read_fixed(Card("    3 1.000D-02"), "(I5,D10.3)", k, dt);
    EXPECT_EQ(k, 3);
    EXPECT_DOUBLE_EQ(dt, 0.01);
    std::int32_t x = -1, y = -1;
    read_fixed(Card("  12345  678"), "(2X,I3,T9,I4)", x, y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 678);
}

TEST(CardDecoder, FreeLayoutTable) {
    struct Case {
        const char* text;
        int count;
        std::int32_t n;
        double v0, v1;
    };
    const Case cases[] = {
        {"12 2 0.5", 3, 12, 2, 0.5},    {"12, 2, 0.5", 3, 12, 2, 0.5}, {"  12 ,2 ,  5.0D-1  ", 3, 12, 2, 0.5},
        {"12,,0.5", 3, 12, -1, 0.5},    // two commas: the target keeps its value
        {"12 2*3.5", 3, 12, 3.5, 3.5},  // repeat count
        {"12 1 / 99 99", 2, 12, 1, -1}, // a slash ends the card
        {"12 1", 2, 12, 1, -1},
    };
    for (const Case& c : cases) {
        std::int32_t n = -1;
        double v0 = -1, v1 = -1;
        EXPECT_EQ(read_list_partial(Card(c.text), n, v0, v1), c.count) << c.text;
        EXPECT_EQ(n, c.n) << c.text;
        EXPECT_DOUBLE_EQ(v0, c.v0) << c.text;
        EXPECT_DOUBLE_EQ(v1, c.v1) << c.text;
    }
    std::int32_t n = 0;
    double xyz[3];
    std::int32_t codes[5];
    read_list(Card("7 1 0 1 0 1 0.5 2.5e1 -3"), n, std::span<std::int32_t>(codes), std::span<double>(xyz));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(codes[2], 1);
    EXPECT_DOUBLE_EQ(xyz[1], 25.0);
    EXPECT_DOUBLE_EQ(xyz[2], -3.0);
}

TEST(CardDecoder, BadFieldsStopNamingFileLineAndField) {
    struct Case {
        const char* text;
        const char* format; // nullptr: free layout of an integer and a real
        const char* expected;
    };
    const Case cases[] = {
        {"   x5", "(I5)", "columns 1-5"},
        {"    1  2.5", "(I5,I5)", "field 2 (columns 6-10)"},
        {"    1 abc", "(I5,F10.2)", "not a number"},
        {"7 x", nullptr, "field 2"},
        {"7.5 1", nullptr, "not an integer"},
        {"7", nullptr, "fewer values"},
    };
    for (const Case& c : cases) {
        Card card(c.text, "model.dat", 12);
        try {
            std::int32_t i = 0, j = 0;
            double r = 0;
            if (!c.format)
                read_list(card, i, r);
            else if (std::string(c.format) == "(I5,I5)")
                read_fixed(card, c.format, i, j);
            else if (std::string(c.format) == "(I5)")
                read_fixed(card, c.format, i);
            else
                read_fixed(card, c.format, i, r);
            ADD_FAILURE() << "no stop for " << c.text;
        } catch (const RunStop& s) {
            EXPECT_EQ(s.kind(), StopKind::Fatal);
            EXPECT_NE(s.message().find("model.dat"), std::string::npos) << s.message();
            EXPECT_NE(s.message().find("line 12"), std::string::npos) << s.message();
            EXPECT_NE(s.message().find(c.expected), std::string::npos) << s.message();
        }
    }
}

// While free format is announced, a numeric field that holds two values is refused; blanks around
// a value, and the described reading of blanks inside a field otherwise, are kept.
TEST(CardDecoder, SplitFieldsRefusedOnlyWhenAsked) {
    struct Case {
        const char* text;
        bool refuse;        // the card refuses split fields
        bool split;         // the field holds blanks between its characters
        std::int32_t value; // read when not refused
    };
    const Case cases[] = {{"  1 2", false, true, 12}, {"  1 2", true, true, 0},  {"   12", true, false, 12},
                          {"12   ", true, false, 12}, {"     ", true, false, 0}, {" -1 5", true, true, 0}};
    for (const Case& c : cases) {
        Card card(c.text, "model.dat", 3);
        card.refuse_split_fields = c.refuse;
        std::int32_t v = -7;
        try {
            read_fixed(card, "(I5)", v);
            EXPECT_FALSE(c.refuse && c.split) << c.text;
            EXPECT_EQ(v, c.value) << c.text;
        } catch (const RunStop& s) {
            EXPECT_TRUE(c.refuse && c.split) << c.text;
            EXPECT_NE(s.message().find("field 1 (columns 1-5) \"" + std::string(c.text) +
                                       "\": the field holds two values"),
                      std::string::npos)
                << s.message();
        }
    }
    double r = 0;
    Card real(" 1.5 2.5", "model.dat", 4);
    real.refuse_split_fields = true;
    EXPECT_THROW(read_fixed(real, "(F10.2)", r), RunStop);
}

TEST(CardDecoder, CardImages) {
    EXPECT_TRUE(Card("C comment").is_comment());
    EXPECT_TRUE(Card("C*").is_comment());
    EXPECT_TRUE(Card("C-----").is_comment());
    EXPECT_TRUE(Card("C").is_comment()); // padded: "C "
    EXPECT_FALSE(Card("c comment").is_comment());
    EXPECT_FALSE(Card("CHANNEL").is_comment());
    EXPECT_EQ(Card(std::string(200, 'x')).image.size(), 130u);
    EXPECT_EQ(Card("ab\r").image.substr(0, 3), "ab ");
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
    std::string stop;
    card = read_card(run, kInputUnit, "(A4)", stop);
    EXPECT_EQ(stop, "STOP");
    EXPECT_EQ(card.image.size(), 130u);
    EXPECT_EQ(card.image.substr(0, 5), "STOP ");
    try {
        RDCARD(run, card, kInputUnit);
        FAIL() << "no stop at the end of the file";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.kind(), StopKind::Fatal);
        EXPECT_NE(s.message().find("after line 4"), std::string::npos) << s.message();
    }
}

// A card holds 130 columns: blanks beyond them are allowed, anything else stops the run naming the
// column; a long comment card is skipped as any other.
TEST(CardReader, NothingButBlanksBeyondColumn130) {
    const std::string body(130, '1');
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(100, in, out, err);
    run.units.open_memory(kInputUnit, "C " + std::string(200, 'c') + "\n" + body + "   \t \r\n" + body +
                                          "     25.0e-2\n");
    Card card;
    RDCARD(run, card, kInputUnit);
    EXPECT_EQ(card.image, body);
    EXPECT_EQ(card.line, 2);
    try {
        RDCARD(run, card, kInputUnit);
        FAIL() << "no stop for the text beyond column 130";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.kind(), StopKind::Fatal);
        EXPECT_NE(s.message().find("line 3, column 136 \"25.0e-2\": a card holds 130 columns"),
                  std::string::npos)
            << s.message();
    }
}

} // namespace
} // namespace vykf

#include <random>

namespace vykf {
namespace {

// Random and mutated card images either decode or stop the run with a message; nothing else.
TEST(CardDecoder, MutatedCardsNeverCrash) {
    std::mt19937 rng(12345);
    const std::string alphabet = "0123456789 +-.,/*eEdD'\"xC\t\r";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), len(0, 140);
    for (int k = 0; k < 3000; ++k) {
        std::string text(len(rng), ' ');
        for (char& c : text)
            c = alphabet[pick(rng)];
        Card card(text, "fuzz.dat", k + 1);
        std::int32_t i[8] = {};
        double r[6] = {};
        std::string a;
        try {
            read_fixed(card, "(I10,15I5)", i[0], std::span<std::int32_t>(i + 1, 7));
        } catch (const RunStop&) {
        }
        try {
            read_fixed(card, "(4I5,2F10.2,5I5,F10.5)", i[0], i[1], i[2], i[3], r[0], r[1], i[4], i[5], i[6],
                       i[7], i[0], r[2]);
        } catch (const RunStop&) {
        }
        try {
            read_fixed(card, "(A80)", a);
        } catch (const RunStop&) {
        }
        try {
            read_list_partial(card, i[0], std::span<std::int32_t>(i + 1, 5), std::span<double>(r, 3));
        } catch (const RunStop&) {
        }
    }
}

} // namespace
} // namespace vykf

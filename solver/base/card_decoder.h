#pragma once
// Decoding of card images by the reading rules of the card reader.
//
// Fixed-column cards: read_fixed(card, "(I10,15I5)", n, span). Iw reads an integer from the next w
// columns, Fw.d/Ew.d/Dw.d/Gw.d a real, Aw w characters, Lw a logical; nX skips n columns, Tn/TLn/TRn
// move to a column, n(...) repeats. Blanks inside a numeric field are ignored, an all-blank field
// reads as 0, a sign may lead. In a real field a typed decimal point fixes the value; without one
// the last d digits are the fraction. An exponent may follow, written with E or D or as a bare
// signed number (1.5-3).
//
// Free-layout cards: read_list(card, a, b, ...) reads values separated by blanks or commas; two
// commas in a row leave their target unchanged, r*value repeats a value, '/' ends the card.
//
// A field that cannot be read stops the run (fatal) with a message naming the file, the line and
// the field with its columns.
#include "solver/base/fortran_format.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vykf {

constexpr int kCardColumns = 130;

// A card image of exactly 130 columns (a shorter line is padded with blanks, a longer one cut) and
// where it came from.
struct Card {
    std::string image;
    std::string file; // file name, for messages
    long line = 0;    // line number in the file, from 1
    // A numeric field that holds blanks between its characters is refused instead of read with the
    // blanks ignored: set while the format card announces free format, where such a field is two
    // free-format values read in one field.
    bool refuse_split_fields = false;
    Card() : image(kCardColumns, ' ') {}
    // Makes the image from a line of text (tests, internal reads).
    explicit Card(std::string_view text, std::string file_name = {}, long line_no = 0);
    // A comment card: first two columns "C ", "C*" or "C-" (upper-case C only).
    bool is_comment() const;
};

// One target of a read list: an integer, a real, a text or a logical variable, or an array.
struct ReadTarget {
    enum Kind : std::uint8_t { Int, Int64, Real, Float, Text, Bool, IntArray, RealArray };
    Kind kind;
    void* p;
    std::size_t n = 1;
    ReadTarget(std::int32_t& v) : kind(Int), p(&v) {}
    ReadTarget(std::int64_t& v) : kind(Int64), p(&v) {}
    ReadTarget(double& v) : kind(Real), p(&v) {}
    ReadTarget(float& v) : kind(Float), p(&v) {}
    ReadTarget(std::string& v) : kind(Text), p(&v) {}
    ReadTarget(bool& v) : kind(Bool), p(&v) {}
    ReadTarget(std::span<std::int32_t> a) : kind(IntArray), p(a.data()), n(a.size()) {}
    ReadTarget(std::span<double> a) : kind(RealArray), p(a.data()), n(a.size()) {}
    ReadTarget(std::vector<std::int32_t>& a) : ReadTarget(std::span<std::int32_t>(a)) {}
    ReadTarget(std::vector<double>& a) : ReadTarget(std::span<double>(a)) {}
};

// Decodes the fields of a card by a fixed-column format into the targets, left to right.
void decode_fixed(const Card& card, const FortranFormat& fmt, std::span<const ReadTarget> targets);
// Decodes a free-layout card; returns the number of values read. With `all` true, a card holding
// fewer values than targets stops the run with a message.
int decode_list(const Card& card, std::span<const ReadTarget> targets, bool all);

template <class... T> void read_fixed(const Card& card, std::string_view fmt, T&&... targets) {
    const ReadTarget list[] = {ReadTarget(targets)...};
    decode_fixed(card, FortranFormat::cached(fmt), list);
}

// Reads every target from a free-layout card; too few values stop the run.
template <class... T> void read_list(const Card& card, T&&... targets) {
    const ReadTarget list[] = {ReadTarget(targets)...};
    decode_list(card, list, true);
}

// As read_list, but a short card is accepted: returns the number of values read.
template <class... T> int read_list_partial(const Card& card, T&&... targets) {
    const ReadTarget list[] = {ReadTarget(targets)...};
    return decode_list(card, list, false);
}

// Field conversions of the fixed-column rules (exposed for tests and internal reads). They return
// false when the text is not a number of the kind.
bool parse_int_field(std::string_view field, std::int64_t& value);
bool parse_real_field(std::string_view field, int d, int scale, double& value);

} // namespace vykf

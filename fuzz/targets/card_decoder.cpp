// The card decoder on the first lines of a card file: each line through four of the fixed layouts of
// the card readers (chosen by the line, so every layout meets every line of the seeds), with or
// without the refusal of split fields, and through the free layouts of the nodal and prescribed-value
// cards. A line either decodes or stops the run with a message; nothing else. An input is a few
// cards (kCards), so that each run is short and the fuzzer spends its time on new cards.
#include "solver/base/card_decoder.h"
#include "fuzz/fuzz_target.h"
#include "solver/base/run_stop.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace card_decoder_fuzz {

// A layout of the card readers and the kinds of its targets: i an integer, r a real, a a text.
struct Layout {
    const char* format;
    const char* kinds;
};

constexpr Layout kLayouts[] = {
    {"(A80)", "a"},
    {"(5I5)", "i"},
    {"(I10,15I5)", "iiiiiiiiii"},
    {"(4I5,2F10.2,5I5,F10.5)", "iiiirriiiiir"},
    {"(4I5)", "iiii"},
    {"(I5,D10.3)", "ir"},
    {"(I5,I10,7I5)", "iiiii"},
    {"(F10.3,I5,2F10.7,E10.3)", "rirrr"},
    {"(3F10.3,2I5,3F10.3)", "rrriirrr"},
    {"(4F10.3)", "rrrr"},
    {"(F10.3,6F10.7,I5)", "rrrrrrri"},
    {"(2I5,2F10.7,F10.3,I5,2F10.7,2I5)", "iirrrirrii"},
    {"(3I5,D10.3)", "iiir"},
    {"(13I10)", "iiiiiiiiiiiii"},
    {"(13I5)", "iiiiiiiiiiiii"},
    {"(F10.2,I5)", "ri"},
    {"(2F10.2)", "r"},
    {"(6D10.2)", "rrrrrr"},
    {"(5F10.3)", "rrrrr"},
    {"(15I5)", "ii"},
    {"(2I5)", "ii"},
    {"(2D10.3)", "rr"},
    {"(8I10)", "iiiiiiii"},
    {"(I10)", "i"},
};

// Decodes the card by the layout into fresh targets; a stop of the decoder is the expected refusal.
void decode(const vykf::Card& card, const Layout& layout) {
    const std::string_view kinds = layout.kinds;
    std::vector<std::int32_t> ints(kinds.size());
    std::vector<double> reals(kinds.size());
    std::vector<std::string> texts(kinds.size());
    std::vector<vykf::ReadTarget> targets;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (kinds[k] == 'i')
            targets.emplace_back(ints[k]);
        else if (kinds[k] == 'r')
            targets.emplace_back(reals[k]);
        else
            targets.emplace_back(texts[k]);
    }
    try {
        vykf::decode_fixed(card, vykf::FortranFormat::cached(layout.format), targets);
    } catch (const vykf::RunStop&) {
    }
}

// The free layouts: a nodal card (node, five codes, three coordinates) and a prescribed value.
void decode_free(const vykf::Card& card) {
    std::int32_t n = 0, codes[5] = {}, dof = 0, function = 0;
    double xyz[3] = {}, value = 0;
    try {
        vykf::read_list(card, n, codes[0], codes[1], codes[2], codes[3], codes[4], xyz[0], xyz[1], xyz[2]);
    } catch (const vykf::RunStop&) {
    }
    try {
        vykf::read_list_partial(card, n, dof, function, value);
    } catch (const vykf::RunStop&) {
    }
}

// Cards read from one input; the rest of a longer input is not read.
constexpr int kCards = 4;

} // namespace card_decoder_fuzz

VYKF_FUZZ_TARGET(card_decoder) {
    using namespace card_decoder_fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int line = 1; start <= text.size() && line <= kCards; ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view image = text.substr(start, end - start);
        vykf::Card card(image, "card.dat", line);
        (void)card.is_comment();
        const std::size_t pick =
            static_cast<std::size_t>(line) + (image.empty() ? 0 : static_cast<unsigned char>(image[0]));
        card.refuse_split_fields = pick % 2 == 1;
        constexpr std::size_t n = std::size(kLayouts);
        for (std::size_t k = 0; k < 4; ++k)
            decode(card, kLayouts[(pick + 7 * k) % n]);
        decode_free(card);
        start = end + 1;
    }
    return 0;
}

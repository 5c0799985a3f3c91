#pragma once
// The card reader every card reader of the input phase uses.
#include "solver/base/card_decoder.h"
#include "solver/base/run.h"

#include <string_view>
#include <utility>

namespace vykf {

// Reads the next card of unit IULAZ that is not a comment ("C ", "C*", "C-") into `card`: the
// line's first 130 characters (a trailing CR dropped, a shorter line padded with blanks), with the
// file name and line number for messages. The end of the file stops the run with a message naming
// the file and the line after which a card was expected; so does a card with anything but blanks
// beyond column 130, naming the column.
void RDCARD(Run& run, Card& card, int IULAZ);

// RDCARD followed by the decoding of the card by a fixed-column format; returns the card.
template <class... T> Card read_card(Run& run, int IULAZ, std::string_view fmt, T&&... targets) {
    Card card;
    RDCARD(run, card, IULAZ);
    read_fixed(card, fmt, std::forward<T>(targets)...);
    return card;
}

} // namespace vykf

#pragma once
// Card taking and checking shared by the card readers of the input phase: every card is taken
// through RDCARD under the name of the card expected at that point, and every message about it
// names the file, the line, the card and the field.
#include "solver/base/card_decoder.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace vykf {

// The note that a message about a fixed-layout card adds when the format card announces free
// format (INDFOR 0 or 1): such cards are read in their columns all the same.
std::string fixed_columns_note(const Run& run);

// Takes the next card (comment cards skipped) for the card named `what`. A file that ends there
// stops the run with a message naming the file, its last line and the card expected.
Card take_card(Run& run, std::string_view what);

// Rethrows a stop of the card decoder with the card's name and, when the decoder names the field
// by its number, that field's name from `names`.
[[noreturn]] void rethrow_decode_stop(const std::string& message, std::string_view what,
                                      std::initializer_list<std::string_view> names);

// Decodes a fixed-layout card into the targets; a field that cannot be read stops the run naming
// the card and the field. `names` are the fields' names in the order of the targets.
template <class... T>
void decode_card(Run& run, const Card& card, std::string_view what,
                 std::initializer_list<std::string_view> names, std::string_view fmt, T&&... targets) {
    try {
        read_fixed(card, fmt, std::forward<T>(targets)...);
    } catch (const RunStop& stop) {
        rethrow_decode_stop(stop.message() + fixed_columns_note(run), what, names);
    }
}

// Decodes a free-layout card holding all the targets; a short card or an unreadable value stops
// the run naming the card and the field.
template <class... T>
void decode_free_card(const Card& card, std::string_view what, std::initializer_list<std::string_view> names,
                      T&&... targets) {
    try {
        read_list(card, std::forward<T>(targets)...);
    } catch (const RunStop& stop) {
        rethrow_decode_stop(stop.message(), what, names);
    }
}

// Stops the run for a value of a card that the model cannot take: writes the message on the
// listing and hands it to main for the console.
[[noreturn]] void input_error(const Card& card, std::string_view what, std::string_view field,
                              long long value, std::string_view why);

// A warning about the input: written on the listing and the console; the run goes on.
void input_warning(Run& run, const std::string& text);

// The same for a real field.
[[noreturn]] void input_error_real(const Card& card, std::string_view what, std::string_view field,
                                   double value, std::string_view why);

// Checks first <= value <= last for a field of a card; stops the run with input_error otherwise.
// `last_name` names the bound in the message ("NP"), empty for a plain number.
void check_range(const Card& card, std::string_view what, std::string_view field, long long value,
                 long long first, long long last, std::string_view last_name = {});

// Checks that an indicator holds one of the values its card describes ("must be 0 or 1"); `note`
// is added to the message.
void check_choice(const Card& card, std::string_view what, std::string_view field, long long value,
                  std::initializer_list<long long> allowed, std::string_view note = {});

// "file "name", line N" for messages.
std::string card_place(const Card& card);

} // namespace vykf

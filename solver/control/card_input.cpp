#include "solver/control/card_input.h"

#include "solver/base/card_reader.h"
#include "solver/base/run_stop.h"

#include <cstdlib>

namespace vykf {

std::string card_place(const Card& card) {
    std::string w = card.file.empty() ? std::string("card") : "file \"" + card.file + "\"";
    if (card.line > 0)
        w += ", line " + std::to_string(card.line);
    return w;
}

Card take_card(Run& run, std::string_view what) {
    Card card;
    try {
        RDCARD(run, card, kInputUnit);
    } catch (const RunStop& stop) {
        if (stop.kind() != StopKind::Fatal)
            throw;
        stop_run(StopKind::Fatal, stop.message() + " (the " + std::string(what) + ")");
    }
    card.refuse_split_fields = run.INDFOR == 0 || run.INDFOR == 1;
    return card;
}

void rethrow_decode_stop(const std::string& message, std::string_view what,
                         std::initializer_list<std::string_view> names) {
    std::string text = message;
    // The decoder names the field as "field K"; add the field's name after it.
    const std::string key = ", field ";
    if (auto at = text.find(key); at != std::string::npos) {
        const std::size_t num = at + key.size();
        std::size_t end = num;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end > num) {
            const int k = std::atoi(text.substr(num, end - num).c_str());
            if (k >= 1 && k <= static_cast<int>(names.size()))
                text.insert(end, " (" + std::string(names.begin()[k - 1]) + ")");
        }
    }
    text += " (the " + std::string(what) + ")";
    stop_run(StopKind::Fatal, text);
}

void input_error(const Card& card, std::string_view what, std::string_view field, long long value,
                 std::string_view why) {
    stop_input(card_place(card) + ", " + std::string(what) + ", field " + std::string(field) + " = " +
               std::to_string(value) + ": " + std::string(why));
}

void input_error_real(const Card& card, std::string_view what, std::string_view field, double value,
                      std::string_view why) {
    const std::string shown = fortran_value("(1PG12.5)", value);
    stop_input(card_place(card) + ", " + std::string(what) + ", field " + std::string(field) + " = " + shown +
               ": " + std::string(why));
}

std::string fixed_columns_note(const Run& run) {
    if (run.INDFOR == 0 || run.INDFOR == 1)
        return " (INDFOR = " + std::to_string(run.INDFOR) +
               " announces free format, but this card is read in its fixed columns)";
    return {};
}

void input_warning(Run& run, const std::string& text) {
    const std::string line = "*** WARNING: " + text;
    if (run.units.is_open(kListingUnit))
        run.out(kListingUnit).write("(1X,A)", line);
    run.out(kConsole).write("(1X,A)", line);
}

void check_range(const Card& card, std::string_view what, std::string_view field, long long value,
                 long long first, long long last, std::string_view last_name) {
    if (value >= first && value <= last)
        return;
    std::string bound = std::to_string(last);
    if (!last_name.empty())
        bound = std::string(last_name) + " = " + bound;
    input_error(card, what, field, value, "must lie between " + std::to_string(first) + " and " + bound);
}

void check_choice(const Card& card, std::string_view what, std::string_view field, long long value,
                  std::initializer_list<long long> allowed, std::string_view note) {
    std::string list;
    std::size_t k = 0;
    for (long long a : allowed) {
        if (a == value)
            return;
        list += (k == 0 ? "" : k + 1 == allowed.size() ? " or " : ", ") + std::to_string(a);
        ++k;
    }
    input_error(card, what, field, value, "must be " + list + std::string(note));
}

} // namespace vykf

#include "solver/base/card_reader.h"

#include "solver/base/run_stop.h"

namespace vykf {

void RDCARD(Run& run, Card& card, int IULAZ) {
    std::string line;
    for (;;) {
        if (!run.units.read_line(IULAZ, line)) {
            std::string name = run.units.path(IULAZ);
            stop_input("file \"" + name + "\" ends after line " +
                       std::to_string(run.units.lines_read(IULAZ)) + ", where a further card was expected");
        }
        card = Card(line, run.units.path(IULAZ), run.units.lines_read(IULAZ));
        if (!card.is_comment())
            break;
    }
    // The card image holds 130 columns: what stands beyond them would be cut without a word.
    if (const std::size_t extra = line.find_first_not_of(" \t", kCardColumns); extra != std::string::npos)
        stop_input("file \"" + card.file + "\", line " + std::to_string(card.line) + ", column " +
                   std::to_string(extra + 1) + " \"" + line.substr(extra, 10) +
                   "\": a card holds 130 columns, and nothing may stand beyond them");
    // With INDFOR other than 2 the card readers backspace unit 1, which is never opened: no effect.
}

} // namespace vykf

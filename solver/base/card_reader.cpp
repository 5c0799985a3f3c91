#include "solver/base/card_reader.h"

#include "solver/base/run_stop.h"

namespace vykf {

void RDCARD(Run& run, Card& card, int IULAZ) {
    std::string line, beyond_text;
    long beyond = 0;
    for (;;) {
        // A card holds 130 columns: more is never kept, so a line of any length costs no memory.
        // The first line may begin with a UTF-8 byte-order mark of 3 bytes.
        const std::size_t mark = run.units.lines_read(IULAZ) == 0 ? 3 : 0;
        if (!run.units.read_bounded_line(IULAZ, line, kCardColumns + mark, beyond, beyond_text)) {
            std::string name = run.units.path(IULAZ);
            stop_input("file \"" + name + "\" ends after line " +
                       std::to_string(run.units.lines_read(IULAZ)) + ", where a further card was expected");
        }
        // A UTF-8 byte-order mark before the first line is no part of the card.
        if (mark != 0 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
            if (beyond != 0)
                beyond -= 3;
        }
        if (beyond == 0 && line.size() > kCardColumns) {
            const std::size_t extra = line.find_first_not_of(" \t\r", kCardColumns);
            if (extra != std::string::npos) {
                beyond = static_cast<long>(extra) + 1;
                beyond_text = line.substr(extra, 10);
            }
            line.resize(kCardColumns);
        }
        card = Card(line, run.units.path(IULAZ), run.units.lines_read(IULAZ));
        if (!card.is_comment())
            break;
        if (beyond != 0) // a long comment line: its rest is passed over
            run.units.skip_rest_of_line(IULAZ);
    }
    // The card image holds 130 columns: what stands beyond them would be cut without a word.
    if (beyond != 0)
        stop_input("file \"" + card.file + "\", line " + std::to_string(card.line) + ", column " +
                   std::to_string(beyond) + " \"" + beyond_text +
                   "\": a card holds 130 columns, and nothing may stand beyond them");
    // With INDFOR other than 2 the card readers backspace unit 1, which is never opened: no effect.
}

} // namespace vykf

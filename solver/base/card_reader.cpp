#include "solver/base/card_reader.h"

#include "solver/base/run_stop.h"

namespace vykf {

void RDCARD(Run& run, Card& card, int IULAZ) {
    std::string line, beyond_text;
    long beyond = 0;
    for (;;) {
        // A card holds 130 columns: more is never kept, so a line of any length costs no memory.
        if (!run.units.read_bounded_line(IULAZ, line, kCardColumns + 1, beyond, beyond_text)) {
            std::string name = run.units.path(IULAZ);
            stop_run(StopKind::Fatal, "*** ERROR IN INPUT DATA: file \"" + name + "\" ends after line " +
                                          std::to_string(run.units.lines_read(IULAZ)) +
                                          ", where a further card was expected");
        }
        // A UTF-8 byte-order mark before the first line is no part of the card.
        if (run.units.lines_read(IULAZ) == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        if (line.size() > kCardColumns && line.back() == '\r' && beyond == 0)
            line.pop_back();
        card = Card(line, run.units.path(IULAZ), run.units.lines_read(IULAZ));
        if (!card.is_comment())
            break;
        if (beyond != 0) // a long comment line: its rest is passed over
            run.units.skip_rest_of_line(IULAZ);
    }
    // The card image holds 130 columns: what stands beyond them would be cut without a word.
    if (const std::size_t extra = line.find_first_not_of(" \t\r", kCardColumns); extra != std::string::npos) {
        beyond = static_cast<long>(extra) + 1;
        beyond_text = line.substr(extra, 10);
    }
    if (beyond != 0)
        stop_run(StopKind::Fatal, "*** ERROR IN INPUT DATA: file \"" + card.file + "\", line " +
                                      std::to_string(card.line) + ", column " + std::to_string(beyond) +
                                      " \"" + beyond_text +
                                      "\": a card holds 130 columns, and nothing may stand beyond them");
    // With INDFOR other than 2 the card readers backspace unit 1, which is never opened: no effect.
}

} // namespace vykf

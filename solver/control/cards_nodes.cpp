#include "solver/control/cards_nodes.h"

#include "solver/base/layouts.h"
#include "solver/control/card_input.h"

#include <cmath>
#include <vector>

namespace vykf {

void RDNODE(Run& run, std::span<std::int32_t> ID, std::span<double> CORD, std::int32_t NP, std::int32_t INDFL,
            std::int32_t& NEQ, std::int32_t IPENAL, std::span<std::int32_t> CODES) {
    constexpr std::string_view what = "nodal card";
    // Card order of the nodes, and the last card (index and line) that named each node.
    std::vector<std::int32_t> card_node(NP);
    std::vector<std::int32_t> last_card(NP + 1, -1);
    std::vector<long> last_line(NP + 1, 0);
    Card repeated; // the first card that names a node given before, and that node
    std::int32_t repeated_node = 0;

    for (std::int32_t i = 0; i < NP; ++i) {
        const Card card = take_card(run, what);
        std::int32_t N = 0;
        std::int32_t code[5] = {};
        double xyz[3] = {};
        decode_free_card(card, what,
                         {"N", "vx code", "vy code", "vz code", "p code", "T code", "X", "Y", "Z"}, N,
                         code[0], code[1], code[2], code[3], code[4], xyz[0], xyz[1], xyz[2]);
        check_range(card, what, "N", N, 1, NP, "NP");
        static constexpr const char* code_names[5] = {"vx code", "vy code", "vz code", "p code", "T code"};
        for (int k = 0; k < 5; ++k)
            check_choice(card, what, code_names[k], code[k], {0, 1}, " (0 free, 1 prescribed)");
        if (last_card[N] >= 0)
            input_warning(run, "NODE " + std::to_string(N) + " IS GIVEN ON TWO NODAL CARDS, " +
                                   card_place(card) + " AND LINE " + std::to_string(last_line[N]) +
                                   "; THE LATER CARD HOLDS");
        if (last_card[N] >= 0 && repeated.line == 0) {
            repeated = card;
            repeated_node = N;
        }
        card_node[i] = N;
        last_card[N] = i;
        last_line[N] = card.line;

        std::span<std::int32_t> id = ID.subspan(id_at(kVx, N), kDofsPerNode);
        for (int k = 0; k < 5; ++k)
            id[k] = code[k];
        id[5] = 1; // the sixth degree of freedom is always prescribed
        if (IPENAL == 1)
            id[3] = 1;
        if (INDFL == 1)
            id[4] = 1;
        if (INDFL == 2)
            for (int k = 0; k < 4; ++k)
                id[k] = 1;
        for (int k = 0; k < kDofsPerNode; ++k)
            CODES[id_at(k + 1, N)] = id[k];
        for (int k = 0; k < 3; ++k)
            CORD[xyz_at(k + 1, N)] = xyz[k];
    }

    // NP cards that name a node twice leave another without coordinates or codes.
    if (repeated.line != 0)
        for (std::int32_t N = 1; N <= NP; ++N)
            if (last_card[N] < 0) {
                input_error(repeated, what, "N", repeated_node,
                            "node " + std::to_string(repeated_node) + " is given a second time, and node " +
                                std::to_string(N) + " is given on no nodal card: each of the NP = " +
                                std::to_string(NP) + " nodes needs a card of its own");
            }

    // Equations in the order of the cards; a node given twice is numbered where its later card
    // stands, so no equation is left without a degree of freedom.
    NEQ = 0;
    for (std::int32_t i = 0; i < NP; ++i) {
        const std::int32_t N = card_node[i];
        if (last_card[N] != i)
            continue;
        for (std::int32_t& e : ID.subspan(id_at(kVx, N), kDofsPerNode))
            e = e != 0 ? 0 : ++NEQ;
    }

    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write(
            "(6X,'D A T A   F O R   N O D A L   P O I N T   D A T A',/,6X,49('-'),/,/,/,6X,'NUM. OF NODE,   "
            "NUM. OF EQUATIONS,  COORD. OF NODES',/)");
    else if (run.ILANG == 0)
        lst.write(
            "(6X,'P O D A C I    O    C V O R O V I M A',/,6X,37('-'),/,/,/,6X,'REDNI BROJEVI,   BROJEVI "
            "JEDNACINA,   KOORDINATE CVOROVA',/)");
    for (std::int32_t N = 1; N <= NP; ++N)
        lst.write("(I10,5I5,3(1X,1P,E13.5))", N, ID.subspan(id_at(kVx, N), 5), CORD.subspan(xyz_at(1, N), 3));
}

void rotate_point(double& x, double& y, double xc, double yc, double a) {
    const double dx = x - xc, dy = y - yc;
    x = xc + dx * std::cos(a) - dy * std::sin(a);
    y = yc + dx * std::sin(a) + dy * std::cos(a);
}

} // namespace vykf

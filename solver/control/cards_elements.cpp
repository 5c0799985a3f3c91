#include "solver/control/cards_elements.h"

#include "solver/control/card_input.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vykf {

namespace {

// Extra cards of a prescribed boundary motion: the constants go to BMPAR in the order of the
// cards' fields.
void read_motion_cards(Run& run, std::int32_t IBMOT) {
    BoundaryMotionParams& b = run.BMPAR;
    constexpr std::string_view what = "boundary-motion card";
    if (IBMOT == 3) {
        Card c = take_card(run, "first boundary-motion card");
        decode_card(run, c, what, {"BR22", "BI3", "BR21", "BR23", "BR8"}, "(F10.3,I5,2F10.7,E10.3)", b.br(22),
                    b.bi(3), b.br(21), b.br(23), b.br(8));
        c = take_card(run, "second boundary-motion card");
        decode_card(run, c, what, {"BR1", "BR2", "BR3", "BI1", "BI2", "BR9", "BR10", "BR11"},
                    "(3F10.3,2I5,3F10.3)", b.br(1), b.br(2), b.br(3), b.bi(1), b.bi(2), b.br(9), b.br(10),
                    b.br(11));
        c = take_card(run, "third boundary-motion card");
        decode_card(run, c, what, {"BR4", "BR5", "BR6", "BR7"}, "(4F10.3)", b.br(4), b.br(5), b.br(6),
                    b.br(7));
    } else if (IBMOT == 1 || IBMOT == 2 || IBMOT == 4 || IBMOT == 5) {
        Card c = take_card(run, "first boundary-motion card");
        decode_card(run, c, what, {"BR22", "BR20", "BR12", "BR13", "BR14", "BR15", "BR16", "BI8"},
                    "(F10.3,6F10.7,I5)", b.br(22), b.br(20), b.br(12), b.br(13), b.br(14), b.br(15), b.br(16),
                    b.bi(8));
        c = take_card(run, "second boundary-motion card");
        decode_card(run, c, what, {"BI4", "BI5", "BR17", "BR18", "BR19", "BI3", "BR21", "BR23", "BI6", "BI7"},
                    "(2I5,2F10.7,F10.3,I5,2F10.7,2I5)", b.bi(4), b.bi(5), b.br(17), b.br(18), b.br(19),
                    b.bi(3), b.br(21), b.br(23), b.bi(6), b.bi(7));
    }
}

} // namespace

void set_element_size(std::int32_t NETIP, std::int32_t NP2DMX, std::int32_t& NDIM, std::int32_t& NDES) {
    NDIM = NP2DMX;
    if (NETIP == 2)
        NDES = 3 * NDIM + 4;
    else if (NETIP == 3)
        NDES = NDIM == 11 ? 55 : 45; // the 11-node tetrahedron has 55 degrees of freedom
}

std::int32_t element_pressure_count(double PENALT, std::int32_t NDIM, std::int32_t NETIP) {
    if (PENALT <= 0.0)
        return 2;
    if (NETIP == 2)
        return NDIM == 9 ? 4 : 1;
    // Spatial groups: one pressure an element, eight at the points of a 21-node brick.
    return NDIM == 21 ? 8 : 1;
}

bool element_kind_supported(std::int32_t NETIP, std::int32_t NDIM, double PENALT) {
    if (NETIP == 2)
        return NDIM == 4 || NDIM == 9;
    if (NETIP != 3)
        return false;
    // Tetrahedra of 4, 10 or 11 nodes, and 8-node brick records (bricks, or tetrahedra and prisms
    // for the split passes).
    (void)PENALT;
    return NDIM == 4 || NDIM == 8 || NDIM == 10 || NDIM == 11;
}

void RDGRUP(Run& run, std::int32_t& NETIP, std::int32_t& NET, std::int32_t& INDAX, std::int32_t& NP2DMX,
            double& PENALT) {
    constexpr std::string_view what = "element group card";
    const Card card = take_card(run, what);
    std::int32_t unused = 0;
    decode_card(run, card, what, {"NETIP", "NET", "INDAX", "IBMOT", "(unused)"}, "(I5,I10,7I5)", NETIP, NET,
                INDAX, run.IBMOT, unused);
    if (NETIP != 2 && NETIP != 3)
        input_error(card, what, "NETIP", NETIP,
                    "the element type must be 2 (plane or axisymmetric) or 3 (three-dimensional)");
    if (NET < 0)
        input_error(card, what, "NET", NET, "the number of elements cannot be negative");
    check_choice(card, what, "INDAX", INDAX, {0, 1});
    if (INDAX == 1 && NETIP != 2)
        input_error(card, what, "INDAX", INDAX, "axisymmetric elements are plane (NETIP = 2)");
    // 0 and 4 move nothing; the other kinds are the motions that read extra cards, and the ramp 11.
    check_choice(card, what, "IBMOT", run.IBMOT, {0, 1, 2, 3, 4, 5, 11});
    read_motion_cards(run, run.IBMOT);
    if (NETIP == 3 && run.IBMOT != 0)
        input_warning(run, "THE PRESCRIBED BOUNDARY MOTION IBMOT = " + std::to_string(run.IBMOT) + " (" +
                               card_place(card) + ") MOVES NOTHING IN A 3D GROUP");

    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write(
            R"F((/,/,/,6X,'B A S I C   D A T A   F O R    E L E M E N T S',/,6X,53('-'),/,/,/,11X,'ELEMENT TYPE ................................... NETIP =',I5,/,16X,'EQ.2; ISOPARAM. 2D ELEMENT IN PLANE X-Y',/,16X,'EQ.3; ISOPARAM. 3D ELEMENT IN XYZ SPACE',/,/,11X,'NUMBER OF ELEMENTS ............................... NET =',I5,/,/,11X,'INDICATOR FOR AXISYMMETRIC ELEMENTS ............ INDAX =',I5,/,16X,'EQ.0; 2D IN PLANE X-Y OR 3D IN XYZ SPACE',/,16X,'EQ.1; AXISYMMETRIC IN PLANE XY',/,/,/))F",
            NETIP, NET, INDAX);
    else if (run.ILANG == 0)
        lst.write(
            R"F((/,/,/,6X,'O S N O V N I   P O D A C I   O   E L E M E N T I M A',/,6X,53('-'),/,/,/,11X,'TIP KONACNOG ELEMENTA .......................... NETIP =',I5,/,16X,'EQ.2; IZOPARAM. 2D ELEMENT U RAVNI X-Y',/,16X,'EQ.3; IZOPARAM. 3D ELEMENT U PROSTORU',/,/,11X,'BROJ KONACNIH ELEMENATA .......................... NET =',I5,/,11X,'INDIKATOR ZA OSNOSIMETRICNE ELEMENTE ........... INDAX =',I5,/,16X,'EQ.0; 2D ELEMENT U RAVNI X-Y ILI 3D ELEMENT U XYZ PROSTORU',/,/,16X,'EQ.1; 2D OSNOSIMETRICNI ELEMENT U XY RAVNI',/,/,/))F",
            NETIP, NET, INDAX);

    constexpr std::string_view data_what = "element data card";
    const Card data = take_card(run, data_what);
    std::int32_t nmat_total = 0, nmat = 0;
    decode_card(run, data, data_what, {"NMAT2D", "NMAT2D", "NP2DMX", "PENALT"}, "(3I5,D10.3)", nmat_total,
                nmat, NP2DMX, PENALT);
    if (NP2DMX == 0)
        NP2DMX = 4;

    if (run.ILANG == 1)
        lst.write(
            R"F((6X,'I N P U T   D A T A   F O R   E L E M E N T S',/,6X,45('-'),/,/,/,11X,'TOTAL NUMBER OF MATERIAL ...................... NMAT2D =',I5,/,16X,'EQ.0; NMAT2D.EQ.1',/,/,11X,'NUMBER OF MATERIAL ............................ NMAT2D =',I5,/,16X,'EQ.0; NMAT2D.EQ.1',/,/,11X,'MAXIMUM NUMBER OF NODES PER ELEMENT ........... NP2DMX =',I5,/,16X,'EQ.0; NP2DMX.EQ.4',/,16X,'EQ.4; FOUR NODES PER 2D ELEMENT',/,16X,'EQ.9; NINE NODES PER 2D ELEMENT',/,16X,'EQ.8; EIGHT NODES PER 3D ELEMENT',/,16X,'EQ.21; TWENTY-ONE NODES PER 3D ELEMENT',/,/,11X,'PENALTY FACTOR ................................ PENALT =',D10.3,/,16X,'EQ.0; SET BY DEFAULT TO 10^9 ',/,/,/))F",
            1, 1, NP2DMX, PENALT);
    else if (run.ILANG == 0)
        lst.write(
            R"F((6X,'U L A Z N I  P O D A C I  Z A   E L E M E N T E',/,6X,47('-'),/,/,/,11X,'UKUPAN BROJ RAZLICITIH MATERIJALA ............. NMAT2D =',I5,/,16X,'EQ.0; NMAT2D.EQ.1',/,/,11X,'MATERIJAL BROJ ................................ NMAT2D =',I5,/,16X,'EQ.0; NMAT2D.EQ.1',/,/,11X,'MAKSIMALAN BROJ CVOROVA PO ELEMENTU ........... NP2DMX =',I5,/,16X,'EQ.0; POSTAJE "4" (ZA 4 CVORA)',/,16X,'EQ.4; CETVOROCVORNI 2D ELEMENT',/,16X,'EQ.9; DEVETOCVORNI 2D ELEMENT',/,/,11X,'PENALTI FAKTOR ................................. PENALT =',D10.3,/,16X,'EQ.0; POSTAJE 10^9',/,/,/))F",
            1, 1, NP2DMX, PENALT);

    // A group that no element pass takes would leave every system empty and "converge" at once.
    if (!element_kind_supported(NETIP, NP2DMX, PENALT))
        input_error(data, data_what, "NP2DMX", NP2DMX,
                    NETIP == 2 ? "plane elements have 4 or 9 nodes"
                               : "spatial elements have 4, 10 or 11 nodes (tetrahedra) or 8 (brick "
                                 "records: bricks, or tetrahedra and prisms)");
}

void RDELEM(Run& run, std::span<std::int32_t> NEL, std::int32_t NET, std::int32_t NETIP, std::int32_t NDIM,
            std::int32_t NP) {
    constexpr std::string_view what = "connectivity card";
    const std::size_t row = static_cast<std::size_t>(NDIM) + 1;
    // Spatial 8- and 21-node records keep tetrahedra with node 5 (and the following nodes) 0.
    const int zero_from = (NETIP == 3 && (NDIM == 8 || NDIM == 21)) ? 5 : NDIM + 1;
    std::vector<long> line_of(NET + 1, 0);

    for (std::int32_t e = 0; e < NET; ++e) {
        std::array<std::int32_t, 13> first{};
        std::array<std::int32_t, 13> second{};
        std::int32_t N = 0;
        int n_first = 0;  // entries of the row read from the first card (from entry 1)
        int n_second = 0; // entries read from the second card
        int second_at = 0;
        const char* first_fmt = "(13I10)";
        const char* second_fmt = "(13I5)";
        if (NETIP == 2) {
            n_first = 5;
            if (NDIM > 4) {
                n_second = 5;
                second_at = 5;
            }
        } else {
            switch (NDIM) {
            case 4:
                n_first = 5;
                break;
            case 5:
                n_first = 5;
                first_fmt = "(13I5)";
                break;
            case 6:
                n_first = 6;
                break;
            case 8:
                n_first = 9;
                break;
            case 10:
                n_first = 10;
                break;
            case 11:
                n_first = 11;
                break;
            case 21:
                n_first = 8;
                n_second = 13;
                second_at = 9;
                second_fmt = "(13I10)";
                break;
            default:
                break;
            }
        }
        const Card card = take_card(run, what);
        decode_card(run, card, what,
                    {"element number", "node 1", "node 2", "node 3", "node 4", "node 5", "node 6", "node 7",
                     "node 8", "node 9", "node 10", "node 11", "node 12"},
                    first_fmt, N, std::span<std::int32_t>(first.data(), n_first));
        check_range(card, what, "element number", N, 1, NET, "NET");
        if (line_of[N] != 0)
            input_error(card, what, "element number", N,
                        "the element is given twice (also on line " + std::to_string(line_of[N]) + ")");
        line_of[N] = card.line;
        Card second_card;
        if (n_second > 0) {
            second_card = take_card(run, "second connectivity card");
            decode_card(run, second_card, "second connectivity card", {}, second_fmt,
                        std::span<std::int32_t>(second.data(), n_second));
        }

        std::span<std::int32_t> r = NEL.subspan((N - 1) * row, row);
        for (int k = 0; k < n_first && static_cast<std::size_t>(k) < row; ++k)
            r[k] = first[k];
        for (int k = 0; k < n_second && static_cast<std::size_t>(second_at - 1 + k) < row; ++k)
            r[second_at - 1 + k] = second[k];

        for (int k = 1; k <= NDIM; ++k) {
            const std::int32_t node = r[k - 1];
            if (node == 0 && k >= zero_from)
                continue;
            if (node < 1 || node > NP) {
                const bool on_second = n_second > 0 && k >= second_at;
                input_error(on_second ? second_card : card, on_second ? "second connectivity card" : what,
                            "node " + std::to_string(k) + " of element " + std::to_string(N), node,
                            "must lie between 1 and NP = " + std::to_string(NP));
            }
        }
    }

    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write("(6X,'D A T A   F O R   E L E M E N T S',/,6X,49('-'),/,/,/,6X,'ELEMENT NUMBER, NUMBER OF "
                  "NODES PER "
                  "ELEMENT',/)");
    else if (run.ILANG == 0)
        lst.write(
            "(6X,'P O D A C I    O    E L E M E N T I M A',/,6X,39('-'),/,/,/,6X,'REDNI BROJEVI ELEMENATA,   "
            "NUMERICIJA CVOROVA PO ELEMENTU',/)");
    for (std::int32_t N = 1; N <= NET; ++N) {
        std::span<const std::int32_t> r = NEL.subspan((N - 1) * row, row);
        if (NETIP == 2) {
            lst.write("(13I5)", N, r.first(4));
            if (NDIM > 4)
                lst.write("(13I5)", r.subspan(4, 5));
        } else {
            lst.write("(13I10)", N, r.first(NDIM));
        }
    }
}

} // namespace vykf

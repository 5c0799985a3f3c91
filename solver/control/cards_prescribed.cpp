#include "solver/control/cards_prescribed.h"

#include "solver/base/layouts.h"
#include "solver/control/card_input.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vykf {

void read_prescribed_header(Run& run, std::int32_t& NUMZAD, std::int32_t& NUMST) {
    constexpr std::string_view what = "prescribed-values header card";
    const Card card = take_card(run, what);
    decode_card(run, card, what, {"NUMZAD", "NUMST"}, "(5I5)", NUMZAD, NUMST);
    if (NUMZAD < 0)
        input_error(card, what, "NUMZAD", NUMZAD, "the number of prescribed values cannot be negative");
    if (NUMST < 0)
        input_error(card, what, "NUMST", NUMST, "the number of surface tractions cannot be negative");
    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write(
            R"F((6X,'D A T A   F O R   P R E S C R I B E D   V A L U E S',/,6X,51('-'),/,/,/,11X,'GLOBAL NUM. OF PRESC. VALUES AT NODES ...... NUMZAD = ',I5,/,/,11X,'GLOBAL NUMBER OF BOUNDARY SURFACES ON WHICH',/,11X,'SURFACE TRACTION ARE CALCULATED ............. NUMST = ',I5,/,/))F",
            NUMZAD, NUMST);
    else if (run.ILANG == 0)
        lst.write(
            R"F((6X,'P O D A C I   O   Z A D A T I M   V R E D N O S T I M A',/,6X,55('-'),/,/,/,11X,'UKUPAN BROJ ZADATIH VREDNOSTI .............. NUMZAD = ',I5,/,/,11X,'BROJ GRANICNIH POVRSINA ZA RACUNANJE',/,11X,'POVRSINSKIH SILA ............................ NUMST = ',I5,/,/))F",
            NUMZAD, NUMST);
}

void RDPRES(Run& run, std::span<std::int32_t> NZAD, std::span<double> ZADVR, std::int32_t NUMZAD,
            std::int32_t NP, std::vector<long>& lines) {
    constexpr std::string_view what = "prescribed-value card";
    lines.assign(NUMZAD, 0);
    for (std::int32_t i = 0; i < NUMZAD; ++i) {
        const Card card = take_card(run, what);
        std::int32_t node = 0, dof = 0, tf = 0;
        double value = 0.0;
        decode_free_card(card, what, {"node", "degree of freedom", "time function", "value"}, node, dof, tf,
                         value);
        check_range(card, what, "node", node, 1, NP, "NP");
        check_range(card, what, "degree of freedom", dof, 1, 6);
        NZAD[3 * i] = node;
        NZAD[3 * i + 1] = dof;
        NZAD[3 * i + 2] = tf;
        ZADVR[i] = value;
        lines[i] = card.line;
    }

    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write("(6X,'NUM. NODE, IND. ABOUT QUANTITIES, TIME FUNC. NUM., VALUE',/)");
    else if (run.ILANG == 0)
        lst.write("(/,/,6X,'BROJ CVORA, IND. PROMENLJIVE, VREMEN. FUNK., ZAD. VREDNOST',/)");
    for (std::int32_t i = 0; i < NUMZAD; ++i)
        lst.write("(I20,2I10,F10.3)", NZAD[3 * i], NZAD[3 * i + 1], NZAD[3 * i + 2], ZADVR[i]);
}

void check_prescribed_functions(Run& run, std::span<const std::int32_t> NZAD, std::int32_t NUMZAD,
                                std::int32_t NTABFT, const std::vector<long>& lines) {
    for (std::int32_t i = 0; i < NUMZAD; ++i) {
        const std::int32_t tf = NZAD[3 * i + 2];
        if (tf >= 1 && tf <= NTABFT)
            continue;
        Card card;
        card.file = run.units.path(kInputUnit);
        card.line = lines[i];
        input_error(card, "prescribed-value card", "time function", tf,
                    "must lie between 1 and NTABFT = " + std::to_string(NTABFT));
    }
}

void RDINIT(Run& run) {
    constexpr std::string_view what = "initial-values card";
    const Card card = take_card(run, what);
    double u = 0, v = 0, w = 0, p = 0, t = 0;
    decode_card(run, card, what, {"Uo", "Vo", "Wo", "P", "T"}, "(5F10.3)", u, v, w, p, t);
    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write(
            R"F((/,/,/,6X,'D A T A   A B O U T   I N I T I A L   V A L U E S',/,6X,49('-'),/,/,/,11X,'INITIAL FLUID VELOCITY Uo ................. Uo = ',F10.3,/,/,11X,'INITIAL FLUID VELOCITY Vo ................. Vo = ',F10.3,/,/,11X,'INITIAL FLUID VELOCITY Wo ................. Wo = ',F10.3,/,/,11X,'INITIAL PRESSURE ........................... P = ',F10.3,/,/,11X,'INITIAL TEMPERATURE ........................ T = ',F10.3,/,/,/))F",
            u, v, w, p, t);
    else if (run.ILANG == 0)
        lst.write(
            R"F((6X,'P O D A C I   O   P O C E T N I M   V R E D N O S T I M A',/,6X,58('-'),/,/,/,11X,'POCETNA BRZINA U PRAVCU OSE X ................U= ',F10.3,/,/,11X,'POCETNA BRZINA U PRAVCU OSE Y ................V= ',F10.3,/,/,11X,'POCETNA BRZINA U PRAVCU OSE Z ................V= ',F10.3,/,/,11X,'POCETNI PRITISAK .............................P= ',F10.3,/,/,11X,'POCETNA TEMPERATURA ..........................T= ',F10.3,/,/,/))F",
            u, v, w, p, t);
}

void RDSURF(Run& run, std::span<std::int32_t> NGPSI, std::int32_t NUMST, std::int32_t NETIP, std::int32_t NET,
            std::int32_t NP, std::vector<long>* lines) {
    constexpr std::string_view what = "surface-traction card";
    if (lines)
        lines->assign(static_cast<std::size_t>(std::max(NUMST, 0)), 0);
    if (NUMST == 0)
        return;
    const int n = NETIP == 2 ? 5 : NETIP == 3 ? 8 : 0;
    const int nodes = NETIP == 2 ? 2 : 4;
    for (std::int32_t i = 0; i < NUMST; ++i) {
        const Card card = take_card(run, what);
        if (lines)
            (*lines)[static_cast<std::size_t>(i)] = card.line;
        if (n == 0)
            continue;
        std::span<std::int32_t> rec = NGPSI.subspan(8 * i, 8);
        decode_card(run, card, what,
                    {"element", "node 1", "node 2", NETIP == 2 ? "indicator 1" : "node 3",
                     NETIP == 2 ? "indicator 2" : "node 4", "indicator 1", "indicator 2", "indicator 3"},
                    "(8I10)", rec.first(n));
        check_range(card, what, "element", rec[0], 1, NET, "NET");
        for (int k = 1; k <= nodes; ++k) {
            if (NETIP == 3 && k == 4 && rec[k] == 0)
                continue;
            check_range(card, what, "node " + std::to_string(k), rec[k], 1, NP, "NP");
        }
    }

    FortranWriter& lst = run.out(kListingUnit);
    if (NETIP == 2) {
        if (run.ILANG == 1)
            lst.write(
                R"F((6X,'D A T A   A B O U T   B O U N D A R Y   C O N D I T I O N S',/,6X,59('-'),/,/,6X,'S U R F A C E   T R A C T I O N S',/,6X,33('-'),/,/,11X,'ELEM., NODE1, NODE2,IND. FOR SURFACE TRACTION DIRECTION',/,16X,'EQ.0; NO SURFACE TRACTION IN PRESCRIBED DIRECTION',/,16X,'EQ.1; SURFACE TRACTION IN PRESCRIBED DIRECTION',/,/,/))F");
        else if (run.ILANG == 0)
            lst.write(
                R"F((6X,'P O D A C I   O   G R A N I C N I M   U S L O V I M A',/,6X,53('-'),/,/,6X,'P O V R S I N S K E   S I L E',/,6X,20('-'),/,/,11X,'ELEMENT,CVOR1,CVOR2,IND, PRAVCA DELOVANJA POVRSINSKE SILE',/,/,16X,'EQ.0; NE POSTOJI POVRSINSKA SILA U DATOM PRAVCU',/,16X,'EQ.1; POSTOJI POVRSINSKA SILA U DATOM PRAVCU',/,/,/))F");
    } else if (NETIP == 3) {
        if (run.ILANG == 1)
            lst.write(
                R"F((6X,'D A T A   A B O U T   B O U N D A R Y   C O N D I T I O N S',/,6X,59('-'),/,/,6X,'S U R F A C E   T R A C T I O N S',/,6X,33('-'),/,/,11X,'ELEM., N1, N2,N3,N4,IND. FOR SURFACE TRACTION DIRECTION',/,16X,'EQ.0; NO SURFACE TRACTION IN PRESCRIBED DIRECTION',/,16X,'EQ.1; SURFACE TRACTION IN PRESCRIBED DIRECTION',/,/,/))F");
        else if (run.ILANG == 0)
            lst.write(
                R"F((6X,'P O D A C I   O   G R A N I C N I M   U S L O V I M A',/,6X,53('-'),/,/,6X,'P O V R S I N S K E   S I L E',/,6X,20('-'),/,/,11X,'ELEMENT,CV,CV2,CV3,CV4,IND. FOR SURFACE TRACTION DIRECTION',/,/,16X,'EQ.0; NE POSTOJI POVRSINSKA SILA U DATOM PRAVCU',/,16X,'EQ.1; POSTOJI POVRSINSKA SILA U DATOM PRAVCU',/,/,/))F");
    }
    if (n == 0)
        return;
    for (std::int32_t i = 0; i < NUMST; ++i)
        lst.write("(I20,7I5)", NGPSI.subspan(8 * i, n));
}

namespace {

// A warning about prescribed values on the console (the listing shows the cards as read).
void console_warning(Run& run, const std::string& text) {
    run.out(kConsole).write("(1X,A)", "*** WARNING: " + text);
}

} // namespace

void check_prescribed_dofs(Run& run, std::span<const std::int32_t> NZAD, std::int32_t NUMZAD,
                           std::span<const std::int32_t> CODES, const std::vector<long>& lines) {
    static constexpr const char* kNames[6] = {"VX", "VY", "VZ", "PRESSURE", "TEMPERATURE", "SIXTH"};
    const std::string file = run.units.path(kInputUnit);
    std::map<std::pair<int, int>, long> first_line;
    for (std::int32_t i = 0; i < NUMZAD && static_cast<std::size_t>(i) < lines.size(); ++i) {
        const int node = NZAD[3 * i], dof = NZAD[3 * i + 1];
        const long line = lines[static_cast<std::size_t>(i)];
        const std::string card = "THE PRESCRIBED-VALUE CARD (file \"" + file + "\", line " +
                                 std::to_string(line) + ") OF DEGREE OF FREEDOM " + std::to_string(dof) +
                                 " (" + kNames[dof - 1] + ") OF NODE " + std::to_string(node);
        if (dof == 6)
            console_warning(run,
                            card + ": THE SIXTH DEGREE OF FREEDOM CARRIES NO VALUE; THE CARD HAS NO EFFECT");
        else if (id_at(dof, node) < CODES.size() && CODES[id_at(dof, node)] == 0)
            console_warning(
                run, card + ": THE NODAL CARD GIVES IT AN EQUATION (CODE 0), WHICH DETERMINES IT; THE CARD "
                            "HAS NO EFFECT");
        const auto [at, fresh] = first_line.emplace(std::make_pair(node, dof), line);
        if (!fresh) {
            console_warning(run, card + ": IT IS PRESCRIBED ALSO ON LINE " + std::to_string(at->second) +
                                     "; THE LATER CARD HOLDS");
            at->second = line;
        }
    }
}

void check_heat_flux_records(Run& run, std::span<const std::int32_t> NGPSI, std::int32_t NUMST,
                             std::span<const std::int32_t> NEL, std::int32_t NDIM, std::int32_t NTABFT,
                             const std::vector<long>& lines) {
    constexpr std::string_view what = "surface-traction card";
    const std::size_t stride = static_cast<std::size_t>(NDIM) + 1;
    for (std::int32_t i = 0; i < NUMST && static_cast<std::size_t>(i) < lines.size(); ++i) {
        const std::int32_t* f = NGPSI.data() + 8 * static_cast<std::size_t>(i);
        Card card;
        card.file = run.units.path(kInputUnit);
        card.line = lines[static_cast<std::size_t>(i)];
        const std::size_t at = static_cast<std::size_t>(f[0] - 1) * stride;
        if (f[0] < 1 || at + 4 > NEL.size())
            continue; // the element number is checked by RDSURF
        const std::int32_t* c = NEL.data() + at;
        const int a = f[1], b = f[2];
        auto is = [&](int p, int q) { return (a == c[p] && b == c[q]) || (a == c[q] && b == c[p]); };
        if (!(is(0, 3) || is(1, 2) || is(2, 3) || is(0, 1)))
            input_error(card, what, "node 2", b,
                        "nodes " + std::to_string(a) + " and " + std::to_string(b) +
                            " are not the end nodes of one edge of element " + std::to_string(f[0]) +
                            " (its corners are " + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " +
                            std::to_string(c[2]) + ", " + std::to_string(c[3]) + ")");
        if (f[3] < 1 || f[3] > NTABFT)
            input_error(
                card, what, "indicator 1", f[3],
                "a heat-flux record names its time function here, which must lie between 1 and NTABFT = " +
                    std::to_string(NTABFT));
    }
}

void RDEND(Run& run) {
    const Card card = take_card(run, "end card \"STOP\"");
    std::string text;
    decode_card(run, card, "end card", {"STOP"}, "(A80)", text);
    if (text.compare(0, 4, "STOP") != 0)
        run.out(kConsole).list("Missing end of file");
}

} // namespace vykf

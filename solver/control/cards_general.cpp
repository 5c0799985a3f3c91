#include "solver/control/cards_general.h"

#include "solver/control/card_input.h"

#include <cmath>

namespace vykf {

namespace {

// A transient analysis: unsteady by the basic problem card, or the velocity-only system, which the
// step driver runs as transient.
bool transient(const Run& run) {
    return run.inp.NSTAC == 0 || run.INDFL == 20;
}

// IALFA weights the tangent of the implicit passes (2: 1/2, 3: 2/3) while the iterate advances by
// the weighted increment. That is a time-integration weight of a transient run of the passes that
// take it; a steady run would over-correct every iteration and the explicit-implicit method takes
// no weight, so both refuse it. Other values act as 1, the default, with a warning.
void check_time_weight(Run& run, const Card& card, std::int32_t& IALFA, std::int32_t METOD,
                       const std::string& note) {
    constexpr std::string_view what = "basic data card";
    if (IALFA < 0 || IALFA > 3) {
        input_warning(run, "THE TIME-INTEGRATION METHOD IALFA = " + std::to_string(IALFA) +
                               " OF THE BASIC DATA CARD (" + card_place(card) +
                               ") IS NOT 0 TO 3: THE DEFAULT 1 (EULER BACKWARD) IS USED");
        IALFA = 1;
        return;
    }
    if (IALFA < 2)
        return;
    if (METOD == 2)
        input_error(card, what, "IALFA", IALFA,
                    "the explicit-implicit method (METOD = 2) takes no time-integration weight; give 0 or 1" +
                        note);
    if (!transient(run))
        input_error(card, what, "IALFA", IALFA,
                    "a time-integration weight needs a transient analysis (NSTAC = 0); give 0 or 1 for a "
                    "steady one" +
                        note);
}

// A period's step count and size (the size of a period without steps is never used): time goes
// forward, and a transient step divides by its size.
std::string shown_time(double t) {
    return fortran_value("(1PD10.3)", t);
}

// The time the run reaches, `time` at the end of the periods before, must stay a finite number.
void check_time_step(Run& run, const Card& card, std::int32_t nkorp, double dt, double& time) {
    constexpr std::string_view what = "time-step card";
    const std::string note = fixed_columns_note(run);
    if (nkorp < 0)
        input_error(card, what, "NKORP", nkorp, "the number of steps cannot be negative" + note);
    // A period without steps would end the run as a success with no results.
    if (nkorp == 0)
        input_error(card, what, "NKORP", nkorp, "a period needs at least one step" + note);
    double end = time;
    for (std::int32_t k = 0; k < nkorp && std::isfinite(end); ++k)
        end += dt;
    if (!std::isfinite(end))
        input_error_real(card, what, "DT", dt,
                         "the time of the run's steps is not a finite number at the end of this period (" +
                             std::to_string(nkorp) + " steps after time " + shown_time(time) + ")" + note);
    time = end;
    if (dt < 0.0)
        input_error_real(card, what, "DT", dt, "the step size cannot be negative" + note);
    if (dt == 0.0 && (transient(run) || run.METOD == 2))
        input_error_real(card, what, "DT", dt, "a transient step needs a positive step size" + note);
}

} // namespace

void RDHEAD(Run& run, std::string& heading) {
    const Card card = take_card(run, "heading card");
    std::string text;
    decode_card(run, card, "heading card", {"heading"}, "(A80)", text);
    heading = text;
    heading.resize(130, ' ');

    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write("(/,/,6X,'H E A D I N G  O F  P R O B L E M',/,6X,33('-'))");
    else if (run.ILANG == 0)
        lst.write("(/,/,6X,'N A S L O V   P R O B L E M A',/,6X,29('-'))");
    lst.write("(/,/,78('*'),/,A80,/,78('*'),/,/,/)", heading.substr(0, 80));
}

void RDFORM(Run& run, std::int32_t& INDFOR) {
    const Card card = take_card(run, "format card");
    decode_card(run, card, "format card", {"INDFOR"}, "(5I5)", INDFOR);
    check_choice(card, "format card", "INDFOR", INDFOR, {0, 1, 2});

    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1) {
        lst.write("(/,/,6X,'F O R M A T  F O R  I N P U T  D A T A',/,6X,38('-'),/,/)");
        lst.write(
            R"F((11X,'FORMAT INDIKATOR .............................. INDFOR =',I5,/,16X,'EQ.0; INDFOR = 1',/,16X,'EQ.1; FREE FORMAT',/,16X,'EQ.2; FIXED FORMAT, AS DESCRIBED',/,/,/))F",
            INDFOR);
    } else if (run.ILANG == 0) {
        lst.write("(/,/,6X,'F O R M A T  Z A  U L A Z N E  P O D A T K E',/,6X,44('-'),/,/)");
        lst.write(
            R"F((11X,'NACIN UCITAVANJA ULAZNIH PODATAKA ............. INDFOR =',I5,/,16X,'EQ.0; INDFOR = 1',/,16X,'EQ.1; U SLOBODNOM FORMATU',/,16X,'EQ.2; U OPISANOM FORMATU',/,/,/))F",
            INDFOR);
    }
}

void RDBAS1(Run& run, std::int32_t& NP, std::int32_t& NSTAC, std::int32_t& NPER, std::int32_t& INDFL,
            std::int32_t& IPENAL, std::int32_t IALE) {
    constexpr std::string_view what = "basic problem card";
    const Card card = take_card(run, what);
    std::int32_t NGET = 0, NMATT = 0, ale_field = 0;
    decode_card(run, card, what,
                {"NP", "NGET", "NMATT", "NSTAC", "NPER", "NPRINT", "INDFL", "IPENAL", "IALE", "IBOUND"},
                "(I10,15I5)", NP, NGET, NMATT, NSTAC, NPER, run.NPRINT, INDFL, IPENAL, ale_field, run.IBOUND);
    (void)IALE;
    if (NGET == 0)
        NGET = 1;
    if (NMATT == 0)
        NMATT = 1;
    if (NPER == 0)
        NPER = 1;
    const std::string note = fixed_columns_note(run);
    if (NP <= 0)
        input_error(card, what, "NP", NP, "the model needs at least one nodal point" + note);
    check_choice(card, what, "NGET", NGET, {1}, ": one element group is read" + note);
    check_choice(card, what, "NMATT", NMATT, {1}, ": one material is read" + note);
    check_choice(card, what, "NSTAC", NSTAC, {0, 1}, note);
    if (NPER < 0)
        input_error(card, what, "NPER", NPER, "the number of periods cannot be negative" + note);
    if (run.NPRINT < 0)
        input_error(card, what, "NPRINT", run.NPRINT, "the output interval cannot be negative" + note);
    // 20 is the velocity-only system of the step driver.
    check_choice(card, what, "INDFL", INDFL, {0, 1, 2, 20}, note);
    check_choice(card, what, "IPENAL", IPENAL, {0, 1}, note);
    check_choice(card, what, "IBOUND", run.IBOUND, {0, 1}, note);
    // The ALE field is decoded and kept nowhere: IALE keeps the value the input driver gave it.
    if (ale_field != 0)
        input_warning(run, "THE ALE INDICATOR IALE = " + std::to_string(ale_field) +
                               " OF THE BASIC PROBLEM CARD (" + card_place(card) +
                               ") IS NOT USED: NO CARD SELECTS THE MOVING-MESH PASSES");

    // The echo's format holds ten I5 fields and eight values: output ends at the label of the ALE
    // indicator, before its value.
    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write(
            R"F((6X,'B A S I C    D A T A    F O R   T H E   P R O B L E M',/,6X,53('-'),/,/,/,11X,'TOTAL NUMBER OF NODAL POINTS ...................... NP =',I5,/,16X,'EQ.0; PROGRAM STOP',/,/,/,11X,'NUMBER OF ELEMENT GROUPS ........................ NGET =',I5,/,16X,'EQ.0; DEFAULT SET "1"',/,/,/,11X,'NUMBER OF DIFERENT MATERIALS ................... NMATT =',I5,/,16X,'EQ.0; DEFAULT SET "1"',/,/,/,11X,'STEADINES INDICATOR ............................ NSTAC =',I5,/,16X,'EQ.1; STEADY STATE',/,16X,'EQ.0; TRANSIENT',/,/,/,11X,'NUMBER OF CONSTANT TIME STEP PERIODS ............ NPER =',I5,/,16X,'EQ.0; DEFAULT SET "1";',/,/,/,11X,'OUTPUT PRINTING INTERVAL ...................... NPRINT =',I5,/,16X,'EQ.0; DEFAULT SET "1"',/,/,/,11X,'INDICATOR FOR ANALYSIS ........................  INDFL =',I5,/,16X,'EQ.0; ANALYSIS FLUID WITH COUPLED HEAT TRANSFER',/,16X,'EQ.1; FLUID FLOW ANALYSIS ONLY',/,16X,'EQ.2; HEAT TRANSFER ONLY',/,/,/,11X,'INDICATOR FOR PENALTY ANALYSIS................  IPENAL =',I5,/,16X,'EQ.0; MIXED FORMULATION',/,16X,'EQ.1; PENALTY METHOD USED',/,/,/,11X,'INDICATOR FOR ALE FORMULATION...................  IALE =',I5))F",
            NP, NGET, NMATT, NSTAC, NPER, run.NPRINT, INDFL, IPENAL);
    else if (run.ILANG == 0)
        lst.write(
            R"F((6X,'O S N O V N I    P O D A C I    O    P R O B L E M U',/,6X,51('-'),/,/,/,11X,'UKUPAN BROJ CVORNIH TACAKA ........................ NP =',I5,/,16X,'EQ.0; PREKIDA SE IZVRSAVANJE PROGRAMA',/,/,/,11X,'BROJ GRUPA ELEMENATA ............................ NGET =',I5,/,16X,'EQ.0; POSTAJE "1"; (MAX. 10 GRUPA)',/,/,/,11X,'BROJ RAZLICITIH MATERIJALA ..................... NMATT =',I5,/,16X,'EQ.0; POSTAJE "1"',/,/,/,11X,'INDIKATOR STACIONARNOSTI ....................... NSTAC =',I5,/,16X,'EQ.1; STACIONARAN PROBLEM',/,16X,'EQ.0; NESTACIONARAN PROBLEM',/,/,/,11X,'BROJ PERIODA SA KONSTANTNIM VREMENSKIM KORACIMA . NPER =',I5,/,16X,'EQ.0; POSTAJE "1"',/,/,/,11X,'DEFINISANJE STAMPARSKOG KORAKA ................ NPRINT =',I5,/,16X,'EQ.0; POSTAJE "1"',/,/,/,11X,'INDIKATOR TIPA ANALIZE  ........................ INDFL =',I5,/,16X,'EQ.2; ANALIZA PROVODJENJA TOPLOTE BEZ DINAMIKE FLUIDA',/,16X,'EQ.1; ANALIZA DINAMIKE FLUIDA BEZ PROVODJENJA TOPLOTE',/,16X,'EQ.0; SPREGNUTO RESAVANJE SA PROVODJENJEM TOPLOTE',/,/,/,11X,'INDIKATOR ZA KORISCENJE PENALTY ANALIZE ....... IPENAL =',I5,/,16X,'EQ.1; KORISTI SE PENALTY METOD',/,16X,'EQ.0; KORISTI SE MESOVITA FORMULACIJA',/,/,/,11X,'INDIKATOR ZA KORISCENJE ALE FORMULACIJE .....,,.. IALE =',I5))F",
            NP, NGET, NMATT, NSTAC, NPER, run.NPRINT, INDFL, IPENAL);
}

void RDBAS2(Run& run, std::int32_t& METOD, std::int32_t& IFORM, std::int32_t& MAXIT, double& EPSTA,
            double& EPSTR, std::int32_t& MBAND, std::int32_t& IALFA) {
    constexpr std::string_view what = "basic data card";
    const Card card = take_card(run, what);
    decode_card(run, card, what,
                {"IALFA", "INDSC", "IFORM", "MAXIT", "EPSTA", "EPSTR", "METOD", "MBAND", "ISKIPF", "ISYMM",
                 "ISPARS", "RELAX"},
                "(4I5,2F10.2,5I5,F10.5)", IALFA, run.INDSC, IFORM, MAXIT, EPSTA, EPSTR, METOD, MBAND,
                run.ISKIPF, run.ISYMM, run.ISPARS, run.RELAX);
    if (MAXIT == 0)
        MAXIT = 15;
    // Default relative accuracy: the single-precision value of 1.E-3.
    if (std::fabs(EPSTA) < 1.e-10 && std::fabs(EPSTR) < 1.e-10)
        EPSTR = static_cast<double>(1.e-3f);
    if (METOD == 0)
        METOD = 1;
    const std::string note = fixed_columns_note(run);
    // Only the implicit, explicit-implicit and segregated methods update the nodal values; any
    // other method would be solved once and never converge.
    if (METOD != 1 && METOD != 2 && METOD != 4)
        input_error(card, what, "METOD", METOD, "the method must be 1, 2 or 4" + note);
    check_time_weight(run, card, IALFA, METOD, note);
    check_choice(card, what, "INDSC", run.INDSC, {0, 1}, note);
    if (IFORM != 0 && IFORM != 1) {
        input_warning(run, "THE PRINT FORMAT IFORM = " + std::to_string(IFORM) + " OF THE BASIC DATA CARD (" +
                               card_place(card) + ") IS NOT 0 OR 1: THE DEFAULT 0 (D13.5) IS USED");
        IFORM = 0;
    }
    if (MAXIT < 0)
        input_error(card, what, "MAXIT", MAXIT, "the number of iterations cannot be negative" + note);
    if (EPSTA < 0.0)
        input_error_real(card, what, "EPSTA", EPSTA, "the accuracy cannot be negative" + note);
    if (EPSTR < 0.0)
        input_error_real(card, what, "EPSTR", EPSTR, "the accuracy cannot be negative" + note);
    check_choice(card, what, "MBAND", MBAND, {0, 1}, note);
    check_choice(card, what, "ISKIPF", run.ISKIPF, {0, 1}, note);
    check_choice(card, what, "ISYMM", run.ISYMM, {0, 1}, note);
    check_choice(card, what, "ISPARS", run.ISPARS, {0, 1}, note);
    // The segregated update relaxes the pressure by (1 - RELAX): at 1 or above the pressure would
    // never move (and the test would find it converged at once), below 0 it overshoots.
    if (METOD == 4 && !(run.RELAX >= 0.0 && run.RELAX < 1.0))
        input_error_real(card, what, "RELAX", run.RELAX,
                         "the relaxation factor of the segregated method (METOD = 4) must lie in [0, 1)" +
                             note);
    if (run.ISPARS == 1) {
        run.sparse_units[0] = 987;
        run.sparse_units[1] = 988;
    }

    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write(
            R"F((6X,'B A S I C    D A T A    F O R   T H E   P R O B L E M',/,6X,53('-'),/,/,/,11X,'TIME INTEGRATION METHOD USED ................... IALFA =',I5,/,16X,'EQ.0; DEFAULT SET "1"',/,16X,'EQ.1; EULER BACKWARD INTEGRATION (ALPFA = 1)',/,/,/,11X,'PRINT OF RESULTS IN PRESCRIBED NODES ........... INDSC =',I5,/,16X,'EQ.0; IN ALL NODES',/,16X,'EQ.1; IN PRESCRIBED NODES',/,/,/,11X,'PRINT OF RESULTS IN PRESCRIBED format .......... IFORM =',I5,/,16X,'EQ.0; IN format  D13.5',/,16X,'EQ.1; IN format  F10.3',/,/,/,11X,'MAXIMUM NUMBER OF ITERATIONS ................... MAXIT =',I5,/,16X,'EQ.0; DEFAULT SET "15"',/,/,/,11X,'APSOLUTLY ACCURANCU AT ITERATIONS ......... EPSTA =',1P,D10.3,/,/,/,11X,'RELATIVELY ACCURANCU AT ITERATIONS ........ EPSTR =',1P,D10.3,/,16X,'EQ.0; DEFAULT SET "1.E-3"',/,/,/,11X,'ANALYSIS METHODS EMPLOYED ...................... METOD =',I5,/,16X,'EQ.1; FULL IMPLICIT METHOD',/,16X,'EQ.2; EXPLICIT-IMPLICIT METHOD',/,16X,'EQ.3; FULL EXPLICIT METHOD',/,/,/,11X,'DEFINITION EQUATION METHOD EMPLOYED............. MBAND =',I5,/,16X,'EQ.0; EQUATIONS ARE DEFINED SUCCESSIVELY ',/,16X,'EQ.1; EQUATIONS OF PRESSURE ARE DEFINED AT THE END OF',/,16X,'      GLOBAL SYSTEM',/,/,/))F",
            IALFA, run.INDSC, IFORM, MAXIT, EPSTA, EPSTR, METOD, MBAND);
    else if (run.ILANG == 0)
        lst.write(
            R"F((6X,'O S N O V N I    P O D A C I    O    P R O B L E M U',/,6X,51('-'),/,/,/,11X,'PRIMENJEN METOD VREMENSKE INTEGRACIJE .......... IALFA =',I5,/,16X,'EQ.0; POSTAJE "1"',/,16X,'EQ.1; EULER BACWARD INTEGRACIJA (ALFA = 1)',/,16X,'EQ.2; NE KORISTI SE',/,/,/,11X,'STAMPANJE REZULTATA U ZELJENIM CVOROVIMA ....... INDSC =',I5,/,16X,'EQ.0; U SVIM CVOROVIMA',/,16X,'EQ.1; U ZELJENIM CVOROVIMA',/,/,/,11X,'STAMPANJE REZULTATA U ZELJENOM FORMATU ......... IFORM =',I5,/,16X,'EQ.0; U FORMATU  D13.5',/,16X,'EQ.1; U FORMATU  F10.3',/,/,/,11X,'MAXIMALNI BROJ RAVNOTEZNIH ITERACIJA ........... MAXIT =',I5,/,16X,'EQ.0; POSTAJE "15"',/,/,/,11X,'APSOLUTNA TACNOST PRI ITERACIJAMA ......... EPSTA =',1P,D10.3,/,/,/,11X,'RELATIVNA TACNOST PRI ITERACIJAMA ......... EPSTR =',1P,D10.3,/,16X,'EQ.0; POSTAJE "1.E-3"',/,/,/,11X,'PRIMENJEN METOD ANALIZE ........................ METOD =',I5,/,16X,'EQ.1; PUNA IMPLICITNA METODA',/,16X,'EQ.2; EKSPLICITNO-IMPLICITNA METODA',/,16X,'EQ.3; CISTO EKSPLICITNA METODA',/,/,/,11X,'METOD DEFINISANJA PAKOVANJA JEDNACINA........... MBAND =',I5,/,16X,'EQ.0; JEDNACINE SE PAKUJU REDOM ',/,16X,'EQ.1; JEDNACINE PRITISKA SE PAKUJU NA KRAJU SISTEMA',/,/,/))F",
            IALFA, run.INDSC, IFORM, MAXIT, EPSTA, EPSTR, METOD, MBAND);
}

void RDREST(Run& run, std::int32_t& IREST) {
    constexpr std::string_view what = "restart card";
    const Card card = take_card(run, what);
    if (run.INDSC == 1)
        decode_card(run, card, what, {"IREST", "KORINT", "KORPOC", "KORKRA"}, "(4I5)", IREST, run.KORINT,
                    run.KORPOC, run.KORKRA);
    else if (run.INDSC == 0)
        decode_card(run, card, what, {"IREST", "INIVAL"}, "(4I5)", IREST, run.INIVAL);
    else
        decode_card(run, card, what, {"IREST"}, "(4I5)", IREST);
    const std::string note = fixed_columns_note(run);
    check_choice(card, what, "IREST", IREST, {0, 1}, note);
    check_choice(card, what, "INIVAL", run.INIVAL, {0, 1}, note);
    for (auto [name, value] :
         {std::pair{"KORINT", run.KORINT}, {"KORPOC", run.KORPOC}, {"KORKRA", run.KORKRA}})
        if (value < 0)
            input_error(card, what, name, value, "a step number cannot be negative" + note);

    if (run.ILANG != 0)
        run.out(kListingUnit)
            .write(
                R"F((6X,'D A T A   F O R   R E S T A R T',/,6X,31('-'),/,/,/,11X,'INDICATOR FOR JOB EXECUTION ................... IREST =',I5,/,16X,'EQ.0; CHECK OF INPUT DATA',/,16X,'EQ.1; JOB EXECUTION',/,/))F",
                IREST);
    else
        run.out(kListingUnit)
            .write(
                R"F((6X,'P O D A C I   Z A   R E S T A R T O V A NJ E',/,6X,44('-'),/,/,/,11X,'INDIKATOR IZVRSENJA PROGRAMA ................... IREST =',I5,/,16X,'EQ.0; KONTROLA ULAZNIH PODATAKA',/,16X,'EQ.1; IZVRSENJE PROGRAMA',/,/))F",
                IREST);
}

void RDSTEP(Run& run, std::span<double> DT, std::int32_t NPER, std::span<std::int32_t> NKORP) {
    FortranWriter& lst = run.out(kListingUnit);
    const bool english = run.ILANG != 0;
    if (english)
        lst.write("(6X,'D A T A  F O R  T I M E  S T E P S',/,6X,48('-'),/,/)");
    else
        lst.write("(6X,'P O D A C I  Z A  V R E M E N S K E  K O R A K E',/,6X,48('-'),/,/)");
    double time = 0.0;
    for (std::int32_t I = 1; I <= NPER; ++I) {
        double& dt = DT[I - 1];
        std::int32_t& nkorp = NKORP[I - 1];
        dt = 0.0;
        nkorp = 0;
        const Card card = take_card(run, "time-step card of period " + std::to_string(I));
        decode_card(run, card, "time-step card", {"NKORP", "DT"}, "(I5,D10.3)", nkorp, dt);
        check_time_step(run, card, nkorp, dt, time);
        if (english) {
            lst.write("(6X,'PERIOD NUMBER..... NPER=',I5,/)", I);
            lst.write("(11X,'NUMBER OF TIME STEPS PER PERIOD................. NKORP =',I5,/,16X,'TIME IN "
                      "STEP...........DT  =',D10.3,/,/)",
                      nkorp, dt);
        } else {
            lst.write("(6X,'PERIOD BROJ..... NPER=',I5,/)", I);
            lst.write("(11X,'BROJ KORAKA PO PERIODU.......................... NKORP =',I5,/,16X,'VREDNOST "
                      "KORAKA...................DT  =',D10.3,/,/)",
                      nkorp, dt);
        }
    }
}

void read_basic_problem_older(Run& run, std::int32_t& NP, std::int32_t& NGET, std::int32_t& NMATT,
                              std::int32_t& NSTAC, std::int32_t& NPER, std::int32_t& print_interval) {
    constexpr std::string_view what = "basic problem card";
    const Card card = take_card(run, what);
    decode_card(run, card, what, {"NP", "NGET", "NMATT", "NSTAC", "NPER", "NPRINT"}, "(15I5)", NP, NGET,
                NMATT, NSTAC, NPER, print_interval);
    for (std::int32_t* v : {&NGET, &NMATT, &NPER, &print_interval})
        if (*v == 0)
            *v = 1;
    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write(
            R"F((6X,'B A S I C    D A T A    F O R   T H E   P R O B L E M',/,6X,53('-'),/,/,/,11X,'TOTAL NUMBER OF NODAL POINTS ...................... NP =',I5,/,16X,'EQ.0; PROGRAM STOP',/,/,/,11X,'NUMBER OF ELEMENT GROUPS ........................ NGET =',I5,/,16X,'EQ.0; DEFAULT SET "1"',/,/,/,11X,'NUMBER OF DIFERENT MATERIALS ................... NMATT =',I5,/,16X,'EQ.0; DEFAULT SET "1"',/,/,/,11X,'STEADINES INDICATOR ............................ NSTAC =',I5,/,16X,'EQ.1; STEADY STATE',/,16X,'EQ.0; TRANSIENT',/,/,/,11X,'NUMBER OF CONSTANT TIME STEP PERIODS ............ NPER =',I5,/,16X,'EQ.0; DEFAULT SET "1";',/,/,/,11X,'OUTPUT PRINTING INTERVAL ...................... NPRINT =',I5,/,16X,'EQ.0; DEFAULT SET "1"',/,/,/))F",
            NP, NGET, NMATT, NSTAC, NPER, print_interval);
    else if (run.ILANG == 0)
        lst.write(
            R"F((6X,'O S N O V N I    P O D A C I    O    P R O B L E M U',/,6X,51('-'),/,/,/,11X,'UKUPAN BROJ CVORNIH TACAKA ........................ NP =',I5,/,16X,'EQ.0; PREKIDA SE IZVRSAVANJE PROGRAMA',/,/,/,11X,'BROJ GRUPA ELEMENATA ............................ NGET =',I5,/,16X,'EQ.0; POSTAJE "1"; (MAX. 10 GRUPA)',/,/,/,11X,'BROJ RAZLICITIH MATERIJALA ..................... NMATT =',I5,/,16X,'EQ.0; POSTAJE "1"',/,/,/,11X,'INDIKATOR STACIONARNOSTI ....................... NSTAC =',I5,/,16X,'EQ.1; STACIONARAN PROBLEM',/,16X,'EQ.0; NESTACIONARAN PROBLEM',/,/,/,11X,'BROJ PERIODA SA KONSTANTNIM VREMENSKIM KORACIMA . NPER =',I5,/,16X,'EQ.0; POSTAJE "1"',/,/,/,11X,'DEFINISANJE STAMPARSKOG KORAKA ................ NPRINT =',I5,/,16X,'EQ.0; POSTAJE "1"',/,/,/))F",
            NP, NGET, NMATT, NSTAC, NPER, print_interval);
}

void copy_periods(Run& run, std::span<const std::int32_t> IMODEL, std::int32_t& NPER, std::vector<double>& DT,
                  std::vector<std::int32_t>& NKORP) {
    NPER = IMODEL[im::NPER - 1];
    const auto dt = run.A.reals(IMODEL[im::LVREME - 1], NPER);
    const auto nkorp = run.A.ints(IMODEL[im::LNTABF - 1], NPER);
    DT.assign(dt.begin(), dt.end());
    NKORP.assign(nkorp.begin(), nkorp.end());
}

} // namespace vykf

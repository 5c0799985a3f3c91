#include "solver/control/time_functions.h"

#include "solver/control/card_input.h"

#include <string>
#include <vector>

namespace vykf {

namespace {

std::string trimmed_real(double v) {
    return fortran_value("(1PG12.5)", v);
}

} // namespace

void RDTFSZ(Run& run, std::int32_t& NTABFT, std::int32_t& MAXTFT) {
    constexpr std::string_view what = "time-function size card";
    const Card card = take_card(run, what);
    decode_card(run, card, what, {"NTABFT", "MAXTFT"}, "(15I5)", NTABFT, MAXTFT);
    if (NTABFT < 0)
        input_error(card, what, "NTABFT", NTABFT, "the number of time functions cannot be negative");
    if (MAXTFT < 0)
        input_error(card, what, "MAXTFT", MAXTFT, "the number of points cannot be negative");

    FortranWriter& lst = run.out(kListingUnit);
    if (run.ILANG == 1)
        lst.write(
            R"F((6X,'D A T A   A B O U T   T I M E   F U N C T I O N S',/,6X,49('-'),/,/,/,11X,'NUMBER OF DIFFERENT TIME FUNCTIONS .......... NTABFT =',I5,/,/,11X,'MAX. NUM. OF POINTS FOR TIME FUNCTIONS ...... MAXTFT =',I5,/,/))F",
            NTABFT, MAXTFT);
    else if (run.ILANG == 0)
        lst.write(
            R"F((6X,'P O D A C I   O   V R E M E N S K I M   F U N K C I J A M A',/,6X,59('-'),/,/,/,11X,'UKUPAN BROJ VREMENSKIH FUNKCIJA ............. NTABFT =',I5,/,11X,'MAKSIM. BR. TACAKA ZA VREM. FUNK. ........... MAXTFT =',I5,/,/))F",
            NTABFT, MAXTFT);
}

void RDTFUN(Run& run, std::span<double> TABF, std::span<std::int32_t> ITFMA, std::int32_t NTABFT,
            std::int32_t MAXTFT) {
    constexpr std::string_view head_what = "time-function header card";
    constexpr std::string_view point_what = "time-function point card";
    FortranWriter& lst = run.out(kListingUnit);
    std::vector<long> header_line(NTABFT + 1, 0);
    for (std::int32_t n = 0; n < NTABFT; ++n) {
        const Card head = take_card(run, head_what);
        std::int32_t IFSC = 0, IMAX = 0;
        decode_card(run, head, head_what, {"IFSC", "IMAX"}, "(2I5)", IFSC, IMAX);
        check_range(head, head_what, "IFSC", IFSC, 1, NTABFT, "NTABFT");
        if (header_line[IFSC] != 0)
            input_error(head, head_what, "IFSC", IFSC,
                        "the function is given twice (also on line " + std::to_string(header_line[IFSC]) +
                            ")");
        header_line[IFSC] = head.line;
        check_range(head, head_what, "IMAX", IMAX, 1, MAXTFT, "MAXTFT");
        if (run.ILANG == 1)
            lst.write("(/,/,11X,'FUNCTION SEQUENCE NUMBER ........................ IFSC =',I5,/,16X,'TOTAL "
                      "NUMBER OF "
                      "PAIRS ARGUMENT-FUNCTION ......... IMAX =',I5,/,/)",
                      IFSC, IMAX);
        else if (run.ILANG == 0)
            lst.write("(/,/,11X,'REDNI BROJ VREMENSKE FUNKCIJE ................... IFSC =',I5,/,16X,'MAKSIM. "
                      "BR. TACAKA "
                      "ZA DATU VREM. FUNK. .......... IMAX =',I5,/,/)",
                      IFSC, IMAX);
        ITFMA[IFSC - 1] = IMAX;
        long previous_line = 0;
        for (std::int32_t J = 1; J <= IMAX; ++J) {
            const Card point = take_card(run, point_what);
            const std::size_t at = 2 * (static_cast<std::size_t>(J - 1) * NTABFT + (IFSC - 1));
            decode_card(run, point, point_what, {"t", "f(t)"}, "(2D10.3)", TABF[at], TABF[at + 1]);
            // The evaluation looks for the interval that holds a time: the times must increase.
            if (J > 1 && !(TABF[at] > TABF[at - 2 * static_cast<std::size_t>(NTABFT)]))
                input_error_real(
                    point, point_what, "t", TABF[at],
                    "the times of time function " + std::to_string(IFSC) +
                        " must increase, and the point before (line " + std::to_string(previous_line) +
                        ") has t = " + trimmed_real(TABF[at - 2 * static_cast<std::size_t>(NTABFT)]));
            previous_line = point.line;
            if (run.ILANG == 1)
                lst.write("(/,/,11X,'ARGUMENT (TIME) ............................ t =',D10.3,/,16X,'FUNCTION "
                          "................................ f(t) =',D10.3,/,/)",
                          TABF[at], TABF[at + 1]);
            else if (run.ILANG == 0)
                lst.write(
                    "(/,/,11X,'VREME (ARGUMENT).................................t =',D10.3,/,16X,'VREDNOST "
                    "VREMENSKE FUNKCIJE...................f(t) =',D10.3,/,/)",
                    TABF[at], TABF[at + 1]);
        }
    }
}

} // namespace vykf

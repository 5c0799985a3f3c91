#include "solver/elements/library/element_messages.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <string>

namespace vykf::elemlib {

void quad_determinant_message(Run& run, double det, int nbrel, int listing_unit, std::span<const double> x,
                              std::span<const double> y, int n) {
    for (int unit : {kConsole, listing_unit}) {
        run.out(unit).list("DETERMINANTE = ", det);
        run.out(unit).list("DETERMINANTE LESS THEN ZERO FOR ELEMENT NUMBER  ", nbrel);
    }
    FortranWriter& listing = run.out(listing_unit);
    listing.list("      NODES:       COORDINATES (X,Y):  ");
    for (int i = 0; i < n; ++i)
        listing.write("(I10,3X,2D13.5)", i + 1, x[i], y[i]);
}

void stop_degenerate_element(Run& run, int iel, double det) {
    const std::string value = fortran_value("(1PE12.4)", det);
    stop_pass(run, "ELEMENT " + std::to_string(iel),
              "THE JACOBIAN DETERMINANT IS " + value + " (A FLAT OR INVERTED ELEMENT CANNOT BE INTEGRATED)",
              StopEcho::none());
}

namespace {

// The console and, once it is open, the listing: the element routines do not know the listing unit.
template <class Write> void to_console_and_listing(Run& run, Write write) {
    write(run.out(kConsole));
    if (run.units.is_open(kListingUnit))
        write(run.out(kListingUnit));
}

} // namespace

void brick_face_message(Run& run, int ilang, int iel, int kfix, double r, double s, double t, double area) {
    if (ilang != 0 && ilang != 1)
        return;
    const char* fmt = ilang == 1
                          ? "(' ** ERROR **: JACOBIAN EQUAL OR LESS THEN ZERO',' FOR ELEMENT No.',I5/9X,"
                            "'KFIX=',I5/12X,'R=',F10.5/12X,'S=',F10.5/12X,'T=',F10.5/10X,'DET=',F10.5)"
                          : "(' ** GRESKA **: JAKOBIJAN JEDNAK ILI MANJI OD NULE',' ZA ELEMENT No.',I5/9X,"
                            "'KFIX=',I5/12X,'R=',F10.5/12X,'S=',F10.5/12X,'T=',F10.5/10X,'DET=',F10.5)";
    to_console_and_listing(run, [&](FortranWriter& out) { out.write(fmt, iel, kfix, r, s, t, area); });
}

void tet_determinant_message(Run& run, int iel) {
    to_console_and_listing(
        run, [&](FortranWriter& out) { out.list("determinante less then zero for element", iel); });
}

void tet_face_normal_message(Run& run, int iel) {
    run.out(kConsole).list("face nodes on one line, no traction for element", iel);
}

int analysis_type(const Run& run) {
    return run.INDFL;
}

} // namespace vykf::elemlib

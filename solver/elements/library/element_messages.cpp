#include "solver/elements/library/element_messages.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"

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

void stop_degenerate_quad(Run&) {
    stop_run(StopKind::Fatal);
}

void brick_face_message(Run& run, int ilang, int iel, int kfix, double r, double s, double t, double area) {
    // Unit 3 is the brick routines' own message file.
    constexpr int unit = 3;
    if (ilang == 1)
        run.out(unit).write(
            "(' ** ERROR **: JACOBIAN EQUAL OR LESS THEN ZERO',' FOR ELEMENT No.',I5/9X,'KFIX=',"
            "I5/12X,'R=',F10.5/12X,'S=',F10.5/12X,'T=',F10.5/10X,'DET=',F10.5)",
            iel, kfix, r, s, t, area);
    else if (ilang == 0)
        run.out(unit).write(
            "(' ** GRESKA **: JAKOBIJAN JEDNAK ILI MANJI OD NULE',' ZA ELEMENT No.',I5/9X,'KFIX=',"
            "I5/12X,'R=',F10.5/12X,'S=',F10.5/12X,'T=',F10.5/10X,'DET=',F10.5)",
            iel, kfix, r, s, t, area);
}

void stop_degenerate_brick_face(Run&) {
    stop_run(StopKind::Fatal);
}

void tet_determinant_message(Run& run, int iel) {
    run.out(kConsole).list("determinante less then zero for element", iel);
}

void tet_face_normal_message(Run& run, int iel) {
    run.out(kConsole).list("face nodes on one line, no traction for element", iel);
}

int analysis_type(const Run& run) {
    return run.INDFL;
}

} // namespace vykf::elemlib

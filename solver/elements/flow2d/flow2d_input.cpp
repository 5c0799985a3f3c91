#include "solver/elements/flow2d/flow2d_input.h"

#include "solver/base/run.h"

namespace vykf {

void flow2d_input_warnings(Run& run, int NETIP, int INDAMI, int MBAND, double PENALT, int IUNIT) {
    if (NETIP != 2)
        return;
    FortranWriter& lst = run.out(IUNIT);
    if (INDAMI == 1)
        lst.write("(/,6X,'*** WARNING: THE NON-NEWTONIAN LAW (INDAMI = 1) IS NOT APPLIED TO 2D GROUPS;',/,"
                  "6X,'    THE CONSTANT DYNAMIC VISCOSITY AMI IS USED',/)");
    if (MBAND == 0 && PENALT < 1.0 && run.INDFL != 2)
        lst.write(
            "(/,6X,'*** WARNING: MIXED MODEL WITH MBAND = 0: A PRESSURE EQUATION MAY PRECEDE THE',/,"
            "6X,'    VELOCITY EQUATIONS OF ITS NODE; MBAND = 1 (PRESSURES AT THE END) IS RECOMMENDED',/)");
}

} // namespace vykf

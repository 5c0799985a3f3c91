#pragma once
// The element passes and the other routines of later subsystems that the step driver calls, as one
// table of callables. An empty entry is a routine not built into this solver: an element pass that
// the dispatch rule selects but that is empty stops the run with a message naming it; the other
// entries (boundary motions, post-convergence updates, stream function, coupling hooks) are then
// skipped.
//
// A subsystem plugs its routine in by setting the entry in default_element_passes() (the table the
// main program uses); a test passes a table of its own to TIMLOP.

#include "solver/control/pass_args_2d.h"

#include <functional>

namespace vykf {

struct Run;
struct StepData;

// A 2D element pass (or G2CORR): the 48-value list and the tails.
using Pass2D = std::function<void(Run&, Pass2DList&, Pass2DTail&)>;
// A 3D pass or another routine of the step: it takes what it needs from the step data (the 3D
// argument list is built from it by the 3D subsystem).
using StepRoutine = std::function<void(Run&, StepData&)>;

struct ElementPasses {
    // 2D element passes and the 2D post-convergence pass.
    Pass2D G2IMPL, G2SEG4, G2ALE, G2EXIM, G2CORR;
    // 3D element passes.
    StepRoutine G3TETR, G3SPLT, G3TETP, G3HEX8, G3SPL4, G3ALE, G3EXIM;
    // Boundary motions before every element pass (2D, 3D).
    StepRoutine BMOT2D, BMOT3D;
    // After convergence: penalty pressure updates, wall forces, stream function.
    StepRoutine PENUP2, PENUP3, PRS3DT, WFORCE, STRM2D;
    // Moving-mesh and fluid-structure hooks: SAVCRD at step entry (IALE 2), FSIRED and MESHVL at
    // step entry (NFSPAR >= 1), ZFLWRT at the end of a step (NFSPAR >= 1).
    StepRoutine SAVCRD, FSIRED, MESHVL, ZFLWRT;
    // The post-processing view files of 3D output steps; only the older step driver calls it.
    StepRoutine POSOUT;
    // The step driver STEPAL calls; ITSTEP when empty.
    std::function<void(Run&, StepData&, const ElementPasses&)> driver;
};

// The table of the routines built into this solver.
ElementPasses default_element_passes();

// The element pass of one iteration by NETIP, METOD, IALE, PENALT and NDIM: runs the boundary
// motion and the selected pass; a group kind without a pass assembles nothing. Stops the run when
// the selected pass is not built in.
void run_element_pass(Run& run, StepData& s, const ElementPasses& passes);

// Name of the pass that the dispatch rule selects ("" when none).
const char* element_pass_name(int NETIP, int METOD, int IALE, double PENALT, int NDIM);

} // namespace vykf

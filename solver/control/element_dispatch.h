#pragma once
// The element passes and the other routines of later subsystems that the step driver calls, as one
// table of routines on the step data. An empty entry is a routine not built into this solver: an
// element pass that the dispatch rule selects but that is empty stops the run with a message naming
// it; the other entries (boundary motions, post-convergence updates, stream function, coupling
// hooks) are then skipped.
//
// A subsystem plugs its routine in by setting the entry in default_element_passes() (the table the
// main program uses); a test passes a table of its own to TIMLOP.

#include "solver/control/element_pass.h"

#include <functional>

namespace vykf {

struct Run;
struct StepData;

// A routine of the step: it takes what it needs from the step data (an element pass builds its
// argument list from it).
using StepRoutine = std::function<void(Run&, StepData&)>;

struct ElementPasses {
    // 2D element passes and the 2D post-convergence pass.
    StepRoutine G2IMPL, G2SEG4, G2ALE, G2EXIM, G2CORR;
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

// The entry of an element pass in the table (an empty routine for None).
const StepRoutine& pass_routine(const ElementPasses& passes, ElementPass pass);

// The element pass of one iteration by NETIP, METOD, IALE, PENALT and NDIM: runs the boundary
// motion and the selected pass; a group kind without a pass assembles nothing. Stops the run when
// the selected pass is not built in.
void run_element_pass(Run& run, StepData& s, const ElementPasses& passes);

} // namespace vykf

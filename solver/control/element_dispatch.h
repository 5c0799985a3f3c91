#pragma once
// The element passes and the other routines of later subsystems that the step driver calls, as one
// table of routines on the step data. An empty entry is a routine not built into this solver: an
// element pass that the dispatch rule selects but that is empty stops the run with a message naming
// it; the other entries (boundary motions, post-convergence updates, stream function, coupling
// hooks) are then skipped.
//
// An element pass plugs in through its row of the catalogue (element_pass_catalogue.h), from which
// default_element_passes() (the table the main program uses) takes its routine; a test passes a
// table of its own to TIMLOP.

#include "solver/control/element_pass.h"

#include <functional>
#include <span>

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

struct ElementPassRow;
extern const std::span<const ElementPassRow> kElementPassCatalogue;

// The table of the routines built into this solver: the element passes of the catalogue
// (element_pass_catalogue.h) and the other routines of the step.
ElementPasses default_element_passes(std::span<const ElementPassRow> catalogue = kElementPassCatalogue);

// The routine of an element pass: its entry in the table, or the catalogue's routine for a pass
// without an entry; an empty routine for None and for a pass the catalogue does not hold.
StepRoutine pass_routine(const ElementPasses& passes, ElementPass pass,
                         std::span<const ElementPassRow> catalogue = kElementPassCatalogue);

// The dispatch rule: the pass of a group by NETIP, METOD, IALE, PENALT and NDIM.
using PassRule = ElementPass (*)(int NETIP, int METOD, int IALE, double PENALT, int NDIM);

// The element pass of one iteration by select_element_pass: runs the boundary motion and the
// selected pass; a group kind without a pass assembles nothing. Stops the run when the selected pass
// is not built in.
void run_element_pass(Run& run, StepData& s, const ElementPasses& passes);
// The same by another rule on another catalogue.
void run_element_pass(Run& run, StepData& s, const ElementPasses& passes, PassRule rule,
                      std::span<const ElementPassRow> catalogue);

} // namespace vykf

#pragma once
// The older build of the step driver, which no run calls: STEPAL calls ITSTEP unless the table it is
// given names another driver.
#include "solver/control/element_dispatch.h"
#include "solver/step/step_data.h"

namespace vykf {

// One time step as the older driver solves it, with the stages of ITSTEP (entry, iterations, solve,
// update, convergence, completion) and these differences:
//  - 2D groups of the segregated method (METOD 4) run the self-solving group G2SOLV: its phases
//    with the momentum systems solved here and taken as the new velocities; converged when the
//    norms of the velocity changes and of the pressure correction of an iteration are at most EPSTR
//    times those of the velocities and the pressures (the roots taken at any size, which CONVCK
//    does not do below 1e-10, so that the slow linear iteration is not stopped early); the other 2D
//    methods take the live 2D passes;
//  - 3D groups: METOD 2 G3EXIM, IALE 2 G3ALE, 8- or 21-node groups G3HEX8, any other G3TETP (no test
//    of PENALT); the segregated method of 3D groups stops the run with a message;
//  - the implicit method updates with UPDINC and tests with CONVCK; no relaxed update;
//  - IBOUND 1, first run of the step: after convergence BNDSWT switches the outlet constraints, the
//    current vx and vy return to their previous-level values, TT1 := TT10, and the step returns
//    without listing or output, so that the repeat solves it again;
//  - after convergence no PRS3DT; on output steps of 3D groups of 4- or 10-node elements the table's
//    POSOUT writes the view files before the universal-file results; with IDEBUG above 0 the debug
//    line "GNODE = ".
void ITSTP0(Run& run, StepData& s, const ElementPasses& passes);

} // namespace vykf

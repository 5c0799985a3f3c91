#pragma once
// The explicit-implicit pass of 3D groups of 8-node bricks (METOD 2): one whole time step in four
// sub-steps, each a loop over the bricks ending with the console line "ISTEP=" and the sub-step:
//   2  velocity predictor from the viscous, pressure and body forces, with the lumped nodal volumes;
//   3  convection of the start-of-step velocities with the predicted velocity relative to the mesh;
//   4  the pressure Poisson system of the corner pressures, assembled (ADDSTF), factorised and
//      solved (UACTCL) here; the solved values become the nodal pressures;
//   5  the end-of-step velocity correction with the new pressure.
// Only velocity components with a code receive forces: the codes are IDVEL (the EQNALE numbering)
// or, when it is empty, the velocity equation numbers of ID. Temperatures are not changed.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;
struct StepData;

// The lumped volumes (AMLUMP) are cleared at the start of sub-step 2, so each call forms them
// afresh; a node without volume takes no force and keeps the velocity its update starts from.
// Gravity: FB2 acts in y and FB3 in z, as in the other 3D passes. Surface-traction records whose
// nodes are not a face of their element add nothing (one listing line a call names them).
void G3EXIM(Run& run, ElementGroupArgs& a);

// The pass as the step driver's dispatch table calls it.
void G3EXIM_step(Run& run, StepData& s);

} // namespace vykf

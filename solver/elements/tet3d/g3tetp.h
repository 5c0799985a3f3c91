#pragma once
// The element pass of 3D groups of 4-, 10- and 11-node tetrahedra in the penalty formulation
// (PENALT at least 1.0). Per call: the prescribed values into GNODE, then for every element the
// Newton-linearised matrix and the negative residual of the velocity and temperature rows (time,
// convection, viscous, penalty, conduction and heat-convection terms, body forces in y and z,
// surface tractions), assembled on the path the switches choose, and three totals on the listing:
// " povrs= " the loaded-face area, " povrsila= " the surface-force sum, " zapre= " the group
// volume. The pressure slots of the element (order of G3TETR) have zero rows and columns.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

void G3TETP(Run& run, ElementGroupArgs& a);

} // namespace vykf

#pragma once
// A pass for groups of 4-node tetrahedra, which nothing in the solver calls: every tetrahedron is
// turned into a 10-node tetrahedron with straight edges (mid-edge nodes 5 = 1-2, 6 = 2-3, 7 = 1-3,
// 8 = 1-4, 9 = 2-4, 10 = 3-4 at the midpoints, their values the means of the corners', a mid-edge
// degree of freedom fixed when it is fixed at both corners), TETM10 forms its Newton-linearised
// penalty equations in velocity and pressure degrees of freedom, the mid-edge nodes are removed
// again by static condensation and the corner degrees of freedom are assembled.
//
// TETM10 forms no pressure term, so the mid-edge pressures have zero rows and columns: they are
// left out of the condensation, which inverts the block of the mid-edge degrees of freedom that
// carry terms. A block that is still singular is reported on the listing and its element skipped.
// The condensed element is assembled on the path the switches choose (the sparse assembler is
// started by the pass). The element matrix has the order 40 (NDES must be at least 40); NGAUS is
// set to 2.

#include <span>

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// Element degrees of freedom of the condensed pass: four a node (vx, vy, vz, p) of 10 nodes.
inline constexpr int kTconDofs = 40;

void G3TCON(Run& run, ElementGroupArgs& a);

// The element of G3TCON for n nodes (4, 5, 8, 10 or 11), degrees of freedom in node order, `ldv`
// a node (component d of node k at ldv (k - 1) + d): the velocity blocks of the penalty pass
// (time term, convection with its linearisation, viscous and penalty terms) in `ske` (order
// ldv n, column by column) and the residual with the body forces and the face tractions in `fe`;
// no pressure and no temperature term. U and U0 the current and previous values, xe the node
// coordinates (x of 21 nodes, then y, then z), `codes` the fixed flags of the degrees of freedom
// (rows and columns of fixed ones are cleared unless ISPARS is 1). The face traction in x goes to
// the vx rows with flow (INDFL 0 and 1), to none with heat transfer alone.
void TETM10(Run& run, ElementGroupArgs& a, int n, int ldv, const double* U, const double* U0,
            const double* xe, int e, const int* codes, std::span<double> ske, double* fe);

} // namespace vykf

#pragma once
// Lumped momentum diagonals of 2D elements: the absolute row sums of M / DT + C + Kv, the mass,
// convection and viscous blocks of the implicit pass.
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/flow2d/flow2d_list.h"

#include <span>

namespace vykf {

struct Run;

namespace flow2d {

// D(i) = sum over j of |M(i, j) / DT + C(i, j) + Kv(i, j)| for the n nodes of the element el,
// gathered by the caller; the blocks on the main rule as in the implicit pass (the convection
// relative to the mesh velocities `mesh`, 2n values, when not empty). DT must be above 0.
void lumped_diagonals(Run& run, const Flow2DList& L, const Element2D& el, std::span<const double> mesh,
                      double D[kMaxNodes]);

} // namespace flow2d

// For every element of the group the lumped momentum diagonals of its nodes into DIAG, NDIM values
// an element (DIAG((e - 1) NDIM + i) for local node i of element e), cleared on entry. A step size
// DT not above 0 stops the run with a message. NBREL ends at NET + 1.
void G2DIAG(Run& run, Flow2DList& L, const G2ImplTail& T, std::span<double> DIAG);

} // namespace vykf

#pragma once
// The older relaxed nodal update of the segregated method, which no step driver calls.
#include <span>

namespace vykf {

struct Run;

// Sets the run's RELAX to 0.99 and, for every node and each of the degrees of freedom 1 to 5 whose
// equation e = ID(dof, node) is not 0, with x = X(e) and f = 1 - 0.99 formed in double:
//   MODE 0: GNODE(2, dof, node) := 0.99 GNODE(2, dof, node) + f x;
//   MODE 4: GNODE(2, 5, node) := f x and GNODE(2, 4, node) += f x, for each such dof in turn;
//   any other MODE: GNODE(2, dof, node) := x.
// An equation number above the length of X stops the run with a message.
void UPDRL0(Run& run, std::span<double> GNODE, std::span<const double> X, std::span<const int> ID, int NP,
            int MODE);

} // namespace vykf

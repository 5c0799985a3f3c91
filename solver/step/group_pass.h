#pragma once
// What every 3D element pass does with the element-group list: the prescribed values of the step,
// the checks of an element record and of the element-matrix area, the error stop naming the pass
// and the gather of an element's node values.

#include <cstddef>
#include <span>
#include <string>

#include "solver/base/layouts.h"
#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

namespace group3d {

// Largest element of the 3D families: 21 nodes, 92 degrees of freedom.
inline constexpr int kMaxNodes = 21;
inline constexpr int kMaxDofs = 92;
// The element coordinates XE(21, 3): x of the element's nodes at 0.., y at kXeColumn.., z at
// 2 kXeColumn...
inline constexpr int kXeColumn = kMaxNodes;

// GNODE(level, dof, node) and ID(dof, node) of the list.
inline double& gnode(ElementGroupArgs& a, int level, int dof, int node) {
    return a.GNODE[gnode_at(level, dof, node)];
}
inline int id_of(const ElementGroupArgs& a, int dof, int node) {
    return a.ID[id_at(dof, node)];
}

// Value of time function NZAD(3, k) at VVREME for prescribed record k (from 1); the messages of a
// time outside the table go to the listing.
double prescribed_factor(Run& run, const ElementGroupArgs& a, int k);

// GNODE(2, NZAD(2, k), NZAD(1, k)) := f(VVREME) ZADVR(k) for every prescribed record in order, so
// a later record for the same node and degree of freedom overwrites an earlier one. Records whose
// node or degree of freedom lies outside the model are skipped.
void set_prescribed_values(Run& run, ElementGroupArgs& a);

// Stops the run with a message naming the pass on the listing and the console.
[[noreturn]] void pass_error(Run& run, const ElementGroupArgs& a, const char* pass, const std::string& why);

// Node k (from 1) of element e as the element record holds it, unchecked.
inline int element_record_node(const ElementGroupArgs& a, int e, int k) {
    return a.NEL[static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(a.NP2DMX + 1) +
                 static_cast<std::size_t>(k - 1)];
}

// Node k (from 1) of element e, checked to lie in 1..NP.
int element_node(Run& run, const ElementGroupArgs& a, const char* pass, int e, int k);

// The element matrix area for an element of nd degrees of freedom: stops the run when NDES or the
// reserved SKE cannot hold it.
std::span<double> element_matrix(Run& run, ElementGroupArgs& a, const char* pass, int nd);

// Node n at position i (from 0) of an N-node element: its coordinates into xe (x at i, y at 21 + i,
// z at 42 + i), and its velocities (at d N + i) and temperature (at temp0 + i) into the current
// values U, the previous-step values U0 and the equation numbers LM.
void gather_node(ElementGroupArgs& a, int n, int i, int N, int temp0, double* xe, double* U, double* U0,
                 int* LM);

// The pressure of node n into entry `at` of U, U0 and LM.
inline void gather_pressure(ElementGroupArgs& a, int n, int at, double* U, double* U0, int* LM) {
    U[at] = gnode(a, kCurrent, kPressure, n);
    U0[at] = gnode(a, kPrevious, kPressure, n);
    LM[at] = id_of(a, kPressure, n);
}

} // namespace group3d
} // namespace vykf

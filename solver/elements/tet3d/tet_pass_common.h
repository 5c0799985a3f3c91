#pragma once
// Pieces shared by the tetrahedral and prism passes: the prescribed values of the step, the
// checks of an element record, the face points of a loaded tetrahedron face and the assembly of
// one element on the path the switches choose.

#include <cstddef>
#include <span>
#include <string>

#include "solver/elements/library/tet_rules.h"
#include "solver/elements/tet3d/element_group_args.h"

namespace vykf {

struct Run;
struct TetElement;
struct TetPoint;

namespace tet3d {

// Largest element of the tetrahedral family: 21 nodes, 92 degrees of freedom.
inline constexpr int kMaxNodes = 21;
inline constexpr int kMaxDofs = 92;

inline double& gnode(ElementGroupArgs& a, int level, int dof, int node) {
    return a.GNODE[static_cast<std::size_t>(node - 1) * 12 + static_cast<std::size_t>(dof - 1) * 2 +
                   static_cast<std::size_t>(level - 1)];
}
inline int id_of(const ElementGroupArgs& a, int dof, int node) {
    return a.ID[static_cast<std::size_t>(node - 1) * 6 + static_cast<std::size_t>(dof - 1)];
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

// Node k (from 1) of element e, checked to lie in 1..NP.
int element_node(Run& run, const ElementGroupArgs& a, const char* pass, int e, int k);

// The element matrix area for an element of nd degrees of freedom: stops the run when NDES or the
// reserved SKE cannot hold it.
std::span<double> element_matrix(Run& run, ElementGroupArgs& a, const char* pass, int nd);

// Volume coordinates (u, r, s, t order of the corners 1..4 given by position) of point k = 1..3 of
// the 3-point triangle rule on the face whose corners are the element positions c[0..2] (0..3):
// the three face corners take 2/3, 1/6, 1/6 in turn, the fourth corner 0. L[i] is the coordinate
// of corner i.
void face_point(const int c[3], int k, double L[4]);

// Node n at position i (from 0) of an N-node element: its coordinates into xe (x at i, y at 21 + i,
// z at 42 + i), and its velocities (at d N + i) and temperature (at temp0 + i) into the current
// values U, the previous-step values U0 and the equation numbers LM.
void gather_node(ElementGroupArgs& a, int n, int i, int N, int temp0, double* xe, double* U, double* U0,
                 int* LM);

// The pressure of node n into entry `at` of U, U0 and LM.
inline void gather_pressure(ElementGroupArgs& a, int n, int at, double* U, double* U0, int* LM) {
    U[at] = gnode(a, 2, 4, n);
    U0[at] = gnode(a, 1, 4, n);
    LM[at] = id_of(a, 4, n);
}

// Gathers element e (N nodes) of a tetrahedral pass: the node numbers, the coordinates into xe (x of
// node i at i, y at 21 + i, z at 42 + i), and the current values U, previous-step values U0 and
// equation numbers LM in the order vx, vy, vz of the N nodes, npres pressures, N temperatures. The
// pressures sit at the first npres nodes, or all at the special node (entry N + 1 of the record)
// when that is not 0. Every other entry is cleared.
void gather_element(Run& run, ElementGroupArgs& a, const char* pass, int e, int N, int npres, double xe[63],
                    double U[kMaxDofs], double U0[kMaxDofs], int LM[kMaxDofs], int nodes[kMaxNodes]);

// Point q (from 1) of the 5-point volume rule when `five`, of the 4-point rule otherwise.
inline void rule_point(bool five, int q, double& r, double& s, double& t, double& w) {
    if (five)
        TET5P(r, s, t, w, q);
    else
        TET4P(r, s, t, w, q);
}

// The main-rule terms of one point of weight dV for an N-node element, row j and column i: convection
// C += rho N_j (v . grad N_i), viscous V += mu grad N_j . grad N_i, penalty H += lam grad N_j . grad
// N_i, mass M += rho N_j N_i, and the body forces fy += by N_j, fz += bz N_j.
using NodeBlock = double[kMaxNodes][kMaxNodes];
void add_volume_terms(const TetPoint& pt, int N, double rho, double mu, double lam, double by, double bz,
                      double dV, NodeBlock& C, NodeBlock& V, NodeBlock& H, NodeBlock& M, double* fy,
                      double* fz);

// The penalty term of one point of weight dV: P[d][g][j][i] += penalt dN_j/dx_d dN_i/dx_g dV.
using PenaltyBlock = double[3][3][kMaxNodes][kMaxNodes];
void add_penalty_terms(const TetPoint& pt, int N, double penalt, double dV, PenaltyBlock& P);

// Shape functions of a 4-, 5-, 8-, 10- or 11-node tetrahedron at volume point (r, s, t), with the
// four linear pressure functions; false where the point routine rejects the element.
bool tet_shape(Run& run, const TetElement& el, int N, double r, double s, double t, TetPoint& pt);

// Stops the run at a volume point of a flat tetrahedron: its point routine found the determinant
// below its threshold (`complete` false), or the determinant is zero or not a number. An inverted
// element (a negative determinant) is integrated with the magnitude of its volume and goes on.
void check_tet_point(Run& run, const TetElement& el, bool complete, const TetPoint& pt);

// tet_shape of a volume point, where a flat element stops the run (check_tet_point).
void volume_shape(Run& run, const TetElement& el, int N, double r, double s, double t, TetPoint& pt);

// Assembles one element: with ISYMM 1 the matrix is first replaced by its symmetric part and
// packed; then the sparse assembler and ADDVEC (ISPARS 1), ADDVEC alone (ISKIPF 1 after the first
// iteration), ADDSKY (ISYMM 1) or ADDSTF. `packed` holds nd (nd + 1) / 2 doubles.
void assemble(Run& run, ElementGroupArgs& a, std::span<double> ske, std::span<const double> fe,
              std::span<const int> lm, int nd, std::span<double> packed);

} // namespace tet3d
} // namespace vykf

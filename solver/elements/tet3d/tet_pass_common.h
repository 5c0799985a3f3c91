#pragma once
// Pieces shared by the tetrahedral and prism passes: the face points of a loaded tetrahedron face,
// the gather of an element, the rule points, the volume and penalty terms and the shape functions
// of a volume point; with them the pieces every 3D pass shares.

#include <span>

#include "solver/elements/library/tet_rules.h"
#include "solver/step/group_pass.h"

namespace vykf {

struct TetElement;
struct TetPoint;

namespace tet3d {

using group3d::element_matrix;
using group3d::element_node;
using group3d::gather_node;
using group3d::gather_pressure;
using group3d::gnode;
using group3d::id_of;
using group3d::kMaxDofs;
using group3d::kMaxNodes;
using group3d::pass_error;
using group3d::prescribed_factor;
using group3d::set_prescribed_values;

// Volume coordinates (u, r, s, t order of the corners 1..4 given by position) of point k = 1..3 of
// the 3-point triangle rule on the face whose corners are the element positions c[0..2] (0..3):
// the three face corners take 2/3, 1/6, 1/6 in turn, the fourth corner 0. L[i] is the coordinate
// of corner i.
void face_point(const int c[3], int k, double L[4]);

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

// The energy rows of an N-node element whose temperatures start at position temp0 of its nd degrees
// of freedom: the matrix block alfa (cc C + H) + cc M / dt into the column-major ske, and the
// negative residual -((H + cc C) T + cc M (T - T0) / dt) of the temperatures of U and U0 into FE.
void energy_matrix(const NodeBlock& C, const NodeBlock& H, const NodeBlock& M, int N, int nd, int temp0,
                   double alfa, double cc, double rdt, std::span<double> ske);
void energy_residual(const NodeBlock& C, const NodeBlock& H, const NodeBlock& M, int N, int temp0, double cc,
                     double rdt, const double* U, const double* U0, double* FE);

// Shape functions of a 4-, 5-, 8-, 10- or 11-node tetrahedron at volume point (r, s, t), with the
// four linear pressure functions; false where the point routine rejects the element.
bool tet_shape(Run& run, const TetElement& el, int N, double r, double s, double t, TetPoint& pt);

// Stops the run at a volume point of a flat tetrahedron: its point routine found the determinant
// below its threshold (`complete` false), or the determinant is zero or not a number. An inverted
// element (a negative determinant) is integrated with the magnitude of its volume and goes on.
void check_tet_point(Run& run, const TetElement& el, bool complete, const TetPoint& pt);

// tet_shape of a volume point, where a flat element stops the run (check_tet_point).
void volume_shape(Run& run, const TetElement& el, int N, double r, double s, double t, TetPoint& pt);

} // namespace tet3d
} // namespace vykf

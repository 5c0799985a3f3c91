#pragma once
// One tetrahedral element of a 3D flow group with heat transfer, formed and assembled: the
// element of the split passes, always called with the 4-node code; the codes 5 (corners and a
// volume bubble), 8 (corners and four face bubbles), 10 (quadratic) and 11 (quadratic and a volume
// bubble) are known as well. Mixed formulation when PENALT is below 1.0 (coupling blocks), a
// penalty term whenever PENALT is above 0; convection by successive substitution (not linearised).
//
// Degree-of-freedom order: vx, vy, vz of the n nodes, NPRES pressure slots (11 for the codes 4 and
// 11, 4 for the others; slots past the element's nodes stay empty), T of the n nodes. The pressure
// is interpolated with the linear corner functions when NPRES is 4 and with the element's own
// functions otherwise.
//
// METOD 1: the vector is the negative residual of the current iterate (momentum, continuity and
// energy rows). METOD 4: the vector of the segregated pass selected by PASCOD, and with PASCOD 5 the
// correction of the current nodal velocities.

#include "solver/step/element_group_args.h"
#include "solver/step/group_pass.h"

namespace vykf {

struct Run;

// The element work storage of TETMAT, owned by the caller (a split pass keeps one for all the
// tetrahedra it forms); every call clears it first.
struct TetmatWork {
    static constexpr int NM = group3d::kMaxNodes;
    static constexpr int kMaxPres = 11;
    double C[NM][NM], V[NM][NM], H[NM][NM], M[NM][NM];
    double A[3][kMaxPres][NM]; // A[d][k][a]: -sum w Np_k dN_a/dx_d
    double P[3][3][NM][NM];    // P[d][g]: PENALT dN_a/dx_d dN_i/dx_g
    double by[NM], bz[NM];
    double s[3][NM];
    double dl[NM];                // absolute row sums of C + V
    double Q[kMaxPres][kMaxPres]; // pressure matrix of the segregated pressure pass
};

// Degrees of freedom of a TETMAT element of code n (0 for an unknown code).
int tetmat_element_dofs(int n);

// Element e (for messages and surface-traction records) of code n with the model nodes NODES(1..n).
void TETMAT(Run& run, ElementGroupArgs& a, TetmatWork& work, int e, int n, const int* nodes);

} // namespace vykf

#pragma once
// The tetrahedron-of-bricks pass: a 3D flow group of 4-node tetrahedra in the penalty formulation,
// each tetrahedron built of four 8-node sub-hexahedra on 15 points (its corners, the six edge
// mid-points, the four face centroids and the centroid). The velocity is the only unknown. The
// element matrix is summed over the sub-hexahedra (HEXMAT) and one whole-tetrahedron penalty term,
// and the 33 velocity unknowns of the 11 points that are not corners are removed by static
// condensation, so only the 12 corner velocities reach the global system. Nothing in the solver
// selects this pass.
//
// Macro-element unknown 3 (p - 1) + k is velocity component k of point p. Points 5 to 15 are the
// means of the corners 1-2, 2-3, 1-3, 1-4, 2-4, 3-4, 1-2-3, 1-2-4, 1-3-4, 2-3-4 and 1-2-3-4. The
// sub-hexahedra, local nodes 1 to 8 in the numbering of SFHEXC, are the points
//   1: 1, 8, 12, 5, 7, 13, 15, 11     2: 2, 5, 12, 9, 6, 11, 15, 14
//   3: 3, 7, 11, 6, 10, 13, 15, 14    4: 4, 9, 12, 8, 10, 14, 15, 13
// Their volume Jacobians are positive when the tetrahedron's corners 1, 2, 3, 4 are ordered with
// (x2 - x1) . ((x3 - x1) x (x4 - x1)) < 0; the whole-tetrahedron weight then has the other sign and
// its penalty coefficient -0.8 x 100000 PENALT carries it back, so every term has the sign of the
// sub-hexahedra. Within a group all tetrahedra must be ordered alike.

#include <span>

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

inline constexpr int kThexPoints = 15;
inline constexpr int kThexUnknowns = 3 * kThexPoints; // order of the macro element (NDES 45)
inline constexpr int kThexCorners = 12;               // corner unknowns, assembled

// One sub-element as HEXMAT takes it: a sub-hexahedron (n = 8) or the whole tetrahedron (n = 4).
struct ThexSubElement {
    int n = 8;
    int iel = 0;        // element number of the tetrahedron
    int points[8] = {}; // macro point numbers of the nodes
    double xe[63] = {}; // x of the nodes (21 places), then y, then z
    double V[24] = {};  // current velocities, 3 a node
    double V0[24] = {}; // previous-step velocities, 3 a node
    double P[8] = {};   // pressures, 1 a node (the traction of a loaded face)
    // Loaded faces of the tetrahedron: loads[j] traction records on the face opposite corner j + 1.
    int loads[4] = {};
};

// Matrices and right-hand side of one sub-element in residual form, added into the macro element
// SKE (45 x 45, column by column) and F (45): convection, viscous, mass over DT (transient), the
// velocity-gradient blocks and the body force (sub-hexahedra, 2 x 2 x 2 points); the penalty terms
// when PENALT > 0, one point at the centre of a sub-hexahedron with coefficient 1/PENALT, the
// centroid of the whole tetrahedron with -0.8 x 100000 PENALT; and with INDFL 1 the traction of the
// sub-hexahedron faces that lie on loaded tetrahedron faces (one point). The matrix carries ALFA
// except the mass term, the vector does not. Sets NGAUS to 2.
void HEXMAT(Run& run, ElementGroupArgs& a, const ThexSubElement& sub, std::span<double> SKE,
            std::span<double> F);

// The pass over the group: prescribed values into the current level of GNODE; for every element the
// 15 points (coordinates, current and previous velocities and pressures of points 5 to 15 are the
// means of the corners'), the four sub-hexahedra and the whole tetrahedron through HEXMAT, the
// condensation of the 33 inner unknowns, and the assembly of the 12 corner unknowns on the path
// the switches choose (sparse assembler, right-hand side alone with ISKIPF 1 after the first
// iteration, symmetric or unsymmetric skyline). A singular interior block writes a message and the
// element is skipped. The mesh velocity is taken as zero (the pass has no mesh velocities of its
// points). Stops the run for other than 4-node records, an element node outside 1..NP or an SKE
// below 45 x 45.
void G3THEX(Run& run, ElementGroupArgs& a);

} // namespace vykf

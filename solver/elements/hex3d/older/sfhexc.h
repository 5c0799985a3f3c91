#pragma once
// The shape routine of the tetrahedron-of-bricks pass: an 8- to 21-node hexahedron at one point of
// its natural coordinates, volume point or face point, with its nodal values given node after node.
// Node and face numbering are those of the brick routines (hex_shape.h): corner 1 at (+1, +1, +1),
// faces 1 to 6 at r = +1, r = -1, s = +1, s = -1, t = +1, t = -1.

#include <span>

#include "solver/elements/library/hex_shape.h"

namespace vykf {

struct Run;

// What SFHEXC evaluates: the element's n nodes, their coordinates (x of 21 nodes, then y, then z),
// their velocities (vx, vy, vz of node 1, then of node 2, ...) and their pressures (one a node,
// empty for none: the traction then has no pressure part).
struct SubHexNodes {
    std::span<const double> xe;
    std::span<const double> V;
    std::span<const double> P;
    int n = 8;
    int iel = 0;      // element number, for the messages
    double AMI = 0.0; // viscosity of the traction
    int ILANG = 1;    // language of the face message: 0 Serbian, 1 English
    int IIZLAZ = 56;  // listing unit of the determinant message
    int IUPW = 0;     // 1: streamline term added to the weighting functions
    int NPRES = 8;    // pressure nodes of the weighting functions (1: W_1 = 1)
};

// Shape functions pt.N, weighting functions pt.P (the eight corner functions, W_1 = 1 for NPRES 1,
// plus the streamline term when IUPW is 1 and |v| > 1e-15), global derivatives pt.dN, determinant
// pt.det, the velocity and its nine derivatives at (r, s, t). A volume determinant below 1e-17
// writes "DETERMINANTE LESS THEN ZERO FOR ELEMENT " on the console and the listing, the listing
// also the determinant and the nodes' coordinates by their local numbers, and the evaluation goes
// on. At a face point (KFIX 1, 2, 3: r, s or t fixed) pt.area is the face Jacobian and, when the
// analysis type INDFL is 1, pt.f the traction -p n + AMI (grad v) n with n the outward normal and p
// = sum of W_a P_a over the pressure nodes; a face Jacobian of at most 1e-15 writes the face message
// on unit 3 and stops the run.
void SFHEXC(Run& run, const SubHexNodes& el, double r, double s, double t, int KFIX, HexPoint& pt);

} // namespace vykf

#pragma once

#include <span>

namespace vykf {

struct Run;
struct WallFlow;

// The point routines of the 8- and 21-node isoparametric brick. Node numbering: corners
// 1 (+1,+1,+1), 2 (-1,+1,+1), 3 (-1,-1,+1), 4 (+1,-1,+1), 5 (+1,+1,-1), 6 (-1,+1,-1),
// 7 (-1,-1,-1), 8 (+1,-1,-1); mid-edges 9..12 of 1-2, 2-3, 3-4, 4-1; 13..16 of 5-6, 6-7, 7-8, 8-5;
// 17..20 of 1-5, 2-6, 3-7, 4-8; centre 21. n = 8 selects the trilinear element, any other n the
// 21-node functions with their centre corrections (sums run over the first n).

// What a 3D pass hands the brick routines for one element.
struct BrickElement {
    std::span<const double> xe; // x of 21 nodes, then y of 21, then z of 21
    // vx of nodes 1..n, vy, vz, the eight corner pressures at 3n+1..3n+8, T at 3n+9..4n+8
    std::span<const double> ev;
    int n = 8;
    int iel = 0;      // element number (face message)
    double AMI = 0.0; // viscosity
    int ILANG = 1;    // language of the face message: 0 Serbian, 1 English
    int IUPW = 0;     // 1: streamline term added to the pressure functions
};

// Results at one point. At a volume point (KFIX <= 0) area, f and dTdn keep what they held.
struct HexPoint {
    double det = 0.0;   // Jacobian determinant
    double dN[63] = {}; // dN/dx, dN/dy, dN/dz node by node
    double vx = 0.0, vy = 0.0, vz = 0.0;
    double N[21] = {};    // shape functions
    double P[21] = {};    // trilinear pressure functions (entries past 8 only with IUPW 1)
    double area = 0.0;    // face area factor
    double f[3] = {};     // face traction, or the unit normal (see SFHEXB, SFHEX)
    double dv[9] = {};    // dvx/dx, dvx/dy, dvx/dz, dvy/dx, ..., dvz/dz
    double dvtdn[3] = {}; // normal derivative of the tangential velocity (faces)
    double dT[3] = {};    // dT/dx, dT/dy, dT/dz
    double dTdn = 0.0;    // n . grad T (faces)
};

// Volume point (KFIX <= 0) or face point with r, s or t fixed (KFIX 1, 2, 3) at the value passed.
// At a face point, f holds the traction -p n + AMI (grad v) n when the analysis type INDFL is 0,
// the unit normal when INDFL is 1, and is unchanged otherwise. A face point whose area factor is
// at most 1e-15 gets the message on the console and the listing and zero normal and traction; the
// run goes on.
void SFHEXB(Run& run, const BrickElement& el, double r, double s, double t, int KFIX, HexPoint& pt);

// Stops the run at a volume point whose Jacobian determinant is zero, negative or not a number (a
// flat or inverted brick, whose integrals would enter with the wrong sign), with the brick message
// on the console and the listing. The brick passes call it at every volume point; SFHEXB itself
// does not test the determinant.
void check_brick_point(Run& run, const BrickElement& el, double r, double s, double t, const HexPoint& pt);

// Second build for the wall faces of the tetrahedral and prism groups: NPRES 1 makes the first
// pressure function the constant 1.0 and the face pressure sums over the first NPRES functions;
// the traction is formed when INDFL is 1; a degenerate face stops the run after the message.
void SFHEX(Run& run, const BrickElement& el, double r, double s, double t, int KFIX, int NPRES, HexPoint& pt);

// Nodal wall shear stresses of one 8-node brick: for each wall face (brick_wall_face: no velocity
// equation at its four nodes, ID 6 integers a node, and no prescribed flow through it), the face points of
// the NGAUS-point rule (abscissae stored one rule after the other, rule m starting after OFFSETS(m)), each
// belonging to one face node, get V3AUX(., node) -= AMI dvtdn / INDEL(node). Only the first four points of a
// face have a node.
void HEXNOD(Run& run, std::span<const int> NEL, std::span<const int> ID, const BrickElement& el,
            std::span<const double> GAUSS, std::span<const int> OFFSETS, int NGAUS, std::span<double> V3AUX,
            std::span<const int> INDEL, const WallFlow& walls, HexPoint& pt);

} // namespace vykf

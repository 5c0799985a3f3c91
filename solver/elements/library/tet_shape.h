#pragma once

#include <span>

namespace vykf {

struct Run;

// The tetrahedral shape-function family at one point (r, s, t) of the reference tetrahedron,
// u = 1 - r - s - t. Corner orders: origin-first (node 1 at the origin, function u; nodes 2, 3, 4
// at r = 1, s = 1, t = 1) in SFTET4, SFTET4P, SFTET5A, SFTET5B, SFTET10D; origin-last (nodes 1, 2,
// 3 at r = 1, s = 1, t = 1, node 4 at the origin) in the others. Each member keeps its own
// determinant threshold, the choice to return or to go on after the message, and its one sixth.
// Members that return after the message return false, leaving H, HP and the unscaled determinant
// in DET and every later output as it was.

// What a tetrahedron pass hands the routines for one element.
struct TetElement {
    std::span<const double> xe; // XE(21, 3): x of 21 nodes, then y, then z
    // VE(NN, 4): vx of the NN nodes, then vy, vz and the nodal pressures (face routines)
    std::span<const double> ve;
    int nn = 4;  // node count; every loop over the element's nodes runs to NN
    int iel = 0; // element number, used only in the messages
};

// The face a face routine evaluates its traction on.
struct TetFace {
    const int* ifn = nullptr;      // three model node numbers, in the order that fixes the normal
    std::span<const double> ccord; // x, y, z of every model node
    double AMI = 0.0;              // dynamic viscosity
    int NPRES = 4;                 // pressure nodes (SFTET4P, SFTET8A)
};

struct TetPoint {
    double H[21] = {};  // shape functions
    double det = 0.0;   // volume weight: one sixth of a determinant
    double GD[63] = {}; // global derivatives, dH/dx, dH/dy, dH/dz node by node
    double HP[8] = {};  // corner (pressure) functions in the member's corner order
    double HC[4] = {};  // SFTET4: (u, r, s, t)
    double vx = 0.0, vy = 0.0, vz = 0.0;
    double dv[9] = {}; // dvx/dx, dvx/dy, dvx/dz, dvy/dx, ..., dvz/dz
    double F[3] = {};  // face traction
};

// Volume routines.
bool SFTET4(const TetElement& el, double r, double s, double t, int NPRES, TetPoint& pt);
bool SFTET4A(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt);
bool SFTET5B(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt);
bool SFTET8B(Run& run, const TetElement& el, double r, double s, double t, int NPRES, TetPoint& pt);
// Reads the velocities transposed: vx, vy, vz of node k at LDV (k - 1) + 1 .. + 3 of VE.
bool SFTET10A(Run& run, const TetElement& el, double r, double s, double t, int LDV, TetPoint& pt);
bool SFTET10C(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt);
bool SFTET10D(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt);
bool SFTET11(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt);

// Face routines: the traction on the face, F = -p n + AMI (grad v) n (SFTET4P, SFTET5A) or
// F = p n - AMI (grad v) n (SFTET8A, SFTET10B), n the unit normal of (P2 - P1) x (P3 - P1). A face
// whose nodes are collinear gets a message and zero traction.
bool SFTET4P(Run& run, const TetElement& el, double r, double s, double t, const TetFace& face, TetPoint& pt);
bool SFTET5A(Run& run, const TetElement& el, double r, double s, double t, const TetFace& face, TetPoint& pt);
bool SFTET8A(Run& run, const TetElement& el, double r, double s, double t, const TetFace& face, TetPoint& pt);
bool SFTET10B(Run& run, const TetElement& el, double r, double s, double t, const TetFace& face,
              TetPoint& pt);

} // namespace vykf

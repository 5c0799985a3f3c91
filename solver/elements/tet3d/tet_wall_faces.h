#pragma once
// Wall faces of tetrahedral groups: a face whose nodes (corners, and the mid-edge nodes of 10- and
// 11-node records) have all three velocity components fixed in the nodal constraint codes and whose
// prescribed velocities pass no fluid through it (the through-flow test of WallFlow), so an inflow
// or outflow face is no wall and a moving lid is one. TWFCNT counts the wall faces at every node;
// TWFTRC adds the wall shear-stress contribution of one element's wall faces into the nodal vectors
// V3AUX. The corners of a wall face receive its shear.

#include <span>

namespace vykf {

struct Run;
struct WallFlow;

// Faces of a tetrahedron by corner position (1..4): (1, 3, 4), (1, 2, 4), (1, 2, 3), (2, 3, 4).
inline constexpr int kTetFaces[4][3] = {{1, 3, 4}, {1, 2, 4}, {1, 2, 3}, {2, 3, 4}};

// INDEL(n) := the number of wall faces at node n, a face counted once for every element that has
// it. NEL holds NET records of NP2DMX + 1 integers; CODES 6 integers a node. Corner entries
// outside 1..NP are not wall nodes.
void TWFCNT(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NP2DMX,
            std::span<const int> CODES, const WallFlow& walls);

// For every wall face of element e (in face order), with m the unit normal of its three corners out
// of the element: S = the mean over the face of the part tangential to m of the normal derivative
// of the velocity, (grad v) m, from the element's shape functions (NP2DMX nodes), and
// V3AUX(., n) -= AMI S / INDEL(n) at each corner n of the face, so that a corner holds the mean over
// its wall faces of the shear stress the fluid exerts on the wall. EV holds vx of the element's
// nodes, then vy, then vz. A corner whose count is 0 receives nothing; a flat element adds nothing.
void TWFTRC(Run& run, std::span<const int> NEL, int e, int NP2DMX, int NP, std::span<const int> CODES,
            std::span<const double> EV, double AMI, std::span<const double> CCORD, std::span<const int> INDEL,
            std::span<double> V3AUX, const WallFlow& walls);

// Point k (1..3) of the 3-point triangle rule on face 1..4 in the volume coordinates of the
// origin-first corner order: r = 0 on face 1, s = 0 on face 2, t = 0 on face 3, t = 1 - r - s on
// face 4 (no pass calls it).
void TWFPNT(int face, int k, double& r, double& s, double& t);

} // namespace vykf

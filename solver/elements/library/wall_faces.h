#pragma once
// Wall-face counts of brick groups: a wall node has no velocity equation (ID(1..3) all 0); a brick
// face whose four corners are wall nodes is a wall face. INDEL(node) counts the wall faces at a node.
// The wall shear takes a stricter rule (wall_face_counts): no prescribed flow through the face.

#include "solver/base/layouts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace vykf {

// The six faces of the 8-node brick in its local node numbering.
inline constexpr int kBrickFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                          {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};

// Adds, for each brick face of one element whose four local flags are 1, one to INDEL of each of
// its four nodes (a node standing twice in a collapsed face counts twice). `node(k)` gives the
// element's node k (1..8), `flag(k)` its wall flag.
template <class Node, class Flag> void add_wall_faces(std::span<int> INDEL, int NP, Node node, Flag flag) {
    for (const auto& face : kBrickFaces) {
        if (!(flag(face[0]) && flag(face[1]) && flag(face[2]) && flag(face[3])))
            continue;
        for (int k : face) {
            const int n = node(k);
            if (n >= 1 && n <= NP)
                ++INDEL[static_cast<std::size_t>(n - 1)];
        }
    }
}

// True when node n (1..NP) has no velocity equation.
inline bool is_wall_node(std::span<const int> ID, int NP, int n) {
    if (n < 1 || n > NP)
        return false;
    return ID[id_at(kVx, n)] == 0 && ID[id_at(kVy, n)] == 0 && ID[id_at(kVz, n)] == 0;
}

// INDEL(1..NP) := the number of wall faces of brick records (records whose fifth node is not 0) at
// each node. NEL holds NET records of NDIM + 1 words.
void FREFAC(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NDIM,
            std::span<const int> ID);

// A prescribed velocity whose part along a wall's normal is at most this fraction of the largest
// prescribed speed passes nothing through the wall: room for the rounding of card values and for
// curved walls. A side or face with more through-flow (an inflow, an outflow) is no wall.
inline constexpr double kThroughFlow = 1.0e-3;

// True when the velocity v (dim components, 2 or 3) has no part through a surface of normal `normal`
// (any length) beyond kThroughFlow * speed; false when the normal has no length.
bool no_through_flow(const double* v, const double* normal, int dim, double speed);

// What the wall test of 3D faces measures against: the nodal values (velocities at the current
// level), the coordinates, the mesh velocities of a moving-mesh run (3 a node, or empty) and the
// scale of the through-flow test.
struct WallFlow {
    std::span<const double> GNODE;
    std::span<const double> CCORD;
    std::span<const double> mesh;
    double speed = 0.0; // the largest prescribed speed, mesh speeds of the prescribed nodes included
};

// The wall-flow data of a model: `fixed(n)` tells whether all three velocities of node n (1..NP) are
// prescribed; the scale is the largest speed over those nodes.
template <class Fixed>
WallFlow wall_flow(std::span<const double> GNODE, std::span<const double> CCORD, std::span<const double> mesh,
                   int NP, Fixed fixed) {
    WallFlow w{GNODE, CCORD, mesh, 0.0};
    for (int n = 1; n <= NP; ++n) {
        if (!fixed(n))
            continue;
        double v = 0.0, m = 0.0;
        for (int d = 0; d < 3; ++d) {
            const double c = GNODE[gnode_at(kCurrent, kVx + d, n)];
            v += c * c;
            if (!mesh.empty())
                m += mesh[3 * static_cast<std::size_t>(n - 1) + d] *
                     mesh[3 * static_cast<std::size_t>(n - 1) + d];
        }
        w.speed = std::max({w.speed, std::sqrt(v), std::sqrt(m)});
    }
    return w;
}

// The wall-flow data of a brick group: wall nodes by ID (is_wall_node); the velocities measured
// against the mesh velocities `mesh` (3 a node) when they are given for every node.
WallFlow brick_wall_flow(std::span<const double> GNODE, std::span<const double> CCORD,
                         std::span<const double> mesh, std::span<const int> ID, int NP);

// True when no fluid passes through a face at its node n (1..NP) whose face normal there is `normal`:
// the node's velocity, relative to the mesh when the mesh moves, passes the through-flow test.
bool face_node_holds(const WallFlow& w, int n, const double normal[3]);

// True when the brick face with the corners `corner` (node numbers, in order round the face) is a
// wall face: all three velocities prescribed at its corners and no through-flow at any of them, the
// normal at a corner being that of the bilinear face there.
bool brick_wall_face(const int corner[4], std::span<const int> ID, int NP, const WallFlow& w);

// INDEL(1..NP) := the number of wall faces (brick_wall_face) of brick records at each node, the
// divisor of the brick wall shear. NEL holds NET records of NDIM + 1 words.
void wall_face_counts(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NDIM,
                      std::span<const int> ID, const WallFlow& w);

} // namespace vykf

#pragma once
// Wall-face counts of brick groups: a wall node has no velocity equation (ID(1..3) all 0); a brick
// face whose four corners are wall nodes is a wall face. INDEL(node) counts the wall faces at a node.

#include "solver/base/layouts.h"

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

} // namespace vykf

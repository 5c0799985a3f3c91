#pragma once
// The nodal and element layouts of the model arrays, written once. Every index counts as the solver
// does, from 1: the node, the degree of freedom, the level, the element and the position k in an
// element record; the accessors give the place in the array's span, counted from 0.
//
//   GNODE  12 doubles a node: the six nodal values at the previous and at the current level, the
//          level varying fastest: GNODE(level, dof, node) = GNODE[(node-1)*12 + (dof-1)*2 + level-1].
//   ID     6 integers a node, the equation numbers of the six degrees of freedom (0: none):
//          ID(dof, node) = ID[(node-1)*6 + dof-1]. The constraint codes CODES have the same layout.
//   NEL    one record of NDIM + 1 integers an element, its NDIM nodes and then the further integer:
//          NEL(k, e) = NEL[(e-1)*(NDIM+1) + k-1].
//   3 a node: coordinates (CORD, CCORD) and the nodal vectors (VMESH, V3AUX, FWALL of 3D groups):
//          X(k, node) = X[(node-1)*3 + k-1].
//
// The degrees of freedom are vx, vy, vz, the pressure p, the temperature T and the electric potential.

#include <cstddef>

namespace vykf {

// Levels of GNODE.
inline constexpr int kPrevious = 1; // the values of the previous step
inline constexpr int kCurrent = 2;  // the values of the step being iterated

// Degrees of freedom of a node.
inline constexpr int kVx = 1;
inline constexpr int kVy = 2;
inline constexpr int kVz = 3;
inline constexpr int kPressure = 4;
inline constexpr int kTemperature = 5;
inline constexpr int kPotential = 6;

inline constexpr int kDofsPerNode = 6;
inline constexpr int kGnodePerNode = 2 * kDofsPerNode;

constexpr std::size_t gnode_at(int level, int dof, int node) {
    return static_cast<std::size_t>(node - 1) * kGnodePerNode + static_cast<std::size_t>(dof - 1) * 2 +
           static_cast<std::size_t>(level - 1);
}

constexpr std::size_t id_at(int dof, int node) {
    return static_cast<std::size_t>(node - 1) * kDofsPerNode + static_cast<std::size_t>(dof - 1);
}

constexpr std::size_t nel_at(int k, int e, int NDIM) {
    return static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(NDIM + 1) +
           static_cast<std::size_t>(k - 1);
}

constexpr std::size_t xyz_at(int k, int node) {
    return static_cast<std::size_t>(node - 1) * 3 + static_cast<std::size_t>(k - 1);
}

} // namespace vykf

#pragma once
// The lumped nodal quantities of the explicit-implicit passes (2D and bricks): element values
// spread onto the nodes, and the velocities from the lumped forces and masses.
// GNODE, NEL and ID in the layouts of solver/base/layouts.h.

#include <cstdint>
#include <span>

namespace vykf {

// GNODE(2, d, k) := GNODE(L, d, k) + F(d, k) / M(k), d = 1..3, k = 1..NP.
// A node without mass (in no element) takes no force: its velocity becomes that of level L.
void VCORLM(std::span<double> GNODE, std::span<const double> F, std::span<const double> M, int NP, int L);

// Spreads PE onto the nodes of element E: 0.25 PE on each node of a 4-node quadrilateral (CODE 2),
// 0.125 PE on each node of an 8-node brick (CODE 3); nothing otherwise. NEL records of N + 1 words.
void ELPNOD(std::span<double> P, double PE, std::span<const std::int32_t> NEL, int N, int E, int CODE);

// V(c, node) += VE((c - 1) N + i) for the nodes i of element E whose ID(c, node) is not 0, c = 1..3.
// ID holds NCODE entries a node: 6 for the equation table, 3 for the velocity codes IDVEL.
void ELVNOD(std::span<double> V, std::span<const double> VE, std::span<const std::int32_t> NEL, int E, int N,
            std::span<const std::int32_t> ID, int NCODE = 6);

} // namespace vykf

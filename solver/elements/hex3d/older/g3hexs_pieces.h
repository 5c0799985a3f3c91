#pragma once
// Pieces of the second 8- to 21-node brick pass with one pressure value an element (G3HEXS, which
// nothing selects): the pressures of the first step, the velocity-pressure coupling written into
// the element matrix, and the velocity correction of the segregated method. Its assembly tail is the
// shared element assembly of the 3D passes (group3d::assemble), the matrix going to the sparse
// assembler on the sparse path.
//
// Element degrees of freedom of these bricks: vx of the N nodes, vy, vz, the element pressure at
// position 3N (from 0), the temperatures after it.

#include <span>

namespace vykf {

// At step KKORAK 1: PRESE(1, e) = 4.0 (100 - e div 100) for e = 1..NET (IDPRIT values an element);
// other steps change nothing. A PRESE that cannot hold NET x IDPRIT values stops the run.
void hexs_initial_pressures(std::span<double> PRESE, int NET, int IDPRIT, int KKORAK);

// SKE(v_k a, p) = SKE(p, v_k a) = factor B[k][a] for the N nodes a and k = x, y, z; SKE is the element
// matrix of order nd, column by column.
void hexs_coupling_fill(std::span<double> SKE, int nd, int N, const double B[3][21], double factor);

// METOD 4: GNODE(2, k, node) += DT pe B[k][a] / D[k][a] for every node a of the element (nodes[a])
// and velocity component k with an equation in ID; pe is the element's second pressure value
// PRESE(2, e), D[k] the diagonal of the element's velocity block of component k. A zero diagonal
// entry adds nothing.
void hexs_velocity_correction(std::span<double> GNODE, std::span<const int> ID, const int* nodes, int N,
                              double DT, double pe, const double B[3][21], const double D[3][21]);

} // namespace vykf

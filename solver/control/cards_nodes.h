#pragma once
// Nodal cards: constraint codes and coordinates of every node, and the first equation numbering.
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// Reads NP nodal cards (free layout: node, 5 constraint codes, X, Y, Z), applies the code rules of
// IPENAL and INDFL, copies the codes into CODES (6 a node) and numbers the equations in the order
// of the cards: ID (6 a node) then holds the equation number of every free degree of freedom and
// 0 for a prescribed one; NEQ returns their count. Node numbers outside 1 to NP stop the run. A
// node given on two cards is reported with both lines; the later card holds, and the node is
// numbered once, where its later card stands. Echo: the table of nodes in node order.
void RDNODE(Run& run, std::span<std::int32_t> ID, std::span<double> CORD, std::int32_t NP, std::int32_t INDFL,
            std::int32_t& NEQ, std::int32_t IPENAL, std::span<std::int32_t> CODES);

// Rotates the point (x, y) in place about (xc, yc) by the angle a in radians; no run calls it.
void rotate_point(double& x, double& y, double xc, double yc, double a);

} // namespace vykf

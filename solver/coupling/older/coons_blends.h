#pragma once
// The Coons placement of the inner nodes of structured meshes, which no run calls. Coordinate
// arrays hold 3 values a node: (k, node) = [(node-1)*3 + k-1].

#include <span>

namespace vykf {

// COONSM (no run calls it): the nodes are m = NP/(NLSEG + 1) lines of NLSEG + 1 consecutive nodes.
// The first nodes of the inner lines get y scaled with the first node of the last line, then every
// inner node of every inner line gets the Coons blend of the four boundary lines in x and y.
// Fewer than three lines change nothing.
void COONSM(std::span<double> X, std::span<const double> X0, int NP, int NLSEG);

// COONSB (no run calls it): the Coons blend of one block of (a + 1) lines of (b + 1) nodes starting
// after node o, for the first c coordinates, with r = i/b and s = j/a.
void COONSB(std::span<double> X, int a, int b, int o, int c);

} // namespace vykf

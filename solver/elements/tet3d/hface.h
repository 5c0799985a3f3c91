#pragma once
// Wall shear of one element in brick numbering (the prisms of the split passes): at the face
// points of every wall face (four corners without velocity equations), minus the viscosity times
// the normal derivative of the tangential velocity (SFHEX), divided by the node's wall-face
// count, goes into V3AUX of the face corner that the point belongs to.

#include <span>

#include "solver/elements/library/hex_shape.h"

namespace vykf {

struct Run;

// Element e of NEL (records of N + 1 integers). el holds the element's coordinates and values in
// brick layout (vx, vy, vz of the N nodes, 8 pressures, temperatures), its viscosity and language.
// Face 4 is skipped when it is the collapsed face of a prism (entries 3 = 4 and 7 = 8). NGAUS
// points a direction (1 or 2; other values use 2); with 2 each corner gets the point next to it,
// with 1 the centre point goes to corner 1 of the face.
void HFACE(Run& run, std::span<const int> NEL, int N, std::span<const int> ID, const BrickElement& el,
           int NGAUS, std::span<double> V3AUX, std::span<const int> INDEL, int e);

} // namespace vykf

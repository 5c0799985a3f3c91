#pragma once
// The split passes of 3D groups of 8-node records in brick numbering that hold tetrahedra (fifth
// node 0: nodes 1 to 4) and triangular prisms (collapsed bricks: triangle 1-2-3 with entry 4
// repeating entry 3, triangle 5-6-7 with entry 8 repeating entry 7, node 5 above 1, 6 above 2, 7
// above 3). Every element is cut into tetrahedra, each formed and assembled by TETMAT with the
// 4-node code; after the tetrahedra of a prism HFACE adds the prism's wall shear. G3SPLT serves
// the mixed formulation, G3SPL4 8-node penalty groups in the segregated method.

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

// The three tetrahedra of the prism with bottom triangle (P1, P2, P3) and top (P5, P6, P7) (model
// node numbers, P5 above P1 ...): each quadrilateral side is cut along the diagonal from its
// lowest-numbered node, so that neighbouring prisms and tetrahedra meet on the same triangles,
// and the three tetrahedra fill the prism. Each tetrahedron is ordered so that its volume is
// positive in the corner order of the 4-node element (node 1 the origin of r, s, t). CCORD holds
// x, y, z a node.
void prism_tetrahedra(const int P[6], std::span<const double> CCORD, int tets[3][4]);

// Signed volume of the tetrahedron (n1, n2, n3, n4): (x2 - x1) . ((x3 - x1) x (x4 - x1)) / 6.
double tet_volume(const int n[4], std::span<const double> CCORD);

// True when record e (of 8 nodes and the further integer) is a tetrahedron (fifth entry 0) or a
// prism in the collapsed brick numbering; the split passes take no other record.
bool split_record_supported(std::span<const int> NEL, int e);

void G3SPLT(Run& run, ElementGroupArgs& a);
void G3SPL4(Run& run, ElementGroupArgs& a);

} // namespace vykf

#pragma once
// Input checks of an element group: whether the pass the dispatch rule selects for it can hold the
// group's elements and take the assembly path of the switches (the paths a pass cannot take are the
// rows of the element-pass catalogue, element_pass_catalogue.h).

#include "solver/control/element_pass.h"

#include <span>

namespace vykf {

struct Run;

// Input check of a 3D element group: a combination of formulation, method and node count that
// reaches no element pass, an 8-node penalty group of the brick pass with records that are not
// bricks (fifth node 0), a moving-mesh brick group (IALE 2) with records that are not bricks, with
// other than 8 or 21 nodes, with penalty terms on more than 8 nodes or with the symmetric skyline
// (run.ISYMM 1), an explicit-implicit group (METOD 2) that is not of 8-node bricks or runs on the
// symmetric or sparse path (run.ISYMM 1, run.ISPARS 1), or an NDES below the element of the selected
// pass stops the run with a message on the listing unit IUNIT and the console naming the group. NEL
// holds NET records of NP2DMX + 1 integers.
void check_3d_group(Run& run, int IUNIT, int NET, int NP2DMX, std::span<const int> NEL, double PENALT,
                    int METOD, int IALE, int NDES);

// Input check of a plane group under METOD 2 (and under METOD 4 on the sparse path): the
// explicit-implicit step takes 4-node elements only (the lumped areas of other elements are not
// formed), a nonzero density, and the unsymmetric skyline pair; the segregated pass has no sparse
// assembly. Any other combination stops the run with a message on the listing and the console.
void check_2d_method(Run& run, int IUNIT, int NETIP, int METOD, int NDIM, int ISYMM, int ISPARS, double GUSM);

// Input check of the geometry of a plane group of 4- or 9-node elements: the Jacobian determinant of
// each element at its 3 x 3 Gauss points must keep one sign (either numbering direction is taken)
// and never be 0; a flat or badly distorted element, whose determinant changes sign inside it,
// stops the run naming the element and its determinant. CORD holds 3 coordinates a node.
void check_2d_jacobians(Run& run, std::span<const int> NEL, int NET, int NDIM, std::span<const double> CORD,
                        int NP);

// Warns (listing and console) about every node that has a free degree of freedom (a code 0 in
// CODES, 6 a node, as RDNODE leaves them) and that no element uses: nothing determines its values.
void warn_nodes_without_element(Run& run, std::span<const int> NEL, int NET, int NDIM, int NP,
                                std::span<const int> CODES);

} // namespace vykf

#pragma once
// Small card files for preparing other models: node cards read with equation numbering, scaled
// coordinates, a node merge with renumbered elements, the lateral faces and the wall shell of a
// brick mesh, nodal cards with one prescribed plane, and the element edges on small circles.
//
// Element tables NEL hold NET records of NNEL + 1 integers, the element's nodes first; ID holds six
// equation numbers a node (vx, vy, vz, p, T, potential), 0 for a prescribed degree of freedom;
// NZAD holds prescribed-value records of three integers (node, degree of freedom, time function).
// The arguments a routine does not use are left out of its list.
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// Reads NP node cards from unit IULAZ (comment cards skipped), each (I5,1X,3(I2),2X,3F10.6,I5):
// node n, its ND = 3 constraint codes into ID (ND a node) and its coordinates into CORD; right
// after each card the codes of node n become equation numbers (a nonzero code 0, a zero code the
// next number of a count over all cards). Returns the count in NEQ and lists every node with its
// equation numbers and coordinates on unit IIZLAZ.
void RDNOEQ(Run& run, std::span<std::int32_t> ID, std::span<double> CORD, std::int32_t NP, int IULAZ,
            int IIZLAZ, std::int32_t ND, std::int32_t& NEQ);

// "FLUX.DAT" (unit 100): 300 x, 300 y and 600 z of every node, (3(E13.5,1X)); then the program ends.
[[noreturn]] void FLUXWR(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL,
                         std::int32_t NNEL, std::int32_t NP, std::int32_t NET,
                         std::span<const std::int32_t> ID);

// Merges nodes that coincide within 0.001 in x, y and z, renumbers the elements in place, writes
// the kept nodes, the elements and the prescribed values renumbered into "MERGE.DAT" (unit 34) and
// sets NP to the number of kept nodes. `work` (NP integers) keeps the renumbering: the new number of
// a kept node, minus the number of the node it was merged into for a duplicate.
void MRGNOD(Run& run, std::span<const double> CORD, std::span<std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t& NP, std::int32_t NET, std::span<std::int32_t> work,
            std::span<const std::int32_t> NZAD, std::span<const double> ZADVR, std::int32_t NUMZAD);

// "3D.DAT" (unit 100): the faces (1,5,6,2), (1,4,8,5), (4,8,7,3), (3,7,6,2) of the fixed elements
// 1 ... 2380 whose four nodes are each named by fewer than 8 element slots of the mesh (counted in
// `work`, NP integers), (6I5): element and nodes.
constexpr std::int32_t kFace3dElements = 2380;
void FACE3D(Run& run, std::span<const std::int32_t> NEL, std::int32_t NNEL, std::int32_t NP, std::int32_t NET,
            std::span<std::int32_t> work);

// "SHELL.DAT" (unit 49): the wall nodes (all velocities prescribed, no prescribed-value record)
// and a shell element for every brick face whose four nodes are wall nodes.
void SHELWR(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<const std::int32_t> ID,
            std::span<const std::int32_t> NZAD, std::int32_t NUMZAD);

// "INPUT.DAT" (unit 45): a nodal card of every node with the temperature prescribed (to 1.0, time
// function 2) on the fixed plane x = 0.005062; then the program ends.
[[noreturn]] void INPZAD(Run& run, std::span<const double> CORD, std::int32_t NP,
                         std::span<const std::int32_t> ID);

// "INPUT.DAT" (unit 45): the edges of the fixed quadrilateral mesh of 11 blocks of 1200 elements
// that lie on the small circles of radius 0.0002 about (0.0005 k, 0.0005 i), k = 0 ... 10,
// i = 1 ... 3: element, the two nodes on the circle, 3; then the program ends. CORD holds the nodes
// that NEL names.
constexpr std::int32_t kCircleBlocks = 11;
constexpr std::int32_t kCircleBlockElements = 1200;
[[noreturn]] void INPCIR(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL,
                         std::int32_t NNEL);

} // namespace vykf

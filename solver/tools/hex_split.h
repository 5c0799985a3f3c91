#pragma once
// Splitting of 8-node hexahedra into tetrahedra and the plain writers of "MERGE.DAT".
//
// Corner convention: N1 ... N4 around the bottom face, N5 ... N8 around the top face, N(i + 4) joined
// to N(i) by an edge. Element k of a scheme of s tetrahedra gives tetrahedra s (k - 1) + 1 ... s k.
// The writers take the mesh arrays by reference, write "MERGE.DAT" on unit 34 from its start and end
// the program (they never return); none of them changes its arguments.
#include "solver/base/run.h"

#include <array>
#include <cstdint>
#include <span>

namespace vykf {

enum class SplitScheme {
    S5,  // four corner tetrahedra and the central one (1, 3, 6, 8)
    S6A, // six tetrahedra around the body diagonal 3-5
    S6B, // S6A with the second and third corners exchanged (reversed orientation)
};

// Corner positions (1 ... 8) of the tetrahedra of a scheme, in their order m = 1 ... s.
std::span<const std::array<int, 4>> split_tetrahedra(SplitScheme scheme);

// Edges (corner pairs) and faces (corner quadruples) of the hexahedron in the family's order.
extern const std::array<std::array<int, 2>, 12> kHexEdges;
extern const std::array<std::array<int, 4>, 6> kHexFaces;

// Cards of "MERGE.DAT" shared with the refining converters.
// Prescribed value: node, degree of freedom, time function 1 (3I5), value (F10.4).
void write_prescribed_card(Run& run, int unit, std::int32_t node, std::int32_t dof, double value);
// Pressure node of a "tethra41" tetrahedron: node, 1, 1, 1, 0, 1 (6I5), 0.0, 0.0, 0.0 (3F10.4).
void write_pressure_node_card(Run& run, int unit, std::int64_t node);

// Five tetrahedra (S5) a hexahedron, each written as a collapsed 8-node hexahedron a, b, c, c, d, d, d, d.
[[noreturn]] void T4H5C8(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL,
                         std::int32_t NNEL, std::int32_t NP, std::int32_t NET);
// Six 4-node tetrahedra (S6A) a hexahedron, the inlet pressure 1.0 on nodes 1 ... 116 and the loaded
// top faces of elements 1 ... 100.
[[noreturn]] void T4H6PB(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL,
                         std::int32_t NNEL, std::int32_t NP, std::int32_t NET);
// Six "tethra41" tetrahedra (S6A) a hexahedron, each with a pressure node of its own NP + t.
[[noreturn]] void T41H6(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL,
                        std::int32_t NNEL, std::int32_t NP, std::int32_t NET);
// Five "tethra41" tetrahedra (S5) a hexahedron, each with a pressure node of its own NP + t.
[[noreturn]] void T41H5(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL,
                        std::int32_t NNEL, std::int32_t NP, std::int32_t NET);
// Five 4-node tetrahedra (S5) a hexahedron.
[[noreturn]] void T4H5(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL,
                       std::int32_t NNEL, std::int32_t NP, std::int32_t NET);

} // namespace vykf

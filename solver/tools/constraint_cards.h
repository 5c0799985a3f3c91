#pragma once
// Writers of "OGRANIC.DAT" (unit 100): node cards in the layout of the solver's nodal cards (node
// number, constraint codes of vx, vy, vz, p and T, coordinates, and for most writers a last
// integer), with the codes derived from the mesh: nodes on the outer boundary of a brick or
// quadrilateral mesh get their velocities prescribed. OGRCUT also cuts a brick mesh at z = 0 and
// writes the kept half with its elements and prescribed values. Nothing in the solver calls them.
//
// Arrays (nodes and elements from 1): CORD 3 values a node; NEL NET records of NNEL + 1 integers,
// the element's nodes first; NZAD NUMZAD records (node, degree of freedom, time function) with
// their values ZADVR; ID 6 integers a node (0 for a prescribed degree of freedom). The work array
// of NP integers (2 a node for OGRCUT) is cleared by each routine and left holding its per-node
// result. Records end with CR LF.
//
// A node number in NEL or NZAD outside 1 .. NP, or arrays shorter than NP, NET and NUMZAD say,
// stop the run with a message naming the routine and the value.
#include <cstdint>
#include <span>

namespace vykf {

struct Run;

constexpr int kConstraintUnit = 100;

// Boundary flag b = 1 for a node used by other than 8 elements, cleared by any prescribed record of
// the node whose value exceeds 1.0; cards (6I5,3F10.7,I5): node, b, b, b, 1, 1, x, y, z, count.
void OGRCNT(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work,
            std::span<const std::int32_t> NZAD, std::span<const double> ZADVR, std::int32_t NUMZAD);
// Boundary mark of the nodes of brick faces that no other element shares (faces matched by the
// sums of their node coordinates); cards (6I5,3F10.7,I5): node, b, b, b, 1, 1, x, y, z, mark.
void OGRFAC(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work);
// b = 1 below 8 elements, temperature flag t = 1 for the last 1594 nodes; cards (6I5,3F10.5,I5):
// node, b, b, b, 1, t, x, 10 y, z, count.
void OGRCN2(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work);
// b = 1 below 8 elements; cards (6I5,3F10.7,I5): node, b, b, b, 1, 0, 3 x, 3 y, 3 z, count.
void OGRSC3(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work);
// Quadrilateral meshes: b = 1 below 4 elements; cards (6I5,3F10.5,I5): node, b, b, 1, 1, 1, x, y, z,
// count.
void OGR2D(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
           std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work);
// Temperature flag t = 1 for the nodes of prescribed temperature records (degree of freedom 5);
// cards (6I5,3F10.7): node, 0, 0, 0, 1, t, x, y, z. Ends the program (normal stop, no message).
[[noreturn]] void OGRTMP(Run& run, std::span<const double> CORD, std::int32_t NP,
                         std::span<std::int32_t> work, std::span<const std::int32_t> NZAD,
                         std::int32_t NUMZAD);
// The half z >= 0 of a brick mesh with z = 0 a symmetry plane: elements cut by the plane pull their
// nodes below it onto the plane (CORD and ID changed); node, element and prescribed-value cards of
// the kept part, renumbered, each group followed by its title line with the count. The work array
// holds the flag and the new number of every node, in that order.
void OGRCUT(Run& run, std::span<double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> ID, std::span<std::int32_t> work,
            std::span<const std::int32_t> NZAD, std::span<const double> ZADVR, std::int32_t NUMZAD);

} // namespace vykf

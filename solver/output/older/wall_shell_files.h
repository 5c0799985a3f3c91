#pragma once
// Wall shells of brick meshes as dataset 71 of the universal-file layout (shell elements, type 5,
// subtype 94): UNVWAL writes the wall faces of the records, NEWCRD the wall of a pillar mesh
// unrolled into a plane with its nodes and shear stresses ("newcoord.unv"). Nothing in the solver
// calls them.
//
// Arrays keep the solver's numbering from 1: NEL, ID and CORD, V3AUX (3 a node) in
// the layouts of solver/base/layouts.h.
#include <cstdint>
#include <span>

namespace vykf {

struct Run;

inline constexpr int kNewCoordUnit = 86; // "newcoord.unv"

// The radius of the cylinder about the z axis whose wall faces UNVWAL writes in its second block.
inline constexpr double kPillarRadius = 0.00025;

// On `unit`: dataset 71 of every face (1-2-3-4, 5-6-7-8, 1-5-6-2, 4-3-7-8, 1-4-8-5, 3-2-6-7 of the
// record) whose four nodes are wall nodes (ID 1 to 3 all 0), labelled with the element number, and
// then a second dataset 71 of those of them whose four nodes lie within 1.0E-5 of the cylinder.
// The records are read as 8-node bricks: NP2DMX below 8 stops the run with a message.
void UNVWAL(Run& run, std::span<const std::int32_t> NEL, int NET, int unit, int NP2DMX,
            std::span<const std::int32_t> ID, std::span<const double> CORD);

// "newcoord.unv": the three runs of wall nodes of every layer of the pillar mesh as nodes of the
// unrolled wall, its shell elements and the shear stresses of its nodes. The mesh family's
// numbering is taken from record 1 (entries 1, 5 and 8) and NP; a mesh that does not follow it
// (fewer than two layers, NP not a whole number of layers, steps below 1, a node outside the mesh)
// stops the run with a message naming the value.
void NEWCRD(Run& run, std::span<const std::int32_t> NEL, int NP2DMX, std::span<const double> CORD, int NP,
            std::span<const double> V3AUX);

} // namespace vykf

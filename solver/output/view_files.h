#pragma once
// Post-processing views of a 3D group for Gmsh (its parsed ASCII view format): one "View" block of
// scalar element records (SS tetrahedra, SI prisms, SH hexahedra), each the coordinates of the
// element's nodes followed by one value a node, every number in E13.5. Nothing in the solver calls
// these writers: POSOUT was reached only from an older step driver.
//
// Arrays keep the solver's numbering from 1: GNODE, NEL and CORD, V3AUX, FWALL (3 a node) in
// the layouts of solver/base/layouts.h. The node count NP is CORD.size() / 3. A record naming a node outside
// 1 ... NP stops the run with a message naming the writer.
#include <cstdint>
#include <span>

namespace vykf {

struct Run;
struct StepData;

// Unit of the view file being written.
inline constexpr int kViewFileUnit = 77;

// Writes "EffectiveVelocity.pos" (POSVEL for 21-node records, POSVLT otherwise), "Pressure.pos"
// (POSPRS) and, unless NP2DMX is 10, "ShearStress.pos" (POSSHR on V3AUX) and "WallForce.pos"
// (POSWLF on FWALL, 8-node records only).
void POSOUT(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD, std::span<const double> V3AUX, std::span<const double> FWALL);

// "Pressure.pos", view "PressureTube": the current pressure at the nodes of every element, written
// as a prism (record entries 1, 2, 3, 5, 6, 7) when entry 4 equals entry 3, else as the tetrahedron
// of entries 1 to 4.
void POSPRS(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD);
// "EffectiveVelocity.pos", view "EffectiveVelocityTube": the current speed, shapes as POSPRS.
void POSVLT(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD);
// "EffectiveVelocity.pos", view "EffectiveVelocity": the current speed on the tetrahedron of record
// entries 1, 2, 3 and 8 of every element.
void POSVEL(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD);
// "ShearStress.pos", view "ShearStress": the magnitude of the nodal shear-stress vectors (3 a node),
// shapes as POSPRS.
void POSSHR(Run& run, std::span<const double> V3AUX, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD);
// "WallForce.pos", view "Wall Force": the magnitude of the nodal wall-force vectors (3 a node) on
// the hexahedron of entries 1 to 8 of every element; nothing, not even the file, unless NP2DMX is 8.
void POSWLF(Run& run, std::span<const double> FWALL, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD);
// "Pressure.pos", view "PressureTube": the tetrahedron of entries 1 to 4 of every element, with the
// current pressure of the node in entry 5 at all four corners.
void POSPR5(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD);

// POSOUT as the older step driver calls it on an output step, on its step data.
void POSOUT_step(Run& run, StepData& s);

} // namespace vykf

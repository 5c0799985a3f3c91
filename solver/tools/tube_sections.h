#pragma once
// Reports on a flow solution over a tube meshed with 8-node bricks numbered layer by layer: sums of
// face areas, element pressures, wall-face shear forces and nodal wall forces over fixed groups of
// elements, one line of D13.5 fields a group, on unit 51. PATSHR, PATFRC and TRISHR walk the
// sectors of a tube whose layers hold blocks of 2 (M - 1)^2 elements; AXFBAL and RESIST walk the
// element layers of a straight tube. Nothing in the solver calls them.
//
// Layouts (nodes and elements from 1): GNODE(level, dof, node) = GNODE[(node-1)*12 + (dof-1)*2 +
// level-1]; CORD 3 a node; ID 6 a node; NEL NDIM + 1 integers an element, the nodes first; PRESE
// IDPRIT values an element (the first is the pressure); S 3 a node; FWALL NETIP a node.
//
// A node or element number that the layout derives outside the arrays, and a layout that would
// divide by zero, stop the run with a message naming the routine and the value.
#include <array>
#include <cstdint>
#include <span>

namespace vykf {

struct Run;

constexpr int kTubeReportUnit = 51;

// The argument list shared by the family; each routine reads only some of it.
struct TubeSectionArgs {
    std::span<const double> GNODE;
    std::span<const double> CORD;
    std::span<const std::int32_t> ID;
    std::int32_t NP = 0;
    double V = 0; // factor of the flow term of AXFBAL
    std::span<const std::int32_t> NEL;
    std::int32_t NDIM = 8;
    std::int32_t NET = 0;
    std::int32_t IDPRIT = 1;
    std::span<const double> PRESE;
    std::span<const double> S;     // nodal shear stresses
    std::span<const double> FWALL; // nodal wall forces
    std::int32_t NETIP = 3;        // values a node in FWALL
};

// Per sector into "ANG3D.TXT": R; 2 A3 (PS2 - PS1 - PS3); 2 WF; PS2; 2 WFB.
void PATSHR(Run& run, const TubeSectionArgs& a);
// Per sector into "ANG3D.TXT": 2 R; the two pressure forces; 0; 0; the summed nodal wall force.
void PATFRC(Run& run, const TubeSectionArgs& a);
// Per sector into "ANG3D33.TXT", elements chosen by triangles about the axis: R / 2; 2 A3 (PS2 -
// PS1 - PS3); 2 WF; 2 WFB.
void TRISHR(Run& run, const TubeSectionArgs& a);
// 99 lines into "ANG3D.TXT" for a straight tube of 100 element layers: Z; pressure force; 2 WF;
// flow term; 0; 0; wall area.
void AXFBAL(Run& run, const TubeSectionArgs& a);
// 99 lines into "RESISTANCE.TXT" for a straight tube of 100 elements and 116 nodes a layer: L; L;
// 2 WF; (P0 - PJ) A0; |2 (FX, FZ)|; the Poiseuille term of L.
void RESIST(Run& run, const TubeSectionArgs& a);

// Area of the quadrilateral a, b, d, c as the triangles (a, b, c) and (b, c, d) by Heron's formula.
double QUADAR(std::span<const double> CORD, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
// True when C and D lie strictly on the same side of the line AB.
bool SAMSID(const std::array<double, 2>& A, const std::array<double, 2>& B, const std::array<double, 2>& C,
            const std::array<double, 2>& D);

} // namespace vykf

#pragma once

#include <span>

namespace vykf {
struct Run;
}

// The messages of the element point routines, and what they read of the run.
namespace vykf::elemlib {

// Negative (or zero) quadrilateral determinant: two lines on the console, the same two lines, a
// heading and the node coordinate table on the listing unit.
void quad_determinant_message(Run& run, double det, int nbrel, int listing_unit, std::span<const double> x,
                              std::span<const double> y, int n);
// Stops the run for a degenerate element, naming it on the console error stream and the listing.
[[noreturn]] void stop_degenerate_element(Run& run, int iel, double det);

// Brick point of area factor (at a face) or Jacobian determinant (KFIX 0, a volume point) at most
// zero: the message on the console and the listing, Serbian for language 0, English for 1, nothing
// for other values.
void brick_face_message(Run& run, int ilang, int iel, int kfix, double r, double s, double t, double area);

// Tetrahedron determinant below the member's threshold: one line on the console and the listing.
void tet_determinant_message(Run& run, int iel);
// Tetrahedron face whose three nodes are collinear: one line on the console.
void tet_face_normal_message(Run& run, int iel);

// The analysis type INDFL of the run (0 flow with heat transfer, 1 flow only, 2 heat only).
int analysis_type(const Run& run);

} // namespace vykf::elemlib

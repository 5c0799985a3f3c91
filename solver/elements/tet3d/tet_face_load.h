#pragma once
// Surface-traction records on the faces of a tetrahedron: the face of a record, and the traction
// of the current velocity and pressure at the three points of the triangle rule on it.

#include <span>

#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

namespace tet3d {

// The element corner positions (0..3) that the record's three face nodes NGPSI(2..4, m) name, in
// the element's corner order, each corner appended once for every field it equals. Returns the
// count; the face is loaded only when it is 3.
int record_face(std::span<const int> NGPSI, int m, const int corners[4], int c[4]);

// Adds the face term of one loaded face: at each of the three points, with the traction
// t = -p n + AMI (grad v) n of the current element values on the face's outward unit normal n,
// T(d, i) += N_i t_d A / 3 for the first min(N, 10) nodes (A the face area). U is the element's
// value vector (vx, vy, vz of the N nodes, then the pressure slots, whose first four are the
// corners). 4-, 5- and 8-node elements use SFTET4P, SFTET5A and SFTET8A, 10- and 11-node elements
// SFTET10B on their first ten nodes (the volume bubble vanishes on the faces). xe holds x of 21 nodes, then
// y, then z. Returns the face area and adds into `force` the sum over the points and nodes of N_i (t_x + t_y
// + t_z) A / 3.
double add_face_load(Run& run, const ElementGroupArgs& a, int e, int N, int NPRES, std::span<const double> xe,
                     std::span<const double> U, const int corners[4], const int c[3], double T[3][21],
                     double& force);

// The face terms of every surface-traction record m of element e whose three face nodes are
// corners of the element (record_face): add_face_load of each such face, in record order, with the
// face areas added into `area`.
void add_element_face_loads(Run& run, const ElementGroupArgs& a, int e, int N, int NPRES,
                            std::span<const double> xe, std::span<const double> U, const int corners[4],
                            double T[3][21], double& area, double& force);

} // namespace tet3d
} // namespace vykf

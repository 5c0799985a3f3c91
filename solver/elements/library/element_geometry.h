#pragma once

#include <span>

namespace vykf {

// Small geometry and velocity-difference routines of the 3D element passes. Element vectors hold
// vx of the n nodes, then vy, then vz.

// Interpolated difference of two nodal velocity sets at a point with shape functions H:
// DX = sum H(k) (A(k) - B(k)), DY and DZ over the second and third blocks of N. Zeros for N <= 0.
void VDIF3D(std::span<const double> A, std::span<const double> B, double& DX, double& DY, double& DZ, int N,
            std::span<const double> H);

// The face 1..6 of the 8-node brick whose four nodes all occur among the four nodes of a surface
// record (element number, then four node numbers). NEL holds N + 1 integers an element, nodes
// first. The last matching face wins; FACE is left unchanged when none matches or the element
// number lies outside the table.
void FACEH8(std::span<const int> NEL, int N, const int RECORD[5], int& FACE);

// Per node the component of the nodal velocity in the plane normal to the unit vector M:
// w = (M x v) x M, normalised when |w| >= 1e-9, VT(1..3, k) = (w . v) w. VT holds 3 x N.
void RADVEC(const double M[3], std::span<const double> EV, std::span<double> VT, int N);

// Point interpolation of a 2D element: (sum X(k) H(k), sum Y(k) H(k)).
void PNT2D(std::span<const double> X, std::span<const double> Y, std::span<const double> H, double OUT[2],
           int N);

// OUT = A x B.
void CROSS3(const double A[3], const double B[3], double OUT[3]);

} // namespace vykf

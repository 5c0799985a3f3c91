#pragma once

#include <span>

namespace vykf {

// Streamline-upwind weights of the 2D quadrilateral: N(i) += c (v . grad N(i)) / |v| with
// c = 2 AMI / GUSM and v the element's representative velocity, the velocity interpolated at the
// mid-point of the edge s = -1. Unchanged when |v| < 1e-10. AKT is not read.
void SUPG2D(std::span<const double> X, std::span<const double> Y, std::span<const double> VX,
            std::span<const double> VY, std::span<double> N, std::span<const double> DNDX,
            std::span<const double> DNDY, int NN, double AKT, double GUSM, double AMI);

// 3D counterpart for the 8-node brick (XE: x of 21 nodes, then y, then z): the derivatives of the
// trilinear functions at the element centre into DER (3 x n, node by node), and
// N(i) += (2 / D) (v . grad N(i)) / |v| with v the centre velocity; unchanged when |v| < 1e-8.
void SUPG3D(std::span<const double> XE, std::span<const double> VX, std::span<const double> VY,
            std::span<const double> VZ, std::span<double> N, std::span<double> DER, int NN, double D);

// Coordinates of a point of a brick: sums of N(i) times the coordinates of the first NN nodes.
void HEXPNT(std::span<const double> XE, std::span<const double> N, double OUT[3], int NN);

// (A - B) / |A - B|.
void UNIT3D(const double A[3], const double B[3], double OUT[3]);

// |A - B|.
double DIST3D(const double A[3], const double B[3]);

// The classical upwind function: 1 - 1/a for a > 1, -1 - 1/a for a < -1, 0 otherwise.
double UPWFUN(double A);

} // namespace vykf

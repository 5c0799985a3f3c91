#pragma once

#include <span>

namespace vykf {

struct Run;

// Non-Newtonian viscosity laws at one integration point. Each forms the velocity gradient from the
// shape-function derivatives and the element's nodal velocities (vx of the n nodes, then vy, then
// vz), its symmetric part D and S = sum D(i,j)^2 / 2, and evaluates its law when the shear rate is
// at least 1e-8; below that the caller's viscosity stays in force and false is returned.

// Casson law, plane: gamma = 2 sqrt(S), mu = (0.6125 + 0.174 sqrt(gamma))^2 / gamma into AMI.
// GAMMA receives the shear rate (always).
bool CASS2D(std::span<const double> DNDX, std::span<const double> DNDY, std::span<const double> EV, int N,
            double& AMI, double& GAMMA);

// The same, writing the debug record "GAMA= ", gamma, " AMI= ", mu (list-directed) to PRINT_UNIT
// when the law is applied and PRINT_UNIT is above 0.
bool CASS2D(Run& run, int PRINT_UNIT, std::span<const double> DNDX, std::span<const double> DNDY,
            std::span<const double> EV, int N, double& AMI);

// Casson law, 3D. DER holds dN/dx, dN/dy, dN/dz node by node (3 x N).
bool CASS3D(std::span<const double> DER, std::span<const double> EV, double& AMI, int N);

// Carreau-type law, 3D: gamma = sqrt(S),
// mu = 0.0035 + 0.1565 (1 + (8.2 gamma)^0.64)^(-3.6992481203007523).
bool CARR3D(std::span<const double> DER, std::span<const double> EV, double& AMI, int N);

} // namespace vykf

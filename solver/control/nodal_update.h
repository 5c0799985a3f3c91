#pragma once
// Nodal updates after a linear solve: the solution DU (indexed by equation number from 1) goes into
// the current level of GNODE through ID, for the degrees of freedom vx, vy, vz, p and T (never the
// sixth). GNODE and ID in the layouts of solver/base/layouts.h.

#include <span>

namespace vykf {

struct Run;

// Implicit method: GNODE(2, dof, node) += DU(ID(dof, node)).
void UPDINC(std::span<double> GNODE, std::span<const double> DU, std::span<const int> ID, int NP);

// Segregated method, pass kind KIND (PASCOD), R = RELAX: KIND 4 adds (1 - R) DU to the pressure and
// stores it in the temperature slot; KIND 0 relaxes towards DU; any other kind takes DU as the value.
void UPDREL(const Run& run, std::span<double> GNODE, std::span<const double> DU, std::span<const int> ID,
            int NP, int KIND);

// Updates that no run calls: UPDCPY copies U into GNODE; UPDSEG is UPDREL without relaxation.
void UPDCPY(std::span<double> GNODE, std::span<const double> U, std::span<const int> ID, int NP);
void UPDSEG(std::span<double> GNODE, std::span<const double> DU, std::span<const int> ID, int NP, int KIND);

} // namespace vykf

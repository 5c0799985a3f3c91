#pragma once
// Mesh kinematics of the moving-mesh runs: the coordinates saved at the start of a step and the mesh
// velocity from the coordinate change.
// Coordinate arrays hold 3 values a node: (k, node) = [(node-1)*3 + k-1].

#include <span>

namespace vykf {

struct Run;
struct StepData;

// SAVCRD: XOLD(k, i) = CCORD(k, i) for i = 1..NP, k = 1..NETIP.
void SAVCRD(std::span<const double> CCORD, std::span<double> XOLD, int NP, int NETIP);

// MESHVL: VMESH(k, i) = (CCORD(k, i) - XOLD(k, i)) / DT for i = 1..NP, k = 1..NETIP.
void MESHVL(std::span<double> VMESH, std::span<const double> CCORD, std::span<const double> XOLD, int NP,
            int NETIP, double DT);

// Step-driver entries.
void SAVCRD_step(Run& run, StepData& s);
void MESHVL_step(Run& run, StepData& s);

} // namespace vykf

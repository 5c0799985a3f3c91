#pragma once
// Mesh kinematics of the moving-mesh runs: the coordinates saved at the start of a step, the mesh
// velocity from the coordinate change, and the Coons placement of inner nodes of structured meshes.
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

// COONSM (no run calls it): the nodes are m = NP/(NLSEG + 1) lines of NLSEG + 1 consecutive nodes.
// The first nodes of the inner lines get y scaled with the first node of the last line, then every
// inner node of every inner line gets the Coons blend of the four boundary lines in x and y.
// Fewer than three lines change nothing.
void COONSM(std::span<double> X, std::span<const double> X0, int NP, int NLSEG);

// COONSB (no run calls it): the Coons blend of one block of (a + 1) lines of (b + 1) nodes starting
// after node o, for the first c coordinates, with r = i/b and s = j/a.
void COONSB(std::span<double> X, int a, int b, int o, int c);

// Step-driver entries.
void SAVCRD_step(Run& run, StepData& s);
void MESHVL_step(Run& run, StepData& s);

} // namespace vykf

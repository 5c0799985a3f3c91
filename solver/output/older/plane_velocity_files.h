#pragma once
// Velocities of a 3D model on planes and lines, for plotting and for other programs: STREWR writes
// a card file of the nodes and faces lying exactly in the plane z = 0 with their in-plane
// velocities, one file a step ("STRE" + four-digit step + ".DAT"); VPROFL lists velocity profiles
// at three fixed stations y = XS. Nothing in the solver calls them.
//
// Arrays keep the solver's numbering from 1, GNODE, NEL, CORD and ID in the layouts of solver/base/layouts.h;
// the values by equation U(k) = U[k-1].
#include <cstdint>
#include <span>
#include <string>

namespace vykf {

struct Run;

inline constexpr int kPlaneCardUnit = 87;

// The three stations of VPROFL: 0.0 and the single-precision values 0.0019305 and 0.0037125.
inline constexpr double kProfileStations[3] = {0.0, 0.0019305000314489007, 0.0037124999798834324};

// "STRE" + the step's four digits (all of them above 9999) + ".DAT".
std::string plane_card_file_name(int step);

// The nodes with Z exactly 0.0 numbered 1, 2, ... in node order into MAP (0 for the others) and
// written as node cards; every element with exactly four such nodes as a face card (its third and
// fourth nodes exchanged); then vx and vy of every mapped node as prescribed-value cards and their
// count.
void STREWR(Run& run, int NP, int NET, std::span<const double> GNODE, std::span<const std::int32_t> NEL,
            int NP2DMX, std::span<const double> CORD, std::span<std::int32_t> MAP, int step);

// On `unit`, the time, then for each station the nodes with |Y - XS| < 1.0E-7: node, the value of
// its vy equation, X, the value of its vx equation, X (0.0 for a degree of freedom without
// equation).
void VPROFL(Run& run, std::span<const double> CORD, std::span<const double> U, int NP,
            std::span<const std::int32_t> ID, int unit, double time);

} // namespace vykf

#pragma once
// Nodal start-up at the end of the input phase (NODINI): current coordinates, zero nodal values,
// element and wall-face counts per node, and the optional initial temperatures of "INITIAL.UNV".
//
// GNODE, ID, CORD and NEL (NET records of NDIM + 1 words) in the layouts of solver/base/layouts.h.

#include <span>
#include <string>

namespace vykf {

struct Run;

// Name of the initial-values file read when INIVAL is 1.
inline constexpr const char* kInitialValuesFile = "INITIAL.UNV";
inline constexpr int kInitialValuesUnit = 88;

// Once, after the skyline profile and before SAVBLK: KKORAK := 0, VVREME := 0.0; FWALL, INDEL,
// GNODE := 0; CCORD := CORD; INDEL := wall-face counts (3D, FREFAC) or element counts plus
// wall-face counts (2D); TT1(1..NEQF) := 0; when INIVAL is 1, TSTART and the temperatures from
// "INITIAL.UNV".
void NODINI(Run& run, std::span<const double> CORD, std::span<double> CCORD, std::span<const int> NEL,
            std::span<double> TT1, std::span<int> INDEL, std::span<double> FWALL, int NET, int NP, int NEQF,
            int NDIM, int& KKORAK, double& VVREME, int NETIP, std::span<double> GNODE,
            std::span<const int> ID);

// Reads "INITIAL.UNV" on unit 88: TSTART from the first record, then NP pairs of records (node
// number in I10, then its temperature, list-directed) into both levels of GNODE(., 5, node). A
// missing or short file, an unreadable number or a node number outside 1..NP stops the run with a
// message naming the file and the line.
void RDINIU(Run& run, std::span<double> GNODE, int NP, double& TSTART);

} // namespace vykf

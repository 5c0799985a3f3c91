#pragma once
// Exchange with a structural solver through files. The interface pairs (two 4-byte integers in one
// 8-byte item: field 1 the matched structure node, field 2 the fluid node) live in the pair file on
// unit run.FSI.IUFSP; at the start of a step the interface nodes are moved by the structure's
// displacements read from the direct-access scratch file, at the end of an output step their wall
// forces go to "ZFLUID". Everything is skipped while NFSPAR is 0, the state after input.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vykf {

struct Run;
struct StepData;

struct InterfacePair {
    std::int32_t field1 = 0; // structure node: its displacement moves the fluid node, its number labels
                             // the node's record in "ZFLUID"
    std::int32_t field2 = 0; // fluid node
};

// One pair list item as the pair file holds it, and back.
double pack_pair(InterfacePair p);
InterfacePair unpack_pair(double item);

// The pair list read back from the pair file (rewound first). A missing file or a short record
// stops the run with a message naming the file.
std::vector<InterfacePair> read_pairs(Run& run, int NFSPAR);

// ZFLOUT: writes "ZFLUID" at `path` from the pairs: (I5) the count, then per pair (I5,3D13.5) field 1
// and FWALL(1..3) of the field-2 node, components beyond NETIP as 0. A field-2 node outside 1..NP
// stops the run.
void ZFLOUT(Run& run, std::span<const InterfacePair> pairs, std::span<const double> FWALL, int NP, int NETIP,
            const std::string& path = "ZFLUID");

// ZFLWRT: reserves the pair list past LMAX (checked against NTOT), reads it from the pair file and
// writes "ZFLUID" with ZFLOUT.
void ZFLWRT(Run& run, std::span<const double> FWALL, int NP, int NETIP, std::int32_t& LMAX, std::int32_t NTOT,
            int IIZLAZ, const std::string& path = "ZFLUID");

// ZFLAVG (no run calls it): reads "ZFLUID" and writes it again with, for each pair, the mean of the
// value read and FWALL of the node. A missing or short file stops the run.
void ZFLAVG(Run& run, std::span<const InterfacePair> pairs, std::span<const double> FWALL, int NP, int NETIP,
            const std::string& path = "ZFLUID");

// FSIMOV: for every pair with structure node s (field 1), fluid node n (field 2) and k = 1..NETIP:
// CCORD(k, n) = CORD(k, n) + the displacement at the equation of dof k of structure node s (IDS 6 a
// node as all nodes' dof 1, then dof 2, ...); when transient (NSTAC 0) the current level of
// GNODE(k, n) gets the velocity at that equation. A node outside the model or the structure stops
// the run.
void FSIMOV(std::span<const InterfacePair> pairs, std::span<double> GNODE, std::span<const std::int32_t> IDS,
            std::span<const double> VEL, std::span<const double> DISP, std::span<double> CCORD,
            std::span<const double> CORD, int NS, int NETIP, int NSTAC);

// FSIRED: the start-of-step exchange. Reserves its blocks past LMAX (every one checked against
// NTOT), reads the pair list, the structure's equation numbers and its velocity and displacement
// vectors from the scratch file and calls FSIMOV.
void FSIRED(Run& run, std::int32_t& LMAX, std::int32_t NTOT, int IIZLAZ, std::span<double> GNODE, int NETIP,
            int NSTAC, std::span<double> CCORD, std::span<const double> CORD, int NP);

// Entry j of the structure file's record directory (the integer view of the work array at j LDIR).
// A directory that is not set, or that lies past NTOT, stops the run.
std::int32_t structure_directory_entry(Run& run, int j, std::int32_t NTOT);

// Step-driver entries.
void FSIRED_step(Run& run, StepData& s);
void ZFLWRT_step(Run& run, StepData& s);

} // namespace vykf

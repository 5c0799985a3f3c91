#pragma once
// The stream function of a 2D output step: a least-squares fit of its gradient to the rotated
// velocity (a = vy, b = -vx, times the radius in an axisymmetric model), psi fixed to 0 at the
// last node, solved in temporary blocks of the work array and written to the universal file.
#include <cstdint>
#include <span>
#include <string_view>

namespace vykf {

struct Run;
struct StepData;

// Computes psi of the current velocities into GNODE(2, 6, node) and, unless INDSC is 1, writes it
// to the main universal file (unit 59) as the dataset " NODAL STREAMLINES". The blocks are reserved
// from LMAX and given back: LMAX is unchanged on return. With ISPARS 1 the system is assembled and
// solved on the sparse path (no skyline in the work array). Where the blocks do not fit below NTOT,
// the stream function is left out with a warning on the console and the listing (GNODE and the
// universal file unchanged) and the run goes on. Sets INDFOR to 2 and IDEBUG to 0.
void STRM2D(Run& run, std::span<double> GNODE, std::span<const double> CCORD,
            std::span<const std::int32_t> NEL, int NP2DMX, int NET, std::int32_t& LMAX, int NP,
            std::int32_t NTOT, std::string_view heading, int step, double time, int INDSC, int INDAX);

// Numbers the stream equations: psi of nodes 1..NP - 1 in node order; a and b of every node and
// psi of node NP are prescribed (0). ISTR holds 3 entries a node; NEQ returns NP - 1.
// Given the connectivity (NET records of NP2DMX + 1 integers), the datum psi = 0 is the last node
// that an element uses, and a node no element uses has no equation (psi 0), so a free node off the
// mesh neither takes the datum nor leaves the system singular.
void STRNUM(std::span<std::int32_t> ISTR, int NP, int& NEQ, std::span<const std::int32_t> NEL = {},
            int NET = 0, int NP2DMX = 0);

// Assembles and solves the stream-function system (symmetric skyline); SOL receives the solution.
void STRSOL(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> ISTR,
            std::span<const double> CCORD, std::span<const std::int32_t> NEL,
            std::span<const std::int32_t> MAXA, std::span<double> SOL, std::span<double> SKY,
            std::span<double> PACKED, std::span<double> RHS, std::span<double> SKE, int NP, int NET,
            int NP2DMX, int NDES, int NEQ, int NWK, int INDAX);

// Stores psi into GNODE(2, 6, .) and, unless INDSC is not 0, writes the dataset on unit IUNV.
void STRUNV(Run& run, std::span<double> GNODE, std::span<const std::int32_t> ISTR,
            std::span<const double> SOL, int IUNV, std::string_view heading, int step, double time, int NP,
            int INDSC);

// STRM2D as the step driver calls it on an output step: it works in the space from the skyline
// blocks on, which the converged step no longer needs, and gives it back.
void STRM2D_step(Run& run, StepData& s);

} // namespace vykf

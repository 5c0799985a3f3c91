#pragma once
// Printed result tables of the listing: the nodal tables of a converged step (PRTNOD), the element
// pressure table (PRTPRE), the memory report of the first step (MEMREP), and the printers that no
// path of a run reaches (WRR, IWRRU, PRTFFL, PRTIFF, PRTINT, PRTSTP, PRTVPR).
//
// Arrays keep the solver's numbering from 1 (see results_unv.h for the layouts).

#include <span>
#include <string_view>

namespace vykf {

struct Run;

// Six tables (vx, vy, vz, p, T, electric potential) of the current level of GNODE, four node-value
// pairs a line: 4(I5,D13.5), or 4(I5,3X,F10.3) when IFORM is 1. Headings by ILANG (none for other
// values).
void PRTNOD(Run& run, std::span<const double> GNODE, int IIZLAZ, int ILANG, int NP, int IFORM);

// The element pressure table, written only when IBMOT is 0 and PENALT is above 0. NGAUS is the
// number of Gauss points a direction of a plane group.
void PRTPRE(Run& run, std::span<const double> PRESE, int NET, int NETIP, int IIZLAZ, int NGAUS, int IDPRIT,
            double PENALT);

// The memory report: written to unit IUNIT (and its two megabyte lines to the console) when the
// step counter KKORAK is 1.
void MEMREP(Run& run, int LMAX, int NTOT, int IUNIT, int KKORAK, int NWK);

// Printers that no run calls.
void WRR(Run& run, std::span<const double> values, int n, std::string_view label, int unit);
void IWRRU(Run& run, std::span<const int> values, int n, std::string_view label, int unit);
void PRTFFL(Run& run, std::span<const double> forces, int ncomp, int unit, int NP, int ILANG);
void PRTIFF(Run& run, std::span<const double> forces, int unit, int NP);
void PRTINT(Run& run, std::span<const int> values, int n, int unit);
void PRTSTP(Run& run, int period, int step, double time, int ILANG, int unit);
void PRTVPR(Run& run, std::span<const double> coords, std::span<const double> GNODE, int NP, int unit);

} // namespace vykf

#pragma once
// Readers of the general cards at the head of the card file: heading, format, basic problem,
// basic data, restart and time steps. Each takes its card from the input unit, applies its
// replacement rules and writes its echo on the listing in the language ILANG.
#include "solver/base/run.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vykf {

// Heading card (A80): the problem heading, blank-filled to 130 characters.
void RDHEAD(Run& run, std::string& heading);
// Format card (5I5): INDFOR, stored as read.
void RDFORM(Run& run, std::int32_t& INDFOR);
// Basic problem card (I10,15I5): NP, NGET, NMATT, NSTAC, NPER, NPRINT, INDFL, IPENAL, (ALE field),
// IBOUND. NPRINT and IBOUND go to the run's switches. IALE is only echoed by its label.
void RDBAS1(Run& run, std::int32_t& NP, std::int32_t& NSTAC, std::int32_t& NPER, std::int32_t& INDFL,
            std::int32_t& IPENAL, std::int32_t IALE);
// Basic data card (4I5,2F10.2,5I5,F10.5): IALFA, INDSC, IFORM, MAXIT, EPSTA, EPSTR, METOD, MBAND,
// ISKIPF, ISYMM, ISPARS, RELAX. INDSC, ISKIPF, ISYMM, ISPARS and RELAX go to the run's switches.
void RDBAS2(Run& run, std::int32_t& METOD, std::int32_t& IFORM, std::int32_t& MAXIT, double& EPSTA,
            double& EPSTR, std::int32_t& MBAND, std::int32_t& IALFA);
// Restart card (4I5): IREST, then INIVAL (INDSC 0) or KORINT, KORPOC, KORKRA (INDSC 1).
void RDREST(Run& run, std::int32_t& IREST);
// Time-step cards (I5,D10.3), one per period: NKORP(I) and DT(I).
void RDSTEP(Run& run, std::span<double> DT, std::int32_t NPER, std::span<std::int32_t> NKORP);

// Older basic problem card reader, which no run calls: (15I5) with NP, NGET, NMATT, NSTAC, NPER
// and a sixth field echoed as NPRINT; 0 becomes 1 for NGET, NMATT, NPER and the sixth field. The
// echo is the title and the first six value lines of the basic problem echo.
void read_basic_problem_older(Run& run, std::int32_t& NP, std::int32_t& NGET, std::int32_t& NMATT,
                              std::int32_t& NSTAC, std::int32_t& NPER, std::int32_t& print_interval);

// Copies NPER and the step sizes and step counts of the periods back out of IMODEL and the work
// array, which no run calls (INPSET does the same work).
void copy_periods(Run& run, std::span<const std::int32_t> IMODEL, std::int32_t& NPER, std::vector<double>& DT,
                  std::vector<std::int32_t>& NKORP);

} // namespace vykf

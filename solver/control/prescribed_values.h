#pragma once
// Prescribed nodal values of a step: each record (node, dof, time function) sets the current level
// of GNODE to its value times the time function at the step's time.

#include <span>

namespace vykf {

struct Run;

// GNODE(2, dof, node) := TIMFUN(k, VVREME) x ZADVR(i) for the NUMZAD records NZAD(1..3, i) =
// (node, dof, k). TIMFUN writes its messages to IIZLAZ and may raise a time below 1e-20 to 1e-20.
void PRESCT(Run& run, std::span<double> GNODE, std::span<const double> ZADVR, std::span<const int> NZAD,
            std::span<const double> TABF, double& VVREME, std::span<const int> ITFMA, int NTABFT, int IIZLAZ,
            int NUMZAD, int NP, std::span<const double> CORD);

} // namespace vykf

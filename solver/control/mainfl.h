#pragma once
// The solver's entry: the input phase and the period and step loop.
#include "solver/base/run.h"

#include <cstdint>

namespace vykf {

// Reserves the model blocks at the start of A (MODDIR, HEADNG, IMODEL, RMODEL from LMAX = 1),
// runs the input driver INPDRV and copies the periods' step counts and sizes into run.NKORP and
// run.DT (sized from NPER) and the heading into HEADNG. On return LMAX is the first free position
// after the model arrays.
void INPSET(Run& run, std::int32_t NTOT, std::int32_t& LMAX);

// The input phase of the main program: INPSET with run.NTOT from LMAX = 1, then LMAX moved on by
// one word when it is even (the odd-start adjustment), ready for TIMLOP.
void input_phase(Run& run);

// The main program: input_phase, then TIMLOP. The run ends
// by a RunStop (normal end in ENDRUN, data check, or a fatal stop); it does not return normally.
[[noreturn]] void MAINFL(Run& run);

// Sets the floating-point unit of this thread to flush denormal results (and operands) to zero.
void flush_denormals_to_zero();

} // namespace vykf

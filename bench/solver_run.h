#pragma once
// A card file run in this process as vykf runs it: the input phase, then the period and step loop
// on the given element passes, with the seconds of the input phase.
#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_dispatch.h"
#include "solver/control/mainfl.h"
#include "solver/control/time_loop.h"

#include <chrono>

namespace bench {

// The stop that ended the run (StopKind::Normal for the normal end).
inline vykf::RunStop run_cards(vykf::Run& run, const vykf::ElementPasses& passes, double& input_s) {
    const auto t0 = std::chrono::steady_clock::now();
    input_s = 0.0;
    try {
        run.LMAX = 1;
        vykf::INPSET(run, run.NTOT, run.LMAX);
        input_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::int32_t odd = 0;
        vykf::DIVTST(run.LMAX, 2, odd);
        if (odd == 0)
            run.LMAX += 1;
        vykf::TIMLOP(run, run.NKORP, run.DT, run.NPER, vykf::kLMODDIR, run.LMAX, passes);
    } catch (const vykf::RunStop& stop) {
        return stop;
    }
    return vykf::RunStop(vykf::StopKind::Fatal, "the step loop returned");
}

} // namespace bench

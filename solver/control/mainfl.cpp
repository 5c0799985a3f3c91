#include "solver/control/mainfl.h"

#include "solver/base/model_blocks.h"
#include "solver/base/numeric_utils.h"
#include "solver/base/reserv.h"
#include "solver/base/run_stop.h"
#include "solver/control/inpdrv.h"
#include "solver/control/timlop.h"

#include <string>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace vykf {

void flush_denormals_to_zero() {
#if defined(__SSE__) || defined(__x86_64__)
    // FTZ (bit 15) and DAZ (bit 6) of MXCSR.
    _mm_setcsr(_mm_getcsr() | 0x8040);
#elif defined(__aarch64__)
    std::uint64_t fpcr;
    __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
    __asm__ volatile("msr fpcr, %0" : : "r"(fpcr | (1ULL << 24)));
#endif
}

void INPSET(Run& run, std::int32_t NTOT, std::int32_t& LMAX) {
    run.NFSPAR = 0;
    // The fixed blocks; their overflow lines would go to unit 51, but with the fixed NTOT they fit.
    std::int32_t lmoddir = 0, lheadng = 0, limodel = 0, lrmodel = 0;
    RESERV(run, lmoddir, LMAX, 0, 1, NTOT, 51);
    LMAX += 4;
    RESERV(run, lheadng, LMAX, kHeadingLength, 1, NTOT, 51);
    RESERV(run, limodel, LMAX, im::kWords, 1, NTOT, 51);
    RESERV(run, lrmodel, LMAX, rm::kWords, 2, NTOT, 51);
    auto moddir = run.A.ints(lmoddir, 4);
    moddir[0] = im::kWords;
    moddir[1] = rm::kWords;
    moddir[2] = limodel;
    moddir[3] = lrmodel;

    std::string heading(130, ' ');
    auto imodel = run.A.ints(limodel, im::kWords);
    INPDRV(run, heading, imodel, run.A.reals(lrmodel, rm::kWords), NTOT, LMAX);

    // The period tables are sized from NPER, so any number of periods fits.
    std::int32_t nper = imodel[im::NPER - 1];
    if (nper < 0)
        stop_input("negative number of time-step periods NPER = " + std::to_string(nper));
    run.NPER = nper;
    auto dt = run.A.reals(imodel[im::LVREME - 1], nper);
    auto nkorp = run.A.ints(imodel[im::LNTABF - 1], nper);
    run.DT.assign(dt.begin(), dt.end());
    run.NKORP.assign(nkorp.begin(), nkorp.end());
    CHTOHD(run.A.ints(lheadng, kHeadingLength), std::string_view(heading).substr(0, kHeadingLength));
}

void input_phase(Run& run) {
    run.LMAX = 1;
    INPSET(run, run.NTOT, run.LMAX);
    std::int32_t odd = 0;
    DIVTST(run.LMAX, 2, odd);
    if (odd == 0)
        run.LMAX += 1;
}

void MAINFL(Run& run) {
    input_phase(run);
    TIMLOP(run, run.NKORP, run.DT, run.NPER, kLMODDIR, run.LMAX);
    stop_run(StopKind::Normal);
}

} // namespace vykf

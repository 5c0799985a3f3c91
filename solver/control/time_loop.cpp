#include "solver/control/time_loop.h"

#include "solver/base/model_blocks.h"
#include "solver/base/run_stop.h"
#include "solver/control/run_checks.h"
#include "solver/control/step_partition.h"
#include "solver/output/endrun.h"

#include <string>

namespace vykf {

void settle_run_switches(Run& run, int IIZLAZ) {
    // Kept factors would belong to another system: the segregated method renumbers at every pass and
    // the sparse path keeps no factors at all.
    if (run.ISKIPF == 1 && (run.METOD == 4 || run.ISPARS == 1)) {
        run.out(IIZLAZ).write("(/' *** WARNING: ISKIPF = 1 IS NOT USED WITH ',A,'; THE MATRIX IS',"
                              "' ASSEMBLED AND FACTORISED IN EVERY ITERATION (ISKIPF = 0)'/)",
                              run.METOD == 4 ? "METOD = 4" : "ISPARS = 1");
        run.ISKIPF = 0;
    }
}

void stop_on_write_failure(Run& run) {
    // main names the files that could not be written.
    if (!run.units.check_writes())
        stop_run(StopKind::Fatal);
}

void TIMLOP(Run& run, std::span<const std::int32_t> NKORP, std::span<const double> DT, std::int32_t NPER,
            std::int32_t MODPOS, std::int32_t LMAX) {
    TIMLOP(run, NKORP, DT, NPER, MODPOS, LMAX, default_element_passes());
}

void TIMLOP(Run& run, std::span<const std::int32_t> NKORP, std::span<const double> DT, std::int32_t NPER,
            std::int32_t MODPOS, std::int32_t LMAX, const ElementPasses& passes) {
    int flag = 0;
    double time = 0.0;
    int step = 0;
    if (NPER > 0)
        reject_unsupported_group(run, run.imodel(im::NETIP));
    settle_run_switches(run, kListingUnit);
    for (int iper = 1; iper <= NPER; ++iper) {
        const auto p = static_cast<std::size_t>(iper - 1);
        for (int k = 0; k < NKORP[p]; ++k) {
            ++step;
            time += DT[p];
            STEPIN(run, MODPOS, iper, LMAX, flag, time, step, passes);
            stop_on_write_failure(run);
        }
    }
    stop_on_write_failure(run);
    ENDRUN(run, kListingUnit);
}

void STEPIN(Run& run, std::int32_t MODPOS, int IPER, std::int32_t LMAX, int& flag, double time, int step,
            const ElementPasses& passes) {
    const auto moddir = run.A.ints(MODPOS, 4);
    std::string heading(130, ' ');
    HDTOCH(run.A.ints(MODPOS + 4, kHeadingLength), heading);
    auto imodel = run.A.ints(moddir[2], moddir[0]);
    auto rmodel = run.A.reals(moddir[3], moddir[1]);
    STEPAL(run, heading, imodel, rmodel, IPER, LMAX, flag, time, step, 130, passes);
}

} // namespace vykf

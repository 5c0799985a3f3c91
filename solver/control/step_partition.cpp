#include "solver/control/step_partition.h"

#include "solver/base/numeric_utils.h"
#include "solver/base/reserv.h"
#include "solver/control/step_driver.h"
#include "solver/output/listing_tables.h"
#include "solver/step/step_data.h"

#include <algorithm>

namespace vykf {

void STEPAL(Run& run, const std::string& heading, std::span<std::int32_t> IMODEL, std::span<double> RMODEL,
            int IPER, std::int32_t LMAX, int& flag, double time, int step, int heading_length,
            const ElementPasses& passes) {
    (void)flag;
    int first_run = 1;
    for (;;) {
        std::int32_t free = LMAX;
        const std::int32_t ntot = IMODEL[im::NTOT - 1];
        const int iizlaz = IMODEL[im::IIZLAZ - 1];
        const std::int64_t np = IMODEL[im::NPT - 1];
        const std::int64_t neqf = IMODEL[im::NEQF - 1];
        const std::int64_t net = IMODEL[im::NET - 1];
        const std::int64_t ndes = IMODEL[im::NDES - 1];
        const std::int64_t idprit = IMODEL[im::IDPRIT - 1];
        IMODEL[im::KKORAK - 1] = step;
        RMODEL[rm::VVREME - 1] = time;

        std::int32_t lvmesh = 0, lxold = 0, lprese = 0, lamlump = 0, lflump = 0, lvold2 = 0, lvmref = 0;
        std::int32_t lske = 0, lv3aux = 0, lskyup = 0, lskylo = 0, lrhs = 0;
        std::int64_t n_amlump = 0, n_flump = 0, n_vold2 = 0, n_vmref = 0;
        RESERV(run, lvmesh, free, 3 * np, 2, ntot, iizlaz);
        RESERV(run, lxold, free, 3 * np, 2, ntot, iizlaz);
        RESERV(run, lprese, free, net * idprit, 2, ntot, iizlaz);
        lamlump = lflump = lvold2 = lvmref = lprese; // blocks not reserved share PRESE's position
        const std::int32_t p3 = free;
        if (run.METOD == 2) {
            RESERV(run, lamlump, free, np, 2, ntot, iizlaz);
            RESERV(run, lflump, free, 3 * np, 2, ntot, iizlaz);
            n_amlump = np;
            n_flump = 3 * np;
        } else if (run.IALE == 2) {
            RESERV(run, lvold2, free, 3 * np, 2, ntot, iizlaz);
            RESERV(run, lvmref, free, 3 * np, 2, ntot, iizlaz);
            n_vold2 = n_vmref = 3 * np;
        }
        RESERV(run, lske, free, ndes * ndes, 2, ntot, iizlaz);
        RESERV(run, lv3aux, free, 3 * np, 2, ntot, iizlaz);
        if (run.ISPARS == 1)
            IMODEL[im::NWKF - 1] = 1;
        const std::int64_t nwkf = IMODEL[im::NWKF - 1];
        const std::int32_t lfree_skyline = free;
        RESERV(run, lskyup, free, nwkf, 2, ntot, iizlaz);
        const std::int64_t n_skylo = run.ISYMM == 0 ? nwkf : 0;
        if (run.ISYMM == 0)
            RESERV(run, lskylo, free, nwkf, 2, ntot, iizlaz);
        else
            lskylo = free;
        RESERV(run, lrhs, free, neqf, 2, ntot, iizlaz);

        MEMREP(run, free, ntot, iizlaz, step, static_cast<int>(nwkf));

        if (run.ISKIPF != 1) {
            // Four-byte words from the clearing start up to and including the next free position
            // (not beyond the end of A when the last block ends exactly there).
            const std::int32_t start = step <= 1 ? LMAX : p3;
            const std::int32_t last = std::min(free, ntot);
            if (last >= start)
                CLEARW(run, run.A.words(start, last - start + 1), last - start + 1);
        }

        StepData s(run, IMODEL, RMODEL);
        s.heading.assign(heading.substr(0, static_cast<std::size_t>(heading_length)));
        auto reals = [&](std::int32_t pos, std::int64_t n) {
            return n > 0 ? run.A.reals(pos, n) : std::span<double>();
        };
        s.VMESH = reals(lvmesh, 3 * np);
        s.XOLD = reals(lxold, 3 * np);
        s.PRESE = reals(lprese, net * idprit);
        s.AMLUMP = reals(lamlump, n_amlump);
        s.FLUMP = reals(lflump, n_flump);
        s.VOLD2 = reals(lvold2, n_vold2);
        s.VMREF = reals(lvmref, n_vmref);
        s.SKE = reals(lske, ndes * ndes);
        s.V3AUX = reals(lv3aux, 3 * np);
        s.SKYUP = reals(lskyup, nwkf);
        s.SKYLO = reals(lskylo, n_skylo);
        s.RHS = reals(lrhs, neqf);
        s.IPER = IPER;
        s.LMAX_step = free;
        s.LFREE_skyline = lfree_skyline;
        s.first_run = first_run;
        if (passes.driver)
            passes.driver(run, s, passes);
        else
            ITSTEP(run, s, passes);

        if (first_run == 1 && run.IBOUND == 1) {
            first_run = 0; // the repeat of the step, same number and time
            continue;
        }
        return;
    }
}

} // namespace vykf

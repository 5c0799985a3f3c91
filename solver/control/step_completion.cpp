#include "solver/control/step_completion.h"

#include "solver/output/listing_tables.h"
#include "solver/output/mesh_listing.h"
#include "solver/output/nodal_pressures.h"
#include "solver/output/results_unv.h"

namespace vykf {

bool is_output_step(int NPRINT, int KKORAK) {
    return NPRINT == 0 || KKORAK % NPRINT == 0;
}

void complete_step(Run& run, StepData& s, const ElementPasses& passes, const StepRoutine* before_results) {
    if (s.NETIP == 2 && passes.G2CORR) {
        Pass2DList list = make_pass2d_list(s);
        Pass2DTail tail = make_pass2d_tail(s);
        passes.G2CORR(run, list, tail);
    }
    if (s.PENALT > 1.0) {
        const StepRoutine& update = s.NETIP == 2  ? passes.PENUP2
                                    : s.NDIM == 8 ? passes.PENUP3
                                                  : passes.PRS3DT;
        if ((s.NETIP == 2 || s.NETIP == 3) && update)
            update(run, s);
    }
    PRTPRE(run, s.PRESE, s.NET, s.NETIP, s.IIZLAZ, s.NGAUS, s.IDPRIT, s.PENALT);
    PRSNOD(s.GNODE, s.INDEL, s.NP, s.TT1, s.ID, s.NDIM, s.PENALT, s.PRESE, s.IDPRIT, s.NEL, s.NET, s.NETIP,
           s.CORD, s.IIZLAZ);
    if (s.NETIP == 3 && passes.WFORCE)
        passes.WFORCE(run, s);
    PRTNOD(run, s.GNODE, s.IIZLAZ, run.ILANG, s.NP, s.IFORM);
    if (!is_output_step(run.NPRINT, s.KKORAK))
        return;
    if (s.NETIP == 2 && passes.STRM2D)
        passes.STRM2D(run, s);
    if (run.INDSC == 1) {
        MESHLS(run, s.GNODE, s.NP, s.CCORD, s.CORD, s.KKORAK, kUniversalUnit, s.NEL, s.NET, s.NDIM, s.VVREME,
               s.V3AUX);
    } else {
        if (before_results && *before_results)
            (*before_results)(run, s);
        int unit = kUniversalUnit;
        StepResults r;
        r.GNODE = s.GNODE;
        r.heading = s.heading;
        r.VVREME = s.VVREME;
        r.KKORAK = s.KKORAK;
        r.NP = s.NP;
        r.NET = s.NET;
        r.NEL = s.NEL;
        r.PRESE = s.PRESE;
        r.CCORD = s.CCORD;
        r.CORD = s.CORD;
        r.NDIM = s.NDIM;
        r.NETIP = s.NETIP;
        r.PENALT = s.PENALT;
        r.IDPRIT = s.IDPRIT;
        r.ILANG = run.ILANG;
        r.FWALL = s.FWALL;
        r.V3AUX = s.V3AUX;
        r.ID = s.ID;
        STAGP1(run, r, unit);
    }
    // The nodal pressures of the penalty formulation have served the output.
    if (s.PENALT > 1.0)
        for (std::size_t n = 0; n < static_cast<std::size_t>(s.NP); ++n)
            s.GNODE[n * 12 + 7] = 0.0;
    if (run.NFSPAR >= 1 && passes.ZFLWRT)
        passes.ZFLWRT(run, s);
}

} // namespace vykf

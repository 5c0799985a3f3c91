#include "solver/control/step_completion.h"

#include "solver/base/run_stop.h"

#include "solver/base/layouts.h"
#include "solver/output/listing_tables.h"
#include "solver/output/mesh_listing.h"
#include "solver/output/nodal_pressures.h"
#include "solver/output/results_unv.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace vykf {

namespace {

constexpr double kResultBound = 1.0e15;

// Stops the run when a result array of the step holds a value that is not finite (not a number or
// infinite), before any listing table or universal file shows it. Every `stride`-th value is
// tested; `per` of them belong to one node or element, and `names` name them (one name for all
// when it holds one).
void check_finite(const StepData& s, std::span<const double> values, std::size_t per, const char* owner,
                  std::initializer_list<const char*> names, std::size_t stride = 1) {
    std::size_t at = 0;
    while (at * stride < values.size() && std::isfinite(values[at * stride]))
        ++at;
    if (at * stride >= values.size())
        return;
    const std::size_t k = names.size() == 1 ? 0 : at % per;
    const std::string what =
        std::string(names.begin()[k]) + " OF " + owner + " " + std::to_string(at / per + 1);
    stop_calculation(s.run, " *** THE RESULTS OF STEP " + std::to_string(s.KKORAK) +
                                " HOLD A VALUE THAT IS NOT FINITE (NOT A NUMBER OR INFINITE): " + what);
}

// The current nodal values and coordinates that the step leaves, and its time.
void check_nodal_values(const StepData& s) {
    if (!std::isfinite(s.VVREME))
        stop_calculation(s.run, " *** THE TIME OF STEP " + std::to_string(s.KKORAK) +
                                    " IS NOT FINITE (NOT A NUMBER OR INFINITE)");
    const std::size_t np = s.NP > 0 ? static_cast<std::size_t>(s.NP) : 0;
    if (np == 0 || s.GNODE.size() < kGnodePerNode * np || s.CCORD.size() < 3 * np)
        return;
    // The coordinates first: a moving boundary that fails spoils everything else. GNODE holds the
    // two levels of each kind side by side; the current level is tested.
    check_finite(s, s.CCORD.first(3 * np), 3, "NODE", {"X", "Y", "Z"});
    check_finite(s, s.GNODE.subspan(1, kGnodePerNode * np - 1), kDofsPerNode, "NODE",
                 {"VX", "VY", "VZ", "PRESSURE", "TEMPERATURE", "POTENTIAL"}, 2);
    // A value no flow with heat transfer reaches: the step diverged (the explicit-implicit method
    // solves once a step, so this is its divergence test).
    static constexpr const char* kNames[6] = {"VX", "VY", "VZ", "PRESSURE", "TEMPERATURE", "POTENTIAL"};
    for (std::size_t k = 0; k < 6 * np; ++k)
        if (std::fabs(s.GNODE[2 * k + 1]) > kResultBound)
            stop_calculation(s.run, " *** THE RESULTS OF STEP " + std::to_string(s.KKORAK) + " DIVERGED: " +
                                        kNames[k % 6] + " OF NODE " + std::to_string(k / 6 + 1) + " IS " +
                                        fortran_value("(1PD10.3)", s.GNODE[2 * k + 1]) +
                                        ", BEYOND ANY PHYSICAL BOUND (1.0E+15)");
}

} // namespace

bool is_output_step(int NPRINT, int KKORAK) {
    return NPRINT == 0 || KKORAK % NPRINT == 0;
}

void complete_step(Run& run, StepData& s, const ElementPasses& passes, const StepRoutine* before_results) {
    check_nodal_values(s);
    if (s.NETIP == 2 && passes.G2CORR)
        passes.G2CORR(run, s);
    if (s.PENALT > 1.0) {
        const StepRoutine& update = s.NETIP == 2  ? passes.PENUP2
                                    : s.NDIM == 8 ? passes.PENUP3
                                                  : passes.PRS3DT;
        if ((s.NETIP == 2 || s.NETIP == 3) && update)
            update(run, s);
    }
    check_finite(s, s.PRESE, static_cast<std::size_t>(std::max(s.IDPRIT, 1)), "ELEMENT", {"PRESSURE"});
    PRTPRE(run, s.PRESE, s.NET, s.NETIP, s.IIZLAZ, s.NGAUS, s.IDPRIT, s.PENALT);
    PRSNOD(s.GNODE, s.INDEL, s.NP, s.TT1, s.ID, s.NDIM, s.PENALT, s.PRESE, s.IDPRIT, s.NEL, s.NET, s.NETIP,
           s.CORD, s.IIZLAZ);
    if (s.NETIP == 3 && passes.WFORCE)
        passes.WFORCE(run, s);
    check_nodal_values(s);
    check_finite(s, s.FWALL, static_cast<std::size_t>(std::max(s.NETIP, 1)), "NODE", {"WALL FORCE"});
    check_finite(s, s.V3AUX, 3, "NODE", {"SHEAR STRESS"});
    check_finite(s, s.VMESH, 3, "NODE", {"MESH VELOCITY OR SHEAR FORCE"});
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
        for (int node = 1; node <= s.NP; ++node)
            s.GNODE[gnode_at(kCurrent, kPressure, node)] = 0.0;
    if (run.NFSPAR >= 1 && passes.ZFLWRT)
        passes.ZFLWRT(run, s);
}

} // namespace vykf

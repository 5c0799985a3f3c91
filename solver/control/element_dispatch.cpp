#include "solver/control/element_dispatch.h"

#include "solver/control/element_pass_catalogue.h"
#include "solver/elements/flow2d/flow2d_steps.h"
#include "solver/elements/hex3d/hex3d_steps.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/coupling/boundary_motions.h"
#include "solver/coupling/fsi_exchange.h"
#include "solver/coupling/mesh_kinematics.h"
#include "solver/coupling/wall_forces.h"
#include "solver/output/prs3dt.h"
#include "solver/output/stream_function.h"
#include "solver/output/view_files.h"
#include "solver/step/step_data.h"

#include <string>

namespace vykf {

ElementPasses default_element_passes(std::span<const ElementPassRow> catalogue) {
    ElementPasses p;
    p.G2CORR = G2CORR_step;
    p.BMOT2D = BMOT2D_step;
    p.BMOT3D = BMOT3D_step;
    p.PENUP2 = PENUP2_step;
    p.PENUP3 = PENUP3_step;
    p.PRS3DT = PRS3DT_step;
    p.WFORCE = WFORCE_step;
    p.STRM2D = STRM2D_step;
    p.SAVCRD = SAVCRD_step;
    p.FSIRED = FSIRED_step;
    p.MESHVL = MESHVL_step;
    p.ZFLWRT = ZFLWRT_step;
    p.POSOUT = POSOUT_step;
    for (const ElementPassRow& row : catalogue)
        if (row.slot && row.routine)
            p.*row.slot = row.routine;
    return p;
}

StepRoutine pass_routine(const ElementPasses& passes, ElementPass pass,
                         std::span<const ElementPassRow> catalogue) {
    const ElementPassRow* row = find_element_pass(pass, catalogue);
    if (!row)
        return {};
    if (row->slot)
        return passes.*row->slot;
    return row->routine ? StepRoutine(row->routine) : StepRoutine();
}

void run_element_pass(Run& run, StepData& s, const ElementPasses& passes) {
    run_element_pass(run, s, passes, select_element_pass, kElementPassCatalogue);
}

void run_element_pass(Run& run, StepData& s, const ElementPasses& passes, PassRule rule,
                      std::span<const ElementPassRow> catalogue) {
    if (s.NETIP != 2 && s.NETIP != 3)
        return;
    const ElementPass pass = rule(s.NETIP, run.METOD, run.IALE, s.PENALT, s.NDIM);
    const StepRoutine& motion = s.NETIP == 2 ? passes.BMOT2D : passes.BMOT3D;
    if (motion)
        motion(run, s);
    const ElementPassRow* row = find_element_pass(pass, catalogue);
    if (!row)
        return; // a combination without a pass: the system stays empty
    const StepRoutine routine = pass_routine(passes, pass, catalogue);
    if (!routine)
        stop_not_available("THE ELEMENT PASS " + std::string(row->name) +
                           " (NETIP = " + std::to_string(s.NETIP) + ", METOD = " + std::to_string(run.METOD) +
                           ", NDIM = " + std::to_string(s.NDIM) + ")");
    routine(run, s);
}

} // namespace vykf

#include "solver/control/element_dispatch.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/coupling/boundary_motions.h"
#include "solver/coupling/fsi_exchange.h"
#include "solver/coupling/mesh_kinematics.h"
#include "solver/coupling/wall_forces.h"
#include "solver/elements/flow2d/flow2d_steps.h"
#include "solver/elements/hex3d/g3exim.h"
#include "solver/elements/hex3d/hex3d_steps.h"
#include "solver/elements/tet3d/tet3d_steps.h"
#include "solver/output/prs3dt.h"
#include "solver/output/stream_function.h"
#include "solver/output/view_files.h"
#include "solver/step/step_data.h"

#include <string>

namespace vykf {

ElementPasses default_element_passes() {
    return ElementPasses{.G2IMPL = G2IMPL_step,
                         .G2SEG4 = G2SEG4_step,
                         .G2ALE = G2ALE_step,
                         .G2EXIM = G2EXIM_step,
                         .G2CORR = G2CORR_step,
                         .G3TETR = G3TETR_step,
                         .G3SPLT = G3SPLT_step,
                         .G3TETP = G3TETP_step,
                         .G3HEX8 = G3HEX8_step,
                         .G3SPL4 = G3SPL4_step,
                         .G3ALE = G3ALE_step,
                         .G3EXIM = G3EXIM_step,
                         .BMOT2D = BMOT2D_step,
                         .BMOT3D = BMOT3D_step,
                         .PENUP2 = PENUP2_step,
                         .PENUP3 = PENUP3_step,
                         .PRS3DT = PRS3DT_step,
                         .WFORCE = WFORCE_step,
                         .STRM2D = STRM2D_step,
                         .SAVCRD = SAVCRD_step,
                         .FSIRED = FSIRED_step,
                         .MESHVL = MESHVL_step,
                         .ZFLWRT = ZFLWRT_step,
                         .POSOUT = POSOUT_step,
                         .driver = {}};
}

const StepRoutine& pass_routine(const ElementPasses& passes, ElementPass pass) {
    static const StepRoutine none;
    switch (pass) {
    case ElementPass::None:
        return none;
    case ElementPass::G2IMPL:
        return passes.G2IMPL;
    case ElementPass::G2SEG4:
        return passes.G2SEG4;
    case ElementPass::G2ALE:
        return passes.G2ALE;
    case ElementPass::G2EXIM:
        return passes.G2EXIM;
    case ElementPass::G3TETR:
        return passes.G3TETR;
    case ElementPass::G3SPLT:
        return passes.G3SPLT;
    case ElementPass::G3TETP:
        return passes.G3TETP;
    case ElementPass::G3HEX8:
        return passes.G3HEX8;
    case ElementPass::G3SPL4:
        return passes.G3SPL4;
    case ElementPass::G3ALE:
        return passes.G3ALE;
    case ElementPass::G3EXIM:
        return passes.G3EXIM;
    }
    return none;
}

namespace {

[[noreturn]] void missing_pass(Run& run, const StepData& s, ElementPass pass) {
    const std::string text = "*** THE ELEMENT PASS " + std::string(element_pass_name(pass)) +
                             " (NETIP = " + std::to_string(s.NETIP) +
                             ", METOD = " + std::to_string(run.METOD) + ", NDIM = " + std::to_string(s.NDIM) +
                             ") IS NOT AVAILABLE IN THIS SOLVER - STOPPING CALCULATION";
    stop_run(text);
}

} // namespace

void run_element_pass(Run& run, StepData& s, const ElementPasses& passes) {
    if (s.NETIP != 2 && s.NETIP != 3)
        return;
    const ElementPass pass = select_element_pass(s.NETIP, run.METOD, run.IALE, s.PENALT, s.NDIM);
    const StepRoutine& motion = s.NETIP == 2 ? passes.BMOT2D : passes.BMOT3D;
    if (motion)
        motion(run, s);
    if (pass == ElementPass::None)
        return; // a combination without a pass: the system stays empty
    const StepRoutine& routine = pass_routine(passes, pass);
    if (!routine)
        missing_pass(run, s, pass);
    routine(run, s);
}

} // namespace vykf

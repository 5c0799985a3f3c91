#include "solver/control/element_dispatch.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/step_data.h"
#include "solver/coupling/boundary_motions.h"
#include "solver/coupling/fsi_exchange.h"
#include "solver/coupling/mesh_kinematics.h"
#include "solver/elements/flow2d/flow2d_passes.h"
#include "solver/elements/hex3d/hex3d_steps.h"
#include "solver/elements/tet3d/element_group_args.h"
#include "solver/elements/tet3d/g3exim.h"
#include "solver/elements/tet3d/tet3d_steps.h"

#include <string>

namespace vykf {

ElementPasses default_element_passes() {
    ElementPasses p;
    // Each subsystem sets the entries of the routines it provides here.
    p.G3HEX8 = G3HEX8_step;
    p.PENUP3 = PENUP3_step;
    p.WFORCE = WFORCE_step;
    plug_flow2d_passes(p);
    p.G3TETR = G3TETR_step;
    p.G3TETP = G3TETP_step;
    p.G3SPLT = G3SPLT_step;
    p.G3SPL4 = G3SPL4_step;
    p.G3ALE = G3ALE_step;
    p.PRS3DT = PRS3DT_step;
    p.BMOT2D = BMOT2D_step;
    p.BMOT3D = BMOT3D_step;
    p.SAVCRD = SAVCRD_step;
    p.MESHVL = MESHVL_step;
    p.FSIRED = FSIRED_step;
    p.ZFLWRT = ZFLWRT_step;
    p.G3EXIM = G3EXIM_step;
    p.POSOUT = POSOUT_step;
    return p;
}

const char* element_pass_name(int NETIP, int METOD, int IALE, double PENALT, int NDIM) {
    if (NETIP == 2) {
        if (METOD == 2)
            return "G2EXIM";
        if (IALE == 2)
            return "G2ALE";
        if (METOD == 4)
            return "G2SEG4";
        return "G2IMPL";
    }
    if (NETIP == 3)
        return pass3d_name(METOD, IALE, PENALT, NDIM);
    return "";
}

namespace {

[[noreturn]] void missing(Run& run, StepData& s, const std::string& name) {
    const std::string text = "*** THE ELEMENT PASS " + name + " (NETIP = " + std::to_string(s.NETIP) +
                             ", METOD = " + std::to_string(run.METOD) + ", NDIM = " + std::to_string(s.NDIM) +
                             ") IS NOT AVAILABLE IN THIS SOLVER - STOPPING CALCULATION";
    stop_run(text);
}

} // namespace

void run_element_pass(Run& run, StepData& s, const ElementPasses& passes) {
    const std::string name = element_pass_name(s.NETIP, run.METOD, run.IALE, s.PENALT, s.NDIM);
    if (s.NETIP == 2) {
        if (passes.BMOT2D)
            passes.BMOT2D(run, s);
        const Pass2D* pass = name == "G2EXIM"   ? &passes.G2EXIM
                             : name == "G2ALE"  ? &passes.G2ALE
                             : name == "G2SEG4" ? &passes.G2SEG4
                                                : &passes.G2IMPL;
        if (!*pass)
            missing(run, s, name);
        Pass2DList list = make_pass2d_list(s, name == "G2ALE" || name == "G2EXIM");
        Pass2DTail tail = make_pass2d_tail(s);
        (*pass)(run, list, tail);
    } else if (s.NETIP == 3) {
        if (passes.BMOT3D)
            passes.BMOT3D(run, s);
        const StepRoutine* pass = name == "G3EXIM"   ? &passes.G3EXIM
                                  : name == "G3ALE"  ? &passes.G3ALE
                                  : name == "G3TETR" ? &passes.G3TETR
                                  : name == "G3SPLT" ? &passes.G3SPLT
                                  : name == "G3TETP" ? &passes.G3TETP
                                  : name == "G3HEX8" ? &passes.G3HEX8
                                  : name == "G3SPL4" ? &passes.G3SPL4
                                                     : nullptr;
        if (pass == nullptr)
            return; // a combination without a pass: the system stays empty
        if (!*pass)
            missing(run, s, name);
        (*pass)(run, s);
    }
}

Pass2DList make_pass2d_list(StepData& s, bool initial_coords) {
    return Pass2DList{s.GNODE,  s.NEL,    s.ID,     initial_coords ? s.CORD : s.CCORD,
                      s.SKE,    s.TABF,   s.ITFMA,  s.NBREL,
                      s.DT,     s.KKORAK, s.VVREME, s.FWALL,
                      s.SKYUP,  s.SKYLO,  s.RHS,    s.ITER,
                      s.NGPSI,  s.MAXA,   s.NGAUS,  s.heading,
                      s.GUSM,   s.CC,     s.AKT,    s.IIZLAZ,
                      s.AMI,    s.INDAMI, s.BETA,   s.TETAO,
                      s.FB2,    s.FB3,    s.NUMZAD, s.NP,
                      s.NDIM,   s.MAXSIL, s.NEQ,    s.NWK,
                      s.NET,    s.NPER,   s.NTABFT, s.NDES,
                      s.IDPRIT, s.IFORM,  s.PENALT, s.PGAUS,
                      s.NSTAC,  s.INDAX,  s.ISUPG,  s.V3AUX};
}

Pass2DTail make_pass2d_tail(StepData& s) {
    Run& run = s.run;
    return Pass2DTail{s.VMESH, run.IALE, s.ALFA,   s.INDEL,  run.ISKIPF, run.ISYMM,
                      s.NZAD,  s.ZADVR,  s.PASCOD, s.NPASS,  run.METOD,  s.CCORD,
                      s.XOLD,  s.VMREF,  s.VOLD2,  s.AMLUMP, s.FLUMP,    s.IDVEL};
}

} // namespace vykf

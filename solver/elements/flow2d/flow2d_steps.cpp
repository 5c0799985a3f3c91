#include "solver/elements/flow2d/flow2d_steps.h"

#include "solver/base/run.h"
#include "solver/elements/flow2d/g2ale.h"
#include "solver/elements/flow2d/g2corr.h"
#include "solver/elements/flow2d/g2exim.h"
#include "solver/elements/flow2d/g2impl.h"
#include "solver/elements/flow2d/g2seg4.h"
#include "solver/elements/flow2d/penup2.h"
#include "solver/step/step_data.h"

namespace vykf {

Flow2DList make_flow2d_list(StepData& s, bool initial_coords) {
    return Flow2DList{.GNODE = s.GNODE,
                      .NEL = s.NEL,
                      .ID = s.ID,
                      .CCORD = initial_coords ? s.CORD : s.CCORD,
                      .SKE = s.SKE,
                      .TABF = s.TABF,
                      .ITFMA = s.ITFMA,
                      .NBREL = 0,
                      .DT = s.DT,
                      .KKORAK = s.KKORAK,
                      .VVREME = s.VVREME,
                      .FWALL = s.FWALL,
                      .SKYUP = s.SKYUP,
                      .SKYLO = s.SKYLO,
                      .RHS = s.RHS,
                      .ITER = s.ITER,
                      .NGPSI = s.NGPSI,
                      .MAXA = s.MAXA,
                      .NGAUS = s.NGAUS,
                      .heading = s.heading,
                      .GUSM = s.GUSM,
                      .CC = s.CC,
                      .AKT = s.AKT,
                      .IIZLAZ = s.IIZLAZ,
                      .AMI = s.AMI,
                      .INDAMI = s.INDAMI,
                      .BETA = s.BETA,
                      .TETAO = s.TETAO,
                      .FB2 = s.FB2,
                      .FB3 = s.FB3,
                      .NUMZAD = s.NUMZAD,
                      .NP = s.NP,
                      .NDIM = s.NDIM,
                      .MAXSIL = s.MAXSIL,
                      .NEQ = s.NEQ,
                      .NWK = s.NWK,
                      .NET = s.NET,
                      .NPER = s.NPER,
                      .NTABFT = s.NTABFT,
                      .NDES = s.NDES,
                      .IDPRIT = s.IDPRIT,
                      .IFORM = s.IFORM,
                      .PENALT = s.PENALT,
                      .PGAUS = 0.0,
                      .NSTAC = s.NSTAC,
                      .INDAX = s.INDAX,
                      .ISUPG = s.ISUPG,
                      .V3AUX = s.V3AUX,
                      .assembly = s.assembly};
}

G2ImplTail make_impl_tail(StepData& s) {
    const Run& run = s.run;
    return G2ImplTail{.VMESH = s.VMESH,
                      .IALE = run.IALE,
                      .ALFA = s.ALFA,
                      .INDEL = s.INDEL,
                      .NZAD = s.NZAD,
                      .ZADVR = s.ZADVR};
}

void G2IMPL_step(Run& run, StepData& s) {
    Flow2DList L = make_flow2d_list(s);
    G2IMPL(run, L, make_impl_tail(s));
}

void G2SEG4_step(Run& run, StepData& s) {
    Flow2DList L = make_flow2d_list(s);
    G2SEG4(run, L,
           G2Seg4Tail{.impl = make_impl_tail(s), .PASCOD = s.PASCOD, .NPASS = s.NPASS, .METOD = run.METOD});
}

void G2ALE_step(Run& run, StepData& s) {
    Flow2DList L = make_flow2d_list(s, true);
    G2ALE(run, L,
          G2AleTail{.VMESH = s.VMESH, .CCORD = s.CCORD, .XOLD = s.XOLD, .VMREF = s.VMREF, .VOLD2 = s.VOLD2});
}

void G2EXIM_step(Run& run, StepData& s) {
    Flow2DList L = make_flow2d_list(s, true);
    G2EXIM(run, L,
           G2EximTail{
               .AMLUMP = s.AMLUMP, .VMESH = s.VMESH, .CCORD = s.CCORD, .FLUMP = s.FLUMP, .IDVEL = s.IDVEL});
}

void G2CORR_step(Run& run, StepData& s) {
    Flow2DList L = make_flow2d_list(s);
    G2CORR(run, L, G2CorrTail{.VMESH = s.VMESH, .IALE = run.IALE});
}

void PENUP2_step(Run& run, StepData& s) {
    PENUP2(run, Penup2Args{.GNODE = s.GNODE,
                           .NEL = s.NEL,
                           .CCORD = s.CCORD,
                           .PRESE = s.PRESE,
                           .INDAX = s.INDAX,
                           .NDIM = s.NDIM,
                           .IDPRIT = s.IDPRIT,
                           .PENALT = s.PENALT,
                           .NP = s.NP,
                           .NET = s.NET,
                           .AMI = s.AMI,
                           .IIZLAZ = s.IIZLAZ,
                           .ISUPG = s.ISUPG,
                           .GUSM = s.GUSM,
                           .AKT = s.AKT});
}

} // namespace vykf

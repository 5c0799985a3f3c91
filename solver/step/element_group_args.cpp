#include "solver/step/element_group_args.h"

#include "solver/base/run.h"
#include "solver/step/step_data.h"

namespace vykf {

ElementGroupArgs make_element_group_args(StepData& s) {
    Run& run = s.run;
    const std::size_t shear = 3 * static_cast<std::size_t>(s.NP > 0 ? s.NP : 0);
    if (run.FSHEAR.size() != shear)
        run.FSHEAR.assign(shear, 0.0);
    return ElementGroupArgs{.GNODE = s.GNODE,
                            .SKYUP = s.SKYUP,
                            .SKYLO = s.SKYLO,
                            .RHS = s.RHS,
                            .NEL = s.NEL,
                            .ID = s.ID,
                            .NGPSI = s.NGPSI,
                            .MAXA = s.MAXA,
                            .CCORD = s.CCORD,
                            .SKE = s.SKE,
                            .PRESE = s.PRESE,
                            .FWALL = s.FWALL,
                            .NGAUS = s.NGAUS,
                            .ITFMA = s.ITFMA,
                            .TABF = s.TABF,
                            .GUSM = s.GUSM,
                            .CC = s.CC,
                            .AKT = s.AKT,
                            .NETIP = s.NETIP,
                            .IIZLAZ = s.IIZLAZ,
                            .AMI = s.AMI,
                            .INDAMI = s.INDAMI,
                            .BETA = s.BETA,
                            .TETAO = s.TETAO,
                            .FB2 = s.FB2,
                            .FB3 = s.FB3,
                            .NUMZAD = s.NUMZAD,
                            .NP = s.NP,
                            .NP2DMX = s.NDIM,
                            .MAXSIL = s.MAXSIL,
                            .NEQ = s.NEQ,
                            .NWK = s.NWK,
                            .NET = s.NET,
                            .NDES = s.NDES,
                            .IDPRIT = s.IDPRIT,
                            .IFORM = s.IFORM,
                            .NPER = s.NPER,
                            .NTABFT = s.NTABFT,
                            .PENALT = s.PENALT,
                            .V3AUX = s.V3AUX,
                            .NSTAC = s.NSTAC,
                            .VVREME = s.VVREME,
                            .DT = s.DT,
                            .INDEL = s.INDEL,
                            .ZADVR = s.ZADVR,
                            .NZAD = s.NZAD,
                            .ISUPG = s.ISUPG,
                            .VMESH = s.VMESH,
                            .IALE = run.IALE,
                            .ALFA = s.ALFA,
                            .ISKIPF = run.ISKIPF,
                            .ISYMM = run.ISYMM,
                            .ITER = s.ITER,
                            .PASCOD = s.PASCOD,
                            .METOD = run.METOD,
                            .NPASS = s.NPASS,
                            .CODES = s.CODES,
                            .KKORAK = s.KKORAK,
                            .AMLUMP = s.AMLUMP,
                            .FLUMP = s.FLUMP,
                            .IDVEL = s.IDVEL,
                            .FSHEAR = run.FSHEAR,
                            .assembly = s.assembly};
}

} // namespace vykf

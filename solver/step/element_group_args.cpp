// The 3D argument list as the step driver fills it from its step data.
#include "solver/step/element_group_args.h"
#include "solver/base/run.h"
#include "solver/step/step_data.h"

namespace vykf {

ElementGroupArgs make_element_group_args(StepData& s) {
    Run& run = s.run;
    const std::size_t shear = 3 * static_cast<std::size_t>(s.NP > 0 ? s.NP : 0);
    if (run.FSHEAR.size() != shear)
        run.FSHEAR.assign(shear, 0.0);
    return ElementGroupArgs{s.GNODE,  s.SKYUP,  s.SKYLO,    s.RHS,     s.NEL,   s.ID,      s.NGPSI,   s.MAXA,
                            s.CCORD,  s.SKE,    s.PRESE,    s.FWALL,   s.NGAUS, s.ITFMA,   s.TABF,    s.GUSM,
                            s.CC,     s.AKT,    s.NETIP,    s.IIZLAZ,  s.AMI,   s.INDAMI,  s.BETA,    s.TETAO,
                            s.FB2,    s.FB3,    s.NUMZAD,   s.NP,      s.NDIM,  s.MAXSIL,  s.NEQ,     s.NWK,
                            s.NET,    s.NDES,   s.IDPRIT,   s.IFORM,   s.NPER,  s.NTABFT,  s.PENALT,  s.V3AUX,
                            s.NSTAC,  s.VVREME, s.DT,       s.INDEL,   s.ZADVR, s.NZAD,    s.ISUPG,   s.VMESH,
                            run.IALE, s.ALFA,   run.ISKIPF, run.ISYMM, s.ITER,  s.PASCOD,  run.METOD, s.NPASS,
                            s.CODES,  s.KKORAK, s.AMLUMP,   s.FLUMP,   s.IDVEL, run.FSHEAR};
}

} // namespace vykf

#include "solver/elements/flow2d/flow2d_passes.h"

#include "solver/base/run.h"
#include "solver/control/element_dispatch.h"
#include "solver/control/step_data.h"
#include "solver/elements/flow2d/g2ale.h"
#include "solver/elements/flow2d/g2corr.h"
#include "solver/elements/flow2d/g2exim.h"
#include "solver/elements/flow2d/g2impl.h"
#include "solver/elements/flow2d/g2seg4.h"
#include "solver/elements/flow2d/penup2.h"
#include "solver/output/stream_function.h"

namespace vykf {

namespace flow2d {

Flow2DList to_list(const Pass2DList& l) {
    Flow2DList L;
    L.GNODE = l.GNODE;
    L.NEL = l.NEL;
    L.ID = l.ID;
    L.CCORD = l.CCORD;
    L.SKE = l.SKE;
    L.TABF = l.TABF;
    L.ITFMA = l.ITFMA;
    L.NBREL = l.NBREL;
    L.DT = l.DT;
    L.KKORAK = l.KKORAK;
    L.VVREME = l.VVREME;
    L.FWALL = l.FWALL;
    L.SKYUP = l.SKYUP;
    L.SKYLO = l.SKYLO;
    L.RHS = l.RHS;
    L.ITER = l.ITER;
    L.NGPSI = l.NGPSI;
    L.MAXA = l.MAXA;
    L.NGAUS = l.NGAUS;
    L.heading = l.heading;
    L.GUSM = l.GUSM;
    L.CC = l.CC;
    L.AKT = l.AKT;
    L.IIZLAZ = l.IIZLAZ;
    L.AMI = l.AMI;
    L.INDAMI = l.INDAMI;
    L.BETA = l.BETA;
    L.TETAO = l.TETAO;
    L.FB2 = l.FB2;
    L.FB3 = l.FB3;
    L.NUMZAD = l.NUMZAD;
    L.NP = l.NP;
    L.NDIM = l.NDIM;
    L.MAXSIL = l.MAXSIL;
    L.NEQ = l.NEQ;
    L.NWK = l.NWK;
    L.NET = l.NET;
    L.NPER = l.NPER;
    L.NTABFT = l.NTABFT;
    L.NDES = l.NDES;
    L.IDPRIT = l.IDPRIT;
    L.IFORM = l.IFORM;
    L.PENALT = l.PENALT;
    L.PGAUS = l.PGAUS;
    L.NSTAC = l.NSTAC;
    L.INDAX = l.INDAX;
    L.ISUPG = l.ISUPG;
    L.V3AUX = l.V3AUX;
    return L;
}

void give_back(const Flow2DList& L, Pass2DList& l) {
    l.NBREL = L.NBREL;
    l.NGAUS = L.NGAUS;
    l.PGAUS = L.PGAUS;
}

G2ImplTail to_impl_tail(const Pass2DTail& t) {
    G2ImplTail T;
    T.VMESH = t.VMESH;
    T.IALE = t.IALE;
    T.ALFA = t.ALFA;
    T.INDEL = t.INDEL;
    T.ISKIPF = t.ISKIPF;
    T.ISYMM = t.ISYMM;
    T.NZAD = t.NZAD;
    T.ZADVR = t.ZADVR;
    return T;
}

} // namespace flow2d

namespace {

using flow2d::give_back;
using flow2d::to_impl_tail;
using flow2d::to_list;

// Runs one pass on the driver's list: the list goes over to the pass's form, the pass runs with
// its own tail, and the values it wrote go back.
template <class Tail>
void call_pass(Run& run, Pass2DList& l, const Tail& T, void (*pass)(Run&, Flow2DList&, const Tail&)) {
    Flow2DList L = to_list(l);
    pass(run, L, T);
    give_back(L, l);
}

} // namespace

void plug_flow2d_passes(ElementPasses& passes) {
    passes.G2IMPL = [](Run& run, Pass2DList& l, Pass2DTail& t) {
        call_pass(run, l, to_impl_tail(t), G2IMPL);
    };
    passes.G2SEG4 = [](Run& run, Pass2DList& l, Pass2DTail& t) {
        G2Seg4Tail T;
        T.impl = to_impl_tail(t);
        T.PASCOD = t.PASCOD;
        T.NPASS = t.NPASS;
        T.METOD = t.METOD;
        call_pass(run, l, T, G2SEG4);
    };
    passes.G2ALE = [](Run& run, Pass2DList& l, Pass2DTail& t) {
        G2AleTail T;
        T.VMESH = t.VMESH;
        T.CCORD = t.CCORD;
        T.XOLD = t.XOLD;
        T.VMREF = t.VMREF;
        T.VOLD2 = t.VOLD2;
        T.ISKIPF = t.ISKIPF;
        call_pass(run, l, T, G2ALE);
    };
    passes.G2EXIM = [](Run& run, Pass2DList& l, Pass2DTail& t) {
        G2EximTail T;
        T.AMLUMP = t.AMLUMP;
        T.VMESH = t.VMESH;
        T.CCORD = t.CCORD;
        T.FLUMP = t.FLUMP;
        T.IDVEL = t.IDVEL;
        call_pass(run, l, T, G2EXIM);
    };
    passes.G2CORR = [](Run& run, Pass2DList& l, Pass2DTail& t) {
        G2CorrTail T;
        T.VMESH = t.VMESH;
        T.IALE = t.IALE;
        call_pass(run, l, T, G2CORR);
    };
    passes.PENUP2 = [](Run& run, StepData& s) {
        Penup2Args a;
        a.GNODE = s.GNODE;
        a.NEL = s.NEL;
        a.CCORD = s.CCORD;
        a.PRESE = s.PRESE;
        a.INDAX = s.INDAX;
        a.NDIM = s.NDIM;
        a.IDPRIT = s.IDPRIT;
        a.PENALT = s.PENALT;
        a.NP = s.NP;
        a.NET = s.NET;
        a.AMI = s.AMI;
        a.IIZLAZ = s.IIZLAZ;
        a.ISUPG = s.ISUPG;
        a.GUSM = s.GUSM;
        a.AKT = s.AKT;
        PENUP2(run, a);
    };
    passes.STRM2D = [](Run& run, StepData& s) {
        // The stream function works in the space from the skyline blocks on, which the converged
        // step no longer needs, and gives it back.
        std::int32_t lmax = s.LFREE_skyline;
        STRM2D(run, s.GNODE, s.CCORD, s.NEL, s.NDIM, s.NET, lmax, s.NP, s.NTOT, s.heading, s.KKORAK, s.VVREME,
               run.INDSC, s.INDAX);
    };
}

} // namespace vykf

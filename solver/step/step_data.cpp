#include "solver/step/step_data.h"

#include "solver/base/layouts.h"

namespace vykf {

namespace {

std::int32_t& word(std::span<std::int32_t> imodel, int k) {
    return imodel[static_cast<std::size_t>(k - 1)];
}
double& rword(std::span<double> rmodel, int k) {
    return rmodel[static_cast<std::size_t>(k - 1)];
}

} // namespace

StepData::StepData(Run& r, std::span<std::int32_t> im_, std::span<double> rm_)
    : run(r), IMODEL(im_), RMODEL(rm_), heading(130, ' '), MAXIT(word(im_, im::MAXIT)),
      NETIP(word(im_, im::NETIP)), IULAZ(word(im_, im::IULAZ)), IIZLAZ(word(im_, im::IIZLAZ)),
      INDAMI(word(im_, im::INDAMI)), NUMZAD(word(im_, im::NUMZAD)), NP(word(im_, im::NPT)),
      NDIM(word(im_, im::NDIM)), MAXSIL(word(im_, im::MAXSIL)), NEQF(word(im_, im::NEQF)),
      NWKF(word(im_, im::NWKF)), NET(word(im_, im::NET)), NPER(word(im_, im::NPER)),
      NTABFT(word(im_, im::NTABFT)), NDES(word(im_, im::NDES)), IDPRIT(word(im_, im::IDPRIT)),
      IFORM(word(im_, im::IFORM)), NSTAC(word(im_, im::NSTAC)), INDAX(word(im_, im::INDAX)),
      KKORAK(word(im_, im::KKORAK)), IPENAL(word(im_, im::IPENAL)), NTOT(word(im_, im::NTOT)),
      GUSM(rword(rm_, rm::GUSM)), CC(rword(rm_, rm::CC)), AKT(rword(rm_, rm::AKT)),
      EPSTR(rword(rm_, rm::EPSTR)), AMI(rword(rm_, rm::AMI)), BETA(rword(rm_, rm::BETA)),
      TETAO(rword(rm_, rm::TETAO)), FB2(rword(rm_, rm::FB2)), FB3(rword(rm_, rm::FB3)),
      PENALT(rword(rm_, rm::PENALT)), VVREME(rword(rm_, rm::VVREME)) {
    WorkArray& A = run.A;
    auto pos = [&](int k) { return static_cast<std::int64_t>(word(im_, k)); };
    auto ints = [&](std::int64_t p, std::int64_t n) { return n > 0 ? A.ints(p, n) : std::span<int>(); };
    auto reals = [&](std::int64_t p, std::int64_t n) { return n > 0 ? A.reals(p, n) : std::span<double>(); };
    const std::int64_t np = NP > 0 ? NP : 0;
    const std::int64_t neqf = NEQF > 0 ? NEQF : 0;
    DT_table = reals(pos(im::LVREME), NPER);
    NKORP_table = ints(pos(im::LNTABF), NPER);
    ID = ints(pos(im::LID), 6 * np);
    CORD = reals(pos(im::LCORD), 3 * np);
    NEL = ints(pos(im::LNEL), static_cast<std::int64_t>(NET) * (NDIM + 1));
    NZAD = ints(pos(im::LNZAD), 3 * static_cast<std::int64_t>(NUMZAD));
    ZADVR = reals(pos(im::LZADVR), NUMZAD);
    // The time-function table runs up to the point-count block reserved right behind it.
    TABF = reals(pos(im::LTABF), (pos(im::LITFMA) - pos(im::LTABF)) / 2);
    ITFMA = ints(pos(im::LITFMA), NTABFT);
    NGPSI = ints(pos(im::LNGPSI), 8 * static_cast<std::int64_t>(MAXSIL));
    MAXA = ints(pos(im::LMAXA), neqf + 1);
    MHT = ints(pos(im::LMHT), neqf + 1);
    TT1 = reals(pos(im::LTT1), neqf);
    TT10 = reals(pos(im::LTT10), neqf);
    CCORD = reals(pos(im::LCCORD), 3 * np);
    INDEL = ints(pos(im::LINDEL), np);
    FWALL = reals(pos(im::LFWALL), np * (NETIP > 0 ? NETIP : 0));
    GNODE = reals(pos(im::LGNODE), kGnodePerNode * np);
    // The velocity-code table has a length only when EQNALE ran (it lies before TT1).
    if (pos(im::LTT1) - pos(im::LIDVEL) >= 3 * np)
        IDVEL = ints(pos(im::LIDVEL), 3 * np);
    if (run.LCODES > 0)
        CODES = ints(run.LCODES, 6 * np);
}

} // namespace vykf

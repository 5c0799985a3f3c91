// The input driver INPDRV: opens the files, reads every card in its fixed order, reserves every
// model array in the work array as soon as its size is known, numbers the equations, writes the
// mesh into the universal file, ends a data-check run, builds the skyline profile, starts the
// nodal data and stores the model in IMODEL and RMODEL.
#include "solver/base/layouts.h"
#include "solver/base/model_blocks.h"
#include "solver/base/reserv.h"
#include "solver/control/card_input.h"
#include "solver/control/cards_elements.h"
#include "solver/control/cards_general.h"
#include "solver/control/cards_materials.h"
#include "solver/control/cards_nodes.h"
#include "solver/control/cards_prescribed.h"
#include "solver/control/file_prompts.h"
#include "solver/control/group_checks.h"
#include "solver/control/inpdrv.h"
#include "solver/control/nodal_startup.h"
#include "solver/control/time_functions.h"
#include "solver/elements/flow2d/flow2d_input.h"
#include "solver/linalg/eqnump.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/output/banner.h"
#include "solver/output/unv_mesh.h"

#include <array>
#include <vector>

namespace vykf {

void INPDRV(Run& run, std::string& heading, std::span<std::int32_t> IMODEL, std::span<double> RMODEL,
            std::int32_t NTOT, std::int32_t& LMAX) {
    InputModel& m = run.inp;
    m = InputModel{};
    WorkArray& A = run.A;
    constexpr int lst = kListingUnit;

    // 1. Switches of the input phase.
    run.INDFL = 0;
    run.INDFOR = 2;
    run.IALE = 0;
    run.ILANG = 1;
    run.IDEBUG = 0;
    m.IULAZ = kInputUnit;
    m.IIZLAZ = kListingUnit;

    // 2-4. Files, banner, heading and format cards, universal file.
    std::string name, default_lst, default_unv;
    int length = 0;
    OTVORI(run, run.ILANG, kInputUnit, name, default_lst, default_unv, length);
    OTVIZL(run, run.ILANG, kListingUnit, name, default_lst, length);
    BANNER(run, run.ILANG, kListingUnit);
    RDHEAD(run, heading);
    m.heading = heading;
    RDFORM(run, run.INDFOR);
    OTVGRA(run, name, default_unv, length, kUniversalUnit);

    // 5. Basic problem, basic data and restart cards.
    RDBAS1(run, m.NP, m.NSTAC, m.NPER, run.INDFL, m.IPENAL, run.IALE);
    RDBAS2(run, run.METOD, m.IFORM, m.MAXIT, m.EPSTA, m.EPSTR, m.MBAND, run.IALFA);
    RDREST(run, run.IREST);

    // 6. Periods.
    RESERV(run, m.LVREME, LMAX, m.NPER, 2, NTOT, lst);
    RESERV(run, m.LNTABF, LMAX, m.NPER, 1, NTOT, lst);
    RDSTEP(run, A.reals(m.LVREME, m.NPER), m.NPER, A.ints(m.LNTABF, m.NPER));

    // 7. Nodes, with the first equation numbering.
    const std::int64_t NP = m.NP;
    RESERV(run, m.LID, LMAX, 6 * NP, 1, NTOT, lst);
    RESERV(run, m.LCORD, LMAX, 3 * NP, 2, NTOT, lst);
    RESERV(run, run.LCODES, LMAX, 6 * NP, 1, NTOT, lst);
    std::span<std::int32_t> ID = A.ints(m.LID, 6 * NP);
    std::span<double> CORD = A.reals(m.LCORD, 3 * NP);
    RDNODE(run, ID, CORD, m.NP, run.INDFL, m.NEQ, m.IPENAL, A.ints(run.LCODES, 6 * NP));

    // 8-9. Element group.
    RDGRUP(run, m.NETIP, m.NET, m.INDAX, m.NDIM, m.PENALT);
    set_element_size(m.NETIP, m.NDIM, m.NDIM, m.NDES);

    // 10. Connectivity and materials.
    const std::int64_t nel_words = static_cast<std::int64_t>(m.NET) * (m.NDIM + 1);
    RESERV(run, m.LNEL, LMAX, nel_words, 1, NTOT, lst);
    std::span<std::int32_t> NEL = A.ints(m.LNEL, nel_words);
    RDELEM(run, NEL, m.NET, m.NETIP, m.NDIM, m.NP);
    if (m.NETIP == 2)
        check_2d_jacobians(run, NEL, m.NET, m.NDIM, CORD, m.NP);
    warn_nodes_without_element(run, NEL, m.NET, m.NDIM, m.NP, A.ints(run.LCODES, 6 * NP));
    // An executed spatial group must reach an element pass that can hold its elements (a data-check
    // run only reads and echoes the model).
    if (m.NETIP == 3 && run.IREST != 0)
        check_3d_group(run, lst, m.NET, m.NDIM, NEL, m.PENALT, run.METOD, run.IALE, m.NDES);
    RDMATE(run, run.INDFL, m.GUSM, m.INDAMI, m.AKT, m.CC, m.FB2, m.FB3, m.AMI, m.BETA, m.TETAO);
    flow2d_input_warnings(run, m.NETIP, m.INDAMI, m.MBAND, m.PENALT, lst);
    if (run.IREST != 0)
        check_2d_method(run, lst, m.NETIP, run.METOD, m.NDIM, run.ISYMM, run.ISPARS, m.GUSM);

    // 11-12. Prescribed-values header; renumbering of the equations by groups.
    std::int32_t NUMST = 0;
    read_prescribed_header(run, m.NUMZAD, NUMST);
    m.MAXSIL = NUMST;
    RESERV(run, m.LNZAD, LMAX, 3LL * m.NUMZAD, 1, NTOT, lst);
    RESERV(run, m.LZADVR, LMAX, m.NUMZAD, 2, NTOT, lst);
    if (m.MBAND == 1)
        EQNUMP(ID, m.NEQ, m.NP, m.PENALT, m.NETIP);

    // 13. Prescribed values and initial values.
    std::span<std::int32_t> NZAD = A.ints(m.LNZAD, 3LL * m.NUMZAD);
    std::vector<long> prescribed_lines;
    RDPRES(run, NZAD, A.reals(m.LZADVR, m.NUMZAD), m.NUMZAD, m.NP, prescribed_lines);
    check_prescribed_dofs(run, NZAD, m.NUMZAD, A.ints(run.LCODES, 6 * NP), prescribed_lines);
    RDINIT(run);

    // 14. Time functions.
    RDTFSZ(run, m.NTABFT, m.MAXTFT);
    const std::int64_t tabf_items = 2LL * m.NTABFT * m.MAXTFT;
    RESERV(run, m.LTABF, LMAX, tabf_items, 2, NTOT, lst);
    RESERV(run, m.LITFMA, LMAX, m.NTABFT, 1, NTOT, lst);
    RDTFUN(run, A.reals(m.LTABF, tabf_items), A.ints(m.LITFMA, m.NTABFT), m.NTABFT, m.MAXTFT);
    check_prescribed_functions(run, NZAD, m.NUMZAD, m.NTABFT, prescribed_lines);

    // 15-16. Surface tractions and the end card.
    RESERV(run, m.LNGPSI, LMAX, 8LL * NUMST, 1, NTOT, lst);
    std::vector<long> surface_lines;
    RDSURF(run, A.ints(m.LNGPSI, 8LL * NUMST), NUMST, m.NETIP, m.NET, m.NP, &surface_lines);
    if (m.NETIP == 2 && run.METOD == 1 && (run.INDFL == 0 || run.INDFL == 2))
        check_heat_flux_records(run, A.ints(m.LNGPSI, 8LL * NUMST), NUMST, NEL, m.NDIM, m.NTABFT,
                                surface_lines);
    RDEND(run);
    ZATVOF(run, 0, 0, lst);

    // 17-18. Mesh datasets of the universal file, then the end of a data-check run.
    TGRAFC(run, CORD, m.NP, kUniversalUnit);
    TGRBFC(run, CORD, m.NP, kUniversalUnit, ID);
    UNVELM(run, NEL, m.NDIM, m.NET, 1, kUniversalUnit, m.NETIP, m.NDIM);
    DATCHK(run, run.IREST, lst, run.ILANG);

    // 19-21. Skyline profile.
    RESERV(run, m.LMAXA, LMAX, m.NEQ + 1LL, 1, NTOT, lst);
    RESERV(run, m.LMHT, LMAX, m.NEQ + 1LL, 1, NTOT, lst);
    if (run.IALE == 1 && run.METOD == 2) {
        RESERV(run, m.LIDVEL, LMAX, 3 * NP, 1, NTOT, lst);
        EQNALE(A.ints(m.LIDVEL, 3 * NP), ID, m.NP, m.NEQ);
    } else {
        m.LIDVEL = LMAX;
    }
    std::span<std::int32_t> MAXA = A.ints(m.LMAXA, m.NEQ + 1LL);
    std::span<std::int32_t> MHT = A.ints(m.LMHT, m.NEQ + 1LL);
    if (run.ISYMM == 1)
        COLHTS(MAXA, MHT, ID, NEL, m.NET, m.NDIM, m.NEQ, m.NWK, kDofsPerNode);
    else
        MAXATE(run, MAXA, MHT, ID, NEL, m.NET, m.NDIM, m.NEQ, m.NWK, kDofsPerNode, m.NDIM + 1, lst);

    // 22-24. Vectors of the equations, element pressures, nodal arrays.
    RESERV(run, m.LTT1, LMAX, m.NEQ, 2, NTOT, lst);
    RESERV(run, m.LTT10, LMAX, m.NEQ, 2, NTOT, lst);
    m.IDPRIT = element_pressure_count(m.PENALT, m.NDIM, m.NETIP);
    RESERV(run, m.LCCORD, LMAX, 3 * NP, 2, NTOT, lst);
    m.LSPAR1 = m.LAKc = m.LIKc = m.LROW = LMAX;
    RESERV(run, m.LINDEL, LMAX, NP, 1, NTOT, lst);
    RESERV(run, m.LFWALL, LMAX, NP * m.NETIP, 2, NTOT, lst);
    RESERV(run, m.LGNODE, LMAX, kGnodePerNode * NP, 2, NTOT, lst);

    // 25. Nodal start-up, then the model blocks.
    NODINI(run, CORD, A.reals(m.LCCORD, 3 * NP), NEL, A.reals(m.LTT1, m.NEQ), A.ints(m.LINDEL, NP),
           A.reals(m.LFWALL, NP * m.NETIP), m.NET, m.NP, m.NEQ, m.NDIM, m.KKORAK, m.VVREME, m.NETIP,
           A.reals(m.LGNODE, kGnodePerNode * NP), ID);

    std::array<std::int32_t, im::kWords> iv{};
    auto put = [&iv](int word, std::int32_t v) { iv[word - 1] = v; };
    put(im::LVREME, m.LVREME);
    put(im::LNTABF, m.LNTABF);
    put(im::LID, m.LID);
    put(im::LCORD, m.LCORD);
    put(im::LNEL, m.LNEL);
    put(im::LNZAD, m.LNZAD);
    put(im::LZADVR, m.LZADVR);
    put(im::LTABF, m.LTABF);
    put(im::LITFMA, m.LITFMA);
    put(im::LNGPSI, m.LNGPSI);
    put(im::LMAXA, m.LMAXA);
    put(im::LMHT, m.LMHT);
    put(im::LTT1, m.LTT1);
    put(im::LTT10, m.LTT10);
    put(im::LCCORD, m.LCCORD);
    put(im::LSPAR1, m.LSPAR1);
    put(im::LAKc, m.LAKc);
    put(im::LIKc, m.LIKc);
    put(im::LROW, m.LROW);
    put(im::LINDEL, m.LINDEL);
    put(im::LFWALL, m.LFWALL);
    put(im::LMAX, LMAX);
    put(im::NTOT, NTOT);
    put(im::MAXIT, m.MAXIT);
    put(im::NETIP, m.NETIP);
    put(im::IULAZ, m.IULAZ);
    put(im::IIZLAZ, m.IIZLAZ);
    put(im::INDAMI, m.INDAMI);
    put(im::NUMZAD, m.NUMZAD);
    put(im::NPT, m.NP);
    put(im::NDIM, m.NDIM);
    put(im::MAXSIL, m.MAXSIL);
    put(im::NEQF, m.NEQ);
    put(im::NWKF, m.NWK);
    put(im::NET, m.NET);
    put(im::NPER, m.NPER);
    put(im::NTABFT, m.NTABFT);
    put(im::NDES, m.NDES);
    put(im::IDPRIT, m.IDPRIT);
    put(im::IFORM, m.IFORM);
    put(im::NSTAC, m.NSTAC);
    put(im::INDAX, m.INDAX);
    put(im::KKORAK, m.KKORAK);
    put(im::IPENAL, m.IPENAL);
    put(im::LIDVEL, m.LIDVEL);
    put(im::LGNODE, m.LGNODE);
    std::array<double, rm::kWords> rv{};
    auto putr = [&rv](int word, double v) { rv[word - 1] = v; };
    putr(rm::GUSM, m.GUSM);
    putr(rm::CC, m.CC);
    putr(rm::AKT, m.AKT);
    putr(rm::EPSTR, m.EPSTR);
    putr(rm::AMI, m.AMI);
    putr(rm::BETA, m.BETA);
    putr(rm::TETAO, m.TETAO);
    putr(rm::FB2, m.FB2);
    putr(rm::FB3, m.FB3);
    putr(rm::PENALT, m.PENALT);
    putr(rm::VVREME, m.VVREME);
    SAVBLK(IMODEL, RMODEL, iv, rv);
}

} // namespace vykf

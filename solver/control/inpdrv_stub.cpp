// Placeholder of the input phase, until the card readers exist: opens the three files through the
// console dialogue and writes the banner, and hands an empty model (no periods) to the step loop.
// The input phase replaces this file with its own INPDRV (delete this file then).
#include "solver/base/model_blocks.h"
#include "solver/control/file_prompts.h"
#include "solver/control/inpdrv.h"
#include "solver/output/banner.h"

#include <array>

namespace vykf {

void INPDRV(Run& run, std::string& heading, std::span<std::int32_t> IMODEL, std::span<double> RMODEL,
            std::int32_t NTOT, std::int32_t& LMAX) {
    run.INDFL = 0;
    run.INDFOR = 2;
    run.IALE = 0;
    run.ILANG = 1;
    run.IDEBUG = 0;
    std::string name, default_lst, default_unv;
    int length = 0;
    OTVORI(run, run.ILANG, kInputUnit, name, default_lst, default_unv, length);
    OTVIZL(run, run.ILANG, kListingUnit, name, default_lst, length);
    BANNER(run, run.ILANG, kListingUnit);
    OTVGRA(run, name, default_unv, length, kUniversalUnit);
    heading.assign(130, ' ');
    std::array<std::int32_t, im::kWords> iv{};
    std::array<double, rm::kWords> rv{};
    iv[im::LMAX - 1] = LMAX;
    iv[im::NTOT - 1] = NTOT;
    iv[im::IULAZ - 1] = kInputUnit;
    iv[im::IIZLAZ - 1] = kListingUnit;
    iv[im::NPER - 1] = 0;
    iv[im::LVREME - 1] = LMAX | 1;
    iv[im::LNTABF - 1] = LMAX | 1;
    SAVBLK(IMODEL, RMODEL, iv, rv);
}

} // namespace vykf

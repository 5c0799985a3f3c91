#include "solver/control/older/step_window.h"

#include "solver/base/run.h"

namespace vykf {

void STPWIN(Run& run) {
    const int k = run.KORINT != 0 ? run.KORINT : 1;
    run.BMPAR.br(21) *= k;
    run.BMPAR.bi(3) = (run.KORKRA - run.KORPOC) / k + 1;
}

} // namespace vykf

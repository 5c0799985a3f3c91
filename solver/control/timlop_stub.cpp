// Placeholder of the period and step loop, until the step phase exists: ends the run.
// The step phase replaces this file with its own TIMLOP (delete this file then).
#include "solver/control/timlop.h"
#include "solver/output/endrun.h"

namespace vykf {

void TIMLOP(Run& run, std::span<const std::int32_t>, std::span<const double>, std::int32_t, std::int32_t,
            std::int32_t) {
    ENDRUN(run, run.imodel(im::IIZLAZ));
}

} // namespace vykf

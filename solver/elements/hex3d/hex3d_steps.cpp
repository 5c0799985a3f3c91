#include "solver/elements/hex3d/hex3d_steps.h"

#include "solver/base/run.h"
#include "solver/coupling/wall_forces.h"
#include "solver/elements/hex3d/g3hex8.h"
#include "solver/elements/hex3d/penup3.h"
#include "solver/step/step_data.h"

namespace vykf {

void G3HEX8_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    G3HEX8(run, a);
}

void PENUP3_step(Run& run, StepData& s) {
    PENUP3(run, s.GNODE, s.NEL, s.CCORD, s.ID, s.PRESE, s.NET, s.NDIM, s.IDPRIT, s.PENALT, s.IIZLAZ, s.AMI,
           run.ILANG);
}

void WFORCE_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    WFORCE(run, a);
}

} // namespace vykf

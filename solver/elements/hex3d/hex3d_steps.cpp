#include "solver/elements/hex3d/hex3d_steps.h"

#include "solver/base/run.h"
#include "solver/elements/hex3d/g3ale.h"
#include "solver/elements/hex3d/g3hex8.h"
#include "solver/elements/hex3d/penup3.h"
#include "solver/step/step_data.h"

namespace vykf {

void G3HEX8_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    G3HEX8(run, a);
}

void G3ALE_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    G3ALE(run, a);
}

void PENUP3_step(Run& run, StepData& s) {
    PENUP3(run, s.GNODE, s.NEL, s.CCORD, s.ID, s.PRESE, s.NET, s.NDIM, s.IDPRIT, s.PENALT, s.IIZLAZ, s.AMI,
           run.ILANG);
}

} // namespace vykf

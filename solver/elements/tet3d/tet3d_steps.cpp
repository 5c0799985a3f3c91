#include "solver/elements/tet3d/tet3d_steps.h"

#include "solver/base/run.h"
#include "solver/elements/tet3d/g3splt.h"
#include "solver/elements/tet3d/g3tetp.h"
#include "solver/elements/tet3d/g3tetr.h"
#include "solver/step/element_group_args.h"
#include "solver/step/step_data.h"

namespace vykf {

void G3TETR_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    G3TETR(run, a);
}

void G3TETP_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    G3TETP(run, a);
}

void G3SPLT_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    G3SPLT(run, a);
}

void G3SPL4_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    G3SPL4(run, a);
}

} // namespace vykf

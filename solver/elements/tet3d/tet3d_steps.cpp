#include "solver/elements/tet3d/tet3d_steps.h"

#include "solver/base/run.h"
#include "solver/control/step_data.h"
#include "solver/elements/tet3d/element_group_args.h"
#include "solver/elements/tet3d/g3ale.h"
#include "solver/elements/tet3d/g3splt.h"
#include "solver/elements/tet3d/g3tetp.h"
#include "solver/elements/tet3d/g3tetr.h"
#include "solver/output/prs3dt.h"
#include "solver/output/view_files.h"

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

void G3ALE_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    G3ALE(run, a);
}

void PRS3DT_step(Run& run, StepData& s) {
    PRS3DT(run, s.GNODE, s.NEL, s.CCORD, s.ID, s.PRESE, s.NET, s.NDIM, s.IDPRIT, s.PENALT, s.IIZLAZ, s.AMI,
           run.ILANG);
}

void POSOUT_step(Run& run, StepData& s) {
    POSOUT(run, s.GNODE, s.NEL, s.NET, s.NDIM, s.CORD, s.V3AUX, s.FWALL);
}

} // namespace vykf

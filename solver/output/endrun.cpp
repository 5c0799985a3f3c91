#include "solver/output/endrun.h"

#include "solver/base/run_stop.h"

namespace vykf {

void ENDRUN(Run& run, int IUNIT) {
    run.out(IUNIT).write("(/,/,78('*'),/,A,/,78('*'),/)",
                         ".............................END OF ANALYSIS....................................");
    run.out(kConsole).list("END OF CALCULATION");
    stop_run(StopKind::Normal);
}

} // namespace vykf

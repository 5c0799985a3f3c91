// The input phase of the solver (every card reader, the equation numbering, the mesh datasets of the
// universal file, the skyline profile and the nodal start-up) on a card file held in memory, with
// the answers a user gives at the three file prompts. It either reads the model or stops the run
// with a message; it never crashes, never reads out of bounds and never loops.
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/mainfl.h"

#include <sstream>

namespace input_phase_fuzz {

// A small work array, so that the overflow stops of the reservations are reached as well.
constexpr std::int32_t kNTOT = 2'000'000;

} // namespace input_phase_fuzz

VYKF_FUZZ_TARGET(input_phase) {
    static vykf_fuzz::MemoryFile cards;
    static vykf_fuzz::WorkFolder folder;
    folder.clear();
    std::istringstream answers(cards.hold(data, size) + "\n" + folder.path("run.lst") + "\n" +
                               folder.path("run.unv") + "\n");
    std::ostringstream console, errors;
    vykf::Run run(input_phase_fuzz::kNTOT, answers, console, errors);
    try {
        vykf::input_phase(run);
    } catch (const vykf::RunStop&) {
    }
    run.units.close_all();
    return 0;
}

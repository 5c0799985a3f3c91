#include "solver/base/run_stop.h"

namespace vykf {

void stop_run(StopKind kind, std::string message) {
    throw RunStop(kind, std::move(message));
}

} // namespace vykf

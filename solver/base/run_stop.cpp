#include "solver/base/run_stop.h"

namespace vykf {

void stop_run(StopKind kind, std::string message) {
    throw RunStop(kind, std::move(message));
}

void stop_run_listed(std::string message) {
    throw RunStop(StopKind::Fatal, std::move(message), true);
}

} // namespace vykf

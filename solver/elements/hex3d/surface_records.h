#pragma once
// The listing line of a surface-traction record that a brick-family pass cannot apply.

#include <string>

#include "solver/base/run.h"

namespace vykf {

inline void skip_traction_record(Run& run, int unit, int rec, int e, const std::string& why) {
    run.out(unit).list(" *** SURFACE TRACTION RECORD " + std::to_string(rec) + " (ELEMENT " +
                       std::to_string(e) + "): " + why + " - RECORD SKIPPED");
}

} // namespace vykf

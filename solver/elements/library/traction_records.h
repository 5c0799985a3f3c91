#pragma once
// The listing line of a surface-traction record that an element pass cannot apply.

#include <string>

#include "solver/base/run.h"

namespace vykf {

inline void skip_traction_record(Run& run, int unit, int rec, int e, const std::string& why) {
    run.out(unit).list(" *** SURFACE TRACTION RECORD " + std::to_string(rec) + " (ELEMENT " +
                       std::to_string(e) + "): " + why + " - RECORD SKIPPED");
}

// "NODES a b c d" of the four face nodes of a record (entries 2 to 5).
inline std::string record_nodes(const int* g) {
    return "NODES " + std::to_string(g[1]) + " " + std::to_string(g[2]) + " " + std::to_string(g[3]) + " " +
           std::to_string(g[4]);
}

} // namespace vykf

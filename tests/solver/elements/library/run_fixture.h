#pragma once

#include <sstream>
#include <string>

#include "solver/base/run.h"

namespace vykf::testing_support {

// A run whose console and listing (unit 56) are captured, and unit 3, which no routine may write.
struct CapturedRun {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    Run run{1000, in, out, err};
    CapturedRun() {
        run.units.open_memory(56);
        run.units.open_memory(3);
    }
    std::string console() const { return out.str(); }
    std::string unit(int u) const { return run.units.memory_text(u); }
};

} // namespace vykf::testing_support

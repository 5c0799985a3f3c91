#pragma once
// The debug trace: when IDEBUG is above 0 a routine first writes its own name, as stored with one
// leading blank (" CLEAR"), as one list-directed console line.
#include "solver/base/run.h"

#include <string_view>

namespace vykf {

inline void trace(Run& run, std::string_view name) {
    if (run.IDEBUG > 0)
        run.out(kConsole).list(name);
}

} // namespace vykf

#include "solver/base/run.h"

#include "solver/base/interrupted_run.h"

#include <unistd.h>

namespace vykf {

Run::Run(std::int32_t ntot, std::istream& in, std::ostream& out, std::ostream& err)
    : NTOT(ntot), A(ntot), units(in, out, err) {}

Run::~Run() {
    if (!sparse_file.empty()) {
        ::unlink(sparse_file.c_str());
        forget_partial_file(sparse_file);
    }
}

FortranWriter& Run::out(int unit) {
    std::ostream& os = units.out(unit);
    const bool crlf = units.crlf(unit);
    auto it = writers_.find(unit);
    if (it == writers_.end())
        it = writers_.emplace(unit, FortranWriter(os, crlf)).first;
    else
        it->second = FortranWriter(os, crlf);
    return it->second;
}

} // namespace vykf

#include "solver/linalg/element_assembly.h"

#include "solver/linalg/element_vector.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_assembler.h"

#include <cstddef>

namespace vykf {

void begin_assembly(Run& run, const AssemblyPath& path) {
    if (path.into == AssemblyPath::Into::Sparse)
        sparse_init(run, 0);
}

void assemble_element(Run& run, const AssemblyPath& path, const GlobalSystem& system, std::span<double> SKE,
                      std::span<const double> FE, std::span<const int> LM, int nd, std::span<double> PACKED) {
    const std::size_t n = static_cast<std::size_t>(nd);
    const std::span<double> ske = SKE.first(n * n);
    const std::span<const double> fe = FE.first(n);
    const std::span<const int> lm = LM.first(n);
    if (path.symmetrise)
        for (std::size_t c = 0; c < n; ++c)
            for (std::size_t r = c + 1; r < n; ++r) {
                const double m = 0.5 * (ske[c * n + r] + ske[r * n + c]);
                ske[c * n + r] = ske[r * n + c] = m;
            }
    switch (path.into) {
    case AssemblyPath::Into::Sparse:
        sparse_add_element(run, nd, lm, ske);
        ADDVEC(system.RHS, fe, lm, nd);
        break;
    case AssemblyPath::Into::VectorOnly:
        ADDVEC(system.RHS, fe, lm, nd);
        break;
    case AssemblyPath::Into::SymmetricSkyline:
        PACKUT(ske, PACKED, nd);
        ADDSKY(system.SKYUP, system.MAXA, system.RHS, PACKED, fe, lm, nd, 1);
        break;
    case AssemblyPath::Into::Skyline:
        ADDSTF(run, system.SKYUP, system.RHS, system.SKYLO, ske, fe, system.MAXA, lm, nd, 1);
        break;
    }
}

} // namespace vykf

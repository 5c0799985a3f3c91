#include "solver/linalg/element_vector.h"

namespace vykf {

void ADDVEC(std::span<double> F, std::span<const double> FE, std::span<const int> LM, int N) {
    for (int i = 0; i < N; ++i)
        if (LM[i] > 0)
            F[LM[i] - 1] += FE[i];
}

} // namespace vykf

#pragma once
// Element-vector assembly: the right-hand-side half of element assembly.

#include <span>

namespace vykf {

// F(LM(i)) := F(LM(i)) + FE(i) for i = 1..N with LM(i) > 0; F is indexed by equation from 1
// (F(k) = F[k - 1]). N <= 0 changes nothing.
void ADDVEC(std::span<double> F, std::span<const double> FE, std::span<const int> LM, int N);

} // namespace vykf

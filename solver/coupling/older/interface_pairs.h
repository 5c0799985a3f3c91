#pragma once
// The search of the interface pairs of the fluid-structure exchange, which only FSIMAT calls.

#include <span>
#include <vector>

#include "solver/coupling/fsi_exchange.h"

namespace vykf {

// FSPAIR: pairs every node v of list 2 (3 a node) with every node u of list 1 (all x, then all y,
// then all z) at the same place within 1e-10, in the order of u then v: field 1 u, field 2 v.
std::vector<InterfacePair> FSPAIR(std::span<const double> X1, std::span<const double> X2, int N1, int N2);

} // namespace vykf

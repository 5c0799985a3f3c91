#include "solver/linalg/eqnump.h"

#include <cassert>

namespace vykf {

namespace {

struct EntryRange {
    int first;
    int last;
};

// Entry ranges of ID (counted from 1) in the order the groups are numbered. The temperatures
// form a group in 3D too, so no temperature keeps a node-by-node number beside the new ones.
constexpr EntryRange kGroups[] = {{1, 3}, {5, 5}, {4, 4}};

} // namespace

void EQNUMP(std::span<int> ID, int& NEQ, int NP, [[maybe_unused]] double PENALT, int NETIP) {
    NEQ = 0;
    if ((NETIP != 2 && NETIP != 3) || NP < 1)
        return;
    assert(ID.size() >= static_cast<std::size_t>(6) * NP);
    for (const EntryRange& g : kGroups) {
        for (int n = 0; n < NP; ++n) {
            for (int k = g.first; k <= g.last; ++k) {
                int& e = ID[6 * n + (k - 1)];
                e = e > 0 ? ++NEQ : 0;
            }
        }
    }
}

} // namespace vykf

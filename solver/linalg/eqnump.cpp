#include "solver/linalg/eqnump.h"

#include "solver/base/layouts.h"

#include <cassert>
#include <initializer_list>

namespace vykf {

namespace {

struct EntryRange {
    int first;
    int last;
};

// Entry ranges of ID (counted from 1) in the order the groups are numbered. The temperatures
// form a group in 3D too, so no temperature keeps a node-by-node number beside the new ones.
constexpr EntryRange kGroups[] = {{1, 3}, {5, 5}, {4, 4}};

// Numbers a table of constraint codes by groups, after the penalty mark of entry `mark`.
void number_codes(std::span<int> ID, int& NEQ, int NP, double PENALT, int mark,
                  std::initializer_list<EntryRange> groups) {
    NEQ = 0;
    if (PENALT > 0.0)
        for (int node = 1; node <= NP; ++node)
            ID[id_at(mark, node)] = 1;
    for (const EntryRange& g : groups)
        for (int node = 1; node <= NP; ++node)
            for (int k = g.first; k <= g.last; ++k) {
                int& e = ID[id_at(k, node)];
                e = e <= 0 ? ++NEQ : 0;
            }
}

void number_older_build(std::span<int> ID, int& NEQ, int NP, double PENALT, int NETIP, int mark_2d,
                        std::initializer_list<EntryRange> groups_2d) {
    NEQ = 0;
    if ((NETIP != 2 && NETIP != 3) || NP < 1)
        return;
    assert(ID.size() >= static_cast<std::size_t>(6) * NP);
    if (NETIP == 2)
        number_codes(ID, NEQ, NP, PENALT, mark_2d, groups_2d);
    else
        number_codes(ID, NEQ, NP, PENALT, 4, {{1, 3}, {4, 4}});
}

} // namespace

void EQNUMA(std::span<int> ID, int& NEQ, int NP, double PENALT, int NETIP) {
    number_older_build(ID, NEQ, NP, PENALT, NETIP, 3, {{1, 4}});
}

void EQNUMB(std::span<int> ID, int& NEQ, int NP, double PENALT, int NETIP) {
    number_older_build(ID, NEQ, NP, PENALT, NETIP, 3, {{1, 2}, {4, 4}, {3, 3}});
}

void EQNUMC(std::span<int> ID, int& NEQ, int NP, double PENALT, int NETIP) {
    number_older_build(ID, NEQ, NP, PENALT, NETIP, 4, {{1, 2}, {4, 4}, {3, 3}});
}

void EQNUMP(std::span<int> ID, int& NEQ, int NP, [[maybe_unused]] double PENALT, int NETIP) {
    NEQ = 0;
    if ((NETIP != 2 && NETIP != 3) || NP < 1)
        return;
    assert(ID.size() >= static_cast<std::size_t>(6) * NP);
    for (const EntryRange& g : kGroups) {
        for (int node = 1; node <= NP; ++node) {
            for (int k = g.first; k <= g.last; ++k) {
                int& e = ID[id_at(k, node)];
                e = e > 0 ? ++NEQ : 0;
            }
        }
    }
}

void EQNALE(std::span<int> IDVEL, std::span<int> ID, int NP, int& NEQ) {
    NEQ = 0;
    for (int node = 1; node <= NP; ++node) {
        for (int dof = kVx; dof <= kVz; ++dof) {
            IDVEL[xyz_at(dof, node)] = ID[id_at(dof, node)];
            ID[id_at(dof, node)] = 0;
        }
        for (int dof : {kPressure, kTemperature})
            ID[id_at(dof, node)] = ID[id_at(dof, node)] != 0 ? ++NEQ : 0;
    }
}

} // namespace vykf

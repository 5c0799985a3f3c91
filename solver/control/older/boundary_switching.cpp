#include "solver/control/older/boundary_switching.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/skyline_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace vykf {

namespace {

// The renumbering after a switch, on a copy of ID that replaces it only when the count fits.
void renumber(Run& run, const char* routine, std::span<double> GNODE, std::span<int> ID, std::vector<int> id,
              std::span<const int> NEL, int NET, int NDIM, int& NEQF, int& NWKF, std::span<int> MHT,
              std::span<int> MAXA, int IIZLAZ, int CAPACITY) {
    const int np = static_cast<int>(ID.size() / kDofsPerNode);
    int neq = 0;
    for (int node = 1; node <= np; ++node)
        for (int dof : {kVx, kVy})
            if (id[id_at(dof, node)] != 0)
                id[id_at(dof, node)] = ++neq;
    // The other numbered entries keep their order behind the velocities.
    std::vector<std::size_t> others;
    for (int node = 1; node <= np; ++node)
        for (int dof = kVz; dof <= kPotential; ++dof)
            if (id[id_at(dof, node)] != 0)
                others.push_back(id_at(dof, node));
    std::stable_sort(others.begin(), others.end(),
                     [&](std::size_t a, std::size_t b) { return id[a] < id[b]; });
    for (std::size_t at : others)
        id[at] = ++neq;
    if (neq > CAPACITY || static_cast<std::size_t>(neq) + 1 > MAXA.size() ||
        static_cast<std::size_t>(neq) + 1 > MHT.size())
        stop_run(std::string(routine) + ": the switched constraints give " + std::to_string(neq) +
                 " equations, more than the " + std::to_string(CAPACITY) + " the model was reserved for");
    for (int node = 1; node <= np; ++node)
        for (int dof : {kVx, kVy})
            if (id[id_at(dof, node)] == 0)
                GNODE[gnode_at(kPrevious, dof, node)] = GNODE[gnode_at(kCurrent, dof, node)] = 0.0;
    std::copy(id.begin(), id.end(), ID.begin());
    NEQF = neq;
    MAXATE(run, MAXA, MHT, ID, NEL, NET, NDIM, NEQF, NWKF, 6, NDIM + 1, IIZLAZ);
}

int node_of(const char* routine, std::span<const int> NEL, int e, int k, int NDIM, std::size_t np) {
    const int node = NEL[nel_at(k + 1, e, NDIM)];
    if (node < 1 || static_cast<std::size_t>(node) > np)
        stop_run(std::string(routine) + ": element " + std::to_string(e) + " has node " +
                 std::to_string(node) + " outside 1.." + std::to_string(np));
    return node;
}

} // namespace

void BNDSWT(Run& run, std::span<double> GNODE, std::span<int> ID, std::span<const int> NEL, int NET,
            int NETIP, int NDIM, int& NEQF, int& NWKF, std::span<int> MHT, std::span<int> MAXA, int IIZLAZ,
            int CAPACITY) {
    (void)NETIP;
    const std::size_t np = ID.size() / kDofsPerNode;
    std::vector<int> id(ID.begin(), ID.end());
    if (NET >= 1) {
        if (NDIM < 4)
            stop_run("BNDSWT: elements of " + std::to_string(NDIM) + " nodes have no fourth node");
        const int strip =
            std::abs(node_of("BNDSWT", NEL, 1, 3, NDIM, np) - node_of("BNDSWT", NEL, 1, 0, NDIM, np));
        if (strip == 0)
            stop_run("BNDSWT: the first element gives a strip length of 0");
        double sum = 0.0;
        for (int e = 1; e <= NET; ++e) {
            if ((e - 1) % strip == 0)
                sum = 0.0;
            const int word = NEL[nel_at(NDIM + 1, e, NDIM)];
            for (int k = 0; k < NDIM; ++k) {
                const int node = node_of("BNDSWT", NEL, e, k, NDIM, np);
                if (word == 1)
                    sum += 0.25 * GNODE[gnode_at(kCurrent, kVy, node)];
                else if (word == 2)
                    id[id_at(kVx, node)] = id[id_at(kVy, node)] = sum < 0.0 ? 0 : 1;
            }
        }
    }
    renumber(run, "BNDSWT", GNODE, ID, std::move(id), NEL, NET, NDIM, NEQF, NWKF, MHT, MAXA, IIZLAZ,
             CAPACITY);
}

void MOVBOD(Run& run, std::span<double> GNODE, std::span<int> ID, std::span<const double> CORD, int NP,
            std::span<const int> NEL, int NET, int NDIM, int& NEQF, int& NWKF, std::span<int> MHT,
            std::span<int> MAXA, double TIME, int IIZLAZ, int CAPACITY) {
    const std::size_t np = ID.size() / kDofsPerNode;
    if (NP < 0 || static_cast<std::size_t>(NP) > np || CORD.size() < 3 * static_cast<std::size_t>(NP) ||
        GNODE.size() < kGnodePerNode * static_cast<std::size_t>(NP))
        stop_run("MOVBOD: the node tables are shorter than " + std::to_string(NP) + " nodes");
    const double xc = TIME + 30.0;
    const double yc = 15.0 * std::sin(2.0 * std::numbers::pi * TIME / 100.0);
    std::vector<int> id(ID.begin(), ID.end());
    FortranWriter& con = run.out(kConsole);
    for (int node = 102; node <= NP - 100; ++node) {
        const double x = CORD[xyz_at(1, node)], y = CORD[xyz_at(2, node)];
        if (x < 1e-5)
            continue;
        if (id[id_at(kVx, node)] == 0)
            con.list("STARI POLOZAJ= ", node);
        id[id_at(kVx, node)] = id[id_at(kVy, node)] = -1;
        if (std::hypot(x - xc, y - yc) <= 10.0) {
            con.list("MOVING BODY = ", node);
            id[id_at(kVx, node)] = id[id_at(kVy, node)] = 0;
        }
    }
    renumber(run, "MOVBOD", GNODE, ID, std::move(id), NEL, NET, NDIM, NEQF, NWKF, MHT, MAXA, IIZLAZ,
             CAPACITY);
}

} // namespace vykf

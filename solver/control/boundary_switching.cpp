#include "solver/control/boundary_switching.h"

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
    const std::size_t np = ID.size() / 6;
    int neq = 0;
    for (std::size_t n = 0; n < np; ++n)
        for (std::size_t d = 0; d < 2; ++d)
            if (id[n * 6 + d] != 0)
                id[n * 6 + d] = ++neq;
    // The other numbered entries keep their order behind the velocities.
    std::vector<std::size_t> others;
    for (std::size_t n = 0; n < np; ++n)
        for (std::size_t d = 2; d < 6; ++d)
            if (id[n * 6 + d] != 0)
                others.push_back(n * 6 + d);
    std::stable_sort(others.begin(), others.end(),
                     [&](std::size_t a, std::size_t b) { return id[a] < id[b]; });
    for (std::size_t at : others)
        id[at] = ++neq;
    if (neq > CAPACITY || static_cast<std::size_t>(neq) + 1 > MAXA.size() ||
        static_cast<std::size_t>(neq) + 1 > MHT.size())
        stop_run(std::string(routine) + ": the switched constraints give " + std::to_string(neq) +
                 " equations, more than the " + std::to_string(CAPACITY) + " the model was reserved for");
    for (std::size_t n = 0; n < np; ++n)
        for (std::size_t d = 0; d < 2; ++d)
            if (id[n * 6 + d] == 0)
                GNODE[n * 12 + d * 2] = GNODE[n * 12 + d * 2 + 1] = 0.0;
    std::copy(id.begin(), id.end(), ID.begin());
    NEQF = neq;
    MAXATE(run, MAXA, MHT, ID, NEL, NET, NDIM, NEQF, NWKF, 6, NDIM + 1, IIZLAZ);
}

int node_of(const char* routine, std::span<const int> NEL, int e, int k, int NDIM, std::size_t np) {
    const int node = NEL[static_cast<std::size_t>(e - 1) * (NDIM + 1) + static_cast<std::size_t>(k)];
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
    const std::size_t np = ID.size() / 6;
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
            const int word =
                NEL[static_cast<std::size_t>(e - 1) * (NDIM + 1) + static_cast<std::size_t>(NDIM)];
            for (int k = 0; k < NDIM; ++k) {
                const std::size_t n = static_cast<std::size_t>(node_of("BNDSWT", NEL, e, k, NDIM, np) - 1);
                if (word == 1)
                    sum += 0.25 * GNODE[n * 12 + 3];
                else if (word == 2)
                    id[n * 6] = id[n * 6 + 1] = sum < 0.0 ? 0 : 1;
            }
        }
    }
    renumber(run, "BNDSWT", GNODE, ID, std::move(id), NEL, NET, NDIM, NEQF, NWKF, MHT, MAXA, IIZLAZ,
             CAPACITY);
}

void MOVBOD(Run& run, std::span<double> GNODE, std::span<int> ID, std::span<const double> CORD, int NP,
            std::span<const int> NEL, int NET, int NDIM, int& NEQF, int& NWKF, std::span<int> MHT,
            std::span<int> MAXA, double TIME, int IIZLAZ, int CAPACITY) {
    const std::size_t np = ID.size() / 6;
    if (NP < 0 || static_cast<std::size_t>(NP) > np || CORD.size() < 3 * static_cast<std::size_t>(NP) ||
        GNODE.size() < 12 * static_cast<std::size_t>(NP))
        stop_run("MOVBOD: the node tables are shorter than " + std::to_string(NP) + " nodes");
    const double xc = TIME + 30.0;
    const double yc = 15.0 * std::sin(2.0 * std::numbers::pi * TIME / 100.0);
    std::vector<int> id(ID.begin(), ID.end());
    FortranWriter& con = run.out(kConsole);
    for (int node = 102; node <= NP - 100; ++node) {
        const std::size_t n = static_cast<std::size_t>(node - 1);
        const double x = CORD[3 * n], y = CORD[3 * n + 1];
        if (x < 1e-5)
            continue;
        if (id[n * 6] == 0)
            con.list("STARI POLOZAJ= ", node);
        id[n * 6] = id[n * 6 + 1] = -1;
        if (std::hypot(x - xc, y - yc) <= 10.0) {
            con.list("MOVING BODY = ", node);
            id[n * 6] = id[n * 6 + 1] = 0;
        }
    }
    renumber(run, "MOVBOD", GNODE, ID, std::move(id), NEL, NET, NDIM, NEQF, NWKF, MHT, MAXA, IIZLAZ,
             CAPACITY);
}

} // namespace vykf

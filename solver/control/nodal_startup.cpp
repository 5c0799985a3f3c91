#include "solver/control/nodal_startup.h"

#include "solver/base/card_decoder.h"
#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/library/wall_faces.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vykf {

namespace {

// Reads the next record of the initial-values file; a missing record stops the run.
Card next_record(Run& run, long& line, const char* expected) {
    std::string text;
    if (!run.units.read_line(kInitialValuesUnit, text)) {
        run.units.close(kInitialValuesUnit);
        stop_run(std::string(kInitialValuesFile) + ": the file ends after line " + std::to_string(line) +
                 ", where " + expected + " was expected");
    }
    ++line;
    return Card(text, kInitialValuesFile, line);
}

} // namespace

void NODINI(Run& run, std::span<const double> CORD, std::span<double> CCORD, std::span<const int> NEL,
            std::span<double> TT1, std::span<int> INDEL, std::span<double> FWALL, int NET, int NP, int NEQF,
            int NDIM, int& KKORAK, double& VVREME, int NETIP, std::span<double> GNODE,
            std::span<const int> ID) {
    KKORAK = 0;
    VVREME = 0.0;
    const std::size_t np = NP > 0 ? static_cast<std::size_t>(NP) : 0;
    const std::size_t nc = NETIP > 0 ? static_cast<std::size_t>(NETIP) : 0;
    for (std::size_t n = 0; n < np; ++n) {
        for (std::size_t k = 0; k < nc; ++k)
            FWALL[n * nc + k] = 0.0;
        INDEL[n] = 0;
        for (std::size_t k = 0; k < kGnodePerNode; ++k)
            GNODE[n * kGnodePerNode + k] = 0.0;
        for (std::size_t k = 0; k < 3; ++k)
            CCORD[n * 3 + k] = CORD[n * 3 + k];
    }
    if (NETIP == 3) {
        FREFAC(NEL, INDEL, NET, NP, NDIM, ID);
    } else if (NDIM >= 1) {
        for (int e = 1; e <= NET; ++e)
            for (int k = 1; k <= NDIM; ++k) {
                const int n = NEL[nel_at(k, e, NDIM)];
                if (n >= 1 && n <= NP)
                    ++INDEL[static_cast<std::size_t>(n - 1)];
            }
        // Wall faces by the brick-face rule on the element's first eight nodes; local nodes beyond
        // NDIM have flag 0 (for 4-node quadrilaterals only face 1-2-3-4 can be a wall face).
        const std::size_t row = static_cast<std::size_t>(NDIM) + 1;
        for (int e = 0; e < NET; ++e) {
            const auto rec = NEL.subspan(static_cast<std::size_t>(e) * row, row);
            auto node = [&](int k) { return k <= NDIM ? rec[static_cast<std::size_t>(k - 1)] : 0; };
            auto flag = [&](int k) { return k <= NDIM && is_wall_node(ID, NP, node(k)); };
            add_wall_faces(INDEL, NP, node, flag);
        }
    }
    for (int i = 0; i < NEQF; ++i)
        TT1[static_cast<std::size_t>(i)] = 0.0;
    if (run.INIVAL == 1)
        RDINIU(run, GNODE, NP, run.TSTART);
}

void RDINIU(Run& run, std::span<double> GNODE, int NP, double& TSTART) {
    // A FIFO or a device would be waited on or read without end.
    if (struct stat st; ::stat(kInitialValuesFile, &st) == 0 && !S_ISREG(st.st_mode))
        stop_run(std::string("Cannot open the initial-values file ") + kInitialValuesFile +
                 ": it is not a regular file (a FIFO, a device or a directory)");
    std::string error;
    if (!run.units.open(kInitialValuesUnit, kInitialValuesFile, OpenSpec{FileStatus::Old, FileAction::Read},
                        &error))
        stop_run(std::string("Cannot open the initial-values file ") + kInitialValuesFile + ": " + error);
    long line = 0;
    {
        const Card c = next_record(run, line, "the start time");
        read_list(c, TSTART);
    }
    // The line that gave each node: a node given twice leaves another without its value.
    std::vector<long> given(static_cast<std::size_t>(std::max(NP, 0)) + 1, 0);
    for (int i = 0; i < NP; ++i) {
        std::int32_t node = 0;
        const Card nc = next_record(run, line, "a node number");
        read_fixed(nc, "(I10)", node);
        if (node < 1 || node > NP) {
            run.units.close(kInitialValuesUnit);
            stop_run(std::string(kInitialValuesFile) + ", line " + std::to_string(line) + ": node number " +
                     std::to_string(node) + " is outside 1 to " + std::to_string(NP));
        }
        if (given[static_cast<std::size_t>(node)] != 0) {
            run.units.close(kInitialValuesUnit);
            stop_run(std::string(kInitialValuesFile) + ", line " + std::to_string(line) + ": node number " +
                     std::to_string(node) + " is given a second time (also on line " +
                     std::to_string(given[static_cast<std::size_t>(node)]) + "); each of the NP = " +
                     std::to_string(NP) + " nodes needs its initial temperature once");
        }
        given[static_cast<std::size_t>(node)] = line;
        double t = 0.0;
        const Card tc = next_record(run, line, "a temperature");
        read_list(tc, t);
        GNODE[gnode_at(kPrevious, kTemperature, node)] = t;
        GNODE[gnode_at(kCurrent, kTemperature, node)] = t;
    }
    run.units.close(kInitialValuesUnit);
}

} // namespace vykf

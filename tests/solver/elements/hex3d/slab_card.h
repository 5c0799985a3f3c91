#pragma once
// The card file of the slab Poiseuille model (tests/data/hex3d/slab_poiseuille.dat) with ISKIPF and
// ISPARS set on its basic data card, and the nodal values a run of it leaves in the work array.
#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "tests/solver/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vykf::testing_support {

inline std::string slab_cards(int iskipf, int ispars) {
    std::string card = read_file(std::filesystem::path(TEST_DATA_DIR) / "hex3d" / "slab_poiseuille.dat");
    const std::string data = "    1    0    0   10      0.00  1.0D-7      1    0    0    0    0";
    const auto at = card.find(data);
    EXPECT_NE(at, std::string::npos);
    card[at + 54] = static_cast<char>('0' + iskipf);
    card[at + 64] = static_cast<char>('0' + ispars);
    return card;
}

// Appends vx, vy, vz of each of the np nodes to v and the node's x and y to x and y.
inline void slab_nodal_values(Run& run, int np, std::vector<double>& v, std::vector<double>& x,
                              std::vector<double>& y) {
    const auto g = run.A.reals(run.imodel(im::LGNODE), 12 * np);
    const auto c = run.A.reals(run.imodel(im::LCORD), 3 * np);
    for (int n = 0; n < np; ++n) {
        for (int d = 0; d < 3; ++d)
            v.push_back(g[gnode_at(kCurrent, d + 1, n + 1)]);
        x.push_back(c[3 * n]);
        y.push_back(c[3 * n + 1]);
    }
}

} // namespace vykf::testing_support

// The wall-shell writers on brick models read (and solved) by the real input phase, parsed back
// record by record.
#include "solver/output/older/wall_shell_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "solver/base/run_stop.h"
#include "tests/solver/output/brick_grid.h"
#include "tests/solver/output/solved_model.h"
#include "tests/solver/text_files.h"
#include "tests/solver/unv_text.h"

namespace vykf {
namespace {

using testing_support::BrickGrid;
using testing_support::datasets;
using testing_support::LayeredDuct;
using testing_support::Lines;
using testing_support::read_file;
using testing_support::reals;
using testing_support::ScratchDir;
using testing_support::SolvedModel;

struct Shell {
    int label;
    std::vector<int> nodes;
};

// The shell records of a dataset 71 (type 5, subtype 94, 7 in the sixth field, four nodes).
std::vector<Shell> shells(const Lines& d) {
    EXPECT_EQ(d[0], "    71");
    std::vector<Shell> out;
    for (std::size_t i = 1; i + 1 < d.size(); i += 2) {
        const auto h = reals(d[i]);
        EXPECT_EQ(std::vector<double>(h.begin() + 1, h.end()), (std::vector<double>{5, 94, 1, 1, 7, 4}));
        const auto q = reals(d[i + 1]);
        EXPECT_EQ(q.size(), 4u);
        out.push_back({static_cast<int>(h[0]), std::vector<int>(q.begin(), q.end())});
    }
    return out;
}

constexpr int kFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 5, 6, 2},
                              {4, 3, 7, 8}, {1, 4, 8, 5}, {3, 2, 6, 7}};

// The solved duct: its wall faces are the faces on the walls y = 0, y = 1, z = 0, z = 0.5 and on the
// inflow x = 0 (every velocity prescribed there), written element by element in face order.
TEST(WallShells, WallFacesOfTheDuctAndNoneOnThePillar) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(4));
    s.run().units.open_memory(92);
    UNVWAL(s.run(), s.NEL, s.NET, 92, 8, s.ID, s.CORD);
    const auto ds = datasets(s.run().units.memory_text(92));
    ASSERT_EQ(ds.size(), 2u);
    auto on_boundary = [&](const std::vector<int>& q) {
        for (int d = 0; d < 3; ++d)
            for (double v : d == 0   ? std::vector<double>{0.0}
                            : d == 1 ? std::vector<double>{0.0, 1.0}
                                     : std::vector<double>{0.0, 0.5}) {
                bool all = true;
                for (int n : q)
                    all = all && std::fabs(s.x(n, d) - v) < 1e-12;
                if (all)
                    return true;
            }
        return false;
    };
    std::vector<Shell> expect;
    for (int e = 1; e <= s.NET; ++e)
        for (const auto& f : kFaces) {
            std::vector<int> q;
            for (int k : f)
                q.push_back(s.NEL[9 * (e - 1) + k - 1]);
            if (on_boundary(q))
                expect.push_back({e, q});
        }
    EXPECT_EQ(expect.size(), 140u); // 30 on the y walls, 60 on the z walls, 50 on the inflow
    const auto got = shells(ds[0]);
    ASSERT_EQ(got.size(), expect.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].label, expect[i].label);
        EXPECT_EQ(got[i].nodes, expect[i].nodes);
    }
    EXPECT_TRUE(shells(ds[1]).empty()); // no node on the cylinder of radius 0.00025
    // Records too short for bricks are refused.
    try {
        UNVWAL(s.run(), s.NEL, s.NET, 92, 4, s.ID, s.CORD);
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_NE(stop.message().find("UNVWAL: NP2DMX = 4"), std::string::npos) << stop.message();
    }
}

// One brick whose face y = 0.0002 lies on the cylinder (x = +-0.00015): all six faces are wall
// faces with the element's label; only that face is on the cylinder, and it leaves the second block
// when one of its nodes is moved to radius 0.00027 (0.00026 is 1.0E-5 off, which the rounding of
// the difference puts inside the tolerance).
TEST(WallShells, FacesOnTheCylinder) {
    for (const bool moved : {false, true}) {
        ScratchDir dir;
        BrickGrid g({std::vector<double>{-0.00015, 0.00015}, std::vector<double>{0.0002, 0.0004},
                     std::vector<double>{0.0, 0.0002}},
                    {0, 1, 2}, {0, 1, 2}, {1, 1, 1});
        for (int n = 1; n <= g.NP; ++n)
            for (int d = 1; d <= 3; ++d)
                g.fix(n, d, 0.0);
        if (moved) {
            g.CCORD[0] = 0.0; // node 1 (x = -0.00015, y = 0.0002) to (0, 0.00027)
            g.CCORD[1] = 0.00027;
        }
        SolvedModel s = testing_support::solve(g, 0);
        s.run().units.open_memory(92);
        UNVWAL(s.run(), s.NEL, s.NET, 92, 8, s.ID, s.CORD);
        const auto ds = datasets(s.run().units.memory_text(92));
        ASSERT_EQ(ds.size(), 2u);
        const auto all = shells(ds[0]);
        ASSERT_EQ(all.size(), 6u);
        for (const Shell& sh : all)
            EXPECT_EQ(sh.label, 1);
        const auto cyl = shells(ds[1]);
        if (moved) {
            EXPECT_TRUE(cyl.empty());
        } else {
            ASSERT_EQ(cyl.size(), 1u);
            for (int n : cyl[0].nodes)
                EXPECT_NEAR(std::hypot(s.x(n, 0), s.x(n, 1)), kPillarRadius, 1e-12);
        }
    }
}

// The pillar mesh of the family: two nodes across (W = 2), 11 along y, three layers in z (d = 22),
// record entries 1, 5, 8 giving d and W; a solved duct along x.
struct Pillar : BrickGrid {
    Pillar()
        : BrickGrid({std::vector<double>{0.0, 0.1}, steps(10, 0.0, 0.1), steps(2, 0.0, 0.5)}, {0, 1, 2},
                    {0, 1, 2}, {-1, -1, 1}) {
        duct([](double y, double z) { return 4.0 * y * (1.0 - y) * z * (1.0 - z) * 4.0; });
    }
};

TEST(WallShells, PillarWallUnrolledIntoThePlane) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(Pillar());
    ASSERT_EQ(s.NEL[0] - s.NEL[4], 22);
    ASSERT_EQ(s.NEL[7] - s.NEL[4], 2);
    NEWCRD(s.run(), s.NEL, 8, s.CORD, s.NP, s.V3AUX);
    const auto ds = datasets(read_file("newcoord.unv"));
    ASSERT_EQ(ds.size(), 3u);
    // Three runs a layer: 1, 3, 5 / 11, 13, 15 / 19, 21, each spaced S = 0.1 along the wall, the
    // layers at h = 0.5, 1.0, 1.5.
    const int run_nodes[8] = {1, 3, 5, 11, 13, 15, 19, 21};
    std::vector<int> order;
    ASSERT_EQ(ds[0].size(), 1u + 3 * 8);
    for (int L = 1; L <= 3; ++L)
        for (int j = 0; j < 8; ++j) {
            const int n = 22 * (L - 1) + run_nodes[j];
            order.push_back(n);
            const auto v = reals(ds[0][1 + 8 * (L - 1) + j]);
            ASSERT_EQ(v.size(), 7u);
            EXPECT_EQ(std::vector<double>(v.begin(), v.begin() + 4),
                      (std::vector<double>{static_cast<double>(n), 0, 0, 8}));
            EXPECT_NEAR(v[4], 0.1 * (j + 1), 1e-12) << "layer " << L << " node " << n;
            EXPECT_NEAR(v[5], 0.5 * L, 1e-12) << "layer " << L << " node " << n;
            EXPECT_EQ(v[6], 0.0);
        }
    // Seven shells a layer pair, labels running on.
    const auto got = shells(ds[1]);
    ASSERT_EQ(got.size(), 14u);
    for (int L = 1; L <= 2; ++L) {
        const int D = 22 * (L - 1);
        const std::vector<std::vector<int>> q = {
            {D + 1, D + 3, D + 25, D + 23},   {D + 3, D + 5, D + 27, D + 25},
            {D + 11, D + 13, D + 35, D + 33}, {D + 13, D + 15, D + 37, D + 35},
            {D + 19, D + 21, D + 43, D + 41}, {D + 5, D + 11, D + 33, D + 27},
            {D + 13, D + 19, D + 41, D + 35}};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(got[7 * (L - 1) + i].label, 7 * (L - 1) + i + 1);
            EXPECT_EQ(got[7 * (L - 1) + i].nodes, q[i]) << "layer " << L << " shell " << i;
        }
    }
    // The shear stresses of the run at the wall nodes.
    const Lines& t = ds[2];
    EXPECT_EQ(t[1], std::string(61, ' ') + "Pillar shear stress");
    EXPECT_EQ(t[2], " SHEAR STRESSES");
    EXPECT_EQ(t[3], " DATE");
    EXPECT_EQ(t[4], " EMPTY");
    EXPECT_EQ(t[5], " LOAD CASE         1");
    EXPECT_EQ(reals(t[6]), (std::vector<double>{2, 1, 1, 12, 2, 3}));
    EXPECT_EQ(reals(t[7]), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(t[8], "     1.00E-03");
    ASSERT_EQ(t.size(), 9u + 2 * order.size());
    double tmax = 0.0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(reals(t[9 + 2 * i]), std::vector<double>{static_cast<double>(order[i])});
        const auto v = reals(t[10 + 2 * i]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(v[k], s.V3AUX[3 * (order[i] - 1) + k], 5.01e-6 * std::fabs(v[k]) + 1e-300);
            tmax = std::max(tmax, std::fabs(v[k]));
        }
    }
    EXPECT_GT(tmax, 0.0);
}

// Meshes that do not follow the pillar numbering are refused before anything is written.
TEST(WallShells, PillarNumberingThatDoesNotHoldIsRefused) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(Pillar(), 0);
    SolvedModel duct = testing_support::solve(LayeredDuct(2), 0);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"one layer", [&] { NEWCRD(s.run(), s.NEL, 8, s.CORD, 40, s.V3AUX); },
         "NEWCRD: NP / (R1 - R5) = 1 LAYER: AT LEAST TWO ARE NEEDED"},
        {"part of a layer", [&] { NEWCRD(s.run(), s.NEL, 8, s.CORD, 50, s.V3AUX); },
         "NEWCRD: NP = 50 IS NOT A WHOLE NUMBER OF LAYERS OF 22 NODES"},
        {"run step", [&] { NEWCRD(duct.run(), duct.NEL, 8, duct.CORD, duct.NP, duct.V3AUX); },
         "NEWCRD: THE RUN STEP R8 - R5 = -11 IS BELOW 1"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no stop";
        } catch (const RunStop& stop) {
            EXPECT_NE(stop.message().find(c.message), std::string::npos) << c.what << ": " << stop.message();
        }
        EXPECT_FALSE(std::filesystem::exists("newcoord.unv")) << c.what;
    }
}

} // namespace
} // namespace vykf

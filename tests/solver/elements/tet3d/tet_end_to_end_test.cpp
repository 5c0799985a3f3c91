// Tetrahedral and prism models from their card files through the input phase, the step driver and
// the step completion of the solver, run in process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "solver/base/layouts.h"
#include "solver/base/model_blocks.h"
#include "solver/base/run_stop.h"
#include "solver/control/mainfl.h"
#include "tests/solver/elements/group_card.h"
#include "tests/solver/text_files.h"
#include "tet_model.h"

namespace vykf {
namespace {

namespace fs = std::filesystem;
using testing_support::count;
using testing_support::fmt;
using testing_support::read_file;
using testing_support::ScratchDir;
using testing_support::TetModel;

// The card file of a mesh held in a TetModel.
std::string card_file(const TetModel& m, const std::string& title, double penalt, int ipenal, int metod,
                      int mband, int ispars) {
    return testing_support::group_card_file(m, title, penalt, ipenal, metod, mband, ispars);
}

struct Result {
    RunStop end{StopKind::Fatal, "not run"};
    std::vector<double> gnode;
    std::string console, listing, unv;
};

Result run_card(const std::string& card, int np) {
    std::ofstream("tet.dat") << card;
    std::istringstream in("tet.dat\n\n\n");
    std::ostringstream console, err;
    Result r;
    {
        Run run{4'000'000, in, console, err};
        try {
            MAINFL(run);
        } catch (const RunStop& s) {
            r.end = s;
        }
        const auto g = run.A.reals(run.imodel(im::LGNODE), 12LL * np);
        r.gnode.assign(g.begin(), g.end());
        run.units.close_all();
    }
    r.console = console.str();
    r.listing = read_file("tet.lst");
    r.unv = read_file("tet.unv");
    return r;
}

double value(const Result& r, int dof, int n) {
    return r.gnode[gnode_at(kCurrent, dof, n)];
}

struct Poiseuille {
    double u(double y) const { return 4.0 * y * (1.0 - y); }
    double p(double x) const { return 3.0 - 8.0 * x; }
};

// The 10-node channel of the Taylor-Hood test: every boundary node carries the exact velocity,
// one corner the exact pressure.
void channel(TetModel& m) {
    const Poiseuille ex;
    m.tet_box(2, 2, 1, 2.0, 1.0, 0.5, 10);
    const double eps = 1e-12;
    bool pinned = false;
    for (int n = 1; n <= m.NP; ++n) {
        const double x = m.x(n), y = m.y(n), z = m.z(n);
        if (x < eps || x > 2.0 - eps || y < eps || y > 1.0 - eps || z < eps || z > 0.5 - eps) {
            m.fix(n, 1, ex.u(y), true);
            m.fix(n, 2, 0.0);
            m.fix(n, 3, 0.0);
        }
        if (!m.corner[n - 1])
            m.CODES[6 * (n - 1) + 3] = 1; // pressure at the corners only
        else if (!pinned) {
            m.fix(n, 4, ex.p(x), true);
            pinned = true;
        }
        m.CODES[6 * (n - 1) + 4] = 1;
    }
}

struct PathCase {
    const char* name;
    int mband, ispars;
};

class TetCardRun : public ::testing::TestWithParam<PathCase> {};

TEST_P(TetCardRun, TaylorHoodChannelIsExact) {
    ScratchDir scratch;
    TetModel m;
    channel(m);
    const Result r = run_card(card_file(m, "Poiseuille channel, 10-node tetrahedra", 0.0, 0, 1,
                                        GetParam().mband, GetParam().ispars),
                              m.NP);
    ASSERT_EQ(r.end.kind(), StopKind::Normal) << r.end.message() << "\n" << r.console;
    const Poiseuille ex;
    double eu = 0.0, ep = 0.0;
    for (int n = 1; n <= m.NP; ++n) {
        eu = std::max({eu, std::fabs(value(r, 1, n) - ex.u(m.y(n))), std::fabs(value(r, 2, n)),
                       std::fabs(value(r, 3, n))});
        if (m.corner[n - 1])
            ep = std::max(ep, std::fabs(value(r, 4, n) - ex.p(m.x(n))));
    }
    EXPECT_LT(eu, 1e-8);
    EXPECT_LT(ep, 2e-7);
    EXPECT_NE(r.console.find("END OF CALCULATION"), std::string::npos);
    EXPECT_EQ(count(r.unv, "\n    55\n") > 0, true);
}

INSTANTIATE_TEST_SUITE_P(Paths, TetCardRun,
                         ::testing::Values(PathCase{"grouped_skyline", 1, 0}, PathCase{"sparse", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A box of 4-node penalty tetrahedra moving as a rigid body: the listing shows the group volume
// and the loaded area in every iteration, and four point pressures of 0 for every element.
TEST(TetCardRun, PenaltyTetrahedraListTheirTotalsAndPointPressures) {
    ScratchDir scratch;
    TetModel m;
    m.tet_box(2, 1, 1, 2.0, 1.0, 1.0, 4);
    for (int n = 1; n <= m.NP; ++n) {
        m.fix(n, 1, 0.5, true);
        m.fix(n, 2, -0.25, true);
        m.fix(n, 3, 0.0);
        m.CODES[6 * (n - 1) + 3] = m.CODES[6 * (n - 1) + 4] = 1;
    }
    for (int e = 1; e <= m.NET; ++e) {
        std::vector<int> on;
        for (int k = 0; k < 4; ++k)
            if (std::fabs(m.x(m.NEL[5 * (e - 1) + k])) < 1e-12)
                on.push_back(m.NEL[5 * (e - 1) + k]);
        if (on.size() == 3)
            m.NGPSI.insert(m.NGPSI.end(), {e, on[0], on[1], on[2], 0, 0, 0, 0});
    }
    m.MAXSIL = static_cast<int>(m.NGPSI.size() / 8);
    const Result r =
        run_card(card_file(m, "Rigid translation, 4-node penalty tetrahedra", 1e8, 1, 1, 0, 0), m.NP);
    ASSERT_EQ(r.end.kind(), StopKind::Normal) << r.end.message() << "\n" << r.console;
    EXPECT_GE(count(r.listing, " zapre= "), 1);
    const auto at = r.listing.find(" zapre= ");
    EXPECT_NEAR(std::stod(r.listing.substr(at + 8)), 2.0, 1e-6);
    const auto ap = r.listing.find(" povrs= ");
    EXPECT_NEAR(std::stod(r.listing.substr(ap + 8)), 1.0, 1e-12);
    // Point pressures: element and point number, then q.
    for (int e = 1; e <= m.NET; ++e)
        for (int k = 1; k <= 4; ++k)
            EXPECT_NE(r.listing.find(fmt("%10d%10d  0.00000E+00", e, k)), std::string::npos) << e << " " << k;
}

} // namespace
} // namespace vykf

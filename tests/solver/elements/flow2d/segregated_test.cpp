// Whole runs of the segregated method (METOD 4) and the symmetric and factor-reuse assembly paths
// on the plane Poiseuille channel, checked against the implicit method and the exact profile.
#include "card_run.h"
#include "flow2d_model.h"

#include "solver/elements/flow2d/g2seg4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

namespace fs = std::filesystem;

using testing_support::CardRun;
using Solved = CardRun;

// The basic data card: IALFA, INDSC, IFORM, MAXIT, EPSTA, EPSTR, METOD, MBAND, ISKIPF, ISYMM, ISPARS,
// RELAX.
std::string basic_card(int maxit, double epstr, int metod, int iskipf, int isymm, double relax) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "    1    0    0%5d 0.000e+00%10.3e%5d    1%5d%5d    0%10.3e", maxit,
                  epstr, metod, iskipf, isymm, relax);
    return buf;
}

// Runs the card file `name` of tests/data/flow2d with its basic data card replaced by `basic`.
std::unique_ptr<Solved> solve(const std::string& name, const std::string& basic) {
    std::istringstream src(testing_support::flow2d_cards(name));
    std::ostringstream cards;
    std::string line;
    bool next_is_basic = false;
    while (std::getline(src, line)) {
        if (next_is_basic) {
            line = basic;
            next_is_basic = false;
        }
        if (line.rfind("C /4/", 0) == 0)
            next_is_basic = true;
        cards << line << "\n";
    }
    return testing_support::run_card_text(cards.str());
}

void expect_normal_end(const Solved& s) {
    ASSERT_EQ(s.kind, StopKind::Normal)
        << s.err.str() << s.listing.substr(s.listing.size() > 3000 ? s.listing.size() - 3000 : 0);
    EXPECT_EQ(s.listing.find("WITHOUT MAKING CONVERGENCE"), std::string::npos);
}

// The console "IPASS=" numbers in the order written.
std::vector<int> passes_of(const std::string& console) {
    std::vector<int> v;
    std::istringstream in(console);
    std::string w;
    while (in >> w)
        if (w == "IPASS=") {
            int k = 0;
            in >> k;
            v.push_back(k);
        }
    return v;
}

TEST(Segregated, PoiseuilleConvergesToTheImplicitSolution) {
    const double epstr = 1e-6;
    auto implicit = solve("poiseuille9_segregated", basic_card(30, 1e-10, 1, 0, 0, 0.0));
    expect_normal_end(*implicit);
    auto seg = solve("poiseuille9_segregated", basic_card(400, epstr, 4, 0, 0, 0.9));
    expect_normal_end(*seg);
    ASSERT_EQ(seg->NP, implicit->NP);
    const double U = 1.0, mu = 0.05, Lx = 4.0, pmax = 8.0 * mu * U * Lx;
    // The last pressure correction is below EPSTR of the pressure norm; the error left is a small
    // multiple of that, given the contraction of the iteration.
    const double tol = 1e3 * epstr;
    for (int k = 1; k <= seg->NP; ++k) {
        EXPECT_NEAR(seg->g(2, 1, k), implicit->g(2, 1, k), tol * U) << "node " << k;
        EXPECT_NEAR(seg->g(2, 2, k), implicit->g(2, 2, k), tol * U) << "node " << k;
        EXPECT_NEAR(implicit->g(2, 1, k), 4.0 * seg->y(k) * (1.0 - seg->y(k)), 1e-6) << "node " << k;
    }
    for (int k = 1; k <= seg->NP; ++k) {
        const int i = static_cast<int>(std::lround(seg->x(k) / 0.5)),
                  j = static_cast<int>(std::lround(seg->y(k) / 0.25));
        if (i % 2 == 0 && j % 2 == 0) {
            EXPECT_NEAR(seg->g(2, 4, k), implicit->g(2, 4, k), tol * pmax) << "node " << k;
        }
    }
    // Five passes an iteration, in order.
    const std::vector<int> ip = passes_of(seg->out.str());
    ASSERT_GE(ip.size(), 10u);
    ASSERT_EQ(ip.size() % 5, 0u);
    for (std::size_t i = 0; i < ip.size(); ++i)
        EXPECT_EQ(ip[i], static_cast<int>(i % 5) + 1) << i;
}

// A linear problem (Stokes: density 0, so no convection and no velocity-gradient term) solved on the
// symmetric path and with factors kept from the first iteration gives the values of the plain path.
TEST(Segregated, SymmetricAndFactorReusePathsGiveTheSameLinearSolution) {
    auto ref = solve("couette4_stokes", basic_card(30, 1e-10, 1, 0, 0, 0.0));
    expect_normal_end(*ref);
    struct Case {
        int iskipf, isymm;
    } cases[] = {{0, 1}, {1, 0}, {1, 1}};
    for (const Case& c : cases) {
        auto s = solve("couette4_stokes", basic_card(30, 1e-10, 1, c.iskipf, c.isymm, 0.0));
        expect_normal_end(*s);
        ASSERT_EQ(s->NP, ref->NP);
        for (int k = 1; k <= s->NP; ++k)
            for (int d : {1, 2})
                EXPECT_NEAR(s->g(2, d, k), ref->g(2, d, k), 1e-8)
                    << "ISKIPF " << c.iskipf << " ISYMM " << c.isymm << " node " << k;
    }
}

// The segregated method on the Stokes channel gives the same values on the symmetric path (each pass
// with its own profile of the symmetric scheme) as on the unsymmetric one.
TEST(Segregated, SymmetricPathGivesTheSameStokesSolution) {
    auto a = solve("poiseuille9_segregated_stokes", basic_card(400, 1e-6, 4, 0, 0, 0.9));
    auto b = solve("poiseuille9_segregated_stokes", basic_card(400, 1e-6, 4, 0, 1, 0.9));
    expect_normal_end(*a);
    expect_normal_end(*b);
    ASSERT_EQ(a->NP, b->NP);
    for (int k = 1; k <= a->NP; ++k)
        for (int d : {1, 2, 4})
            EXPECT_NEAR(a->g(2, d, k), b->g(2, d, k), 1e-9) << "dof " << d << " node " << k;
    for (int k = 1; k <= a->NP; ++k)
        EXPECT_NEAR(a->g(2, 1, k), 4.0 * a->y(k) * (1.0 - a->y(k)), 1e-3) << "node " << k;
}

// An element without viscosity and density has zero lumped diagonals: the pressure-correction and
// velocity-correction terms are dropped with one warning line, and nothing becomes infinite.
TEST(Segregated, ZeroLumpedDiagonalIsSkippedWithAWarning) {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(1000, in, out, err);
    for (int pascod : {4, 5}) {
        testing_support::Model2D m = testing_support::Model2D::rect(4, 1, 1, 0.0, 1.0, 0.0, 1.0);
        m.free_all(4, true);
        m.free_all(1, pascod == 5);
        m.free_all(2, pascod == 5);
        m.finish();
        for (int k = 1; k <= m.NP; ++k) {
            m.g(2, 1, k) = 0.5 * k;
            m.g(2, 5, k) = 0.1 * k; // relaxed pressure corrections
        }
        m.L.GUSM = 0.0;
        m.L.AMI = 0.0;
        G2Seg4Tail T;
        T.impl = m.T;
        T.PASCOD = pascod;
        m.L.IIZLAZ = kConsole;
        G2SEG4(run, m.L, T);
        for (double v : m.RHS)
            EXPECT_TRUE(std::isfinite(v)) << pascod;
        for (double v : m.SKYUP)
            EXPECT_TRUE(std::isfinite(v)) << pascod;
        for (int k = 1; k <= m.NP; ++k)
            EXPECT_DOUBLE_EQ(m.g(2, 1, k), 0.5 * k) << "node " << k;
        EXPECT_EQ(m.L.NBREL, 2);
    }
    EXPECT_NE(out.str().find("ZERO LUMPED DIAGONAL IN ELEMENT"), std::string::npos) << out.str();
}

} // namespace
} // namespace vykf

// A brick model from its card file through the input phase, the step loop and the results: plane
// Poiseuille flow in a slab on the skyline, sparse and kept-matrix paths, two steady steps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/mainfl.h"
#include "tests/solver/elements/hex3d/slab_card.h"
#include "tests/solver/text_files.h"

namespace vykf {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::slab_cards;
using testing_support::slab_nodal_values;

constexpr int kNP = 90, kNET = 32;
constexpr double kL = 4.0, kG = 8.0; // slab length; -dp/dx of the parabola 4 y (1 - y), AMI 1

struct Result {
    RunStop end{StopKind::Fatal, "not run"};
    std::vector<double> v; // vx, vy, vz of every node at the end
    std::vector<double> x, y;
    std::string listing, console;
};

// Runs slab_poiseuille.dat with ISKIPF and ISPARS set on the basic data card.
Result run_slab(int iskipf, int ispars) {
    testing_support::ScratchDir dir;
    std::ofstream("slab.dat") << slab_cards(iskipf, ispars);
    Result r;
    std::istringstream in("slab.dat\n\n\n");
    std::ostringstream console, err;
    {
        Run run{4'000'000, in, console, err};
        try {
            MAINFL(run);
        } catch (const RunStop& s) {
            r.end = s;
        }
        if (r.end.kind() == StopKind::Normal) {
            slab_nodal_values(run, kNP, r.v, r.x, r.y);
        }
        run.units.close_all();
    }
    r.listing = read_file("slab.lst");
    r.console = console.str();
    return r;
}

// The element pressure tables of the listing, one a step.
std::vector<std::vector<double>> pressure_tables(const std::string& listing) {
    std::vector<std::vector<double>> tables;
    std::istringstream s(listing);
    for (std::string line; std::getline(s, line);) {
        if (line.find("   ELEMENT     PRESSURE") == std::string::npos)
            continue;
        std::vector<double> t;
        while (static_cast<int>(t.size()) < kNET && std::getline(s, line)) {
            std::istringstream l(line);
            std::string e, p;
            if (!(l >> e >> p))
                continue;
            for (char& ch : p)
                if (ch == 'D')
                    ch = 'E';
            t.push_back(std::stod(p));
        }
        tables.push_back(t);
    }
    return tables;
}

TEST(BrickCardFile, PoiseuilleSlabThroughTheStepLoop) {
    const Result r = run_slab(0, 0);
    ASSERT_EQ(r.end.kind(), StopKind::Normal) << r.end.message() << r.console;
    ASSERT_EQ(r.v.size(), 3u * kNP);
    for (int n = 0; n < kNP; ++n) {
        EXPECT_NEAR(r.v[3 * n], 4.0 * r.y[n] * (1.0 - r.y[n]), 2e-5) << "node " << n + 1;
        EXPECT_NEAR(r.v[3 * n + 1], 0.0, 2e-5) << "node " << n + 1;
        EXPECT_EQ(r.v[3 * n + 2], 0.0);
    }
    // Element pressures G (L - x) at the centres, the same at both steady steps.
    const auto tables = pressure_tables(r.listing);
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0].size(), static_cast<std::size_t>(kNET));
    for (int e = 0; e < kNET; ++e) {
        const double xc = (e % 8 + 0.5) * kL / 8;
        EXPECT_NEAR(tables[0][e], kG * (kL - xc), 1e-3 * kG * kL) << "element " << e + 1;
        EXPECT_EQ(tables[1][e], tables[0][e]) << "element " << e + 1;
    }
    // The wall drag balances the pressure drop over the walls' loaded length (L - dx / 2).
    const auto f = r.listing.find("total force Fx=");
    ASSERT_NE(f, std::string::npos);
    const double drag = kG * (kL - 0.25) * 1.0 * 0.25;
    EXPECT_NEAR(std::stod(r.listing.substr(f + 15, 40)), drag, 1e-3 * drag);
    EXPECT_NE(r.console.find("END OF CALCULATION"), std::string::npos);
}

TEST(BrickCardFile, SparseAndKeptMatrixPathsGiveTheSameNodalValues) {
    const Result ref = run_slab(0, 0);
    ASSERT_EQ(ref.end.kind(), StopKind::Normal) << ref.end.message();
    for (const auto& [iskipf, ispars] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const Result r = run_slab(iskipf, ispars);
        ASSERT_EQ(r.end.kind(), StopKind::Normal) << r.end.message() << r.console;
        for (std::size_t i = 0; i < ref.v.size(); ++i)
            EXPECT_NEAR(r.v[i], ref.v[i], 1e-6)
                << "ISKIPF " << iskipf << " ISPARS " << ispars << " value " << i;
    }
}

// An executed penalty brick group whose records include a tetrahedron (fifth node 0) stops in the
// input phase with a message naming the group and the element, instead of reaching a pass that
// cannot form it.
TEST(BrickCardFile, TetrahedronInAPenaltyBrickGroupIsRejectedAtInput) {
    testing_support::ScratchDir dir;
    std::string card = read_file(fs::path(TEST_DATA_DIR) / "input" / "brick8.dat");
    const std::string restart = "\n    0\n    1       1.0\n"; // IREST 0, then the time-step card
    const auto at = card.find(restart);
    ASSERT_NE(at, std::string::npos);
    card[at + 5] = '1';
    std::ofstream("brick8.dat") << card;
    std::istringstream in("brick8.dat\n\n\n");
    std::ostringstream console, err;
    vykf::Run run{4'000'000, in, console, err};
    RunStop end(StopKind::Normal, "");
    try {
        MAINFL(run);
    } catch (const RunStop& s) {
        end = s;
    }
    run.units.close_all();
    EXPECT_EQ(end.kind(), StopKind::Fatal);
    EXPECT_NE(end.message().find("ELEMENT GROUP 1 (NETIP = 3): 8-NODE ELEMENTS"), std::string::npos)
        << end.message();
    EXPECT_NE(read_file("brick8.lst").find("ELEMENT 4 IS A TETRAHEDRON (FIFTH NODE 0)"), std::string::npos);
}

} // namespace
} // namespace vykf

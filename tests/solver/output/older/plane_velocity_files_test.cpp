// The plane card file and the velocity profiles of brick models solved by the real input phase and
// step loop, parsed back card by card against the model's nodal values.
#include "solver/output/older/plane_velocity_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/solver/output/brick_grid.h"
#include "tests/solver/output/solved_model.h"
#include "tests/solver/text_files.h"
#include "tests/solver/unv_text.h"

namespace vykf {
namespace {

using testing_support::BrickGrid;
using testing_support::LayeredDuct;
using testing_support::read_file;
using testing_support::reals;
using testing_support::ScratchDir;
using testing_support::SolvedModel;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

int field(const std::string& card, int at, int width) {
    return std::stoi(card.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(width)));
}
double real_field(const std::string& card, int at, int width) {
    return std::stod(card.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(width)));
}

TEST(PlaneCards, NodesFacesAndVelocitiesOfThePlaneZZero) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(4, -0.2));
    std::vector<int> map(s.NP, -1);
    STREWR(s.run(), s.NP, s.NET, s.GNODE, s.NEL, 8, s.CORD, map, s.step);
    EXPECT_EQ(plane_card_file_name(s.step), "STRE0001.DAT");
    const auto c = lines_of(read_file("STRE0001.DAT"));
    // Node cards (6I5, 3F10.4) in node order.
    std::vector<int> mapped;
    for (int n = 1; n <= s.NP; ++n)
        if (s.x(n, 2) == 0.0)
            mapped.push_back(n);
    ASSERT_EQ(mapped.size(), 44u);
    std::size_t at = 0;
    for (int n = 1; n <= s.NP; ++n)
        EXPECT_EQ(map[n - 1],
                  s.x(n, 2) == 0.0
                      ? static_cast<int>(std::find(mapped.begin(), mapped.end(), n) - mapped.begin()) + 1
                      : 0);
    for (std::size_t i = 0; i < mapped.size(); ++i, ++at) {
        const std::string& card = c[at];
        ASSERT_EQ(card.size(), 60u) << card;
        EXPECT_EQ(field(card, 0, 5), static_cast<int>(i + 1));
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(field(card, 5 * k, 5), 1);
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(real_field(card, 30 + 10 * d, 10), s.x(mapped[i], d), 5e-5);
    }
    EXPECT_EQ(c[at++], " C ELEMENTS");
    // Face cards (5I5): the elements of k = 1 (entries 1, 2, 5, 6 in the plane) and k = 2 (3, 4, 7, 8),
    // with the third and fourth map numbers exchanged.
    int face = 0;
    for (int e = 1; e <= s.NET; ++e) {
        const int k = (e - 1) / 10 % 5;
        if (k != 1 && k != 2)
            continue;
        const int* q = &s.NEL[9 * (e - 1)];
        const int m[4] = {k == 1 ? q[0] : q[2], k == 1 ? q[1] : q[3], k == 1 ? q[5] : q[7],
                          k == 1 ? q[4] : q[6]};
        const std::string& card = c[at++];
        ASSERT_EQ(card.size(), 25u) << card;
        EXPECT_EQ(field(card, 0, 5), ++face);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(field(card, 5 * (j + 1), 5), map[m[j] - 1]) << "element " << e;
    }
    EXPECT_EQ(face, 60);
    EXPECT_EQ(c[at++], " C VELOCITES");
    double vmax = 0.0;
    for (std::size_t i = 0; i < mapped.size(); ++i)
        for (int d = 1; d <= 2; ++d) {
            const std::string& card = c[at++];
            ASSERT_EQ(card.size(), 25u) << card;
            EXPECT_EQ(field(card, 0, 5), static_cast<int>(i + 1));
            EXPECT_EQ(field(card, 5, 5), d);
            EXPECT_EQ(field(card, 10, 5), 1);
            EXPECT_NEAR(real_field(card, 15, 10), s.g(d, mapped[i]), 5.1e-8);
            vmax = std::max(vmax, real_field(card, 15, 10));
        }
    EXPECT_GT(vmax, 0.5);
    // In free form: a leading blank, then the text (which starts with a blank) and the count.
    ASSERT_EQ(c[at].rfind("  TOTAL VELOCITIES ", 0), 0u) << c[at];
    EXPECT_EQ(reals(c[at].substr(18)), std::vector<double>{88});
    EXPECT_EQ(at + 1, c.size());
}

// Only Z exactly 0.0 is in the plane; an element with five entries there writes no face card.
TEST(PlaneCards, ExactPlaneAndFaceCounts) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(2, -0.2), 0);
    const int* q = &s.NEL[9 * 10];        // element 11 (k = 1): entries 1, 2, 5, 6 at z = 0
    s.CORD[3 * (q[2] - 1) + 2] = 0.0;     // its entry 3 into the plane too: five entries
    s.CORD[3 * (q[0] - 1) + 2] = 1.0e-12; // and its entry 1 just off it: four again, one of them new
    std::vector<int> map(s.NP);
    STREWR(s.run(), s.NP, s.NET, s.GNODE, s.NEL, 8, s.CORD, map, 12345);
    EXPECT_EQ(map[q[0] - 1], 0);
    EXPECT_GT(map[q[2] - 1], 0);
    const auto c = lines_of(read_file("STRE12345.DAT"));
    const auto at = std::find(c.begin(), c.end(), " C ELEMENTS");
    const auto end = std::find(c.begin(), c.end(), " C VELOCITES");
    ASSERT_NE(at, c.end());
    // Element 11 now has entries 2, 3, 5, 6 in the plane; elements 12 and 21 lose or gain one each.
    std::vector<std::string> faces(at + 1, end);
    bool found = false;
    for (const auto& card : faces)
        found = found || (field(card, 5, 5) == map[q[1] - 1] && field(card, 10, 5) == map[q[2] - 1] &&
                          field(card, 15, 5) == map[q[5] - 1] && field(card, 20, 5) == map[q[4] - 1]);
    EXPECT_TRUE(found);
    s.CORD[3 * (q[0] - 1) + 2] = 0.0; // five entries: no card for element 11
    STREWR(s.run(), s.NP, s.NET, s.GNODE, s.NEL, 8, s.CORD, map, 3);
    const auto c3 = lines_of(read_file("STRE0003.DAT"));
    const auto a3 = std::find(c3.begin(), c3.end(), " C ELEMENTS");
    const auto e3 = std::find(c3.begin(), c3.end(), " C VELOCITES");
    for (auto it = a3 + 1; it != e3; ++it)
        EXPECT_FALSE(field(*it, 5, 5) == map[q[0] - 1] && field(*it, 10, 5) == map[q[1] - 1]) << *it;
}

// Stations y = 0, 0.0019305 and 0.0037125 (the single-precision values): at each the nodes within
// 1.0E-7, with the values of their vy and vx equations, 0.0 where the velocity is prescribed.
TEST(VelocityProfiles, ThreeStationsOfASolvedDuct) {
    ScratchDir dir;
    BrickGrid g({BrickGrid::steps(2, 0.0, 0.001), std::vector<double>{0.0, 0.0019305, 0.0037125},
                 BrickGrid::steps(2, 0.0, 0.001)},
                {0, 1, 2}, {0, 1, 2}, {1, 1, 1});
    g.duct([](double, double) { return 1.0; });
    SolvedModel s = testing_support::solve(g);
    std::vector<double> U(s.NP * 6, 0.0);
    int neq = 0;
    for (int n = 1; n <= s.NP; ++n)
        for (int d = 1; d <= 3; ++d)
            if (const int k = s.ID[6 * (n - 1) + d - 1]; k > 0) {
                U[k - 1] = s.g(d, n);
                neq = std::max(neq, k);
            }
    U.resize(neq);
    s.run().units.open_memory(93);
    VPROFL(s.run(), s.CORD, U, s.NP, s.ID, 93, 0.75);
    const auto c = lines_of(s.run().units.memory_text(93));
    ASSERT_EQ(c[0].rfind(" TIME(S)= ", 0), 0u) << c[0];
    EXPECT_DOUBLE_EQ(reals(c[0].substr(10))[0], 0.75);
    std::size_t at = 1;
    int free_nodes = 0;
    for (int station = 1; station <= 3; ++station) {
        ASSERT_EQ(c[at].rfind(" X/XLM= ", 0), 0u) << c[at];
        EXPECT_EQ(reals(c[at++].substr(8)), std::vector<double>{static_cast<double>(station)});
        for (int n = 1; n <= s.NP; ++n) {
            if (std::fabs(s.x(n, 1) - kProfileStations[station - 1]) >= 1e-7)
                continue;
            const std::string& r = c[at++];
            ASSERT_EQ(r.size(), 5u + 4 * 13) << r;
            EXPECT_EQ(field(r, 0, 5), n);
            const bool has = s.ID[6 * (n - 1)] > 0;
            free_nodes += has;
            EXPECT_NEAR(real_field(r, 5, 13), has ? s.g(2, n) : 0.0, 5.01e-6 * std::fabs(s.g(2, n)) + 1e-300);
            EXPECT_NEAR(real_field(r, 18, 13), s.x(n, 0), 1e-12 + 5.01e-6 * s.x(n, 0));
            EXPECT_NEAR(real_field(r, 31, 13), has ? s.g(1, n) : 0.0,
                        5.01e-6 * std::fabs(s.g(1, n)) + 1e-300);
            if (!has) {
                EXPECT_EQ(real_field(r, 5, 13), 0.0);
            }
        }
    }
    EXPECT_EQ(at, c.size());
    EXPECT_EQ(free_nodes, 2); // the middle of the station y = 0.0019305 behind the inflow
}

} // namespace
} // namespace vykf

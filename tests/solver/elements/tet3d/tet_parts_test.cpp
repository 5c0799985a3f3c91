// Wall faces, the prism cut, the penalty pass totals, the point pressures and the element layout
// of the tetrahedral passes, against hand-computed values and geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "solver/base/layouts.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_pass_catalogue.h"
#include "solver/control/group_checks.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/elements/tet3d/g3splt.h"
#include "solver/elements/tet3d/g3tetp.h"
#include "solver/elements/tet3d/g3tetr.h"
#include "solver/elements/tet3d/tet_wall_faces.h"
#include "solver/elements/tet3d/tetmat.h"
#include "solver/output/prs3dt.h"
#include "tet_model.h"

namespace vykf {
namespace {

using testing_support::TetModel;

// The value after `key` in the listing (the last occurrence).
double listed(const std::string& text, const std::string& key) {
    const auto at = text.rfind(key);
    if (at == std::string::npos)
        return NAN;
    std::istringstream in(text.substr(at + key.size()));
    double v = NAN;
    in >> v;
    return v;
}

// Two tetrahedra A = (1, 2, 3, 4) and B = (2, 3, 4, 5) sharing the face 2-3-4; nodes 1 to 4 have
// all three velocities fixed, so at rest every face of A and the face 2-3-4 of B are wall faces.
struct TwoTets : ::testing::Test {
    std::vector<int> nel = {1, 2, 3, 4, 0, 2, 3, 4, 5, 0};
    std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
    std::vector<int> codes = std::vector<int>(30, 0);
    std::vector<int> indel = std::vector<int>(5, -7);
    std::vector<double> gnode = std::vector<double>(12 * 5, 0.0);
    TwoTets() {
        for (int n = 0; n < 4; ++n)
            codes[6 * n] = codes[6 * n + 1] = codes[6 * n + 2] = 1;
    }
    // The velocity of node n (1..5) at the current level.
    void velocity(int n, double vx, double vy, double vz) {
        gnode[gnode_at(kCurrent, kVx, n)] = vx;
        gnode[gnode_at(kCurrent, kVy, n)] = vy;
        gnode[gnode_at(kCurrent, kVz, n)] = vz;
    }
    WallFlow walls() const {
        return wall_flow(gnode, xyz, {}, 5, [&](int n) {
            return codes[6 * (n - 1)] == 1 && codes[6 * (n - 1) + 1] == 1 && codes[6 * (n - 1) + 2] == 1;
        });
    }
};

TEST_F(TwoTets, WallFaceCountsPerNode) {
    TWFCNT(nel, indel, 2, 5, 4, codes, walls());
    EXPECT_EQ(indel, (std::vector<int>{3, 4, 4, 4, 0}));
    // With vz free at node 4 only the face 1-2-3 is a wall face.
    codes[6 * 3 + 2] = 0;
    TWFCNT(nel, indel, 2, 5, 4, codes, walls());
    EXPECT_EQ(indel, (std::vector<int>{1, 1, 1, 0, 0}));
}

// Which faces are walls when the fixed velocities move: a face is a wall unless the prescribed
// velocity passes through it at one of its nodes by more than 1e-3 of the largest prescribed speed
// (a face moving in its own plane, a lid, stays a wall).
TEST_F(TwoTets, FacesWithPrescribedThroughFlowAreNoWalls) {
    struct Case {
        const char* what;
        double v4[3];  // velocity of node 4 (0, 0, 1); nodes 2 and 3 at rest
        double v1[3];  // velocity of node 1 (0, 0, 0)
        int expect[5]; // wall-face counts
    };
    // Faces of A: 1-3-4 (x = 0), 1-2-4 (y = 0), 1-2-3 (z = 0), 2-3-4 (inner, normal (1, 1, 1)).
    const Case cases[] = {
        {"node 4 along y: in x = 0, through y = 0 and 2-3-4", {0, 1, 0}, {0, 0, 0}, {2, 1, 2, 1, 0}},
        {"node 4 along x: in y = 0, through x = 0 and 2-3-4", {1, 0, 0}, {0, 0, 0}, {2, 2, 1, 1, 0}},
        {"node 4 along z: in x = 0 and y = 0, through 2-3-4", {0, 0, 1}, {0, 0, 0}, {3, 2, 2, 2, 0}},
        {"node 4 along (1, -1, 0): in 2-3-4, through x = 0 and y = 0",
         {1, -1, 0},
         {0, 0, 0},
         {1, 3, 3, 2, 0}},
        // Node 1 moving along z (through z = 0) sets the scale 1.
        {"a normal part of 5e-4 is none", {5e-4, 0, 0}, {0, 0, 1}, {2, 3, 3, 4, 0}},
        {"a normal part of 2e-3 is a through-flow", {2e-3, 0, 0}, {0, 0, 1}, {1, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        velocity(4, c.v4[0], c.v4[1], c.v4[2]);
        velocity(1, c.v1[0], c.v1[1], c.v1[2]);
        TWFCNT(nel, indel, 2, 5, 4, codes, walls());
        EXPECT_EQ(indel, (std::vector<int>(c.expect, c.expect + 5))) << c.what;
    }
}

// The shear flow v = (g z, 0, 0) at every node: the wall face 1-2-3 (z = 0, normal -z out of A)
// carries -mu dv_t/dn = mu g in x; the face y = 0 is a wall with none; the fluid passes through the
// face x = 0 and the inner face 2-3-4 at node 4, so they are no walls. Each corner takes the mean
// over its wall faces.
TEST_F(TwoTets, ShearOfALinearFlowIsTheMeanOverTheWallFaces) {
    const double mu = 2.0, g = 3.0;
    velocity(4, g, 0, 0);
    velocity(5, g, 0, 0);
    const WallFlow w = walls();
    TWFCNT(nel, indel, 2, 5, 4, codes, w);
    EXPECT_EQ(indel, (std::vector<int>{2, 2, 1, 1, 0}));
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run{1000, in, out, err};
    std::vector<double> v3aux(15, 0.0);
    // vx of the element's nodes, then vy, then vz.
    const std::vector<double> evA = {0, 0, 0, g, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<double> evB = {0, 0, g, g, 0, 0, 0, 0, 0, 0, 0, 0};
    TWFTRC(run, nel, 1, 4, 5, codes, evA, mu, xyz, indel, v3aux, w);
    TWFTRC(run, nel, 2, 4, 5, codes, evB, mu, xyz, indel, v3aux, w);
    const double expect[5] = {mu * g / 2.0, mu * g / 2.0, mu * g, 0.0, 0.0};
    for (int n = 0; n < 5; ++n) {
        EXPECT_NEAR(v3aux[3 * n], expect[n], 1e-14) << "node " << n + 1;
        EXPECT_NEAR(v3aux[3 * n + 1], 0.0, 1e-14) << "node " << n + 1;
        EXPECT_NEAR(v3aux[3 * n + 2], 0.0, 1e-14) << "node " << n + 1;
    }
}

// A 10-node tetrahedron on the wall z = 0 of the flow vx = g z + b z^2 (in the quadratic space):
// the shear at the wall is mu g at each corner of the wall face, whatever the element's size.
TEST(TetWallFaces, QuadraticElementGivesTheExactWallShear) {
    for (double h : {1.0, 0.1}) {
        const double c[4][3] = {{0, 0, 0}, {h, 0, 0}, {0, h, 0}, {0.3 * h, 0.2 * h, h}};
        const int edges[6][2] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
        std::vector<double> xyz;
        for (const auto& p : c)
            xyz.insert(xyz.end(), p, p + 3);
        for (const auto& e : edges)
            for (int d = 0; d < 3; ++d)
                xyz.push_back(0.5 * (c[e[0]][d] + c[e[1]][d]));
        std::vector<int> nel = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};
        // The wall face's corners 1 to 3 and its mid-edge nodes 5 to 7 are fixed.
        std::vector<int> codes(60, 0);
        for (int n : {0, 1, 2, 4, 5, 6})
            codes[6 * n] = codes[6 * n + 1] = codes[6 * n + 2] = 1;
        const double mu = 0.5, g = 2.0, b = -7.0;
        std::vector<double> ev(30, 0.0), gnode(12 * 10, 0.0);
        for (int i = 0; i < 10; ++i) {
            const double z = xyz[3 * i + 2];
            ev[i] = g * z + b * z * z;
            gnode[gnode_at(kCurrent, kVx, i + 1)] = ev[i];
        }
        const WallFlow walls = wall_flow(gnode, xyz, {}, 10, [&](int n) { return codes[6 * (n - 1)] == 1; });
        std::vector<int> indel(10, 0);
        TWFCNT(nel, indel, 1, 10, 10, codes, walls);
        EXPECT_EQ(indel, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
        // With a mid-edge node free the face is no wall.
        codes[6 * 5] = 0;
        TWFCNT(nel, indel, 1, 10, 10, codes, walls);
        EXPECT_EQ(indel, (std::vector<int>(10, 0)));
        codes[6 * 5] = 1;
        TWFCNT(nel, indel, 1, 10, 10, codes, walls);
        std::istringstream in;
        std::ostringstream out, err;
        vykf::Run run{1000, in, out, err};
        std::vector<double> v3aux(30, 0.0);
        TWFTRC(run, nel, 1, 10, 10, codes, ev, mu, xyz, indel, v3aux, walls);
        for (int n = 0; n < 10; ++n) {
            EXPECT_NEAR(v3aux[3 * n], n < 3 ? mu * g : 0.0, 1e-12) << "h " << h << " node " << n + 1;
            EXPECT_NEAR(v3aux[3 * n + 1], 0.0, 1e-12) << "h " << h << " node " << n + 1;
            EXPECT_NEAR(v3aux[3 * n + 2], 0.0, 1e-12) << "h " << h << " node " << n + 1;
        }
    }
}

TEST(PrismCut, TetrahedraFillThePrismAndFollowTheLowestNode) {
    // A slanted prism: bottom triangle at z = 0, top shifted and at z = 2.
    const std::vector<double> base = {0, 0, 0, 2, 0, 0, 0, 1, 0, 0.3, 0.2, 2, 2.3, 0.2, 2, 0.3, 1.2, 2};
    const double volume = 0.5 * 2 * 1 * 2;
    // Every assignment of the six node numbers to the six positions that keeps them a prism
    // (rotations and the exchange of the triangles), with several numberings.
    const int numberings[][6] = {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, {3, 1, 2, 6, 4, 5},
                                 {4, 6, 5, 1, 3, 2}, {2, 6, 1, 5, 3, 4}, {5, 3, 6, 2, 1, 4}};
    for (const auto& num : numberings) {
        std::vector<double> xyz(18);
        for (int p = 0; p < 6; ++p)
            for (int d = 0; d < 3; ++d)
                xyz[3 * (num[p] - 1) + d] = base[3 * p + d];
        const int P[6] = {num[0], num[1], num[2], num[3], num[4], num[5]};
        int tets[3][4];
        prism_tetrahedra(P, xyz, tets);
        double sum = 0.0;
        std::set<std::pair<int, int>> edges;
        for (auto& t : tets) {
            const double v = tet_volume(t, xyz);
            EXPECT_GT(v, 1e-9);
            sum += v;
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j)
                    edges.insert({std::min(t[i], t[j]), std::max(t[i], t[j])});
        }
        EXPECT_NEAR(sum, volume, 1e-12);
        // Each quadrilateral side (positions a, b on the bottom, a + 3, b + 3 on top) is cut by the
        // diagonal through its lowest node, and only by it.
        for (int a = 0; a < 3; ++a) {
            const int b = (a + 1) % 3;
            const int q[4] = {P[a], P[b], P[b + 3], P[a + 3]};
            const int low = *std::min_element(q, q + 4);
            const int lowpos = static_cast<int>(std::find(q, q + 4, low) - q);
            const int opposite = q[(lowpos + 2) % 4];
            const int other1 = q[(lowpos + 1) % 4], other2 = q[(lowpos + 3) % 4];
            EXPECT_TRUE(edges.count({std::min(low, opposite), std::max(low, opposite)}));
            EXPECT_FALSE(edges.count({std::min(other1, other2), std::max(other1, other2)}));
        }
    }
    // The record (1, 2, 3, 3, 5, 6, 7, 7) of a right prism: (1, 2, 3, 7), (1, 2, 7, 6), (1, 6, 7, 5).
    std::vector<double> xyz(21, 0.0);
    const double pts[7][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    for (int n = 0; n < 7; ++n)
        for (int d = 0; d < 3; ++d)
            xyz[3 * n + d] = pts[n][d];
    const int P[6] = {1, 2, 3, 5, 6, 7};
    int tets[3][4];
    prism_tetrahedra(P, xyz, tets);
    const std::set<int> want[3] = {{1, 2, 3, 7}, {1, 2, 7, 6}, {1, 6, 7, 5}};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(std::set<int>(tets[k], tets[k] + 4), want[k]);
}

TEST(PenaltyPass, ListingTotalsAreTheVolumeAndTheLoadedArea) {
    TetModel m;
    m.PENALT = 1e6;
    m.tet_box(2, 1, 1, 2.0, 1.0, 1.0, 4);
    // Load the faces on x = 2: the record names the element and the face's three corners.
    for (int e = 1; e <= m.NET; ++e) {
        std::vector<int> on;
        for (int k = 0; k < 4; ++k) {
            const int n = m.NEL[5 * (e - 1) + k];
            if (std::fabs(m.x(n) - 2.0) < 1e-12)
                on.push_back(n);
        }
        if (on.size() == 3)
            m.NGPSI.insert(m.NGPSI.end(), {e, on[0], on[1], on[2], 0, 0, 0, 0});
    }
    m.MAXSIL = static_cast<int>(m.NGPSI.size() / 8);
    ASSERT_EQ(m.MAXSIL, 2);
    for (int n = 1; n <= m.NP; ++n)
        m.CODES[6 * (n - 1) + 3] = m.CODES[6 * (n - 1) + 4] = 1;
    m.number();
    ElementGroupArgs a = m.args();
    G3TETP(m.run, a);
    const std::string lst = m.listing();
    // The 4-node volume weight holds 1/6 in single precision: a relative excess of 2.98e-8.
    EXPECT_NEAR(listed(lst, "zapre= "), 2.0 * (1.0 + 2.98e-8), 1e-9) << lst;
    EXPECT_NEAR(listed(lst, "povrs= "), 1.0, 1e-12);
    EXPECT_NEAR(listed(lst, "povrsila= "), 0.0, 1e-12); // a fluid at rest carries no traction
}

TEST(PenaltyPass, InvertedElementIsReported) {
    TetModel m;
    m.PENALT = 1e6;
    m.set_nodes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    m.set_elements({1, 3, 2, 4, 0}, 4); // two corners exchanged
    m.number();
    ElementGroupArgs a = m.args();
    G3TETP(m.run, a);
    EXPECT_NE(m.out.str().find("determinante less then zero for element"), std::string::npos) << m.out.str();
    // The element still enters with its volume.
    EXPECT_NEAR(listed(m.listing(), "zapre= "), 1.0 / 6.0 * (1.0 + 2.98e-8), 1e-9);
}

// A flat element (its four corners in one plane) has no volume to integrate: every pass stops at
// it, naming the element on the console error stream, instead of dividing by its determinant.
TEST(TetPasses, FlatElementStopsEveryPass) {
    struct Case {
        const char* name;
        double penalt;
        int metod;
    };
    for (const Case& c : {Case{"G3TETR", 0.0, 1}, Case{"G3TETP", 1e6, 1}, Case{"G3SPLT", 0.0, 1}}) {
        SCOPED_TRACE(c.name);
        TetModel m;
        m.PENALT = c.penalt;
        m.set_nodes({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}); // all in z = 0
        if (std::string(c.name) == "G3SPLT")
            m.set_elements({1, 2, 3, 4, 0, 0, 0, 0, 0}, 8); // a tetrahedron record of an 8-node group
        else
            m.set_elements({1, 2, 3, 4, 0}, 4);
        m.number();
        ElementGroupArgs a = m.args();
        try {
            if (std::string(c.name) == "G3TETR")
                G3TETR(m.run, a);
            else if (std::string(c.name) == "G3TETP")
                G3TETP(m.run, a);
            else
                G3SPLT(m.run, a);
            ADD_FAILURE() << "no stop";
        } catch (const RunStop& stop) {
            EXPECT_EQ(stop.kind(), StopKind::Fatal);
            EXPECT_NE(stop.message().find("ELEMENT 1: THE JACOBIAN DETERMINANT IS"), std::string::npos)
                << stop.message();
        }
    }
}

// A uniform translation with a uniform temperature is a steady solution of the momentum and
// energy equations: every pass leaves a zero vector.
struct RestCase {
    const char* name;
    int n;
    double penalt;
    bool split;
    int metod = 1;
};

class UniformState : public ::testing::TestWithParam<RestCase> {};

TEST_P(UniformState, HasZeroResidual) {
    const RestCase c = GetParam();
    TetModel m;
    m.PENALT = c.penalt;
    m.heat = true;
    m.CC = 2.0;
    m.AKT = 0.5;
    m.NSTAC = 0;
    m.DT = 0.1;
    if (c.split)
        m.prism_box(2, 1, 1, 1.0, 1.0, 1.0);
    else
        m.tet_box(1, 1, 1, 1.0, 1.0, 1.0, c.n);
    for (int n = 1; n <= m.NP; ++n) {
        for (int lvl = 1; lvl <= 2; ++lvl) {
            m.value(lvl, 1, n) = 0.7;
            m.value(lvl, 2, n) = -0.2;
            m.value(lvl, 3, n) = 0.4;
            m.value(lvl, 4, n) = 0.0;
            m.value(lvl, 5, n) = 3.0;
        }
    }
    m.number();
    ElementGroupArgs a = m.args();
    m.METOD = c.metod;
    if (c.split && c.metod == 4)
        G3SPL4(m.run, a);
    else if (c.split)
        G3SPLT(m.run, a);
    else if (c.penalt >= 1.0)
        G3TETP(m.run, a);
    else
        G3TETR(m.run, a);
    double big = 0.0;
    for (double r : m.RHS)
        big = std::max(big, std::fabs(r));
    EXPECT_LT(big, 1e-12 + 1e-15 * c.penalt); // round-off of the penalty blocks
}

INSTANTIATE_TEST_SUITE_P(
    Passes, UniformState,
    ::testing::Values(RestCase{"mixed4", 4, 0.0, false}, RestCase{"mixed10", 10, 0.0, false},
                      RestCase{"mixed11", 11, 0.0, false}, RestCase{"penalty4", 4, 1e6, false},
                      RestCase{"penalty10", 10, 1e6, false}, RestCase{"penalty11", 11, 1e6, false},
                      RestCase{"split", 8, 0.0, true}, RestCase{"split_penalty_segregated", 8, 1e6, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementSizes, DegreesOfFreedomOfEachCode) {
    EXPECT_EQ(tet_element_dofs(4), 20);
    EXPECT_EQ(tet_element_dofs(10), 44);
    EXPECT_EQ(tet_element_dofs(11), 55);
    EXPECT_EQ(tetmat_element_dofs(4), 27);
    EXPECT_EQ(tetmat_element_dofs(5), 24);
    EXPECT_EQ(tetmat_element_dofs(8), 36);
    EXPECT_EQ(tetmat_element_dofs(10), 44);
    EXPECT_EQ(tetmat_element_dofs(11), 55);
    EXPECT_EQ(tetmat_element_dofs(6), 0);
}

TEST(ElementSizes, NdesBelowTheElementStopsThePass) {
    TetModel m;
    m.NDES = 45;
    m.tet_box(1, 1, 1, 1.0, 1.0, 1.0, 11);
    m.number();
    ElementGroupArgs a = m.args();
    EXPECT_THROW(G3TETR(m.run, a), RunStop);
    EXPECT_NE(m.listing().find("55 DEGREES OF FREEDOM, MORE THAN NDES = 45"), std::string::npos)
        << m.listing();
}

// Point pressures: -PENALT div v at the four rule points, PRESE(1, e) their mean.
struct PressureCase {
    const char* name;
    int n;
};

class PointPressures : public ::testing::TestWithParam<PressureCase> {};

TEST_P(PointPressures, UniformExpansionAndTranslation) {
    TetModel m;
    m.IDPRIT = 1;
    m.tet_box(1, 1, 1, 1.0, 2.0, 1.5, GetParam().n);
    const double lam = 1e3;
    for (int n = 1; n <= m.NP; ++n) {
        m.value(2, 1, n) = m.x(n) + 5.0;
        m.value(2, 2, n) = m.y(n) - 1.0;
        m.value(2, 3, n) = m.z(n);
    }
    for (int pass = 0; pass < 2; ++pass) // a second step replaces, it does not add
        PRS3DT(m.run, m.GNODE, m.NEL, m.CCORD, {}, m.PRESE, m.NET, m.NP2DMX, m.IDPRIT, lam, 56, 1.0, 1);
    for (int e = 0; e < m.NET; ++e)
        EXPECT_NEAR(m.PRESE[e], -3.0 * lam, 1e-8 * lam) << "element " << e + 1;
    const std::string lst = m.listing();
    EXPECT_EQ(std::count(lst.begin(), lst.end(), '\n'), 2 * 4 * m.NET);
    EXPECT_NE(lst.find("         1         1 -0.30000E+04"), std::string::npos) << lst.substr(0, 200);
    // A translation gives no pressure.
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 1; d <= 3; ++d)
            m.value(2, d, n) = 0.25 * d;
    PRS3DT(m.run, m.GNODE, m.NEL, m.CCORD, {}, m.PRESE, m.NET, m.NP2DMX, m.IDPRIT, lam, 56, 1.0, 1);
    for (int e = 0; e < m.NET; ++e)
        EXPECT_NEAR(m.PRESE[e], 0.0, 1e-9 * lam);
}

INSTANTIATE_TEST_SUITE_P(Nodes, PointPressures,
                         ::testing::Values(PressureCase{"four", 4}, PressureCase{"ten", 10},
                                           PressureCase{"eleven", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vykf

namespace vykf {
namespace {

struct TetGroupCheck : ::testing::Test {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run{1000, in, out, err};
    TetGroupCheck() { run.units.open_memory(56); }
    std::string listing() const { return run.units.memory_text(56); }
};

TEST_F(TetGroupCheck, SplitPassesTakeTetrahedraAndPrismsOnly) {
    // A tetrahedron (fifth node 0), a prism (4 = 3, 8 = 7), a brick.
    const std::vector<int> nel = {1, 2, 3, 4, 0, 0, 0, 0, 0, 1, 2, 3, 3, 5,
                                  6, 7, 7, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
    EXPECT_NO_THROW(check_3d_group(run, 56, 2, 8, nel, 0.0, 1, 0, 45));
    EXPECT_THROW(check_3d_group(run, 56, 3, 8, nel, 0.0, 1, 0, 45), RunStop);
    EXPECT_NE(listing().find("ELEMENT 3 IS A BRICK"), std::string::npos) << listing();
    EXPECT_THROW(check_3d_group(run, 56, 3, 8, nel, 1e8, 4, 0, 45), RunStop); // G3SPL4
}

TEST_F(TetGroupCheck, TetrahedralGroupsNeedRoomForTheirElement) {
    const std::vector<int> nel(12, 1);
    EXPECT_NO_THROW(check_3d_group(run, 56, 1, 11, nel, 0.0, 1, 0, 55));
    EXPECT_THROW(check_3d_group(run, 56, 1, 11, nel, 1e8, 1, 0, 45), RunStop);
    EXPECT_NE(listing().find("55 DEGREES OF FREEDOM, MORE THAN NDES = 45"), std::string::npos) << listing();
    EXPECT_EQ(pass_element_dofs(ElementPass::G3TETR, 10), 44);
    EXPECT_EQ(pass_element_dofs(ElementPass::G3SPLT, 8), 27);
}

} // namespace
} // namespace vykf

namespace vykf {
namespace {

// A prism over the wall z = 0 in a shear flow u = (z, 0, 0): the bottom face (brick face t = +1,
// nodes 1, 2, 3, 3) is the only wall face; each of its corners gets minus the viscosity times the
// normal derivative of the tangential velocity, |du/dz| = 1, averaged over its counts (node 3
// stands twice in the face and is counted twice).
TEST(PrismWallFaces, ShearOfALinearProfile) {
    TetModel m;
    m.AMI = 0.7;
    m.set_nodes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1});
    m.set_elements({1, 2, 3, 3, 4, 5, 6, 6, 0}, 8);
    for (int n = 1; n <= m.NP; ++n) {
        m.value(2, 1, n) = m.z(n);
        if (m.z(n) == 0.0)
            for (int d = 1; d <= 3; ++d)
                m.CODES[6 * (n - 1) + d - 1] = 1;
        m.CODES[6 * (n - 1) + 3] = m.CODES[6 * (n - 1) + 4] = 1;
    }
    m.number();
    ElementGroupArgs a = m.args();
    G3SPLT(m.run, a);
    EXPECT_EQ(m.INDEL, (std::vector<int>{1, 1, 2, 0, 0, 0}));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_NEAR(std::fabs(m.V3AUX[3 * (n - 1)]), 0.7, 1e-6) << n;
        EXPECT_NEAR(m.V3AUX[3 * (n - 1) + 1], 0.0, 1e-12) << n;
        EXPECT_NEAR(m.V3AUX[3 * (n - 1) + 2], 0.0, 1e-12) << n;
    }
    for (int n = 4; n <= 6; ++n)
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(m.V3AUX[3 * (n - 1) + d], 0.0);
}

} // namespace
} // namespace vykf

namespace vykf {
namespace {

// A fluid at rest under the pressure p: a loaded face adds the integral of N_i (-p n) with n the
// face's outward normal, whatever face of the element it is and however its nodes are ordered.
// Linear element: p A / 3 at each face corner; quadratic element: 0 at the corners and p A / 3 at
// the mid-edge nodes.
class FaceLoad : public ::testing::TestWithParam<int> {};

TEST_P(FaceLoad, PressureActsAlongTheOutwardNormal) {
    const int N = GetParam();
    const double p = 2.5;
    const int faces[4][3] = {{1, 3, 4}, {1, 2, 4}, {1, 2, 3}, {2, 3, 4}};
    for (const auto& f : faces)
        for (int order = 0; order < 2; ++order) {
            TetModel m;
            m.PENALT = 1e3;
            m.tet_box(1, 1, 1, 1.0, 1.0, 1.0, N);
            // Keep only the first element, on the nodes it uses.
            m.NEL.resize(N + 1);
            m.NET = 1;
            for (int n = 1; n <= m.NP; ++n) {
                m.value(2, 4, n) = p;
                m.CODES[6 * (n - 1) + 4] = 1;
            }
            const int* rec = m.NEL.data();
            const int a = rec[f[0] - 1], b = rec[f[1] - 1], c = rec[f[2] - 1];
            m.NGPSI = order == 0 ? std::vector<int>{1, a, b, c, 0, 0, 0, 0}
                                 : std::vector<int>{1, c, b, a, 0, 0, 0, 0};
            m.MAXSIL = 1;
            m.number();
            ElementGroupArgs args = m.args();
            G3TETP(m.run, args);
            // Outward normal and area of the face.
            const double* P[4];
            for (int k = 0; k < 4; ++k)
                P[k] = &m.CCORD[3 * (rec[k] - 1)];
            const double* p1 = P[f[0] - 1];
            const double* p2 = P[f[1] - 1];
            const double* p3 = P[f[2] - 1];
            const double* p4 = P[10 - f[0] - f[1] - f[2] - 1];
            double u[3], w[3], n[3];
            for (int d = 0; d < 3; ++d)
                u[d] = p2[d] - p1[d], w[d] = p3[d] - p1[d];
            n[0] = u[1] * w[2] - u[2] * w[1];
            n[1] = u[2] * w[0] - u[0] * w[2];
            n[2] = u[0] * w[1] - u[1] * w[0];
            const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            const double area = 0.5 * len;
            double side = 0.0;
            for (int d = 0; d < 3; ++d)
                side += n[d] * (p4[d] - p1[d]);
            for (double& x : n)
                x *= (side > 0 ? -1.0 : 1.0) / len;
            std::set<int> on_face = {a, b, c};
            if (N == 10) {
                const int mids[6][2] = {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}};
                for (int k = 0; k < 6; ++k)
                    if (on_face.count(rec[mids[k][0] - 1]) && on_face.count(rec[mids[k][1] - 1]))
                        on_face.insert(rec[4 + k]);
            }
            for (int k = 0; k < N; ++k) {
                const int node = rec[k];
                double share = 0.0;
                if (on_face.count(node))
                    share = (N == 4 || k >= 4) ? area / 3.0 : 0.0;
                for (int d = 1; d <= 3; ++d) {
                    const int eq = m.id(d, node);
                    ASSERT_GT(eq, 0);
                    EXPECT_NEAR(m.RHS[eq - 1], -p * n[d - 1] * share, 1e-12)
                        << "face " << f[0] << f[1] << f[2] << " order " << order << " node " << k + 1
                        << " dof " << d;
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Elements, FaceLoad, ::testing::Values(4, 10));

} // namespace
} // namespace vykf

// The dormant run routines: the outlet switch by the flow direction and the moving body, both with
// their renumbering and profile, and the restart card's step window.
#include "solver/base/layouts.h"
#include "solver/control/older/boundary_switching.h"
#include "solver/control/older/step_window.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/skyline_profile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

// A row of n 4-node elements: bottom nodes 1..n+1, top nodes n+2..2n+2; element e has the nodes
// (e + n + 2, e + n + 1, e, e + 1), so |node 4 - node 1| = n + 1 elements make one strip. Every node
// has vx and vy numbered node by node (1..2 NP) and a pressure numbered behind them in reverse node
// order; the vy of every node is `vy`.
struct Row {
    int n, NP;
    std::vector<int> NEL, ID, MAXA, MHT;
    std::vector<double> GNODE;
    int NEQF = 0, NWKF = 0;
    Row(int elements, double vy) : n(elements), NP(2 * (elements + 1)) {
        for (int e = 1; e <= n; ++e)
            NEL.insert(NEL.end(), {e + n + 2, e + n + 1, e, e + 1, 0});
        ID.assign(6 * NP, 0);
        for (int k = 1; k <= NP; ++k) {
            ID[6 * (k - 1)] = 2 * k - 1;
            ID[6 * (k - 1) + 1] = 2 * k;
            ID[6 * (k - 1) + 3] = 3 * NP - k + 1;
        }
        NEQF = 3 * NP;
        MAXA.assign(NEQF + 1, 0);
        MHT.assign(NEQF + 1, 0);
        GNODE.assign(12 * NP, 0.0);
        for (int k = 1; k <= NP; ++k) {
            g(1, 1, k) = g(2, 1, k) = 1.0;
            g(1, 2, k) = g(2, 2, k) = vy;
        }
    }
    double& g(int level, int dof, int node) { return GNODE[gnode_at(level, dof, node)]; }
    int id(int dof, int node) const { return ID[6 * (node - 1) + dof - 1]; }
    void word(int e, int w) { NEL[5 * (e - 1) + 4] = w; }
};

struct QuietRun {
    std::istringstream in;
    std::ostringstream out, err;
    Run run{1000, in, out, err};
};

TEST(BNDSWT, NegativeFlowThroughTheSensorsClosesTheSwitchedElement) {
    for (double vy : {-1.0, 1.0}) {
        QuietRun q;
        Row r(3, vy);
        r.word(1, 1); // a sensor
        r.word(3, 2); // a switch: nodes 3, 4, 7, 8
        BNDSWT(q.run, r.GNODE, r.ID, r.NEL, 3, 2, 4, r.NEQF, r.NWKF, r.MHT, r.MAXA, 56, 24);
        const bool closed = vy < 0.0;
        // The velocities node by node from 1, the pressures behind them in their former order.
        int next = 0;
        for (int k = 1; k <= r.NP; ++k) {
            const bool shut = closed && (k == 3 || k == 4 || k == 7 || k == 8);
            for (int d : {1, 2}) {
                EXPECT_EQ(r.id(d, k), shut ? 0 : ++next) << vy << " node " << k << " dof " << d;
                EXPECT_EQ(r.g(1, d, k), shut ? 0.0 : d == 1 ? 1.0 : vy) << k;
                EXPECT_EQ(r.g(2, d, k), r.g(1, d, k)) << k;
            }
        }
        for (int k = r.NP; k >= 1; --k)
            EXPECT_EQ(r.id(4, k), ++next) << vy << " pressure of node " << k;
        EXPECT_EQ(r.NEQF, next);
        // The profile is the one MAXATE gives for the new numbering.
        std::vector<int> maxa(r.NEQF + 1), mht(r.NEQF + 1);
        int nwk = 0;
        MAXATE(maxa, mht, r.ID, r.NEL, 3, 4, r.NEQF, nwk, 6, 5, 0);
        EXPECT_EQ(r.NWKF, nwk);
        EXPECT_TRUE(std::equal(maxa.begin(), maxa.end() - 1, r.MAXA.begin()));
    }
}

TEST(BNDSWT, EachStripHasItsOwnSum) {
    // Six elements read as two strips of 3: only the first element's nodes give the strip length
    // (its fourth node is moved to make |node 4 - node 1| = 3). The sensor of the second strip sees
    // the flow going up and opens its switch again.
    QuietRun q;
    Row r(6, -1.0);
    r.NEL[3] = r.NEL[0] - 3;
    r.word(1, 1);
    r.word(2, 2);
    r.word(4, 1);
    r.word(5, 2);
    for (int k = 0; k < 4; ++k)
        r.g(2, 2, r.NEL[5 * 3 + k]) = 2.0;
    BNDSWT(q.run, r.GNODE, r.ID, r.NEL, 6, 2, 4, r.NEQF, r.NWKF, r.MHT, r.MAXA, 56, 100);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(r.id(1, r.NEL[5 * 1 + k]), 0) << "first switch, node " << r.NEL[5 * 1 + k];
        EXPECT_NE(r.id(1, r.NEL[5 * 4 + k]), 0) << "second switch, node " << r.NEL[5 * 4 + k];
    }
}

TEST(BNDSWT, Refusals) {
    QuietRun q;
    {
        Row r(3, -1.0);
        r.word(1, 1);
        const std::vector<int> before = r.ID;
        // More equations than the model holds: refused before anything changes.
        EXPECT_THROW(BNDSWT(q.run, r.GNODE, r.ID, r.NEL, 3, 2, 4, r.NEQF, r.NWKF, r.MHT, r.MAXA, 56, 23),
                     RunStop);
        EXPECT_EQ(r.ID, before);
        EXPECT_EQ(r.g(2, 1, 1), 1.0);
    }
    {
        Row r(3, -1.0);
        r.NEL[3] = r.NEL[0]; // strip length 0
        EXPECT_THROW(BNDSWT(q.run, r.GNODE, r.ID, r.NEL, 3, 2, 4, r.NEQF, r.NWKF, r.MHT, r.MAXA, 56, 24),
                     RunStop);
    }
    {
        Row r(3, -1.0);
        r.NEL[6] = 99; // a node outside the table
        EXPECT_THROW(BNDSWT(q.run, r.GNODE, r.ID, r.NEL, 3, 2, 4, r.NEQF, r.NWKF, r.MHT, r.MAXA, 56, 24),
                     RunStop);
    }
}

// 300 nodes on the line y = 0 at x = node - 1, chained by 4-node records. At t = 100 the body's
// centre is at (130, 0): nodes 121 to 141 lie within its radius 10.
TEST(MOVBOD, FreesTheWindowAndFixesTheNodesInTheBody) {
    QuietRun q;
    const int NP = 300;
    std::vector<int> NEL, ID(6 * NP, 0);
    std::vector<double> CORD(3 * NP, 0.0), GNODE(12 * NP, 0.5);
    for (int k = 1; k < NP; ++k)
        NEL.insert(NEL.end(), {k, k + 1, k + 1, k, 0});
    int neq = 0;
    for (int k = 1; k <= NP; ++k) {
        CORD[3 * (k - 1)] = k - 1;
        const bool fixed = k >= 150 && k <= 155; // reported and freed
        for (int d : {1, 2})
            ID[6 * (k - 1) + d - 1] = fixed ? 0 : ++neq;
    }
    int NEQF = neq, NWKF = 0;
    std::vector<int> MAXA(2 * NP + 1), MHT(2 * NP + 1);
    MOVBOD(q.run, GNODE, ID, CORD, NP, NEL, NP - 1, 4, NEQF, NWKF, MHT, MAXA, 100.0, 56, 2 * NP);
    const std::string con = q.out.str();
    for (int k = 121; k <= 141; ++k) {
        EXPECT_NE(
            con.find(" MOVING BODY = " + std::string(12 - std::to_string(k).size(), ' ') + std::to_string(k)),
            std::string::npos)
            << k;
        EXPECT_EQ(ID[6 * (k - 1)], 0) << k;
        EXPECT_EQ(GNODE[12 * (k - 1)], 0.0) << k;
    }
    int reported = 0;
    for (std::size_t p = con.find("STARI POLOZAJ="); p != std::string::npos;
         p = con.find("STARI POLOZAJ=", p + 1))
        ++reported;
    EXPECT_EQ(reported, 6);
    EXPECT_EQ(NEQF, 2 * (NP - 21));
    for (int k : {1, 120, 150, 155, 142, 300})
        EXPECT_GT(ID[6 * (k - 1)], 0) << k;
    EXPECT_EQ(GNODE[12 * 150], 0.5); // a freed node keeps its value
}

TEST(STPWIN, StepWindowOfTheRestartCard) {
    struct Case {
        int k, first, last;
        int bi3;
        double br21;
    };
    for (const Case c :
         {Case{2, 1, 9, 5, 2.5}, Case{3, 2, 10, 3, 3.75}, Case{1, 4, 4, 1, 1.25}, Case{0, 1, 9, 9, 1.25}}) {
        vykf::Run run;
        run.KORINT = c.k;
        run.KORPOC = c.first;
        run.KORKRA = c.last;
        run.BMPAR.br(21) = 1.25;
        STPWIN(run);
        EXPECT_EQ(run.BMPAR.bi(3), c.bi3) << c.k;
        EXPECT_EQ(run.BMPAR.br(21), c.br21) << c.k;
    }
}

} // namespace
} // namespace vykf

// The row-by-row coordinate assembly against ADDSTF on the same element matrices: the same terms as
// the skyline, the same right-hand side, and the diagonal 1e35 of a prescribed equation; with the
// element table, the prescribed-value mark and the record sum.
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/older/row_assembly.h"
#include "solver/linalg/older/skyline_dumps.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_unsym.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace vykf {
namespace {

// A strip of nx 4-node elements with every one of the 4 degrees of freedom of every node numbered
// node by node (entries 1, 2, 4 and 5 of ID).
struct Strip {
    int nx, NP, NET, NEQ = 0;
    std::vector<int> NEL, ID;
    explicit Strip(int n) : nx(n), NP(2 * (n + 1)), NET(n) {
        for (int e = 0; e < nx; ++e) // bottom row nodes 1..nx+1, top row nx+2..
            NEL.insert(NEL.end(), {e + 2 + nx + 1, e + 1 + nx + 1, e + 1, e + 2, 0});
        ID.assign(6 * NP, 0);
        for (int k = 0; k < NP; ++k)
            for (int d : kRowAssemblyDofs)
                ID[6 * k + d - 1] = ++NEQ;
    }
    // The element's equations in the element order of the 2D passes (vx of the nodes, vy, p, T).
    std::vector<int> LM(int e) const {
        std::vector<int> lm;
        for (int d : kRowAssemblyDofs)
            for (int i = 0; i < 4; ++i)
                lm.push_back(ID[6 * (NEL[5 * (e - 1) + i] - 1) + d - 1]);
        return lm;
    }
};

// Deterministic element matrices and vectors, different in every element.
struct Elements {
    explicit Elements(const Strip& strip) : s(strip) {}
    const Strip& s;
    std::vector<int> lm;
    std::vector<double> S, FE;
    ElementArrays operator()(int e) {
        lm = s.LM(e);
        const int n = static_cast<int>(lm.size());
        S.resize(n * n);
        FE.resize(n);
        for (int c = 0; c < n; ++c) {
            FE[c] = std::sin(1.0 + e + c);
            for (int r = 0; r < n; ++r)
                S[c * n + r] = (r == c ? 20.0 : 0.0) + std::cos(3.0 * e + 0.7 * r + 1.3 * c);
        }
        return ElementArrays{n, lm, S, FE};
    }
};

TEST(EQELEM, ElementsOfEachEquation) {
    const Strip s(3);
    std::vector<std::int32_t> table(9 * s.NEQ, -1);
    EQELEM(table, s.NEQ, s.ID, s.NP, s.NEL, s.NET, 4);
    auto list = [&](int node, int d) {
        const int q = s.ID[6 * (node - 1) + d - 1];
        const std::int32_t* t = table.data() + 9 * (q - 1);
        return std::vector<std::int32_t>(t, t + 1 + t[0]);
    };
    EXPECT_EQ(list(1, 1), (std::vector<std::int32_t>{1, 1}));    // a corner of the strip
    EXPECT_EQ(list(2, 4), (std::vector<std::int32_t>{2, 1, 2})); // shared by elements 1 and 2
    EXPECT_EQ(list(7, 5), (std::vector<std::int32_t>{2, 2, 3})); // top node 3 of the row
    EXPECT_EQ(table[9 * 0 + 2], 0);                              // unused places stay 0
}

TEST(EQELEM, RefusesAnEquationInMoreThanEightElements) {
    // Nine elements all holding node 1.
    std::vector<int> NEL, ID(6 * 10, 0);
    for (int e = 0; e < 9; ++e)
        NEL.insert(NEL.end(), {1, e + 2, e + 2, e + 2, 0});
    for (int k = 0; k < 10; ++k)
        ID[6 * k] = k + 1;
    std::vector<std::int32_t> table(90);
    EXPECT_THROW(EQELEM(table, 10, ID, 10, NEL, 9, 4), RunStop);
    EXPECT_NO_THROW(EQELEM(table, 10, ID, 10, NEL, 8, 4));
    EXPECT_EQ(table[0], 8);
    EXPECT_EQ(table[9], 1); // node 2 once, though it fills three places of element 1
    NEL[1] = 11;            // a node outside the table
    EXPECT_THROW(EQELEM(table, 10, ID, 10, NEL, 8, 4), RunStop);
}

TEST(PRESBG, MarksOnlyTheEquationsOfPrescribedValues) {
    const Strip s(1);
    const std::vector<int> NZAD = {2, 1, 1, 3, 5, 1}; // vx of node 2, T of node 3
    std::vector<double> V(s.NEQ, 0.0);
    for (int q = 1; q <= s.NEQ; ++q)
        PRESBG(q, NZAD, 2, s.ID, V);
    for (int q = 1; q <= s.NEQ; ++q) {
        const bool marked = q == s.ID[6 * 1 + 0] || q == s.ID[6 * 2 + 4];
        EXPECT_EQ(V[q - 1], marked ? 1e35 : 0.0) << q;
    }
    const std::vector<int> bad = {9, 1, 1};
    EXPECT_THROW(PRESBG(1, bad, 1, s.ID, V), RunStop);
}

TEST(SUMSIZ, FactorTimesTheFirstWordOfEachRecord) {
    const std::vector<std::int32_t> t = {4, 9, 9, 6, 9, 9, 100, 9};
    EXPECT_EQ(SUMSIZ(t, 3, 2, 5), 50);
    EXPECT_EQ(SUMSIZ(t, 3, 3, 2), 220);
    EXPECT_EQ(SUMSIZ(t, 3, 0, 2), 0);
    EXPECT_THROW(SUMSIZ(t, 3, 4, 1), RunStop);
}

TEST(ROWASM, SameTermsAndRightHandSideAsTheSkylineOfADDSTF) {
    const Strip s(3);
    vykf::Run run;
    // The live assembly: profile and ADDSTF of every element.
    std::vector<int> MAXA(s.NEQ + 1), MHT(s.NEQ + 1);
    int NWK = 0;
    MAXATE(MAXA, MHT, s.ID, s.NEL, s.NET, 4, s.NEQ, NWK, 6, 5, 0);
    std::vector<double> up(NWK, 0.0), lo(NWK, 0.0), rhs(s.NEQ, 0.0);
    Elements live{s};
    for (int e = 1; e <= s.NET; ++e) {
        const ElementArrays a = live(e);
        ADDSTF(up, rhs, lo, a.S, a.FE, MAXA, a.LM, a.N, 1);
    }
    std::map<std::pair<int, int>, double> sky;
    for (const SkylineTerm& t : skyline_terms(up, lo, MAXA, s.NEQ, 1e-12, false, "test"))
        sky[{t.row, t.col}] = t.value;

    // The row assembly, with the vx of node 2 prescribed.
    std::vector<std::int32_t> table(9 * s.NEQ);
    EQELEM(table, s.NEQ, s.ID, s.NP, s.NEL, s.NET, 4);
    const std::vector<int> NZAD = {2, 1, 1};
    const int fixed = s.ID[6 * 1];
    Elements rows{s};
    CoordinateSystem cs;
    ROWASM(
        run, s.NEQ, table, [&](int e) { return rows(e); }, NZAD, 1, s.ID, cs);

    ASSERT_EQ(cs.NZ, static_cast<std::int64_t>(sky.size()));
    for (std::int64_t k = 0; k < cs.NZ; ++k) {
        const int r = cs.row[k], c = cs.col[k];
        if (k > 0) {
            EXPECT_TRUE(r > cs.row[k - 1] || (r == cs.row[k - 1] && c > cs.col[k - 1])) << "order at " << k;
        }
        ASSERT_TRUE(sky.count({r, c})) << r << " " << c;
        if (r == fixed && c == fixed)
            EXPECT_EQ(cs.value[k], 1e35);
        else
            EXPECT_NEAR(cs.value[k], sky.at({r, c}), 1e-13) << r << " " << c;
    }
    for (int q = 1; q <= s.NEQ; ++q) {
        EXPECT_NEAR(cs.rhs[q - 1], rhs[q - 1], 1e-13) << q;
        const std::int64_t d = cs.diagonal[q - 1];
        EXPECT_EQ(cs.row[d], q);
        EXPECT_EQ(cs.col[d], q);
    }
}

TEST(ROWASM, RefusesAnEquationBeyondTheSystem) {
    const Strip s(1);
    vykf::Run run;
    std::vector<std::int32_t> table(9 * s.NEQ);
    EQELEM(table, s.NEQ, s.ID, s.NP, s.NEL, s.NET, 4);
    Elements rows{s};
    auto wrong = [&](int e) {
        ElementArrays a = rows(e);
        rows.lm.back() = s.NEQ + 1;
        return a;
    };
    CoordinateSystem cs;
    EXPECT_THROW(ROWASM(run, s.NEQ, table, wrong, {}, 0, s.ID, cs), RunStop);
}

} // namespace
} // namespace vykf

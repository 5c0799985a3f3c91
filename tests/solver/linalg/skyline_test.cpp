// Skyline profile, assembly and the two skyline solvers: the exact small systems, and random element
// assemblies checked against a dense assembly and a dense solve.
#include "solver/linalg/element_vector.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_threads.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/solver_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vykf {
namespace {

using Vec = std::vector<double>;
using IVec = std::vector<int>;

// ---------------------------------------------------------------------------------------------------
// Profile

// Four nodes, six entries a node, only vx numbered: node k carries equation k. Element 1 holds nodes
// 1 and 2 (equations 1, 2), element 2 nodes 2 and 4 (equations 2, 4); records of NNODE + 1 words.
struct Chain {
    IVec id = IVec(6 * 4, 0);
    IVec nel = {1, 2, 0, 2, 4, 0};
    Chain() {
        for (int k = 1; k <= 4; ++k)
            id[6 * (k - 1)] = k;
    }
};

TEST(SkylineProfile, ChainInSchemeU) {
    Chain c;
    IVec maxa(5, -7), mht(5, -7);
    int nwk = -1;
    MAXATE(maxa, mht, c.id, c.nel, 2, 2, 4, nwk, 6, 3, 56);
    EXPECT_EQ(IVec(mht.begin(), mht.begin() + 4), (IVec{0, 1, 0, 2}));
    EXPECT_EQ(IVec(maxa.begin(), maxa.begin() + 4), (IVec{1, 3, 4, 7}));
    EXPECT_EQ(nwk, 7);
}

TEST(SkylineProfile, ChainInSchemeS) {
    Chain c;
    IVec maxa(5, -7), mht(5, -7);
    int nwk = -1;
    COLHTS(maxa, mht, c.id, c.nel, 2, 2, 4, nwk, 6);
    EXPECT_EQ(maxa, (IVec{1, 2, 4, 5, 8}));
    EXPECT_EQ(nwk, 7);
    EXPECT_EQ(mht, maxa); // COLHTS leaves the addresses in both arrays
}

TEST(SkylineProfile, NoEquationsAndOneEquation) {
    IVec id(6, 0), nel = {1, 0};
    IVec maxa(2, 0), mht(2, 0);
    int nwk = -1;
    MAXATE(maxa, mht, id, nel, 1, 1, 0, nwk, 6, 2, 56);
    EXPECT_EQ(nwk, 0);
    COLHTS(maxa, mht, id, nel, 1, 1, 0, nwk, 6);
    EXPECT_EQ(nwk, 0);
    id[4] = 1; // the temperature of node 1 is equation 1
    MAXATE(maxa, mht, id, nel, 1, 1, 1, nwk, 6, 2, 56);
    EXPECT_EQ(nwk, 1);
    EXPECT_EQ(maxa[0], 1);
    COLHTS(maxa, mht, id, nel, 1, 1, 1, nwk, 6);
    EXPECT_EQ(nwk, 1);
    EXPECT_EQ(maxa, (IVec{1, 2}));
}

TEST(SkylineProfile, SharedNodeEmptySlotAndPrescribedElement) {
    // Nodes 1..5 with equations (vx, vy): node k -> 2k-1, 2k; node 5 fully prescribed.
    IVec id(6 * 5, 0);
    for (int k = 1; k <= 4; ++k) {
        id[6 * (k - 1)] = 2 * k - 1;
        id[6 * (k - 1) + 1] = 2 * k;
    }
    // Element 1: nodes 1, 2 and an empty slot; element 2: nodes 2, 4, 3 (shares node 2 only with
    // element 1); element 3: node 5 twice (adds nothing).
    IVec nel = {1, 2, 0, 0, 2, 4, 3, 0, 5, 5, 0, 0};
    IVec maxa(9), mht(9);
    int nwk = 0;
    MAXATE(maxa, mht, id, nel, 3, 3, 8, nwk, 6, 4, 56);
    // Equations 3, 4 (node 2) reach back to equation 1; 5..8 (nodes 3, 4) to equation 3.
    EXPECT_EQ(IVec(mht.begin(), mht.begin() + 8), (IVec{0, 1, 2, 3, 2, 3, 4, 5}));
    EXPECT_EQ(nwk, 8 + 20);
    // Only vy of each node (KDOF 2): equations 2, 4, 6, 8.
    MAXAT1(maxa, mht, id, nel, 3, 3, 8, nwk, 6, 4, 2);
    EXPECT_EQ(IVec(mht.begin(), mht.begin() + 8), (IVec{0, 0, 0, 2, 0, 2, 0, 4}));
}

// ---------------------------------------------------------------------------------------------------
// Exact small systems

TEST(Unsymmetric, DiagonalSystem) {
    IVec maxa = {1, 2, 0}, lm = {1, 2};
    Vec up(2), lo(2), rhs(2);
    ADDSTF(up, rhs, lo, Vec{2, 0, 0, 4}, Vec{2, 8}, maxa, lm, 2, 1);
    UACTCL(up, lo, rhs, maxa, 2, 1);
    UACTCL(up, lo, rhs, maxa, 2, 2);
    EXPECT_EQ(rhs, (Vec{1, 2}));
}

TEST(Unsymmetric, TwoByTwoFactorsAndSecondRightHandSide) {
    // [[4, 1], [2, 3]] column by column; one column of height 1 above the diagonal of equation 2.
    IVec maxa = {1, 3, 0}, lm = {1, 2};
    Vec up(3), lo(3), rhs(2);
    ADDSTF(up, rhs, lo, Vec{4, 2, 1, 3}, Vec{5, 5}, maxa, lm, 2, 1);
    EXPECT_EQ(up, (Vec{4, 1, 3}));
    EXPECT_EQ(lo, (Vec{4, 2, 3}));
    UACTCL(up, lo, rhs, maxa, 2, 1);
    EXPECT_EQ(up, (Vec{4, 1, 2.5}));
    EXPECT_EQ(lo, (Vec{1.0, 0.5, 1.0}));
    UACTCL(up, lo, rhs, maxa, 2, 2);
    EXPECT_EQ(rhs, (Vec{1, 1}));
    // A second right-hand side from the kept factors: A (2, -1) = (7, 1).
    rhs = {7, 1};
    UACTCL(up, lo, rhs, maxa, 2, 2);
    EXPECT_DOUBLE_EQ(rhs[0], 2.0);
    EXPECT_DOUBLE_EQ(rhs[1], -1.0);
}

TEST(Unsymmetric, ZeroInLmAndVectorOnly) {
    IVec maxa = {1, 3, 0};
    Vec up(3), lo(3), rhs(2);
    // Local dof 2 is prescribed: only S(1,1) and S(3,3) of the 3 x 3 element reach equations 1, 2.
    const Vec s = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ADDSTF(up, rhs, lo, s, Vec{10, 20, 30}, maxa, IVec{1, 0, 2}, 3, 1);
    EXPECT_EQ(up, (Vec{1, 7, 9}));
    EXPECT_EQ(lo, (Vec{1, 3, 9}));
    EXPECT_EQ(rhs, (Vec{10, 30}));
    ADDSTF(up, rhs, lo, s, Vec{1, 1, 1}, maxa, IVec{1, 0, 2}, 3, 0);
    EXPECT_EQ(up, (Vec{1, 7, 9}));
    EXPECT_EQ(lo, (Vec{1, 3, 9}));
    EXPECT_EQ(rhs, (Vec{11, 31}));
}

TEST(Unsymmetric, EmptyEquationReturnsItsRightHandSide) {
    // Equation 2 has an empty row and column between two coupled equations 1 and 3.
    IVec maxa = {1, 2, 5, 0};
    Vec up(5), lo(5), rhs(3);
    ADDSTF(up, rhs, lo, Vec{2, 1, 1, 2}, Vec{3, 3}, maxa, IVec{1, 3}, 2, 1);
    rhs[1] = 7.5;
    UACTCL(up, lo, rhs, maxa, 3, 1);
    UACTCL(up, lo, rhs, maxa, 3, 2);
    EXPECT_DOUBLE_EQ(rhs[0], 1.0);
    EXPECT_EQ(rhs[1], 7.5);
    EXPECT_DOUBLE_EQ(rhs[2], 1.0);
}

TEST(Symmetric, TwoByTwoFactorsAndSolve) {
    IVec maxa = {1, 2, 4};
    Vec up = {4, 3, 2}, rhs = {6, 5};
    std::ostringstream console;
    SKYSYM(up, rhs, maxa, 2, 3, 1, 1, console);
    EXPECT_EQ(up, (Vec{4, 2, 0.5}));
    SKYSYM(up, rhs, maxa, 2, 3, 2, 1, console);
    EXPECT_EQ(rhs, (Vec{1, 1}));
    rhs = {10, 7}; // A (2, 1)
    SKYSYM(up, rhs, maxa, 2, 3, 2, 1, console);
    EXPECT_DOUBLE_EQ(rhs[0], 2.0);
    EXPECT_DOUBLE_EQ(rhs[1], 1.0);
    EXPECT_EQ(console.str(), "");
}

TEST(Symmetric, PackutAndAddsky) {
    const Vec s = {1, 2, 3, 4, 5, 6, 7, 8, 9}; // column by column
    Vec sp(6);
    PACKUT(s, sp, 3);
    EXPECT_EQ(sp, (Vec{1, 4, 7, 5, 8, 9}));

    // Equations 1, 2 in scheme S: MAXA = (1, 2, 4); SKYUP = (a11, a22, a12).
    IVec maxa = {1, 2, 4};
    Vec up(3), rhs(2);
    ADDSKY(up, maxa, rhs, sp, Vec{10, 20, 30}, IVec{2, 0, 1}, 3, 1);
    EXPECT_EQ(up, (Vec{9, 1, 7})); // S(3,3) -> (1,1), S(1,1) -> (2,2), S(1,3) -> (1,2)
    EXPECT_EQ(rhs, (Vec{30, 10}));
    ADDSKY(up, maxa, rhs, sp, Vec{1, 2, 3}, IVec{2, 0, 1}, 3, 0);
    EXPECT_EQ(up, (Vec{9, 1, 7}));
    EXPECT_EQ(rhs, (Vec{33, 11}));

    // Two local dofs on one equation: the packed S(1, 2) goes once onto the diagonal.
    Vec one(1), r1(1);
    IVec m1 = {1, 2};
    PACKUT(Vec{1, 2, 2, 3}, sp, 2);
    ADDSKY(one, m1, r1, sp, Vec{1, 1}, IVec{1, 1}, 2, 1);
    EXPECT_EQ(one[0], 1.0 + 2.0 + 3.0);
    EXPECT_EQ(r1[0], 2.0);
}

TEST(Symmetric, ZeroFirstPivotIsReportedThenReplaced) {
    // [[0, 1], [1, 2]]: equation 1 is reported with pivot 0; equation 2 divides by 1e-15.
    IVec maxa = {1, 2, 4};
    Vec up = {0, 2, 1}, rhs = {1, 2};
    std::ostringstream console;
    SKYSYM(up, rhs, maxa, 2, 3, 1, 1, console);
    EXPECT_EQ(up[0], 1e-15);
    EXPECT_EQ(up[2], 1.0 / 1e-15);
    EXPECT_EQ(up[1], 2.0 - 1.0 / 1e-15);
    const std::string text = console.str();
    const std::string first = "\n\n MATRIX OF SYSTEM IS NOT POSITIVE DEFINITION\n\n"
                              " PIVOT IS NOT POSITIVE FOR EQUATION NUM.   1\n\n"
                              " PIVOT=  0.000000000000D+00\n";
    ASSERT_GE(text.size(), first.size());
    EXPECT_EQ(text.substr(0, first.size()), first);
    EXPECT_NE(text.find("EQUATION NUM.   2\n\n PIVOT= -0.100000000000D+16\n"), std::string::npos) << text;
}

TEST(Symmetric, NegativeDiagonalMessageInBothLanguagesAndSolveGoesOn) {
    IVec maxa = {1, 2, 3};
    for (int ilang : {0, 1, 2}) {
        Vec up = {2, -4}, rhs = {2, 8};
        std::ostringstream console;
        SKYSYM(up, rhs, maxa, 2, 2, 1, ilang, console);
        SKYSYM(up, rhs, maxa, 2, 2, 2, ilang, console);
        EXPECT_EQ(rhs, (Vec{1, -2}));
        const std::string text = console.str();
        if (ilang == 0)
            EXPECT_EQ(text, "\n\n MATRICA SISTEMA NIJE POZITIVNO DEFINITNA\n\n"
                            " PIVOT NIJE POZITIVAN ZA JEDNACINU BR.   2\n\n"
                            " PIVOT= -0.400000000000D+01\n");
        else if (ilang == 1)
            EXPECT_EQ(text, "\n\n MATRIX OF SYSTEM IS NOT POSITIVE DEFINITION\n\n"
                            " PIVOT IS NOT POSITIVE FOR EQUATION NUM.   2\n\n"
                            " PIVOT= -0.400000000000D+01\n");
        else
            EXPECT_EQ(text, "");
    }
}

TEST(ElementVector, Addvec) {
    Vec f = {0, 0, 0, 0};
    ADDVEC(f, Vec{1.0, 5.0, 2.0}, IVec{3, 0, 3}, 3);
    EXPECT_EQ(f, (Vec{0, 0, 3.0, 0}));
    ADDVEC(f, Vec{1.0}, IVec{1}, 0);
    ADDVEC(f, Vec{1.0, 1.0}, IVec{0, 0}, 2);
    EXPECT_EQ(f, (Vec{0, 0, 3.0, 0}));
}

// ---------------------------------------------------------------------------------------------------
// Random assemblies against a dense assembly and a dense solve

// Dense n x n matrix, entry (r, c) at r * n + c, 0-based.
struct Dense {
    int n;
    Vec a;
    explicit Dense(int n_) : n(n_), a(static_cast<size_t>(n_) * n_) {}
    double& operator()(int r, int c) { return a[static_cast<size_t>(r) * n + c]; }
};

// Gaussian elimination with partial pivoting.
Vec dense_solve(Dense m, Vec b) {
    const int n = m.n;
    for (int k = 0; k < n; ++k) {
        int p = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(m(i, k)) > std::fabs(m(p, k)))
                p = i;
        for (int c = 0; c < n; ++c)
            std::swap(m(k, c), m(p, c));
        std::swap(b[k], b[p]);
        for (int i = k + 1; i < n; ++i) {
            const double f = m(i, k) / m(k, k);
            for (int c = k; c < n; ++c)
                m(i, c) -= f * m(k, c);
            b[i] -= f * b[k];
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        for (int c = k + 1; c < n; ++c)
            b[k] -= m(k, c) * b[c];
        b[k] /= m(k, k);
    }
    return b;
}

struct RandomCase {
    int neq;
    int elements;
    int order;        // element order N
    double zero_lm;   // chance that a local dof is prescribed
    double repeat_lm; // chance that a local dof repeats an earlier equation of the element
    double zero_term; // chance that an element term is exactly 0
    unsigned seed;
};

struct Element {
    IVec lm;
    Vec s, fe;
};

// Random elements; symmetric ones for the symmetric path. Then a 1 x 1 element per equation makes
// the assembled matrix diagonally dominant by rows and columns, so both factorisations are stable.
std::vector<Element> random_elements(const RandomCase& rc, bool symmetric) {
    std::mt19937 gen(rc.seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0), p(0.0, 1.0);
    std::uniform_int_distribution<int> eq(1, rc.neq);
    std::vector<Element> els;
    for (int e = 0; e < rc.elements; ++e) {
        Element el;
        const int n = rc.order;
        // A local window of equations keeps the profile banded, as a mesh would.
        const int centre = eq(gen);
        std::uniform_int_distribution<int> near(std::max(1, centre - 6), std::min(rc.neq, centre + 6));
        for (int i = 0; i < n; ++i) {
            int q = near(gen);
            if (i > 0 && p(gen) < rc.repeat_lm)
                q = el.lm[std::uniform_int_distribution<int>(0, i - 1)(gen)];
            if (p(gen) < rc.zero_lm)
                q = 0;
            el.lm.push_back(q);
        }
        el.s.assign(static_cast<size_t>(n) * n, 0.0);
        for (int c = 0; c < n; ++c)
            for (int r = symmetric ? c : 0; r < n; ++r) {
                const double v = p(gen) < rc.zero_term ? 0.0 : u(gen);
                el.s[static_cast<size_t>(c) * n + r] = v;
                if (symmetric)
                    el.s[static_cast<size_t>(r) * n + c] = v;
            }
        for (int i = 0; i < n; ++i)
            el.fe.push_back(u(gen));
        els.push_back(std::move(el));
    }
    return els;
}

// The profile of the elements through MAXATE (or COLHTS): node k carries equation k in a table of
// one entry a node, node neq + 1 none; each element's nodes follow its LM.
void profile(const RandomCase& rc, const std::vector<Element>& els, bool scheme_s, IVec& maxa, int& nwk) {
    const int nstrid = rc.order + 1;
    IVec id(rc.neq + 1);
    for (int k = 1; k <= rc.neq; ++k)
        id[k - 1] = k;
    IVec nel;
    for (const auto& el : els) {
        for (int q : el.lm)
            nel.push_back(q > 0 ? q : rc.neq + 1);
        nel.push_back(0);
    }
    // The diagonal elements: one node each, in records of the same length.
    for (int q = 1; q <= rc.neq; ++q) {
        nel.push_back(q);
        for (int k = 1; k < nstrid; ++k)
            nel.push_back(0);
    }
    const int ne = static_cast<int>(els.size()) + rc.neq;
    maxa.assign(rc.neq + 1, 0);
    IVec mht(rc.neq + 1);
    if (scheme_s)
        COLHTS(maxa, mht, id, nel, ne, rc.order, rc.neq, nwk, 1);
    else
        MAXATE(maxa, mht, id, nel, ne, rc.order, rc.neq, nwk, 1, nstrid, 56);
}

// Diagonal terms that make the dense matrix dominant by rows and columns.
Vec dominant_diagonal(Dense& d) {
    Vec diag(d.n);
    for (int r = 0; r < d.n; ++r)
        for (int c = 0; c < d.n; ++c)
            if (r != c)
                diag[r] += std::fabs(d(r, c)) + std::fabs(d(c, r));
    for (int r = 0; r < d.n; ++r) {
        diag[r] += 1.0 + std::fabs(d(r, r));
        d(r, r) += diag[r];
    }
    return diag;
}

class RandomAssembly : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomAssembly, UnsymmetricMatchesDense) {
    const RandomCase rc = GetParam();
    const auto els = random_elements(rc, false);
    IVec maxa;
    int nwk = 0;
    profile(rc, els, false, maxa, nwk);
    Vec up(nwk), lo(nwk), rhs(rc.neq);
    Dense d(rc.neq);
    Vec b(rc.neq);
    for (const auto& el : els) {
        ADDSTF(up, rhs, lo, el.s, el.fe, maxa, el.lm, rc.order, 1);
        for (int i = 0; i < rc.order; ++i) {
            if (el.lm[i] == 0)
                continue;
            b[el.lm[i] - 1] += el.fe[i];
            for (int j = 0; j < rc.order; ++j)
                if (el.lm[j] != 0)
                    d(el.lm[j] - 1, el.lm[i] - 1) += el.s[static_cast<size_t>(i) * rc.order + j];
        }
    }
    const Vec diag = dominant_diagonal(d);
    for (int q = 1; q <= rc.neq; ++q) {
        const double s = diag[q - 1], f = 0.0;
        ADDSTF(up, rhs, lo, {&s, 1}, {&f, 1}, maxa, IVec{q}, 1, 1);
    }
    // Entry by entry: inside the profile equal to the dense matrix, outside it zero in the dense one.
    for (int c = 1; c <= rc.neq; ++c) {
        const int top = c - (c > 1 ? maxa[c - 1] - maxa[c - 2] - 1 : 0);
        for (int r = 1; r <= c; ++r) {
            if (r < top) {
                EXPECT_EQ(d(r - 1, c - 1), 0.0);
                EXPECT_EQ(d(c - 1, r - 1), 0.0);
                continue;
            }
            const int a = maxa[c - 1] - c + r;
            // Repeated equations sum their terms in another order than the dense loop.
            EXPECT_NEAR(up[a - 1], d(r - 1, c - 1), 1e-13 * (1.0 + std::fabs(d(r - 1, c - 1))))
                << r << "," << c;
            EXPECT_NEAR(lo[a - 1], d(c - 1, r - 1), 1e-13 * (1.0 + std::fabs(d(c - 1, r - 1))))
                << c << "," << r;
        }
    }
    ASSERT_EQ(rhs, b);
    const Vec x = dense_solve(d, b);
    UACTCL(up, lo, rhs, maxa, rc.neq, 1);
    UACTCL(up, lo, rhs, maxa, rc.neq, 2);
    for (int q = 0; q < rc.neq; ++q)
        EXPECT_NEAR(rhs[q], x[q], 1e-10 * (1.0 + std::fabs(x[q])));
    // A second right-hand side from the kept factors.
    Vec b2(rc.neq);
    for (int q = 0; q < rc.neq; ++q)
        b2[q] = std::sin(q + 1.0);
    const Vec x2 = dense_solve(d, b2);
    UACTCL(up, lo, b2, maxa, rc.neq, 2);
    for (int q = 0; q < rc.neq; ++q)
        EXPECT_NEAR(b2[q], x2[q], 1e-10 * (1.0 + std::fabs(x2[q])));
}

TEST_P(RandomAssembly, SymmetricMatchesDense) {
    const RandomCase rc = GetParam();
    const auto els = random_elements(rc, true);
    IVec maxa;
    int nwk = 0;
    profile(rc, els, true, maxa, nwk);
    Vec up(nwk), rhs(rc.neq), b(rc.neq);
    Dense d(rc.neq);
    Vec sp;
    for (const auto& el : els) {
        const int n = rc.order;
        sp.assign(static_cast<size_t>(n) * (n + 1) / 2, 0.0);
        PACKUT(el.s, sp, n);
        ADDSKY(up, maxa, rhs, sp, el.fe, el.lm, n, 1);
        // Dense reference: each term of the upper triangle of the element once, mirrored off the
        // diagonal (two local dofs on one equation put their packed term once on its diagonal).
        for (int i = 0; i < n; ++i) {
            if (el.lm[i] <= 0)
                continue;
            b[el.lm[i] - 1] += el.fe[i];
            for (int j = i; j < n; ++j) {
                if (el.lm[j] <= 0)
                    continue;
                const int r = el.lm[i] - 1, c = el.lm[j] - 1;
                const double v = el.s[static_cast<size_t>(j) * n + i];
                d(r, c) += v;
                if (r != c)
                    d(c, r) += v;
            }
        }
    }
    const Vec diag = dominant_diagonal(d);
    for (int q = 1; q <= rc.neq; ++q) {
        const double s = diag[q - 1], f = 0.0;
        ADDSKY(up, maxa, rhs, {&s, 1}, {&f, 1}, IVec{q}, 1, 1);
    }
    for (int c = 1; c <= rc.neq; ++c) {
        const int height = maxa[c] - maxa[c - 1] - 1;
        for (int r = 1; r <= c; ++r) {
            if (r < c - height) {
                EXPECT_EQ(d(r - 1, c - 1), 0.0);
                continue;
            }
            EXPECT_NEAR(up[maxa[c - 1] + c - r - 1], d(r - 1, c - 1),
                        1e-13 * (1.0 + std::fabs(d(r - 1, c - 1))))
                << r << "," << c;
        }
    }
    ASSERT_EQ(rhs, b);
    const Vec x = dense_solve(d, b);
    std::ostringstream console;
    SKYSYM(up, rhs, maxa, rc.neq, nwk, 1, 1, console);
    SKYSYM(up, rhs, maxa, rc.neq, nwk, 2, 1, console);
    EXPECT_EQ(console.str(), ""); // the matrix is positive definite
    for (int q = 0; q < rc.neq; ++q)
        EXPECT_NEAR(rhs[q], x[q], 1e-10 * (1.0 + std::fabs(x[q])));
    Vec b2(rc.neq);
    for (int q = 0; q < rc.neq; ++q)
        b2[q] = std::cos(q + 1.0);
    const Vec x2 = dense_solve(d, b2);
    SKYSYM(up, b2, maxa, rc.neq, nwk, 2, 1, console);
    for (int q = 0; q < rc.neq; ++q)
        EXPECT_NEAR(b2[q], x2[q], 1e-10 * (1.0 + std::fabs(x2[q])));
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomAssembly,
                         ::testing::Values(RandomCase{1, 2, 1, 0.0, 0.0, 0.0, 1},         // one equation
                                           RandomCase{12, 10, 4, 0.0, 0.0, 0.0, 2},       // plain
                                           RandomCase{30, 25, 8, 0.2, 0.0, 0.1, 3},       // prescribed dofs
                                           RandomCase{30, 25, 8, 0.0, 0.3, 0.0, 4},       // repeated LM
                                           RandomCase{60, 40, 9, 0.15, 0.2, 0.2, 5},      // all of it
                                           RandomCase{80, 60, 16, 0.1, 0.1, 0.05, 6},     // long columns
                                           RandomCase{200, 150, 8, 0.05, 0.05, 0.0, 7})); // many columns

} // namespace
} // namespace vykf

namespace vykf {
namespace {

// Profiles of chosen column heights for the blocked factorisations: the shape of the heights, the
// diagonally dominant terms, and the product of the assembled matrix with a vector.
struct ShapedProfile {
    int nn;
    IVec h, maxa_u, maxa_s;
    Vec up, lo, sym;
    ShapedProfile(const IVec& heights, unsigned seed) : nn(static_cast<int>(heights.size())), h(heights) {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> value(-1.0, 1.0);
        int at = 0, hmax = 1;
        maxa_s.push_back(1);
        for (int j = 0; j < nn; ++j) {
            h[j] = std::min(h[j], j);
            hmax = std::max(hmax, h[j]);
            at += h[j] + 1;
            maxa_u.push_back(at);
            maxa_s.push_back(maxa_s.back() + h[j] + 1);
        }
        up.resize(static_cast<std::size_t>(at));
        lo.resize(up.size());
        sym.resize(up.size());
        for (int j = 0; j < nn; ++j) {
            const int diag = maxa_u[j] - 1;
            for (int t = 1; t <= h[j]; ++t) {
                up[diag - t] = value(gen);
                lo[diag - t] = value(gen);
            }
        }
        // Row and column sums of magnitudes below the diagonal, so every pivot stays large.
        for (int j = 0; j < nn; ++j) {
            const int diag = maxa_u[j] - 1;
            up[diag] = 2.0 * (hmax + 1) + value(gen);
            const int ds = maxa_s[j] - 1;
            sym[ds] = up[diag];
            for (int t = 1; t <= h[j]; ++t)
                sym[ds + t] = up[diag - t];
        }
    }
    // y = A x with A(r, j) = up and A(j, r) = lo for the rows r <= j of column j (scheme U).
    Vec times_unsymmetric(const Vec& x) const {
        Vec y(static_cast<std::size_t>(nn), 0.0);
        for (int j = 0; j < nn; ++j) {
            const int diag = maxa_u[j] - 1;
            y[j] += up[diag] * x[j];
            for (int t = 1; t <= h[j]; ++t) {
                y[j - t] += up[diag - t] * x[j];
                y[j] += lo[diag - t] * x[j - t];
            }
        }
        return y;
    }
    Vec times_symmetric(const Vec& x) const {
        Vec y(static_cast<std::size_t>(nn), 0.0);
        for (int j = 0; j < nn; ++j) {
            const int ds = maxa_s[j] - 1;
            y[j] += sym[ds] * x[j];
            for (int t = 1; t <= h[j]; ++t) {
                y[j - t] += sym[ds + t] * x[j];
                y[j] += sym[ds + t] * x[j - t];
            }
        }
        return y;
    }
};

// A random profile of nn columns of heights up to max_height (every 17th column from the 6th of
// height 0) with diagonally dominant values.
ShapedProfile random_profile(int nn, int max_height, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> height(0, max_height);
    IVec h(static_cast<std::size_t>(nn));
    for (int j = 0; j < nn; ++j)
        h[j] = j % 17 == 5 ? 0 : height(gen);
    return ShapedProfile(h, seed);
}

TEST(ParallelSkyline, UnsymmetricFactorsEqualTheSerialOnesToRoundOff) {
    const int nn = 700;
    for (const int threads : {2, 5}) {
        ShapedProfile p = random_profile(nn, 150, 7u + threads);
        Vec up2 = p.up, lo2 = p.lo;
        factorise_unsymmetric(p.up, p.lo, p.maxa_u, nn, 1);
        factorise_unsymmetric(up2, lo2, p.maxa_u, nn, threads);
        double scale = 0.0;
        for (double v : p.up)
            scale = std::max(scale, std::fabs(v));
        for (std::size_t k = 0; k < p.up.size(); ++k) {
            EXPECT_NEAR(up2[k], p.up[k], 1e-13 * scale) << "term " << k << ", " << threads << " threads";
            EXPECT_NEAR(lo2[k], p.lo[k], 1e-13) << "term " << k << ", " << threads << " threads";
        }
        // The serial reduction of the same right-hand side with both factors.
        Vec b(nn), b2;
        for (int i = 0; i < nn; ++i)
            b[i] = std::sin(0.1 * i);
        b2 = b;
        UACTCL(p.up, p.lo, b, p.maxa_u, nn, 2);
        UACTCL(up2, lo2, b2, p.maxa_u, nn, 2);
        for (int i = 0; i < nn; ++i)
            EXPECT_NEAR(b2[i], b[i], 1e-12 * (1.0 + std::fabs(b[i]))) << i;
    }
}

TEST(ParallelSkyline, SymmetricFactorsEqualTheSerialOnesToRoundOffWithTheSameMessages) {
    const int nn = 600;
    ShapedProfile p = random_profile(nn, 120, 11u);
    // Two non-positive pivots, reported in order whatever the threads.
    p.sym[p.maxa_s[40] - 1] = -1.0;
    p.sym[p.maxa_s[333] - 1] = 0.0;
    Vec serial = p.sym, parallel = p.sym;
    std::ostringstream serial_msg, parallel_msg;
    factorise_symmetric(serial, p.maxa_s, nn, 1, 1, serial_msg);
    factorise_symmetric(parallel, p.maxa_s, nn, 4, 1, parallel_msg);
    for (std::size_t k = 0; k < serial.size(); ++k)
        ASSERT_NEAR(parallel[k], serial[k], 1e-12 * (1.0 + std::fabs(serial[k]))) << "term " << k;
    EXPECT_EQ(parallel_msg.str(), serial_msg.str());
    EXPECT_NE(serial_msg.str().find("EQUATION NUM.  41"), std::string::npos) << serial_msg.str();
}

TEST(ParallelSkyline, SmallProfilesTakeOneThread) {
    EXPECT_EQ(skyline_threads(kParallelSkylineTerms - 1), 1);
    EXPECT_GE(skyline_threads(kParallelSkylineTerms), 1);
}

TEST(ParallelSkyline, BlockedFactorsDoNotDependOnTheThreadCount) {
    const int nn = 900;
    const ShapedProfile p = random_profile(nn, 200, 23u);
    Vec up1 = p.up, lo1 = p.lo;
    factorise_unsymmetric_in_blocks(up1, lo1, p.maxa_u, nn, 1);
    for (const int threads : {3, 16}) {
        Vec up = p.up, lo = p.lo;
        factorise_unsymmetric_in_blocks(up, lo, p.maxa_u, nn, threads);
        EXPECT_EQ(up, up1) << threads << " threads";
        EXPECT_EQ(lo, lo1) << threads << " threads";
    }
    // And the one-thread blocked factors are the serial ones to round-off.
    Vec up = p.up, lo = p.lo;
    factorise_unsymmetric(up, lo, p.maxa_u, nn, 1);
    for (std::size_t k = 0; k < up.size(); ++k) {
        EXPECT_NEAR(up1[k], up[k], 1e-12 * (1.0 + std::fabs(up[k]))) << k;
        EXPECT_NEAR(lo1[k], lo[k], 1e-12 * (1.0 + std::fabs(lo[k]))) << k;
    }
}

// The order skyline_blocks hands out its work in, whatever the threads: every column of a block is
// reduced by all the rows before the block, in ascending ranges that are finished when used, before
// the block is completed; each block is completed once, in order.
TEST(ParallelSkyline, BlockScheduleRespectsEveryDependency) {
    const int first = 1, last = 1000, block = 128, group = 2;
    for (const int threads : {1, 2, 7, 40}) {
        std::mutex m;
        std::vector<int> reduced_to(last, 0); // rows 0 .. reduced_to - 1 applied
        std::vector<int> completed;           // block starts, in completion order
        int finished_rows = first;            // rows 0 .. finished_rows - 1 are finished
        bool ok = true;
        const std::function<void(int, int, int, int)> outside = [&](int j, int r0, int r1, int j1) {
            std::lock_guard lock(m);
            for (int c = j; c < std::min(j + group, j1); ++c) {
                ok = ok && r0 == reduced_to[c] && r1 <= finished_rows && r1 <= c;
                reduced_to[c] = std::max(reduced_to[c], r1);
            }
        };
        const std::function<void(int, int)> inside = [&](int j0, int j1) {
            std::lock_guard lock(m);
            ok = ok && j0 == finished_rows;
            for (int c = j0; c < j1; ++c)
                ok = ok && reduced_to[c] == j0;
            finished_rows = j1;
            completed.push_back(j0);
        };
        skyline_blocks(first, last, block, group, threads, outside, inside);
        EXPECT_TRUE(ok) << threads << " threads";
        EXPECT_EQ(finished_rows, last) << threads << " threads";
        EXPECT_EQ(completed.size(), static_cast<std::size_t>((last - first + block - 1) / block));
    }
}

struct HeightShape {
    const char* name;
    std::function<int(int, std::mt19937&)> height; // of column j (0-based)
};

// Column heights that the blocks of kSkylineBlock columns, their groups and their pairs of rows meet:
// ragged heights with columns of height 0, a band, runs of height-0 columns across block edges with
// a tall column after them, steps like those of elements of several nodes, whole columns among
// empty ones, columns tall enough to go by row blocks after short ones, a band wider than two blocks
// and tails of tall columns.
const HeightShape kShapes[] = {
    {"ragged",
     [](int j, std::mt19937& g) { return j % 17 == 5 ? 0 : std::uniform_int_distribution<int>(0, 150)(g); }},
    {"band", [](int j, std::mt19937&) { return std::min(j, 150); }},
    {"empty runs across block edges",
     [](int j, std::mt19937&) {
         if ((j >= 120 && j < 137) || (j >= 250 && j < 262) || (j >= 383 && j < 386))
             return 0;
         return j == 137 || j == 262 || j == 386 ? j : 90 + j % 7;
     }},
    {"element steps", [](int j, std::mt19937&) { return 40 + (j % 27) * 5 - (j % 3) * 11; }},
    {"whole columns among empty ones",
     [](int j, std::mt19937&) { return j % 50 == 49 ? j : (j % 3 == 0 ? 0 : 3); }},
    {"tall columns after short ones", [](int j, std::mt19937&) { return j >= 600 ? 520 + j % 40 : j % 9; }},
    {"a band wider than two blocks", [](int j, std::mt19937&) { return std::min(j, 400); }},
    // Tails of tall columns that all start before the tail: by tiles of their products, a last
    // tile and quad that are partial, ragged tops inside a tile, empty columns among them.
    {"a tall tail of ragged tops with empty columns",
     [](int j, std::mt19937& g) {
         if (j < 557)
             return j % 30;
         return j % 13 == 0 ? 0 : std::uniform_int_distribution<int>(512, 556)(g);
     }},
    {"pressures last", [](int j, std::mt19937&) { return j < 540 ? 30 + j % 5 : j - (j - 540) / 2; }},
};

// The blocked factorisation (one and several threads) against the serial one to round-off, and both
// solving A x = b for a known x.
TEST(BlockedSkyline, UnsymmetricEqualsSerialAndSolvesAKnownSystem) {
    const int nn = 700; // a few blocks, the last one partial
    unsigned seed = 40;
    for (const HeightShape& shape : kShapes) {
        std::mt19937 gen(seed);
        IVec heights(nn);
        for (int j = 0; j < nn; ++j)
            heights[j] = shape.height(j, gen);
        const ShapedProfile p(heights, seed++);
        Vec x(nn);
        for (int i = 0; i < nn; ++i)
            x[i] = 1.0 + std::sin(0.37 * i);
        const Vec b = p.times_unsymmetric(x);
        Vec up_s = p.up, lo_s = p.lo;
        factorise_unsymmetric(up_s, lo_s, p.maxa_u, nn, 1);
        double scale = 0.0;
        for (double v : up_s)
            scale = std::max(scale, std::fabs(v));
        Vec up_1, lo_1;
        for (const int threads : {1, 3}) {
            Vec up = p.up, lo = p.lo;
            factorise_unsymmetric_in_blocks(up, lo, p.maxa_u, nn, threads);
            if (threads == 1) {
                up_1 = up;
                lo_1 = lo;
            } else {
                EXPECT_EQ(up, up_1) << shape.name << ": the factors depend on the thread count";
                EXPECT_EQ(lo, lo_1) << shape.name << ": the factors depend on the thread count";
            }
            for (std::size_t k = 0; k < up.size(); ++k) {
                ASSERT_NEAR(up[k], up_s[k], 1e-13 * scale) << shape.name << ", term " << k;
                ASSERT_NEAR(lo[k], lo_s[k], 1e-13) << shape.name << ", term " << k;
            }
            Vec sol = b;
            UACTCL(up, lo, sol, p.maxa_u, nn, 2);
            for (int i = 0; i < nn; ++i)
                ASSERT_NEAR(sol[i], x[i], 1e-11) << shape.name << ", equation " << i + 1;
        }
        // The substitution of large profiles, on one and several threads.
        Vec sol_1;
        for (const int threads : {1, 3}) {
            Vec sol = b;
            substitute_unsymmetric(up_1, lo_1, sol, p.maxa_u, nn, threads);
            if (threads == 1)
                sol_1 = sol;
            else
                EXPECT_EQ(sol, sol_1) << shape.name << ": the solution depends on the thread count";
            for (int i = 0; i < nn; ++i)
                ASSERT_NEAR(sol[i], x[i], 1e-11) << shape.name << ", equation " << i + 1;
        }
    }
}

TEST(BlockedSkyline, SymmetricEqualsSerialAndSolvesAKnownSystem) {
    const int nn = 700;
    unsigned seed = 60;
    for (const HeightShape& shape : kShapes) {
        std::mt19937 gen(seed);
        IVec heights(nn);
        for (int j = 0; j < nn; ++j)
            heights[j] = shape.height(j, gen);
        const ShapedProfile p(heights, seed++);
        Vec x(nn);
        for (int i = 0; i < nn; ++i)
            x[i] = 1.0 - std::cos(0.23 * i);
        const Vec b = p.times_symmetric(x);
        Vec serial = p.sym;
        std::ostringstream none;
        factorise_symmetric(serial, p.maxa_s, nn, 1, 1, none);
        double scale = 0.0;
        for (double v : serial)
            scale = std::max(scale, std::fabs(v));
        Vec one_thread;
        for (const int threads : {1, 3}) {
            Vec a = p.sym;
            std::ostringstream msg;
            factorise_symmetric_in_blocks(a, p.maxa_s, nn, threads, 1, msg);
            if (threads == 1)
                one_thread = a;
            else
                EXPECT_EQ(a, one_thread) << shape.name << ": the factors depend on the thread count";
            EXPECT_EQ(msg.str(), "") << shape.name; // positive definite: no pivot message
            for (std::size_t k = 0; k < a.size(); ++k)
                ASSERT_NEAR(a[k], serial[k], 1e-13 * scale) << shape.name << ", term " << k;
            Vec sol = b;
            SKYSYM(a, sol, p.maxa_s, nn, 0, 2, 1, msg);
            for (int i = 0; i < nn; ++i)
                ASSERT_NEAR(sol[i], x[i], 1e-11) << shape.name << ", equation " << i + 1;
        }
    }
}

// The profile arrays are cleared up to NWK on several threads for a large profile: every term
// before NWK becomes 0 and none after it changes, at the edges of the spans too.
TEST(SolverThreads, ClearProfileClearsExactlyTheProfile) {
    const char* saved = std::getenv("OMP_NUM_THREADS");
    const std::string keep = saved ? saved : "";
    setenv("OMP_NUM_THREADS", "3", 1);
    const std::int64_t size = kParallelSkylineTerms + 3 * (1 << 18) + 17;
    for (const std::int64_t n :
         {std::int64_t{0}, std::int64_t{5}, kParallelSkylineTerms - 1, kParallelSkylineTerms,
          kParallelSkylineTerms + (1 << 18) + 1, size, size + 10}) {
        SCOPED_TRACE(n);
        Vec a(static_cast<std::size_t>(size), 7.0);
        clear_profile(a, n);
        const std::int64_t cleared = std::min(n, size);
        const auto first_kept = std::find_if(a.begin(), a.end(), [](double v) { return v != 0.0; });
        EXPECT_EQ(first_kept - a.begin(), cleared);
        EXPECT_TRUE(std::all_of(a.begin() + cleared, a.end(), [](double v) { return v == 7.0; }));
    }
    if (saved)
        setenv("OMP_NUM_THREADS", keep.c_str(), 1);
    else
        unsetenv("OMP_NUM_THREADS");
}

TEST(SolverThreads, EnvironmentFixesTheCountAndIdleCoresAreBounded) {
    const char* saved = std::getenv("OMP_NUM_THREADS");
    const std::string keep = saved ? saved : "";
    setenv("OMP_NUM_THREADS", "3", 1);
    EXPECT_EQ(factorisation_threads(), 3);
    EXPECT_EQ(skyline_threads(kParallelSkylineTerms), 3);
    setenv("OMP_NUM_THREADS", "none", 1); // not a number: the idle cores decide
    const int n = factorisation_threads();
    EXPECT_GE(n, 1);
    EXPECT_LE(n, kMaxSolverThreads);
    const int idle = idle_cores();
    EXPECT_GE(idle, 1);
    EXPECT_LE(idle, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    if (saved)
        setenv("OMP_NUM_THREADS", keep.c_str(), 1);
    else
        unsetenv("OMP_NUM_THREADS");
}

} // namespace
} // namespace vykf

// Sparse assembler, its scratch file "sparse.bin" and the MUMPS driver.
#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/base/scratch_files.h"
#include "solver/linalg/element_vector.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_assembler.h"
#include "solver/linalg/sparse_solver.h"
#include "tests/solver/text_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

namespace fs = std::filesystem;
using Vec = std::vector<double>;
using IVec = std::vector<int>;

// Each test runs in a fresh directory of its own, since the scratch file goes to the current one.
class SparseTest : public ::testing::Test {
protected:
    testing_support::ScratchDir scratch_{"vykf_sparse"};
    std::string file_bytes() {
        std::ifstream f(vykf::sparse_scratch_name(run_), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::istringstream in_;
    std::ostringstream out_, err_;
    vykf::Run run_{1000, in_, out_, err_};
};

struct Key {
    int row, col;
    double value;
    bool operator==(const Key&) const = default;
};

std::vector<Key> keys(const Run& run) {
    std::vector<Key> k;
    for (const auto& e : sparse_entries(run))
        k.push_back({e.row, e.column, e.value});
    return k;
}

TEST_F(SparseTest, SumsSharedEntriesInRowMajorOrder) {
    sparse_init(run_, 0);
    // Element (3, 5): S = [[1, 2], [3, 4]]; element (5, 1): S = [[10, 0], [7, 8]].
    sparse_add_element(run_, 2, IVec{3, 5}, Vec{1, 3, 2, 4});
    sparse_add_element(run_, 2, IVec{5, 1}, Vec{10, 7, 0, 8});
    EXPECT_EQ(keys(run_),
              (std::vector<Key>{{1, 1, 8}, {1, 5, 7}, {3, 3, 1}, {3, 5, 2}, {5, 3, 3}, {5, 5, 14}}));
    int nz = -1;
    sparse_count(run_, nz);
    EXPECT_EQ(nz, 6);
    EXPECT_EQ(out_.str(), "Initializing Sparse Assembler...\n");
}

TEST_F(SparseTest, EntryRowsBeforeColumns) {
    sparse_init(run_, 0);
    const double one = 1.0;
    for (auto [r, c] : {std::pair{2, 4}, {1, 3}, {2, 1}}) {
        // A 2 x 2 element with only its (row 1, column 2) term set puts (LM(1), LM(2)).
        sparse_add_element(run_, 2, IVec{r, c}, Vec{0, 0, one, 0});
    }
    EXPECT_EQ(keys(run_), (std::vector<Key>{{1, 3, 1}, {2, 1, 1}, {2, 4, 1}}));
}

TEST_F(SparseTest, CancellingContributionsRemoveTheEntry) {
    sparse_init(run_, 0);
    sparse_add_element(run_, 1, IVec{2}, Vec{0.25});
    sparse_add_element(run_, 1, IVec{2}, Vec{-0.25});
    EXPECT_TRUE(keys(run_).empty());
    sparse_add_element(run_, 1, IVec{2}, Vec{3.0});
    EXPECT_EQ(keys(run_), (std::vector<Key>{{2, 2, 3.0}}));
}

TEST_F(SparseTest, PrescribedDofsZerosAndTheSymmetricFlag) {
    sparse_init(run_, 0);
    sparse_add_element(run_, 2, IVec{0, 0}, Vec{1, 2, 3, 4});
    sparse_add_element(run_, 2, IVec{1, 2}, Vec{0, 0, 0, 0});
    sparse_add_element(run_, 3, IVec{1, 0, 2}, Vec{1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(keys(run_), (std::vector<Key>{{1, 1, 1}, {1, 2, 7}, {2, 1, 3}, {2, 2, 9}}));
    // With the flag set only element rows j >= i (the lower triangle of S) enter.
    sparse_init(run_, 1);
    EXPECT_TRUE(keys(run_).empty());
    sparse_add_element(run_, 2, IVec{1, 2}, Vec{1, 2, 3, 4});
    EXPECT_EQ(keys(run_), (std::vector<Key>{{1, 1, 1}, {2, 1, 2}, {2, 2, 4}}));
}

TEST_F(SparseTest, FileBytes) {
    sparse_init(run_, 0);
    // Global [[2, -1], [0.5, 4]] from one element with LM (1, 2).
    sparse_add_element(run_, 2, IVec{1, 2}, Vec{2, 0.5, -1, 4});
    sparse_write(run_);
    sparse_kill(run_);
    std::string expect;
    auto rec = [&](std::int32_t r, std::int32_t c, double v) {
        const unsigned char b[16] = {static_cast<unsigned char>(r), 0, 0, 0,
                                     static_cast<unsigned char>(c), 0, 0, 0};
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        std::string s(reinterpret_cast<const char*>(b), 8);
        for (int i = 0; i < 8; ++i)
            s += static_cast<char>((bits >> (8 * i)) & 0xff);
        expect += s;
    };
    rec(1, 1, 2.0);
    rec(1, 2, -1.0);
    rec(2, 1, 0.5);
    rec(2, 2, 4.0);
    const std::string got = file_bytes();
    ASSERT_EQ(got.size(), 64u);
    EXPECT_EQ(got, expect);
    // 2.0 is 0x4000000000000000: its last byte is 0x40.
    EXPECT_EQ(static_cast<unsigned char>(got[15]), 0x40);
    EXPECT_TRUE(keys(run_).empty());
    EXPECT_EQ(out_.str(), "Initializing Sparse Assembler...\nKilling Sparse Assembler...\n");
    // The next solve's smaller set: the file holds its records only.
    sparse_init(run_, 0);
    sparse_add_element(run_, 2, IVec{1, 2}, Vec{0, 0.5, 0, 0});
    sparse_write(run_);
    EXPECT_EQ(file_bytes(), expect.substr(32, 16));
    sparse_kill(run_);
    sparse_init(run_, 0);
    sparse_write(run_);
    EXPECT_EQ(file_bytes(), "");
}

TEST_F(SparseTest, EmptySetWritesEmptyFileAndCountsZero) {
    const std::string name = vykf::sparse_scratch_name(run_);
    {
        std::ofstream old(name);
        old << "stale data";
    }
    int nz = -1;
    sparse_count(run_, nz); // no sparse_init in this run yet
    EXPECT_EQ(nz, 0);
    sparse_write(run_);
    EXPECT_TRUE(fs::exists(name));
    EXPECT_EQ(fs::file_size(name), 0u);
}

// Each run has a scratch file of its own in the current folder, which goes when the run ends; a
// file "sparse.bin" of the folder is never touched.
TEST_F(SparseTest, EachRunHasAScratchFileOfItsOwnThatGoesWithTheRun) {
    std::ofstream("sparse.bin") << "someone else's";
    std::string first, second;
    {
        std::istringstream in2;
        std::ostringstream out2, err2;
        vykf::Run other(1000, in2, out2, err2);
        sparse_init(run_, 0);
        sparse_add_element(run_, 1, IVec{1}, Vec{2.0});
        sparse_write(run_);
        sparse_init(other, 0);
        sparse_add_element(other, 1, IVec{1}, Vec{3.0});
        sparse_write(other);
        first = vykf::sparse_scratch_name(run_);
        second = vykf::sparse_scratch_name(other);
        EXPECT_NE(first, second);
        EXPECT_EQ(first.rfind("sparse-", 0), 0u) << first;
        EXPECT_EQ(fs::file_size(first), 16u);
        EXPECT_EQ(fs::file_size(second), 16u);
    }
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(testing_support::read_file("sparse.bin"), "someone else's");
}

TEST_F(SparseTest, UncreatableFileStopsTheRunAndKeepsTheSet) {
    run_.sparse_file = "no_such_folder/sparse.bin"; // a name in a folder that does not exist
    sparse_init(run_, 0);
    sparse_add_element(run_, 1, IVec{1}, Vec{2.0});
    try {
        sparse_write(run_);
        FAIL() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.exit_status(), 1);
    }
    EXPECT_NE(out_.str().find("Cannot open no_such_folder/sparse.bin file for writing!\n"),
              std::string::npos);
    EXPECT_EQ(keys(run_).size(), 1u);
}

TEST_F(SparseTest, RunsDoNotShareTheirSets) {
    std::istringstream in2;
    std::ostringstream out2, err2;
    vykf::Run other(1000, in2, out2, err2);
    sparse_init(run_, 0);
    sparse_init(other, 0);
    sparse_add_element(run_, 1, IVec{1}, Vec{2.0});
    int nz = -1;
    sparse_count(other, nz);
    EXPECT_EQ(nz, 0);
}

// The set after a sequence of fills equals the sums in element order, whether the fill follows the
// pattern of the one before (the next iteration), leaves it part-way (another numbering), stops early
// or is read in the middle: checked against a plain ordered map of the same contributions.
TEST_F(SparseTest, FixedPatternGivesTheSumsOfEveryFill) {
    struct Element {
        IVec lm;
        Vec s;
    };
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    auto value = [&] { return static_cast<double>(static_cast<int>(next() >> 24) - 128) / 16.0; };
    auto elements_of = [&](int count, int neq, int n) {
        std::vector<Element> e;
        for (int k = 0; k < count; ++k) {
            Element el;
            for (int i = 0; i < n; ++i)
                el.lm.push_back(
                    static_cast<int>(next() % static_cast<std::uint32_t>(neq + 1))); // 0: no equation
            for (int i = 0; i < n * n; ++i)
                el.s.push_back(next() % 4 == 0 ? 0.0 : value());
            e.push_back(el);
        }
        return e;
    };
    const std::vector<Element> a = elements_of(40, 12, 4), b = elements_of(25, 9, 3);
    auto fill_of = [](const std::vector<Element>& first, std::size_t take, const std::vector<Element>& rest) {
        std::vector<Element> f(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(take));
        f.insert(f.end(), rest.begin(), rest.end());
        return f;
    };
    // The same elements with new values, as the next iteration sends them.
    std::vector<Element> a2 = a;
    for (Element& el : a2)
        for (double& v : el.s)
            v = -v + 0.5;
    // Cancelling contributions: an element followed by its negative.
    std::vector<Element> cancel = {a[0], a[0]};
    for (double& v : cancel[1].s)
        v = -v;
    const std::vector<std::vector<Element>> fills = {
        a, a2, fill_of(a, 17, b), b, a, fill_of(a, 10, {}), a, cancel, a2};
    // The sequence with ISYM 0 throughout, then with the symmetric flag set in some fills (a change
    // of the flag leaves the pattern's positions, which leave out other pairs).
    for (int round = 0; round < 2; ++round)
        for (std::size_t f = 0; f < fills.size(); ++f) {
            const int isym = round == 1 && f % 3 != 1 ? 1 : 0;
            std::map<std::pair<int, int>, double> ref;
            sparse_init(run_, isym);
            for (std::size_t k = 0; k < fills[f].size(); ++k) {
                const Element& el = fills[f][k];
                const int n = static_cast<int>(el.lm.size());
                sparse_add_element(run_, n, el.lm, el.s);
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j)
                        if (el.lm[i] > 0 && el.lm[j] > 0 && el.s[i * n + j] != 0.0 && (isym == 0 || j >= i))
                            ref[{el.lm[j], el.lm[i]}] += el.s[i * n + j];
                if (f == 2 && k == 20) { // read in the middle of a fill that left the pattern
                    ASSERT_FALSE(keys(run_).empty());
                }
            }
            std::vector<Key> expect;
            for (const auto& [key, v] : ref)
                if (v != 0.0)
                    expect.push_back({key.first, key.second, v});
            EXPECT_EQ(keys(run_), expect) << "round " << round << ", fill " << f;
            int nz = -1;
            sparse_count(run_, nz);
            EXPECT_EQ(nz, static_cast<int>(expect.size())) << "round " << round << ", fill " << f;
            sparse_kill(run_);
            EXPECT_TRUE(keys(run_).empty());
        }
}

// A fill larger than one block of held matrices (2,000 elements of order 24, over a million
// values): each element's matrix reaches its own entries. Element k has the equations 1..24 turned
// by k and the values 1000 k + its index in the matrix.
TEST_F(SparseTest, LargeFillKeepsEachHeldMatrixWithItsElement) {
    const int n = 24, count = 2000;
    std::vector<double> expect(static_cast<std::size_t>(n * n), 0.0); // (row, column) from 1, row-major
    sparse_init(run_, 0);
    IVec lm(n);
    Vec s(static_cast<std::size_t>(n * n));
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < n; ++i)
            lm[static_cast<std::size_t>(i)] = (i + k) % n + 1;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const double v = 1000.0 * k + i * n + j;
                s[static_cast<std::size_t>(i * n + j)] = v;
                expect[static_cast<std::size_t>((lm[j] - 1) * n + lm[i] - 1)] += v;
            }
        sparse_add_element(run_, n, lm, s);
    }
    std::vector<Key> want;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            want.push_back({r, c, expect[static_cast<std::size_t>((r - 1) * n + c - 1)]});
    EXPECT_EQ(keys(run_), want);
}

// ---------------------------------------------------------------------------------------------------
// MUMPS driver

TEST_F(SparseTest, OneByOneSystem) {
    sparse_init(run_, 0);
    sparse_add_element(run_, 1, IVec{1}, Vec{2.0});
    Vec rhs = {4.0};
    sparse_solve(run_, rhs, 1);
    EXPECT_DOUBLE_EQ(rhs[0], 2.0);
    EXPECT_EQ(out_.str(), "Initializing Sparse Assembler...\n"
                          "Killing Sparse Assembler...\n"
                          " Initializing solver...\n"
                          " Starting analysis...\n"
                          " Starting factorization...\n"
                          " Killing solver...\n");
}

TEST_F(SparseTest, ControlsOfTheInstance) {
    sparse_init(run_, 0);
    sparse_add_element(run_, 1, IVec{1}, Vec{2.0});
    sparse_write(run_);
    SparseSolver mumpar;
    SOLINI(run_, mumpar, 1, 1);
    EXPECT_TRUE(mumpar.alive());
    EXPECT_EQ(mumpar.N(), 1);
    EXPECT_EQ(mumpar.NZ(), 1);
    SOLRDS(run_, mumpar, 1);
    EXPECT_EQ(mumpar.IRN, IVec{1});
    EXPECT_EQ(mumpar.A, Vec{2.0});
    SOLFAC(run_, mumpar);
    EXPECT_EQ(mumpar.INFO1(), 0);
    EXPECT_EQ(mumpar.ICNTL(1), -1);
    EXPECT_EQ(mumpar.ICNTL(4), 0);
    EXPECT_EQ(mumpar.ICNTL(14), 150);
    EXPECT_EQ(mumpar.ICNTL(7), 2); // AMF
    SOLKIL(run_, mumpar);
    EXPECT_FALSE(mumpar.alive());
    EXPECT_TRUE(mumpar.A.empty());
}

// A small unsymmetric mesh-like system: a chain of 2-node elements, two equations a node, with
// unsymmetric element matrices and one prescribed dof; solved by the skyline and the sparse path.
TEST_F(SparseTest, SparseSolveEqualsSkylineSolve) {
    const int nodes = 7, neq = 2 * nodes - 1; // the last dof of the last node is prescribed
    auto lm_of = [&](int e) {
        IVec lm = {2 * e + 1, 2 * e + 2, 2 * e + 3, 2 * e + 4};
        for (int& q : lm)
            if (q > neq)
                q = 0;
        return lm;
    };
    auto element = [](int e) {
        Vec s(16);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                s[4 * c + r] = r == c ? 6.0 + e : -1.0 + 0.3 * (r - c) + 0.1 * e;
        return s;
    };
    IVec id(6 * nodes, 0), nel;
    for (int n = 1; n <= nodes; ++n) {
        id[6 * (n - 1)] = 2 * n - 1;
        id[6 * (n - 1) + 1] = 2 * n <= neq ? 2 * n : 0;
    }
    for (int e = 0; e < nodes - 1; ++e)
        nel.insert(nel.end(), {e + 1, e + 2, 0});
    IVec maxa(neq + 1), mht(neq + 1);
    int nwk = 0;
    MAXATE(maxa, mht, id, nel, nodes - 1, 2, neq, nwk, 6, 3, 56);
    Vec up(nwk), lo(nwk), rhs_sky(neq), rhs_sp(neq);
    sparse_init(run_, 0);
    for (int e = 0; e < nodes - 1; ++e) {
        const IVec lm = lm_of(e);
        const Vec s = element(e);
        const Vec fe = {1.0, -2.0 + e, 0.5, e * 0.25};
        ADDSTF(up, rhs_sky, lo, s, fe, maxa, lm, 4, 1);
        sparse_add_element(run_, 4, lm, s);
        ADDVEC(rhs_sp, fe, lm, 4);
    }
    ASSERT_EQ(rhs_sp, rhs_sky);
    UACTCL(up, lo, rhs_sky, maxa, neq, 1);
    UACTCL(up, lo, rhs_sky, maxa, neq, 2);
    sparse_solve(run_, rhs_sp, neq);
    for (int q = 0; q < neq; ++q)
        EXPECT_NEAR(rhs_sp[q], rhs_sky[q], 1e-12 * (1.0 + std::fabs(rhs_sky[q]))) << q;
    // A second solve builds a new instance and reads the file again.
    sparse_init(run_, 0);
    sparse_add_element(run_, 1, IVec{1}, Vec{4.0});
    for (int q = 2; q <= neq; ++q)
        sparse_add_element(run_, 1, IVec{q}, Vec{1.0});
    Vec rhs2(neq, 1.0);
    sparse_solve(run_, rhs2, neq);
    EXPECT_DOUBLE_EQ(rhs2[0], 0.25);
    EXPECT_DOUBLE_EQ(rhs2[neq - 1], 1.0);
}

// A kept instance analyses once while the assembler's pattern holds and again when it changes; each
// solve gives the solution of its own values.
TEST_F(SparseTest, KeptInstanceAnalysesOncePerPattern) {
    // [[d, 1], [-1, d]] x = (d + 1, d - 1) has x = (1, 1); the second pattern adds the entry (1, 3).
    auto solve = [&](SparseSolver& mumpar, double d, bool third) {
        sparse_init(run_, 0);
        sparse_add_element(run_, 2, IVec{1, 2}, Vec{d, -1.0, 1.0, d});
        sparse_add_element(run_, 1, IVec{3}, Vec{2.0});
        if (third)
            sparse_add_element(run_, 2, IVec{1, 3}, Vec{0.0, 0.0, 0.5, 0.0});
        Vec rhs = {d + 1.0 + (third ? 1.0 : 0.0), d - 1.0, 4.0};
        sparse_solve(run_, mumpar, rhs, 3);
        for (int q : {0, 1})
            EXPECT_NEAR(rhs[q], 1.0, 1e-14) << "d " << d;
        EXPECT_NEAR(rhs[2], 2.0, 1e-14) << "d " << d;
    };
    SparseSolver mumpar;
    solve(mumpar, 3.0, false);
    solve(mumpar, 5.0, false);
    solve(mumpar, 7.0, false);
    EXPECT_EQ(mumpar.analyses(), 1);
    EXPECT_TRUE(mumpar.alive());
    solve(mumpar, 3.0, true);
    solve(mumpar, 4.0, true);
    EXPECT_EQ(mumpar.analyses(), 2);
    // Fewer elements leave the pattern as it is: the missing entry is an explicit 0.0.
    solve(mumpar, 4.0, false);
    EXPECT_EQ(mumpar.analyses(), 2);
    const std::string text = out_.str();
    auto count = [&text](const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(" Starting analysis...\n"), 2);
    EXPECT_EQ(count(" Starting factorization...\n"), 6);
    EXPECT_EQ(count(" Initializing solver...\n"), 2);
    EXPECT_EQ(count(" Killing solver...\n"), 1); // the instance is alive at the end
}

// The factors' workspace: kept from one factorisation to the next, and grown when a factorisation
// needs more than it holds (the library reports the shortage and the factorisation runs again).
// A convection-diffusion operator on an n x n grid (five points, unsymmetric) with x = 1 + q / NEQ.
TEST_F(SparseTest, TheFactorsWorkspaceIsKeptAndGrowsWhenTooSmall) {
    const int n = 40, neq = n * n;
    auto solve = [&](SparseSolver& mumpar, double c) {
        sparse_init(run_, 0);
        Vec x(neq), rhs(neq, 0.0);
        for (int q = 0; q < neq; ++q)
            x[q] = 1.0 + static_cast<double>(q) / neq;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int q = i * n + j + 1;
                sparse_add_element(run_, 1, IVec{q}, Vec{4.0});
                rhs[q - 1] += 4.0 * x[q - 1];
                const int nb[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
                for (int k = 0; k < 4; ++k) {
                    const auto [a, b] = nb[k];
                    if (a < 0 || a >= n || b < 0 || b >= n)
                        continue;
                    const int p = a * n + b + 1;
                    const double v = -1.0 + (k % 2 == 0 ? c : -c); // upwind-like asymmetry
                    sparse_add_element(run_, 2, IVec{q, p}, Vec{0.0, 0.0, v, 0.0});
                    rhs[q - 1] += v * x[p - 1];
                }
            }
        sparse_solve(run_, mumpar, rhs, neq);
        double err = 0.0;
        for (int q = 0; q < neq; ++q)
            err = std::max(err, std::fabs(rhs[q] - x[q]));
        return err;
    };
    {
        SparseSolver mumpar;
        EXPECT_LT(solve(mumpar, 0.3), 1e-12);
        const std::size_t kept = mumpar.workspace_terms();
        EXPECT_GT(kept, 0u);
        EXPECT_LT(solve(mumpar, 0.2), 1e-12);
        EXPECT_EQ(mumpar.workspace_terms(), kept);
        EXPECT_EQ(mumpar.workspace_retries(), 0);
    }
    {
        SparseSolver mumpar;
        mumpar.workspace_percent = 1; // far below what the factors need
        EXPECT_LT(solve(mumpar, 0.3), 1e-12);
        EXPECT_GE(mumpar.workspace_retries(), 1);
        EXPECT_LT(solve(mumpar, 0.1), 1e-12);
        EXPECT_EQ(mumpar.INFO1(), 0);
    }
}

TEST_F(SparseTest, SingularMatrixStopsWithTheSolverTexts) {
    sparse_init(run_, 0);
    // Column 2 is empty.
    sparse_add_element(run_, 2, IVec{1, 2}, Vec{1, 1, 0, 0});
    Vec rhs = {1.0, 1.0};
    try {
        sparse_solve(run_, rhs, 2);
        FAIL() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.exit_status(), 1);
    }
    const std::string text = out_.str();
    const auto kill = text.find(" Killing solver...\n");
    const auto error = text.find(" ERROR IN SOLVER EXECUTION - STOPPING CALCULATION\n");
    ASSERT_NE(kill, std::string::npos) << text;
    ASSERT_NE(error, std::string::npos) << text;
    EXPECT_LT(kill, error);
    EXPECT_EQ(rhs, (Vec{1.0, 1.0})); // no solution from a failed factorisation
}

TEST_F(SparseTest, NoEntriesWithEquationsStops) {
    sparse_init(run_, 0);
    Vec rhs = {1.0};
    EXPECT_THROW(sparse_solve(run_, rhs, 1), RunStop);
    EXPECT_EQ(out_.str().find("Initializing solver"), std::string::npos);
    // Without equations nothing is solved and nothing stops.
    sparse_init(run_, 0);
    sparse_solve(run_, {}, 0);
    EXPECT_EQ(out_.str().find("Initializing solver"), std::string::npos);
}

TEST_F(SparseTest, ShortOrBadScratchFileStops) {
    sparse_init(run_, 0);
    sparse_add_element(run_, 2, IVec{1, 2}, Vec{1, 1, 1, 3});
    sparse_write(run_);
    {
        SparseSolver mumpar;
        SOLINI(run_, mumpar, 2, 5); // one entry more than the file holds
        EXPECT_THROW(SOLRDS(run_, mumpar, 5), RunStop);
    } // the instance still alive is ended by the object
    {
        SparseSolver mumpar;
        SOLINI(run_, mumpar, 1, 4); // entries of equation 2 are outside a 1-equation system
        EXPECT_THROW(SOLRDS(run_, mumpar, 4), RunStop);
    }
    fs::remove(vykf::sparse_scratch_name(run_));
    SparseSolver mumpar;
    SOLINI(run_, mumpar, 2, 4);
    EXPECT_THROW(SOLRDS(run_, mumpar, 4), RunStop);
}

} // namespace
} // namespace vykf

namespace vykf {
namespace {

TEST(Trace, SkylineRoutinesWriteTheirNamesWhenDebugIsOn) {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run(1000, in, out, err);
    IVec id(6, 0), nel = {1, 0}, maxa(2), mht(2);
    id[0] = 1;
    int nwk = 0;
    Vec up(1), lo(1), rhs(1);
    auto all = [&] {
        MAXATE(run, maxa, mht, id, nel, 1, 1, 1, nwk, 6, 2, 56);
        MAXAT1(run, maxa, mht, id, nel, 1, 1, 1, nwk, 6, 2, 1);
        ADDSTF(run, up, rhs, lo, Vec{2.0}, Vec{4.0}, maxa, IVec{1}, 1, 1);
        UACTCL(run, up, lo, rhs, maxa, 1, 1);
        UACTCL(run, up, lo, rhs, maxa, 1, 2);
    };
    all();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(rhs[0], 2.0);
    run.IDEBUG = 1;
    all();
    EXPECT_EQ(out.str(), " MAXATE\n MAXATE\n  ADDSTF\n  UACTCL\n  UACTCL\n");
}

} // namespace
} // namespace vykf

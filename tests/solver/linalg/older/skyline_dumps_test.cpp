// The dumps of the unsymmetric skyline matrix, on a matrix assembled by ADDSTF whose every entry is
// known: the Harwell-Boeing file, the text list and the binary coordinate file parsed back field by
// field.
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/older/skyline_dumps.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_unsym.h"
#include "tests/solver/linalg/dump_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

using testing_support::fields;
using testing_support::lines_of;
using testing_support::read_file;

// Four equations from three elements: LM (1, 2), (2, 4) and (3), so column 4 reaches back to row 2
// and the term (3, 4) is a stored zero; the term (4, 2) is 1e-13, above the coordinate file's
// threshold and below the other two.
//   row 1:  4  1  .  .
//   row 2:  2  8  . -1
//   row 3:  .  .  7  .
//   row 4:  . 1e-13 . 6
struct Matrix {
    std::vector<int> MAXA, MHT;
    std::vector<double> SKYUP, SKYLO, RHS;
    int NEQ = 4, NWK = 0;
    Matrix() {
        const std::vector<int> ID = {1, 2, 3, 4}; // one equation a "node"
        const std::vector<int> NEL = {1, 2, 0, 2, 4, 0, 3, 0, 0};
        MAXA.assign(5, 0);
        MHT.assign(5, 0);
        // The profile of the three elements (two nodes a record, one equation a node).
        MAXATE(MAXA, MHT, ID, NEL, 3, 2, NEQ, NWK, 1, 3, 0);
        SKYUP.assign(NWK, 0.0);
        SKYLO.assign(NWK, 0.0);
        RHS.assign(NEQ, 0.0);
        add({1, 2}, {4, 2, 1, 3}, {1.0, 2.0});
        add({2, 4}, {5, 1e-13, -1, 6}, {0.5, 4.0});
        add({3}, {7}, {3.0});
    }
    void add(std::vector<int> LM, std::vector<double> S, std::vector<double> FE) {
        ADDSTF(SKYUP, RHS, SKYLO, S, FE, MAXA, LM, static_cast<int>(LM.size()), 1);
    }
};

struct Term {
    int row, col;
    double value;
};
const std::vector<Term> kRows = {{1, 1, 4},  {1, 2, 1}, {2, 1, 2}, {2, 2, 8},
                                 {2, 4, -1}, {3, 3, 7}, {4, 4, 6}};

class SkylineDumps : public testing_support::DumpTest {
protected:
    Matrix m_;
};

TEST_F(SkylineDumps, TermsRowByRowLeaveOutSmallTermsAndTheLowerDiagonalSlots) {
    EXPECT_EQ(m_.MAXA[3], 7); // scheme U: column 4 holds rows 2..4
    const auto terms = skyline_terms(m_.SKYUP, m_.SKYLO, m_.MAXA, m_.NEQ, 1e-12, false, "test");
    ASSERT_EQ(terms.size(), kRows.size());
    for (std::size_t k = 0; k < terms.size(); ++k) {
        EXPECT_EQ(terms[k].row, kRows[k].row) << k;
        EXPECT_EQ(terms[k].col, kRows[k].col) << k;
        EXPECT_EQ(terms[k].value, kRows[k].value) << k;
    }
}

TEST_F(SkylineDumps, TextListHasOneLineATerm) {
    run_.units.open_memory(70);
    SKYTXT(run_, m_.SKYUP, m_.SKYLO, m_.MAXA, m_.NEQ, 70);
    std::istringstream text(run_.units.memory_text(70));
    std::string line;
    std::size_t k = 0;
    while (std::getline(text, line)) {
        ASSERT_LT(k, kRows.size());
        EXPECT_EQ(line[0], ' ');
        std::istringstream f(line);
        int r = 0, c = 0;
        double v = 0;
        f >> r >> c >> v;
        EXPECT_EQ(r, kRows[k].row) << line;
        EXPECT_EQ(c, kRows[k].col) << line;
        EXPECT_EQ(v, kRows[k].value) << line;
        ++k;
    }
    EXPECT_EQ(k, kRows.size());
}

TEST_F(SkylineDumps, CoordinateFileHoldsTheCountAndTheTermsAboveTheTinyThreshold) {
    SKYCOO(run_, m_.SKYUP, m_.SKYLO, m_.MAXA, m_.NEQ);
    const std::string b = read_file("VYKF_MUMPS.OUT");
    ASSERT_EQ(b.size(), 8u + 8u * 16u);
    auto i32 = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    auto f64 = [&](std::size_t at) {
        double v;
        std::memcpy(&v, b.data() + at, 8);
        return v;
    };
    EXPECT_EQ(i32(0), 4);
    EXPECT_EQ(i32(4), 8);
    std::vector<Term> want = kRows;
    want.insert(want.begin() + 6, Term{4, 2, 1e-13});
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(i32(8 + 16 * k), want[k].row) << k;
        EXPECT_EQ(i32(12 + 16 * k), want[k].col) << k;
        EXPECT_EQ(f64(16 + 16 * k), want[k].value) << k;
    }
    // The term (1, 1) is written whatever its value.
    std::fill(m_.SKYUP.begin(), m_.SKYUP.end(), 0.0);
    std::fill(m_.SKYLO.begin(), m_.SKYLO.end(), 0.0);
    SKYCOO(run_, m_.SKYUP, m_.SKYLO, m_.MAXA, m_.NEQ, "zero.out");
    const std::string z = read_file("zero.out");
    ASSERT_EQ(z.size(), 8u + 16u);
    EXPECT_EQ(z.substr(4, 4), std::string("\1\0\0\0", 4));
}

TEST_F(SkylineDumps, HarwellBoeingFileColumnByColumn) {
    HBDUMP(run_, m_.SKYUP, m_.SKYLO, m_.RHS, m_.MAXA, m_.NEQ);
    const std::vector<std::string> lines = lines_of("HB.TXT");
    ASSERT_EQ(lines.size(), 5u + 1u + 1u + 2u + 1u);
    EXPECT_EQ(lines[0].substr(0, 25), "Jedan primer za HB format");
    EXPECT_EQ(lines[0].find_first_not_of(' ', 25), 66u);
    EXPECT_EQ(lines[0].substr(66), "SPARSKIT");
    EXPECT_EQ(fields<int>(lines[1], 14),
              (std::vector<int>{5, 1, 1, 2, 1})); // total, pointer, index, value, rhs
    EXPECT_EQ(lines[2].substr(0, 14), "rua           ");
    EXPECT_EQ(fields<int>(lines[2].substr(14), 14), (std::vector<int>{4, 4, 7, 0}));
    EXPECT_EQ(lines[3], "(16I5)          (20I4)          (6D12.6)            (6D12.6)            ");
    EXPECT_EQ(lines[4].substr(0, 14), "F             ");
    EXPECT_EQ(fields<int>(lines[4].substr(14), 14), (std::vector<int>{1, 4}));
    EXPECT_EQ(fields<int>(lines[5], 5), (std::vector<int>{1, 3, 5, 6, 8}));
    EXPECT_EQ(fields<int>(lines[6], 4), (std::vector<int>{1, 2, 1, 2, 3, 2, 4}));
    const std::vector<double> values = {4, 2, 1, 8, 7, -1, 6};
    auto v = fields<double>(lines[7], 12);
    const auto v2 = fields<double>(lines[8], 12);
    v.insert(v.end(), v2.begin(), v2.end());
    ASSERT_EQ(v.size(), values.size());
    for (std::size_t k = 0; k < v.size(); ++k)
        EXPECT_DOUBLE_EQ(v[k], values[k]) << k;
    EXPECT_EQ(lines[7].substr(0, 12), "0.400000D+01");
    const auto rhs = fields<double>(lines[9], 12);
    EXPECT_EQ(rhs, (std::vector<double>{1.0, 2.5, 3.0, 4.0}));
    // The pointers, row indices and values are kept in their own files, copied in as they are.
    EXPECT_EQ(lines_of("POINT.TXT"), std::vector<std::string>{lines[5]});
    EXPECT_EQ(lines_of("COL.TXT"), std::vector<std::string>{lines[6]});
    EXPECT_EQ(lines_of("VALUES.TXT"), (std::vector<std::string>{lines[7], lines[8]}));
}

TEST_F(SkylineDumps, DiagonalMatrixHasOneIndexAndOneValueAColumn) {
    const std::vector<int> MAXA = {1, 2, 3};
    const std::vector<double> up = {2.0, 3.0, 5.0}, lo = {1.0, 1.0, 1.0}, rhs = {0, 0, 0};
    HBDUMP(run_, up, lo, rhs, MAXA, 3);
    const std::vector<std::string> lines = lines_of("HB.TXT");
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(fields<int>(lines[5], 5), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(fields<int>(lines[6], 4), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(fields<double>(lines[7], 12), (std::vector<double>{2.0, 3.0, 5.0}));
}

TEST_F(SkylineDumps, RefusalsWriteNothing) {
    // More rows than the (20I4) row indices hold.
    const int n = 10000;
    std::vector<int> MAXA(n);
    for (int j = 0; j < n; ++j)
        MAXA[j] = j + 1;
    const std::vector<double> ones(n, 1.0);
    EXPECT_THROW(HBDUMP(run_, ones, ones, ones, MAXA, n), RunStop);
    for (const char* f : {"HB.TXT", "POINT.TXT", "COL.TXT", "VALUES.TXT"})
        EXPECT_FALSE(std::filesystem::exists(f)) << f;
    // A profile that is no skyline: an address below the one before.
    const std::vector<int> bad = {1, 3, 2};
    const std::vector<double> six(6, 1.0);
    EXPECT_THROW(SKYCOO(run_, six, six, bad, 3), RunStop);
    EXPECT_FALSE(std::filesystem::exists("VYKF_MUMPS.OUT"));
    // A profile longer than the arrays.
    const std::vector<int> longer = {1, 3, 9};
    EXPECT_THROW(SKYTXT(run_, six, six, longer, 3, 6), RunStop);
}

} // namespace
} // namespace vykf

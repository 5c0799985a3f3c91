// Element assembly on each path: the path an iteration takes from its switches, and one unsymmetric
// element assembled on every path, checked by solving the assembled system (the unsymmetric skyline
// solves A x = b, the symmetric paths the symmetric part (A + A^T) / 2), by the sparse entries and by
// the right-hand side alone.
#include "solver/linalg/element_assembly.h"

#include "solver/base/run.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_assembler.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace vykf {
namespace {

using Into = AssemblyPath::Into;

TEST(ElementAssembly, PathOfAnIteration) {
    struct Case {
        int ispars, isymm, iskipf, iter;
        Into into;
        bool symmetrise;
    };
    const Case cases[] = {
        {0, 0, 0, 0, Into::Skyline, false},         {0, 0, 0, 3, Into::Skyline, false},
        {0, 1, 0, 2, Into::SymmetricSkyline, true}, {0, 0, 1, 0, Into::Skyline, false},
        {0, 0, 1, 1, Into::VectorOnly, false},      {0, 1, 1, 0, Into::SymmetricSkyline, true},
        {0, 1, 1, 1, Into::VectorOnly, true},       {1, 0, 0, 0, Into::Sparse, false},
        {1, 1, 0, 0, Into::Sparse, true},           {1, 0, 1, 2, Into::Sparse, false},
    };
    for (const Case& c : cases) {
        const AssemblyPath p = assembly_path(c.ispars, c.isymm, c.iskipf, c.iter);
        EXPECT_EQ(p.into, c.into) << c.ispars << c.isymm << c.iskipf << c.iter;
        EXPECT_EQ(p.symmetrise, c.symmetrise) << c.ispars << c.isymm << c.iskipf << c.iter;
    }
}

struct Assembly : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err};
    // A = [[4, 1, 9], [2, 3, 0], [7, 0, 5]] column by column; the third local degree of freedom has
    // no equation, so the system is the leading 2 x 2 block with b = (5, 5).
    std::vector<double> element{4, 2, 7, 1, 3, 0, 9, 0, 5};
    const std::vector<double> fe{5, 5, 100};
    const std::vector<int> lm{1, 2, 0};
    std::vector<double> packed = std::vector<double>(6, -1.0);
    std::vector<double> up = std::vector<double>(3, 0.0), lo = std::vector<double>(3, 0.0),
                        rhs = std::vector<double>(2, 0.0);
    void assemble(const AssemblyPath& path, const std::vector<int>& maxa) {
        assemble_element(run, path, GlobalSystem{up, lo, rhs, maxa}, element, fe, lm, 3, packed);
    }
};

TEST_F(Assembly, UnsymmetricSkylineSolvesTheElementSystem) {
    const std::vector<int> maxa{1, 3, 0}; // scheme U: equation 2's column holds one term above it
    assemble(assembly_path(0, 0, 0, 0), maxa);
    UACTCL(run, up, lo, rhs, maxa, 2, 1);
    UACTCL(run, up, lo, rhs, maxa, 2, 2);
    // [[4, 1], [2, 3]] x = (5, 5): x = (1, 1).
    EXPECT_DOUBLE_EQ(rhs[0], 1.0);
    EXPECT_DOUBLE_EQ(rhs[1], 1.0);
    EXPECT_EQ(element[3], 1.0); // the element matrix is left as it was
}

TEST_F(Assembly, SymmetricSkylineSolvesTheSymmetricPart) {
    const std::vector<int> maxa{1, 2, 4}; // scheme S
    assemble(assembly_path(0, 1, 0, 0), maxa);
    // The element matrix is replaced by its symmetric part, both triangles.
    const std::vector<double> sym{4, 1.5, 8, 1.5, 3, 0, 8, 0, 5};
    EXPECT_EQ(element, sym);
    SKYSYM(run, up, rhs, maxa, 2, 3, 1);
    SKYSYM(run, up, rhs, maxa, 2, 3, 2);
    // [[4, 1.5], [1.5, 3]] x = (5, 5), by Cramer's rule.
    const double det = 4.0 * 3.0 - 1.5 * 1.5;
    EXPECT_NEAR(rhs[0], (5.0 * 3.0 - 1.5 * 5.0) / det, 1e-14);
    EXPECT_NEAR(rhs[1], (4.0 * 5.0 - 1.5 * 5.0) / det, 1e-14);
}

TEST_F(Assembly, SparseTakesTheSymmetrisedEntriesAndTheVector) {
    assemble_element(run, assembly_path(1, 1, 0, 0), GlobalSystem{up, lo, rhs, {}}, element, fe, lm, 3,
                     packed);
    const std::vector<SparseEntry> e = sparse_entries(run);
    ASSERT_EQ(e.size(), 4u);
    const double expect[2][2] = {{4, 1.5}, {1.5, 3}};
    for (const SparseEntry& x : e)
        EXPECT_EQ(x.value, expect[x.row - 1][x.column - 1]) << x.row << " " << x.column;
    EXPECT_EQ(rhs, (std::vector<double>{5, 5}));
    EXPECT_EQ(up, (std::vector<double>(3, 0.0)));
    EXPECT_EQ(packed, (std::vector<double>(6, -1.0))); // nothing to pack off the symmetric skyline
}

TEST_F(Assembly, KeptMatrixTakesTheVectorAlone) {
    const std::vector<int> maxa{1, 3, 0};
    assemble(assembly_path(0, 0, 1, 1), maxa);
    EXPECT_EQ(up, (std::vector<double>(3, 0.0)));
    EXPECT_EQ(lo, (std::vector<double>(3, 0.0)));
    EXPECT_EQ(rhs, (std::vector<double>{5, 5}));
}

TEST_F(Assembly, SparseAssemblerStartsEmptyOnTheSparsePathOnly) {
    sparse_add_element(run, 1, std::vector<int>{1}, std::vector<double>{2.0});
    begin_assembly(run, assembly_path(0, 0, 0, 0));
    EXPECT_EQ(sparse_entries(run).size(), 1u);
    begin_assembly(run, assembly_path(1, 0, 0, 0));
    EXPECT_TRUE(sparse_entries(run).empty());
}

} // namespace
} // namespace vykf

// The unreached variant of the penalty tetrahedral pass: a uniform flow through boxes of 4- and
// 10-node tetrahedra in one solve from rest (mixed form) and kept (penalty form), the vector without
// the convection and viscous residual, the segregated pressure rows, and the guarded cases (rows
// without convection and viscous terms, the second rule of the code-5 element).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solver/elements/tet3d/g3tetp.h"
#include "solver/elements/tet3d/older/g3tetv.h"
#include "tests/solver/elements/tet3d/tet_model.h"

namespace vykf {
namespace {

using testing_support::ScratchDir;
using testing_support::TetModel;

constexpr double kU[3] = {1.0, -0.5, 0.25};

bool on_boundary(const TetModel& m, int n) {
    const double eps = 1e-12;
    return m.x(n) < eps || m.x(n) > 1.0 - eps || m.y(n) < eps || m.y(n) > 1.0 - eps || m.z(n) < eps ||
           m.z(n) > 1.0 - eps;
}

// The unit box of 2 x 2 x 2 cells of 10-node tetrahedra: U prescribed by records on the boundary,
// the boundary pressures held at 0, one interior pressure node; METOD 1 with a pass code of the
// coupling residual (1). (Linear tetrahedra with one interior node have no coupling there: the
// integral of N grad N over a node's patch vanishes.)
TEST(G3TETVUniformFlow, MixedFormGivesTheFlowInOneSolveFromRest) {
    for (const int nodes : {10})
        for (const int ispars : {0, 1}) {
            ScratchDir dir;
            TetModel m;
            m.run.ISPARS = ispars;
            m.tet_box(2, 2, 2, 1.0, 1.0, 1.0, nodes);
            m.GUSM = 1.0;
            m.PENALT = 0.0;
            m.PASCOD = 1;
            for (int n = 1; n <= m.NP; ++n) {
                if (on_boundary(m, n)) {
                    for (int d = 1; d <= 3; ++d)
                        m.fix(n, d, kU[d - 1], true);
                    m.fix(n, 4, 0.0);
                }
                if (!m.corner[n - 1])
                    m.CODES[6 * (n - 1) + 3] = 1;
                m.CODES[6 * (n - 1) + 4] = 1;
            }
            for (int n = 1; n <= m.NP; ++n)
                for (int d = 1; d <= 3; ++d)
                    m.value(1, d, n) = m.value(2, d, n) = 0.0; // at rest; the pass writes the records
            m.number();
            m.ITER = 0;
            m.iterate(G3TETV);
            const std::string at = std::to_string(nodes) + " nodes, ISPARS " + std::to_string(ispars);
            for (int n = 1; n <= m.NP; ++n) {
                for (int d = 1; d <= 3; ++d)
                    EXPECT_NEAR(m.value(2, d, n), kU[d - 1], 1e-12) << at << " node " << n;
                EXPECT_NEAR(m.value(2, 4, n), 0.0, 1e-12) << at << " node " << n;
            }
            EXPECT_EQ(m.listing(), "") << "no totals on the listing";
        }
}

// Penalty form: the velocity rows of the vector hold -P v (and -SKE v-bar and the time term, 0
// here), no convection and viscous residual: with v = (y^2, 0, 0) held by the codes the right-hand
// side is the same with and without density and viscosity, while the live pass's differs; the
// element has no pressure coupling; a uniform flow gives no increment.
TEST(G3TETVPenalty, VectorHoldsNoConvectionAndViscousResidual) {
    TetModel m;
    m.tet_box(2, 2, 2, 1.0, 1.0, 1.0, 4);
    m.PENALT = 1e3;
    for (int n = 1; n <= m.NP; ++n) {
        if (on_boundary(m, n))
            for (int d = 1; d <= 3; ++d)
                m.fix(n, d, d == 1 ? m.y(n) * m.y(n) : 0.0);
        m.CODES[6 * (n - 1) + 3] = m.CODES[6 * (n - 1) + 4] = 1;
        m.value(2, 1, n) = m.y(n) * m.y(n);
    }
    m.number();
    auto rhs = [&](void (*pass)(vykf::Run&, ElementGroupArgs&), double rho, double mu) {
        m.GUSM = rho;
        m.AMI = mu;
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        ElementGroupArgs a = m.args();
        pass(m.run, a);
        return m.RHS;
    };
    const std::vector<double> penalty_only = rhs(G3TETV, 0.0, 0.0);
    const std::vector<double> full = rhs(G3TETV, 1.0, 1.0);
    const std::vector<double> live = rhs(G3TETP, 1.0, 1.0);
    double apart = 0.0;
    for (std::size_t k = 0; k < full.size(); ++k) {
        EXPECT_NEAR(full[k], penalty_only[k], 1e-12) << k;
        apart = std::max(apart, std::fabs(live[k] - penalty_only[k]));
    }
    EXPECT_GT(apart, 1e-2);
    const int nd = tetv_element_dofs(4);
    rhs(G3TETV, 1.0, 1.0);
    for (int c = 0; c < nd; ++c)
        for (int r = 12; r < 16; ++r) {
            EXPECT_EQ(m.SKE[static_cast<std::size_t>(c) * nd + r], 0.0);
            EXPECT_EQ(m.SKE[static_cast<std::size_t>(r) * nd + c], 0.0);
        }

    // A uniform flow held by its codes: no increment.
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 1; d <= 3; ++d)
            m.value(1, d, n) = m.value(2, d, n) = kU[d - 1];
    EXPECT_EQ(m.iterate(G3TETV), 0.0);
}

// One tetrahedron of the unit corner, V = 1/6, with v = (x, 0, 0) and every pressure numbered.
struct OneTet : ::testing::Test {
    TetModel m;
    OneTet() {
        m.set_nodes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
        m.set_elements({1, 2, 3, 4, 0}, 4);
        m.METOD = 4;
        m.PENALT = 0.0;
        m.GUSM = 1.0;
        for (int n = 1; n <= 4; ++n) {
            for (int d = 1; d <= 3; ++d)
                m.CODES[6 * (n - 1) + d - 1] = 1;
            m.CODES[6 * (n - 1) + 4] = 1;
            m.value(2, 1, n) = m.x(n);
        }
        m.number();
    }
    void pass(int pascod) {
        m.PASCOD = pascod;
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        ElementGroupArgs a = m.args();
        G3TETV(m.run, a);
    }
};

// PASCOD 4: the pressure rows carry one hundredth of -sum G v = -int L_k div v = -V / 4.
TEST_F(OneTet, SegregatedPressureRowsCarryAHundredthOfTheDivergence) {
    pass(4);
    ASSERT_EQ(m.NEQ, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(m.RHS[k], -0.01 / 24.0, 1e-9) << k;
}

// Without convection and viscous terms every row sum r(j) is 0: the pressure block and the
// velocity correction divide by nothing.
TEST_F(OneTet, RowsWithoutConvectionAndViscousTermsAreGuarded) {
    m.GUSM = 0.0;
    m.AMI = 0.0;
    for (int n = 1; n <= 4; ++n)
        m.value(2, 5, n) = 1.0; // a pressure correction in the temperature place
    for (const int pascod : {0, 4, 5}) {
        pass(pascod);
        for (double v : m.SKE)
            ASSERT_TRUE(std::isfinite(v)) << pascod;
        for (double v : m.RHS)
            ASSERT_TRUE(std::isfinite(v)) << pascod;
        for (double v : m.GNODE)
            ASSERT_TRUE(std::isfinite(v)) << pascod;
    }
    EXPECT_EQ(m.value(2, 1, 2), 1.0); // the velocities uncorrected
}

// The code-5 element (corners and a volume bubble) has no second-rule routine of its own: its
// penalty blocks come from its shape routine at the four points, finite and symmetric.
TEST(G3TETVCodeFive, SecondRuleUsesTheElementsOwnRoutine) {
    TetModel m;
    m.set_nodes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0.25, 0.25, 0.25});
    m.NDES = tetv_element_dofs(5);
    m.set_elements({1, 2, 3, 4, 5, 0}, 5);
    m.PENALT = 10.0;
    m.GUSM = 0.0;
    for (int n = 1; n <= 5; ++n)
        m.CODES[6 * (n - 1) + 3] = m.CODES[6 * (n - 1) + 4] = 1;
    m.number();
    ElementGroupArgs a = m.args();
    G3TETV(m.run, a);
    const int nd = tetv_element_dofs(5);
    auto ske = [&](int r, int c) { return m.SKE[static_cast<std::size_t>(c) * nd + r]; };
    double cross = 0.0;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(std::isfinite(ske(j, 5 + i)));
            EXPECT_NEAR(ske(j, 5 + i), ske(5 + i, j), 1e-12); // P_xy(j, i) = P_yx(i, j)
            cross += std::fabs(ske(j, 5 + i));
        }
    EXPECT_GT(cross, 1.0);
}

} // namespace
} // namespace vykf

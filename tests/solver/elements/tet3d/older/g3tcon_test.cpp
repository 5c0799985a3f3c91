// The condensed tetrahedral pass: a uniform flow through a box of 4-node tetrahedra from rest, and
// the cases it guards: a singular mid-edge block, the x face traction with heat transfer, the fixed
// degrees of freedom.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solver/elements/tet3d/older/g3tcon.h"
#include "tests/solver/elements/tet3d/tet_model.h"

namespace vykf {
namespace {

using testing_support::ScratchDir;
using testing_support::TetModel;

// On the boundary of the unit box; with `open` the face x = 1 (its edges excepted) does not count.
bool on_boundary(const TetModel& m, int n, bool open = false) {
    const double eps = 1e-12;
    return m.x(n) < eps || (!open && m.x(n) > 1.0 - eps) || m.y(n) < eps || m.y(n) > 1.0 - eps ||
           m.z(n) < eps || m.z(n) > 1.0 - eps;
}

// The unit box of 3 x 3 x 3 cells of 4-node tetrahedra at rest, Stokes or Navier-Stokes, penalty
// 1e3, the velocity `u` held on the boundary (the face x = 1 free when `open`) by the constraint
// codes.
template <class Field> void box(TetModel& m, Field u, double rho, bool open = false) {
    m.tet_box(3, 3, 3, 1.0, 1.0, 1.0, 4);
    m.GUSM = rho;
    m.PENALT = 1e3;
    for (int n = 1; n <= m.NP; ++n) {
        m.CODES[6 * (n - 1) + 3] = m.CODES[6 * (n - 1) + 4] = 1;
        for (int d = 1; d <= 3; ++d)
            if (on_boundary(m, n, open))
                m.fix(n, d, u(d, m.x(n), m.y(n), m.z(n)));
            else
                m.value(1, d, n) = m.value(2, d, n) = 0.0;
    }
    m.number();
}

double poiseuille(int d, double, double y, double) {
    return d == 1 ? 4.0 * y * (1.0 - y) : 0.0;
}

// A uniform flow: every element's residual vanishes for constant nodal values, so the condensed
// system holds U. From rest the free corners reach it, with and without convection, on the skyline
// and the sparse path. (The mid-edge nodes are shared by their elements but condensed element by
// element, so a linear flow is not reproduced: only the uniform flow is exact.)
TEST(G3TCONBox, UniformFlowFromRest) {
    constexpr double U[3] = {1.0, -0.5, 0.25};
    for (const double rho : {0.0, 1.0})
        for (const int ispars : {0, 1}) {
            ScratchDir dir;
            TetModel m;
            m.run.ISPARS = ispars;
            box(
                m, [&](int d, double, double, double) { return U[d - 1]; }, rho);
            m.NGAUS = 7;
            EXPECT_LE(m.step(G3TCON, 1e-12), rho == 0.0 ? 3 : 6);
            EXPECT_EQ(m.NGAUS, 2);
            for (int n = 1; n <= m.NP; ++n)
                for (int d = 1; d <= 3; ++d)
                    EXPECT_NEAR(m.value(2, d, n), U[d - 1], 1e-10)
                        << "rho " << rho << " ISPARS " << ispars << " node " << n;
        }
}

// Without viscosity and density the penalty blocks alone leave the mid-edge block singular: the
// element is skipped with a message, nothing is assembled.
TEST(G3TCONBox, SingularMidEdgeBlockSkipsTheElement) {
    TetModel m;
    box(m, poiseuille, 0.0);
    m.AMI = 0.0;
    ElementGroupArgs a = m.args();
    G3TCON(m.run, a);
    EXPECT_NE(
        m.listing().find(" *** G3TCON: ELEMENT 1: THE BLOCK OF ITS MID-EDGE DEGREES OF FREEDOM IS SINGULAR"),
        std::string::npos);
    for (double v : m.SKYUP)
        EXPECT_EQ(v, 0.0);
    for (double v : m.RHS)
        EXPECT_EQ(v, 0.0);
}

// Loaded faces on the open face x = 1: the x traction enters the vx rows with flow and heat transfer
// as with flow only, and no row with heat transfer alone.
TEST(G3TCONBox, FaceTractionInXStaysInTheElement) {
    auto rhs = [](int indfl) {
        TetModel m;
        box(m, poiseuille, 0.0, true);
        m.run.INDFL = indfl;
        for (int e = 1; e <= m.NET; ++e) {
            std::vector<int> on;
            for (int k = 0; k < 4; ++k)
                if (m.x(m.NEL[5 * (e - 1) + k]) > 1.0 - 1e-12)
                    on.push_back(m.NEL[5 * (e - 1) + k]);
            if (on.size() == 3)
                m.NGPSI.insert(m.NGPSI.end(), {e, on[0], on[1], on[2], 0, 0, 0, 0});
        }
        m.MAXSIL = static_cast<int>(m.NGPSI.size() / 8);
        // A pressure on the outflow face.
        for (int n = 1; n <= m.NP; ++n)
            m.value(2, 4, n) = 2.0;
        ElementGroupArgs a = m.args();
        G3TCON(m.run, a);
        return m.RHS;
    };
    const auto flow = rhs(1), heat = rhs(0), conduction = rhs(2);
    double apart = 0.0;
    for (std::size_t k = 0; k < flow.size(); ++k) {
        EXPECT_NEAR(heat[k], flow[k], 1e-12) << k;
        apart = std::max(apart, std::fabs(conduction[k] - flow[k]));
    }
    EXPECT_GT(apart, 1e-3);
}

// TETM10 clears the rows and columns of fixed degrees of freedom outside the sparse path.
TEST(TETM10, FixedDegreesOfFreedomAreClearedOutsideTheSparsePath) {
    TetModel m;
    m.set_nodes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    m.set_elements({1, 2, 3, 4, 0}, 4);
    m.PENALT = 10.0;
    const double xe[63] = {0, 1, 0, 0, 0.5, 0.5, 0,   0,   0.5, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 1, 0, 0,   0.5, 0.5, 0,   0,   0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 0, 1, 0,   0,   0,   0.5, 0.5, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    double U[40] = {}, U0[40] = {}, fe[40];
    int codes[40] = {};
    codes[4 * 6] = 1; // vx of mid-edge node 7
    std::vector<double> ske(40 * 40);
    for (const int ispars : {0, 1}) {
        m.run.ISPARS = ispars;
        ElementGroupArgs a = m.args();
        TETM10(m.run, a, 10, 4, U, U0, xe, 1, codes, ske, fe);
        double row = 0.0, col = 0.0, other = 0.0;
        for (int k = 0; k < 40; ++k) {
            row += std::fabs(ske[static_cast<std::size_t>(k) * 40 + 24]);
            col += std::fabs(ske[24 * 40 + static_cast<std::size_t>(k)]);
            other += std::fabs(ske[static_cast<std::size_t>(k) * 40 + 16]);
        }
        EXPECT_EQ(row == 0.0 && col == 0.0, ispars == 0) << ispars;
        EXPECT_GT(other, 0.0);
    }
}

} // namespace
} // namespace vykf

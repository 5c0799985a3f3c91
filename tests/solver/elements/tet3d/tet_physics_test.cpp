// Flows with exact or known solutions on tetrahedral and prism meshes, through the passes and a
// Newton loop that does what the step driver does.
#include <gtest/gtest.h>

#include <cmath>

#include "solver/elements/tet3d/g3splt.h"
#include "solver/elements/tet3d/g3tetp.h"
#include "solver/elements/tet3d/g3tetr.h"
#include "tet_model.h"

namespace vykf {
namespace {

using testing_support::TetModel;
using testing_support::TetScratchDir;

// Plane Poiseuille flow between y = 0 and y = H, driven by the pressure gradient: u = 4 U y (H - y)
// / H^2, p = p0 - 8 mu U x / H^2. Quadratic velocity and linear pressure lie in the Taylor-Hood
// spaces, so the 10-node solution is exact up to the quadrature: the 4-point rule holds its
// abscissae to seven digits (0.1381966, 0.5854102), which integrates quadratics to about 1e-8.
struct Poiseuille {
    double H = 1.0, U = 1.0, mu = 1.0, p0 = 3.0;
    double u(double y) const { return 4.0 * U * y * (H - y) / (H * H); }
    double p(double x) const { return p0 - 8.0 * mu * U * x / (H * H); }
};

struct PathCase {
    const char* name;
    int ispars;
};

class TaylorHood : public ::testing::TestWithParam<PathCase> {};

TEST_P(TaylorHood, PoiseuilleIsExactWithTenNodeTetrahedra) {
    TetScratchDir scratch;
    TetModel m;
    m.run.ISPARS = GetParam().ispars;
    const Poiseuille ex;
    m.tet_box(3, 2, 1, 2.0, 1.0, 0.5, 10);
    m.AMI = ex.mu;
    m.GUSM = 1.0;
    const double eps = 1e-12;
    bool pinned = false;
    for (int n = 1; n <= m.NP; ++n) {
        const double x = m.x(n), y = m.y(n), z = m.z(n);
        const bool boundary = x < eps || x > 2.0 - eps || y < eps || y > 1.0 - eps || z < eps || z > 0.5 - eps;
        if (boundary) {
            m.fix(n, 1, ex.u(y));
            m.fix(n, 2, 0.0);
            m.fix(n, 3, 0.0);
        }
        if (!pinned && m.corner[n - 1]) {
            m.fix(n, 4, ex.p(x));
            pinned = true;
        }
        m.CODES[6 * (n - 1) + 4] = 1; // no temperature
    }
    m.number();
    const int its = m.step(G3TETR, 1e-13);
    EXPECT_LE(its, 6);
    double eu = 0.0, ep = 0.0;
    for (int n = 1; n <= m.NP; ++n) {
        eu = std::max({eu, std::fabs(m.value(2, 1, n) - ex.u(m.y(n))), std::fabs(m.value(2, 2, n)),
                       std::fabs(m.value(2, 3, n))});
        if (m.corner[n - 1])
            ep = std::max(ep, std::fabs(m.value(2, 4, n) - ex.p(m.x(n))));
    }
    EXPECT_LT(eu, 1e-8);
    EXPECT_LT(ep, 2e-7);
}

INSTANTIATE_TEST_SUITE_P(Paths, TaylorHood, ::testing::Values(PathCase{"skyline", 0}, PathCase{"sparse", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A transient step from rest with the same boundary values converges to the backward-Euler state;
// after many steps it is the steady solution (the residual holds the time term of the step).
TEST(TaylorHood, TransientStepsApproachTheSteadyFlow) {
    TetModel m;
    const Poiseuille ex;
    m.tet_box(2, 2, 1, 1.0, 1.0, 0.5, 10);
    m.NSTAC = 0;
    m.DT = 0.2;
    const double eps = 1e-12;
    bool pinned = false;
    for (int n = 1; n <= m.NP; ++n) {
        const double x = m.x(n), y = m.y(n), z = m.z(n);
        if (x < eps || x > 1.0 - eps || y < eps || y > 1.0 - eps || z < eps || z > 0.5 - eps) {
            m.fix(n, 1, ex.u(y));
            m.fix(n, 2, 0.0);
            m.fix(n, 3, 0.0);
        }
        if (!pinned && m.corner[n - 1]) {
            m.fix(n, 4, ex.p(x));
            pinned = true;
        }
        m.CODES[6 * (n - 1) + 4] = 1;
    }
    m.number();
    for (int k = 0; k < 40; ++k)
        m.step(G3TETR, 1e-12);
    double eu = 0.0;
    for (int n = 1; n <= m.NP; ++n)
        eu = std::max(eu, std::fabs(m.value(2, 1, n) - ex.u(m.y(n))));
    EXPECT_LT(eu, 1e-6);
}

} // namespace
} // namespace vykf

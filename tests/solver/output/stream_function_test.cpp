// The 2D stream function against exact stream functions of uniform flow, rigid rotation and
// uniform axial flow in an axisymmetric model, its work-array use and its universal-file dataset.
#include "solver/output/stream_function.h"

#include "solver/base/run.h"
#include "tests/solver/elements/flow2d/flow2d_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vykf {
namespace {

using testing_support::Model2D;
using testing_support::QuietRun;

// Copies the model's mesh into the work array of the run (the routine reserves above LMAX).
struct StreamCase {
    QuietRun q;
    Model2D m;
    std::int32_t lmax = 1;
    explicit StreamCase(int n, double x0 = 0.0) : m(Model2D::rect(n, 3, 2, x0, x0 + 3.0, 0.0, 2.0)) {}
    void run(int indsc = 0, int indax = 0) {
        STRM2D(q.run, m.GNODE, m.CORD, m.NEL, m.n, m.NET, lmax, m.NP, q.run.NTOT, "STREAM TEST", 3, 0.25,
               indsc, indax);
    }
    double psi(int k) { return m.g(2, 6, k); }
};

TEST(STRM2D, UniformFlowGivesALinearStreamFunction) {
    for (int n : {4, 9}) {
        StreamCase c(n);
        const double U = 2.5;
        c.m.each_node([&](int k, double, double) { c.m.g(2, 1, k) = U; });
        c.lmax = 1001;
        c.run();
        EXPECT_EQ(c.lmax, 1001) << "the blocks are given back";
        EXPECT_EQ(c.q.run.INDFOR, 2);
        const double ynp = c.m.y(c.m.NP);
        for (int k = 1; k <= c.m.NP; ++k)
            EXPECT_NEAR(c.psi(k), U * (ynp - c.m.y(k)), 1e-12) << n << " node " << k;
    }
}

TEST(STRM2D, RigidRotationOnNineNodeRectangles) {
    StreamCase c(9, -1.0);
    const double w = 0.8;
    c.m.each_node([&](int k, double x, double y) {
        c.m.g(2, 1, k) = -w * y;
        c.m.g(2, 2, k) = w * x;
    });
    c.run();
    const int np = c.m.NP;
    auto exact = [&](int k) { return 0.5 * w * (c.m.x(k) * c.m.x(k) + c.m.y(k) * c.m.y(k)); };
    for (int k = 1; k <= np; ++k)
        EXPECT_NEAR(c.psi(k), exact(k) - exact(np), 1e-12) << k;
}

TEST(STRM2D, AxisymmetricUniformAxialFlowGrowsWithTheSquareOfTheRadius) {
    StreamCase c(9, 0.0);
    const double W = 1.5;
    c.m.each_node([&](int k, double, double) { c.m.g(2, 2, k) = W; });
    c.run(0, 1);
    const int np = c.m.NP;
    for (int k = 1; k <= np; ++k)
        EXPECT_NEAR(c.psi(k), 0.5 * W * (c.m.x(k) * c.m.x(k) - c.m.x(np) * c.m.x(np)), 1e-12) << k;
}

TEST(STRM2D, DatasetOnTheUniversalFileAndConsoleLines) {
    StreamCase c(4);
    c.m.each_node([&](int k, double, double) { c.m.g(2, 1, k) = 1.0; });
    c.run();
    const std::string unv = c.q.run.units.memory_text(59);
    EXPECT_EQ(unv.rfind("    -1\n    55\nSTREAM TEST", 0), 0u) << unv;
    EXPECT_NE(unv.find("\n NODAL STREAMLINES\n DATE\n EMPTY\n LOAD CASE         3\n"), std::string::npos);
    EXPECT_NE(
        unv.find("         2         1         1        35         2         1\n"
                 "         1         1         3         3\n  2.50000E-01\n         1\n  2.00000E+00\n"),
        std::string::npos)
        << unv;
    EXPECT_EQ(unv.substr(unv.size() - 7), "    -1\n");
    c.q.run.units.console().flush();
    EXPECT_NE(c.q.out.str().find(" ITER_S=            0"), std::string::npos) << c.q.out.str();
}

TEST(STRM2D, MovingMeshListingModeSetsTheValuesButWritesNoDataset) {
    StreamCase c(4);
    c.m.each_node([&](int k, double, double) { c.m.g(2, 1, k) = 1.0; });
    c.run(1);
    EXPECT_TRUE(c.q.run.units.memory_text(59).empty());
    EXPECT_NEAR(c.psi(1), 2.0, 1e-12);
}

TEST(STRNUM, PsiOfEveryNodeButTheLast) {
    std::vector<std::int32_t> t(12);
    int neq = 0;
    STRNUM(t, 4, neq);
    EXPECT_EQ(neq, 3);
    EXPECT_EQ(t, (std::vector<std::int32_t>{1, 0, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace vykf

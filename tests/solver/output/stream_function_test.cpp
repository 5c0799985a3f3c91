// The 2D stream function against exact stream functions of uniform flow, rigid rotation and
// uniform axial flow in an axisymmetric model, its work-array use and its universal-file dataset.
#include "solver/output/stream_function.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/linalg/sparse_assembler.h"
#include "tests/solver/elements/flow2d/flow2d_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vykf {
namespace {

using testing_support::Model2D;
using testing_support::QuietRun;
using testing_support::ScratchDir;

// Copies the model's mesh into the work array of the run (the routine reserves above LMAX). With
// ispars 1 the system goes the sparse path, whose scratch file lands in a folder of the case's own.
struct StreamCase {
    ScratchDir dir{"vykf_stream"};
    QuietRun q;
    Model2D m;
    std::int32_t lmax = 1;
    std::int32_t ntot = q.run.NTOT;
    explicit StreamCase(int n, double x0 = 0.0, int ispars = 0)
        : m(Model2D::rect(n, 3, 2, x0, x0 + 3.0, 0.0, 2.0)) {
        q.run.ISPARS = ispars;
    }
    void run(int indsc = 0, int indax = 0) {
        STRM2D(q.run, m.GNODE, m.CORD, m.NEL, m.n, m.NET, lmax, m.NP, ntot, "STREAM TEST", 3, 0.25, indsc,
               indax);
    }
    double psi(int k) { return m.g(2, 6, k); }
};

TEST(STRM2D, UniformFlowGivesALinearStreamFunction) {
    for (int ispars : {0, 1})
        for (int n : {4, 9}) {
            StreamCase c(n, 0.0, ispars);
            const double U = 2.5;
            c.m.each_node([&](int k, double, double) { c.m.g(2, 1, k) = U; });
            c.lmax = 1001;
            c.run();
            EXPECT_EQ(c.lmax, 1001) << "the blocks are given back";
            EXPECT_EQ(c.q.run.INDFOR, 2);
            const double ynp = c.m.y(c.m.NP);
            for (int k = 1; k <= c.m.NP; ++k)
                EXPECT_NEAR(c.psi(k), U * (ynp - c.m.y(k)), 1e-12)
                    << n << " node " << k << " ISPARS " << ispars;
        }
}

TEST(STRM2D, RigidRotationOnNineNodeRectangles) {
    for (int ispars : {0, 1}) {
        StreamCase c(9, -1.0, ispars);
        const double w = 0.8;
        c.m.each_node([&](int k, double x, double y) {
            c.m.g(2, 1, k) = -w * y;
            c.m.g(2, 2, k) = w * x;
        });
        c.run();
        const int np = c.m.NP;
        auto exact = [&](int k) { return 0.5 * w * (c.m.x(k) * c.m.x(k) + c.m.y(k) * c.m.y(k)); };
        for (int k = 1; k <= np; ++k)
            EXPECT_NEAR(c.psi(k), exact(k) - exact(np), 1e-12) << k << " ISPARS " << ispars;
    }
}

TEST(STRM2D, AxisymmetricUniformAxialFlowGrowsWithTheSquareOfTheRadius) {
    for (int ispars : {0, 1}) {
        StreamCase c(9, 0.0, ispars);
        const double W = 1.5;
        c.m.each_node([&](int k, double, double) { c.m.g(2, 2, k) = W; });
        c.run(0, 1);
        const int np = c.m.NP;
        for (int k = 1; k <= np; ++k)
            EXPECT_NEAR(c.psi(k), 0.5 * W * (c.m.x(k) * c.m.x(k) - c.m.x(np) * c.m.x(np)), 1e-12)
                << k << " ISPARS " << ispars;
    }
}

// The sparse path on a converged cavity flow (a field with a vortex, not in the element space)
// gives the skyline path's stream function, and leaves the flow's sparse pattern in place.
TEST(STRM2D, SparsePathGivesTheSkylineStreamFunctionOfACavity) {
    ScratchDir dir("vykf_stream");
    QuietRun q;
    Model2D m = Model2D::cavity(9, 4, 1.0);
    m.L.GUSM = 1.0;
    m.L.AMI = 0.01;
    m.L.KKORAK = 1;
    m.finish();
    ASSERT_GE(m.step(q.run), 0);
    std::vector<double> psi[2];
    auto kept = std::make_shared<SparseAssembly>();
    kept->generation = 7;
    for (int ispars : {0, 1}) {
        q.run.ISPARS = ispars;
        q.run.sparse_assembly = kept;
        std::int32_t lmax = 1;
        STRM2D(q.run, m.GNODE, m.CORD, m.NEL, m.n, m.NET, lmax, m.NP, q.run.NTOT, "CAVITY", 1, 0.0, 1, 0);
        EXPECT_EQ(q.run.sparse_assembly, kept);
        EXPECT_EQ(kept->generation, 7u);
        for (int k = 1; k <= m.NP; ++k)
            psi[ispars].push_back(m.g(2, 6, k));
    }
    double top = 0.0;
    for (int k = 0; k < m.NP; ++k) {
        top = std::max(top, std::fabs(psi[0][k]));
        EXPECT_NEAR(psi[1][k], psi[0][k], 1e-12) << "node " << k + 1;
    }
    EXPECT_GT(top, 0.05); // the primary vortex
}

// A work array too small for the blocks: the stream function is left out with a warning on the
// console and the listing; the nodal values, the universal file and the caller's position stay.
TEST(STRM2D, LeftOutWithAWarningWhereItsBlocksDoNotFit) {
    for (int ispars : {0, 1})
        for (std::int32_t room : {10, 3 * 12 + 40}) {
            StreamCase c(4, 0.0, ispars);
            c.m.each_node([&](int k, double, double) {
                c.m.g(2, 1, k) = 1.0;
                c.m.g(2, 6, k) = -7.0;
            });
            c.lmax = 1001;
            c.ntot = c.lmax + room;
            c.run();
            EXPECT_EQ(c.lmax, 1001);
            EXPECT_TRUE(c.q.run.units.memory_text(59).empty());
            for (int k = 1; k <= c.m.NP; ++k)
                EXPECT_EQ(c.psi(k), -7.0) << k;
            const std::string warning = "*** WARNING: NO MEMORY FOR THE STREAM FUNCTION: IT NEEDS ";
            EXPECT_NE(c.q.listing().find(warning), std::string::npos) << c.q.listing();
            c.q.run.units.console().flush();
            EXPECT_NE(c.q.out.str().find(warning), std::string::npos) << ispars << " " << room;
            EXPECT_EQ(c.q.out.str().find("ITER_S="), std::string::npos);
        }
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

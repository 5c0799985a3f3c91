#include "strip_model.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/control/step_completion.h"
#include "solver/step/step_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

namespace fs = std::filesystem;
using test::StripModel;

using Partition = test::StripRunTest;

// What a pass saw of the step blocks at its first iteration of each step.
struct Seen {
    int step;
    std::size_t skyup, skylo, rhs, amlump, vold2;
    double vmesh, xold, prese, ske, v3aux, sky, rhs0;
    int nwkf;
};

TEST_F(Partition, SurvivingAndClearedBlocks) {
    StripModel m;
    m.nkorp = {3};
    m.dt = {1.0};
    const auto lmax = test::build_strip(run, m);
    std::vector<Seen> seen;
    ElementPasses p;
    p.G2IMPL = [&](vykf::Run& r, StepData& a) {
        if (a.ITER == 0) {
            seen.push_back({a.KKORAK, a.SKYUP.size(), a.SKYLO.size(), a.RHS.size(), a.AMLUMP.size(),
                            a.VOLD2.size(), a.VMESH[0], a.XOLD[0], 0.0, a.SKE[0], a.V3AUX[0], a.SKYUP[0], 0.0,
                            r.imodel(im::NWKF)});
            // Marks that must survive (VMESH, XOLD) or be cleared (SKE) by the next step.
            a.VMESH[0] += 1.0;
            a.XOLD[0] += 2.0;
            a.SKE[0] = 5.0;
        }
        test::conduction_pass(r, a);
    };
    const RunStop end = test::run_to_end(run, lmax, p);
    ASSERT_EQ(end.kind(), StopKind::Normal) << end.message();
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(seen[k].vmesh, static_cast<double>(k)) << k;
        EXPECT_EQ(seen[k].xold, 2.0 * static_cast<double>(k)) << k;
        EXPECT_EQ(seen[k].ske, 0.0) << k;
        EXPECT_EQ(seen[k].rhs, static_cast<std::size_t>(run.imodel(im::NEQF)));
        EXPECT_EQ(seen[k].skylo, seen[k].skyup); // the unsymmetric path has both parts
        EXPECT_EQ(seen[k].amlump, 0u);
        EXPECT_EQ(seen[k].vold2, 0u);
    }
}

TEST_F(Partition, SparsePathShrinksTheSkyline) {
    StripModel m;
    m.nkorp = {2};
    m.dt = {1.0};
    const auto lmax = test::build_strip(run, m);
    run.ISPARS = 1;
    std::vector<Seen> seen;
    ElementPasses p;
    p.G2IMPL = [&](vykf::Run& r, StepData& a) {
        seen.push_back({a.KKORAK, a.SKYUP.size(), a.SKYLO.size(), a.RHS.size(), 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        r.imodel(im::NWKF)});
        // Stands for a pass on the sparse path: a unit diagonal, so the solve has entries.
        sparse_init(r, 0);
        for (int e = 1; e <= a.NEQ; ++e) {
            const int lm[1] = {e};
            const double one[1] = {1.0};
            sparse_add_element(r, 1, lm, one);
        }
    };
    run.ISYMM = 1;
    RunStop end = test::run_to_end(run, lmax, p);
    ASSERT_EQ(end.kind(), StopKind::Normal) << end.message();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].skyup, 1u);
    EXPECT_EQ(seen[0].skylo, 0u); // none on the symmetric path
    EXPECT_EQ(seen[0].nwkf, 1);
}

TEST_F(Partition, ExplicitImplicitBlocksBeforeMovingMeshBlocks) {
    StripModel m;
    m.nkorp = {1};
    const auto lmax = test::build_strip(run, m);
    run.METOD = 2;
    run.IALE = 2;
    // The step driver refuses the method, but the partition has been made: the memory report shows
    // LMAX behind the explicit-implicit blocks only.
    const RunStop end = test::run_to_end(run, lmax, test::strip_passes());
    EXPECT_EQ(end.kind(), StopKind::Fatal);
    const std::string l = run.units.memory_text(kListingUnit);
    const int np = m.np(), net = m.nel, neq = run.imodel(im::NEQF), nwk = run.imodel(im::NWKF);
    // VMESH, XOLD, PRESE, AMLUMP, FLUMP, SKE, V3AUX, SKYUP, SKYLO, RHS (all double, odd starts).
    std::int64_t pos = lmax;
    for (std::int64_t n : {3 * np, 3 * np, 2 * net, np, 3 * np, 16 * 16, 3 * np, nwk, nwk, neq}) {
        pos |= 1;
        pos += 2 * n;
    }
    EXPECT_NE(l.find("LMAX= " + std::string(10 - std::to_string(pos).size(), ' ') + std::to_string(pos)),
              std::string::npos)
        << l.substr(0, 600);
}

// The post-convergence sequence and the output-step test.
TEST_F(Partition, StepCompletionOrderAndOutputSteps) {
    StripModel m;
    m.nkorp = {6};
    m.dt = {1.0};
    const auto lmax = test::build_strip(run, m);
    run.NPRINT = 3;
    run.imodel(im::IDPRIT) = 1;
    run.rmodel(rm::PENALT) = 2.0;
    std::vector<std::string> calls;
    ElementPasses p = test::strip_passes();
    p.G2CORR = [&](vykf::Run&, StepData&) { calls.push_back("G2CORR"); };
    p.PENUP2 = [&](vykf::Run&, StepData& s) {
        calls.push_back("PENUP2");
        for (auto& x : s.PRESE)
            x = 4.0; // the element pressure of every element
    };
    p.STRM2D = [&](vykf::Run&, StepData& s) {
        calls.push_back("STRM2D " + std::to_string(s.KKORAK));
        // The nodal pressures are the element averages until the output has used them.
        EXPECT_EQ(s.GNODE[7], 4.0);
    };
    p.PENUP3 = p.PRS3DT = p.WFORCE = [&](vykf::Run&, StepData&) { calls.push_back("3D"); };
    const RunStop end = test::run_to_end(run, lmax, p);
    ASSERT_EQ(end.kind(), StopKind::Normal) << end.message();
    std::vector<std::string> expect;
    for (int k = 1; k <= 6; ++k) {
        expect.push_back("G2CORR");
        expect.push_back("PENUP2");
        if (k % 3 == 0)
            expect.push_back("STRM2D " + std::to_string(k));
    }
    EXPECT_EQ(calls, expect);
    const std::string unv = run.units.memory_text(kUniversalUnit);
    EXPECT_EQ(test::count(unv, "\n    57\n"), 0); // NPRINT 3 writes per-step files
    // A step file takes its name when it is closed: the last one at the end of the run.
    EXPECT_TRUE(fs::exists("VYKF0003.UNV"));
    run.units.close_all();
    EXPECT_TRUE(fs::exists("VYKF0006.UNV"));
    EXPECT_FALSE(fs::exists("VYKF0004.UNV"));
    // After the last step (an output step) the nodal pressures are cleared again.
    EXPECT_EQ(run.A.reals(run.imodel(im::LGNODE), 12)[7], 0.0);
    EXPECT_EQ(test::count(run.units.memory_text(kListingUnit), "   ELEMENT     PRESSURE"), 6);
}

TEST_F(Partition, MovingMeshListingInPlaceOfTheResults) {
    StripModel m;
    m.nkorp = {2};
    m.dt = {1.0};
    const auto lmax = test::build_strip(run, m);
    run.INDSC = 1;
    run.KORPOC = 1;
    run.KORKRA = 2;
    run.KORINT = 1;
    int strm = 0;
    ElementPasses p = test::strip_passes();
    p.STRM2D = [&](vykf::Run&, StepData&) { ++strm; };
    const RunStop end = test::run_to_end(run, lmax, p);
    ASSERT_EQ(end.kind(), StopKind::Normal) << end.message();
    const std::string unv = run.units.memory_text(kUniversalUnit);
    EXPECT_EQ(strm, 2);
    EXPECT_EQ(test::count(unv, "    -1     1\n"), 1);
    EXPECT_EQ(test::count(unv, "    -1     2\n"), 1);
    EXPECT_EQ(test::count(unv, "\n    55\n"), 0);
}

} // namespace
} // namespace vykf

namespace vykf {
namespace {

TEST_F(Partition, VelocityOnlySystemFromTheConstraintCodes) {
    StripModel m;
    m.nkorp = {1};
    const auto lmax = test::build_strip(run, m);
    const int np = m.np();
    // vx free at the four interior nodes 3..6, every other velocity fixed; p and T codes 0.
    auto codes = run.A.ints(run.LCODES, 6 * np);
    for (int n = 1; n <= np; ++n)
        for (int d = 1; d <= 5; ++d)
            codes[static_cast<std::size_t>(6 * (n - 1) + d - 1)] =
                d == 1 ? (n >= 3 && n <= 6 ? 0 : 1) : (d <= 3);
    run.INDFL = 20;
    std::vector<int> id;
    int neq = 0, nstac = -1;
    ElementPasses p;
    p.G2IMPL = [&](vykf::Run& r, StepData& a) {
        id.assign(a.ID.begin(), a.ID.end());
        neq = a.NEQ;
        nstac = a.NSTAC;
        // A unit diagonal on every equation, so the system is solvable.
        for (int e = 1; e <= a.NEQ; ++e) {
            const int lm[1] = {e};
            const double one[1] = {1.0}, zero[1] = {0.0};
            ADDSTF(r, a.SKYUP, a.RHS, a.SKYLO, one, zero, a.MAXA, lm, 1, 1);
        }
    };
    RunStop end = test::run_to_end(run, lmax, p);
    ASSERT_EQ(end.kind(), StopKind::Normal) << end.message();
    EXPECT_EQ(neq, 4);
    EXPECT_EQ(nstac, 0); // transient from here on, although the model was steady
    for (int n = 1; n <= np; ++n)
        for (int d = 1; d <= 6; ++d)
            EXPECT_EQ(id[static_cast<std::size_t>(6 * (n - 1) + d - 1)],
                      d == 1 && n >= 3 && n <= 6 ? n - 2 : 0)
                << n << " " << d;
    // Codes free everywhere would give three equations a node, more than the arrays of the model
    // hold: a clear stop instead of writing past them.
    for (int k = 0; k < 6 * np; ++k)
        codes[static_cast<std::size_t>(k)] = 0;
    end = test::run_to_end(run, lmax, p);
    EXPECT_EQ(end.kind(), StopKind::Fatal);
    EXPECT_NE(end.message().find("VELOCITY-ONLY SYSTEM HAS 24 EQUATIONS"), std::string::npos)
        << end.message();
}

} // namespace
} // namespace vykf

namespace vykf {
namespace {

TEST_F(Partition, IterateAdvancesByTheTimeIntegrationWeight) {
    for (int ialfa : {1, 2, 3}) {
        StripModel m;
        m.nkorp = {1};
        const auto lmax = test::build_strip(run, m);
        run.IALFA = ialfa;
        const RunStop end = test::run_to_end(run, lmax, test::strip_passes());
        ASSERT_EQ(end.kind(), StopKind::Normal) << end.message();
        // One step from zero: a linear problem is solved in the first iteration, so the iterate holds
        // ALFA times the increment, the nodal values the whole increment.
        const double alfa = ialfa == 2 ? 0.5 : ialfa == 3 ? 2.0 / 3.0 : 1.0;
        const int neq = run.imodel(im::NEQF);
        const auto tt1 = run.A.reals(run.imodel(im::LTT1), neq);
        const auto id = run.A.ints(run.imodel(im::LID), 6 * m.np());
        const auto g = run.A.reals(run.imodel(im::LGNODE), 12 * m.np());
        for (int n = 0; n < m.np(); ++n) {
            const int e = id[static_cast<std::size_t>(6 * n + 4)];
            if (e != 0) {
                EXPECT_NEAR(tt1[static_cast<std::size_t>(e - 1)],
                            alfa * g[static_cast<std::size_t>(12 * n + 9)], 1e-14)
                    << ialfa;
            }
        }
        run.units.open_memory(kListingUnit);
    }
}

} // namespace
} // namespace vykf

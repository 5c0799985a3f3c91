// The older self-solving group against the implicit pass: its phases driven as the older step
// driver drives them converge to the solution of G2IMPL on a Poiseuille channel and a cavity, and
// each phase does what it says (pressure pairs, lumped terms, corrections, listing lines).
#include "solver/elements/flow2d/older/g2solv.h"

#include "solver/base/run_stop.h"
#include "solver/linalg/skyline_unsym.h"
#include "tests/solver/elements/flow2d/flow2d_model.h"
#include "tests/solver/text_files.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vykf {
namespace {

using testing_support::Model2D;
using testing_support::QuietRun;

// The arrays of the group's systems, larger than those of the coupled system of the model.
struct Solver {
    Model2D& m;
    std::vector<int> MAXA, MHT;
    std::vector<double> SKYUP, SKYLO, RHS;
    G2SolvWork W;
    explicit Solver(Model2D& model) : m(model) {
        const std::size_t n = static_cast<std::size_t>(m.NP + m.NEQ + 2);
        MAXA.assign(n, 0);
        MHT.assign(n, 0);
        SKYUP.assign(n * n, 0.0);
        SKYLO.assign(n * n, 0.0);
        RHS.assign(n, 0.0);
        m.L.SKYUP = SKYUP;
        m.L.SKYLO = SKYLO;
        m.L.RHS = RHS;
        m.L.MAXA = MAXA;
        start_g2solv(W, m.L, m.ID, MAXA, MHT, m.code);
    }
    // One iteration as the older driver runs it: the phases up to 5, the momentum systems solved and
    // taken as the new values. Returns the largest change of a velocity.
    double iterate(Run& run) {
        double change = 0.0;
        do {
            G2SOLV(run, m.L, m.T, W);
            if (W.P == 1 || W.P == 2) {
                UACTCL(SKYUP, SKYLO, RHS, MAXA, W.NEQ, 1);
                UACTCL(SKYUP, SKYLO, RHS, MAXA, W.NEQ, 2);
                for (int k = 1; k <= m.NP; ++k)
                    if (const int e = m.ID[6 * (k - 1) + W.P - 1]) {
                        change = std::max(change, std::fabs(RHS[e - 1] - m.g(2, W.P, k)));
                        m.g(2, W.P, k) = RHS[e - 1];
                    }
                ++W.P;
            }
        } while (W.P != 5);
        W.P = 1;
        return change;
    }
    int solve(Run& run, double tol, int maxit) {
        for (int it = 1; it <= maxit; ++it) {
            m.L.ITER = it - 1;
            if (iterate(run) < tol)
                return it;
        }
        return -1;
    }
};

void expect_converges_to_the_implicit_solution(Model2D m, double tol) {
    Model2D live = m;
    live.finish();
    QuietRun q1;
    ASSERT_GE(live.step(q1.run, 30, 1e-12), 0);
    m.finish();
    QuietRun q2;
    Solver s(m);
    const int its = s.solve(q2.run, 1e-11, 3000);
    ASSERT_GT(its, 0);
    double scale = 0.0;
    for (double v : live.GNODE)
        scale = std::max(scale, std::fabs(v));
    for (int k = 1; k <= m.NP; ++k)
        for (int d : {1, 2, 4})
            EXPECT_NEAR(m.g(2, d, k), live.g(2, d, k), tol * scale) << "node " << k << " dof " << d;
}

TEST(G2SOLV, PoiseuilleChannelConvergesToTheImplicitSolution) {
    Model2D m = Model2D::channel(9, 4, 2, 4.0, 1.0, 1.0);
    m.L.GUSM = 1.0;
    m.L.AMI = 0.05;
    m.L.DT = 1.0;
    expect_converges_to_the_implicit_solution(m, 1e-10);
}

TEST(G2SOLV, CavityConvergesToTheImplicitSolution) {
    Model2D m = Model2D::cavity(9, 4, 1.0);
    m.L.GUSM = 1.0;
    m.L.AMI = 0.05;
    m.L.DT = 1.0;
    expect_converges_to_the_implicit_solution(m, 1e-10);
}

int count_lines(const std::string& text, const std::string& label) {
    return testing_support::count(text, " " + label);
}

// The phases of one iteration, their renumberings and their listing lines.
TEST(G2SOLV, PhasesOfAnIteration) {
    QuietRun q;
    Model2D m = Model2D::channel(9, 4, 2, 4.0, 1.0, 1.0);
    m.L.GUSM = 1.0;
    m.L.AMI = 0.05;
    m.L.DT = 1.0;
    m.finish();
    Solver s(m);
    int corners = 0, free_vx = 0, free_vy = 0;
    for (int k = 1; k <= m.NP; ++k) {
        corners += s.W.index[k - 1];
        free_vx += m.eq(1, k) != 0;
        free_vy += m.eq(2, k) != 0;
    }
    EXPECT_EQ(corners, 15); // every corner: the outflow is free
    G2SOLV(q.run, m.L, m.T, s.W);
    EXPECT_EQ(s.W.P, 1);
    EXPECT_EQ(count_lines(q.listing(), "RESE="), corners);
    EXPECT_EQ(count_lines(q.listing(), "MAXA(NE1) ="), m.NET);
    for (int k = 1; k <= m.NP; ++k)
        EXPECT_EQ(m.ID[6 * (k - 1) + 3], k) << "the pressure numbering is the node number";
    // The vx system is numbered 1.. over the free vx entries, node by node.
    EXPECT_EQ(s.W.NEQ, free_vx);
    int last = 0;
    for (int k = 1; k <= m.NP; ++k)
        if (const int e = m.ID[6 * (k - 1)]) {
            EXPECT_EQ(e, last + 1);
            last = e;
        }
    // Phases 1 and 2 are solved by the driver; phase 3 runs on to 5.
    for (int P : {1, 2}) {
        s.W.P = P;
        if (P == 2)
            G2SOLV(q.run, m.L, m.T, s.W);
        EXPECT_EQ(s.W.P, P);
        EXPECT_EQ(s.W.NEQ, P == 1 ? free_vx : free_vy);
    }
    s.W.P = 3;
    const std::string before = q.listing();
    G2SOLV(q.run, m.L, m.T, s.W);
    EXPECT_EQ(s.W.P, 5);
    const std::string lst = q.listing().substr(before.size());
    EXPECT_EQ(count_lines(lst, "PRITIS 1,2="), corners);
    EXPECT_EQ(count_lines(lst, "I, GNODE(2,1,I)="), free_vx);
    EXPECT_EQ(s.W.first, s.W.second); // the pairs agree again after phase 5
}

TEST(G2SOLV, RefusesWhatTheGroupCannotSolve) {
    struct Case {
        const char* what;
        void (*set)(Model2D&);
        const char* message;
    };
    const Case cases[] = {
        {"penalty", [](Model2D& m) { m.L.PENALT = 1e6; }, "MIXED FORMULATION ONLY"},
        {"symmetric", [](Model2D& m) { m.L.assembly = assembly_path(0, 1, 0, 0); }, "SYMMETRIC OR SPARSE"},
        {"no step size", [](Model2D& m) { m.L.DT = 0.0; }, "DT ="},
        {"eight nodes", [](Model2D& m) { m.L.NDIM = 8; }, "ELEMENTS OF 8 NODES"},
    };
    for (const Case& c : cases) {
        QuietRun q;
        Model2D m = Model2D::channel(9, 2, 1, 2.0, 1.0, 1.0);
        m.L.DT = 1.0;
        m.finish();
        Solver s(m);
        c.set(m);
        try {
            G2SOLV(q.run, m.L, m.T, s.W);
            ADD_FAILURE() << c.what;
        } catch (const RunStop& stop) {
            EXPECT_NE(stop.message().find(c.message), std::string::npos) << c.what << ": " << stop.message();
        }
    }
    // Systems larger than the reserved arrays.
    QuietRun q;
    Model2D m = Model2D::channel(9, 2, 1, 2.0, 1.0, 1.0);
    m.L.DT = 1.0;
    m.finish();
    G2SolvWork W;
    start_g2solv(W, m.L, m.ID, m.MAXA, m.MHT, m.code);
    m.MAXA.resize(m.NP); // room for NP - 1 equations
    W.MAXA = m.MAXA;
    try {
        G2SOLV(q.run, m.L, m.T, W);
        ADD_FAILURE();
    } catch (const RunStop& stop) {
        EXPECT_NE(stop.message().find("DOES NOT FIT THE RESERVED ARRAYS"), std::string::npos)
            << stop.message();
    }
}

} // namespace
} // namespace vykf

// The moving-mesh 2D pass against mathematics: its element blocks on a square element (the Q1
// stiffness, the convection of a uniform velocity, the pressure coupling of the main and reduced
// rules, the penalty cross terms that act on the residual only), the inertia, the reactions, the
// traction records, the moving-mesh vector, the assembly switch and the input checks; then whole
// steps with the mesh at rest (plane Poiseuille and Couette flow), through the model driver and
// through the step driver from the card files, against the exact profiles and the implicit pass.
#include "solver/elements/flow2d/g2ale.h"
#include "solver/elements/flow2d/g2impl.h"

#include "solver/base/run_stop.h"
#include "solver/control/element_dispatch.h"
#include "solver/control/mainfl.h"
#include "solver/control/run_checks.h"
#include "solver/control/time_loop.h"
#include "tests/solver/elements/flow2d/card_run.h"
#include "tests/solver/elements/flow2d/flow2d_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace vykf {
namespace {

using testing_support::Model2D;
using testing_support::QuietRun;

// One element, every degree of freedom free and numbered in element order, so that after a pass
// RHS is the element vector and SKE the element matrix; mesh at rest, reference and older
// velocities zero.
struct Ale {
    Model2D m;
    std::vector<double> vmref, vold2;
    G2AleTail T;
    int iskipf = 0; // the kept-factor switch of the assembly path
    explicit Ale(Model2D model) : m(std::move(model)) {}
    void finish(bool element_order = true) {
        m.finish(element_order);
        vmref.assign(3 * m.NP, 0.0);
        vold2.assign(3 * m.NP, 0.0);
        T.VMESH = m.VMESH;
        T.CCORD = m.CORD;
        T.XOLD = m.CORD;
        T.VMREF = vmref;
        T.VOLD2 = vold2;
    }
    void run(QuietRun& q, bool two_level = false) {
        for (auto* v : {&m.SKYUP, &m.SKYLO, &m.RHS, &m.V3AUX, &m.FWALL})
            std::fill(v->begin(), v->end(), 0.0);
        m.L.assembly = assembly_path(q.run.ISPARS, q.run.ISYMM, iskipf, m.L.ITER);
        if (two_level)
            G2ALER(q.run, m.L, T);
        else
            G2ALE(q.run, m.L, T);
    }
    double ske(int row, int col) const { // from 1
        const int nd = 3 * m.n + 4;
        return m.SKE[static_cast<std::size_t>(col - 1) * nd + row - 1];
    }
};

// The square [0, 2] x [0, 2]: corners 1 (2, 2), 2 (0, 2), 3 (0, 0), 4 (2, 0).
Ale square(double rho, double mu, double penalt) {
    Ale a(Model2D::rect(4, 1, 1, 0.0, 2.0, 0.0, 2.0));
    for (int d : {1, 2, 4, 5})
        a.m.free_all(d, true);
    a.m.L.GUSM = rho;
    a.m.L.AMI = mu;
    a.m.L.PENALT = penalt;
    a.m.L.KKORAK = 2;
    a.m.L.DT = 0.1;
    return a;
}

// The bilinear stiffness of a square: 2/3 on the diagonal, -1/6 along a side, -1/3 across.
double q1_stiffness(int i, int j) {
    if (i == j)
        return 2.0 / 3.0;
    return (i + j) % 2 == 1 ? -1.0 / 6.0 : -1.0 / 3.0;
}

TEST(G2ALEElement, MixedSteadyBlocksAreViscousPlusConvection) {
    QuietRun q;
    const double rho = 1.7, mu = 0.3, U = 0.8, V = -0.5;
    Ale a = square(rho, mu, 0.0);
    a.finish();
    a.m.each_node([&](int k, double, double) {
        a.m.g(2, 1, k) = U;
        a.m.g(2, 2, k) = V;
    });
    a.run(q);
    const int n = 4;
    for (int i = 1; i <= n; ++i) {
        double ux = 0.0, u1 = 0.0;
        for (int j = 1; j <= n; ++j) {
            EXPECT_NEAR(a.ske(i, j), a.ske(n + i, n + j), 1e-14) << "UU = VV";
            EXPECT_EQ(a.ske(i, n + j), 0.0) << "UV";
            EXPECT_EQ(a.ske(n + i, j), 0.0) << "VU";
            ux += a.ske(i, j) * a.m.x(a.m.NEL[j - 1]);
            u1 += a.ske(i, j);
        }
        // Kv + C applied to the nodal x: mu times the outward x normal over half a side, and the
        // convection rho U times the share of the area.
        const double nx = a.m.x(a.m.NEL[i - 1]) > 1.0 ? 1.0 : -1.0;
        EXPECT_NEAR(ux, mu * nx + rho * U * 1.0, 1e-13) << i;
        EXPECT_NEAR(u1, 0.0, 1e-13) << i;
    }
    // With the convection of a zero velocity the block is the bilinear stiffness.
    a.m.each_node([&](int k, double, double) { a.m.g(2, 1, k) = a.m.g(2, 2, k) = 0.0; });
    a.run(q);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            EXPECT_NEAR(a.ske(i, j), mu * q1_stiffness(i, j), 1e-8 * mu) << i << " " << j;
    // A steady residual carries no inertia: a different previous level changes nothing.
    a.m.each_node([&](int k, double x, double y) { a.m.g(2, 1, k) = x * y; });
    a.run(q);
    const std::vector<double> fe = a.m.RHS;
    a.m.each_node([&](int k, double, double) { a.m.g(1, 1, k) = 5.0; });
    a.run(q);
    EXPECT_EQ(a.m.RHS, fe);
}

// UP applied to the corner pressures p = y is -(integral of Nx(i) y): exact (4/3 at corner 1, up to
// the single-precision Gauss points) on the 2 x 2 main rule, 1 at the single centre point of the reduced
// rule; below PENALT 1.0 the main rule, above 0.0 the reduced rule, in between both.
TEST(G2ALEElement, PressureCouplingOfTheMainAndReducedRules) {
    struct Case {
        double penalt, up1;
    };
    const Case cases[] = {{0.0, -4.0 / 3.0}, {0.5, -4.0 / 3.0 - 1.0}, {1.0e9, -1.0}};
    for (const Case& c : cases) {
        QuietRun q;
        Ale a = square(1.0, 0.1, c.penalt);
        a.finish();
        a.run(q);
        double up = 0.0;
        for (int k = 1; k <= 4; ++k)
            up += a.ske(1, 8 + k) * a.m.y(a.m.NEL[k - 1]);
        EXPECT_NEAR(up, c.up1, 1e-7) << c.penalt;
        for (int i = 1; i <= 4; ++i)
            for (int k = 1; k <= 4; ++k) {
                EXPECT_EQ(a.ske(8 + k, i), a.ske(i, 8 + k)) << "PU = UP^T in a plane group";
                EXPECT_EQ(a.ske(8 + k, 4 + i), a.ske(4 + i, 8 + k)) << "PV = VP^T";
            }
    }
}

// PENALT 1e9: the field v = (0, y) has divergence 1; the penalty cross term -lam (Nx(i), div v)
// at the centre point (lam at corners 2 and 3, -lam at 1 and 4) is in the x residual, while the
// matrix has no UV or VU block.
TEST(G2ALEElement, PenaltyCrossTermsAreInTheResidualAndItsJacobian) {
    QuietRun q;
    const double lam = 1.0e9;
    Ale a = square(0.0, 0.3, lam);
    a.finish();
    a.m.each_node([&](int k, double, double y) { a.m.g(2, 2, k) = y; });
    a.run(q);
    const double sign[4] = {-1.0, 1.0, 1.0, -1.0};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(a.m.RHS[i - 1], sign[i - 1] * lam, 1e-9 * lam) << i;
        // UU: the bilinear stiffness and lam 4 Nx(i) Nx(j) at the centre, Nx = +-1/4; UV and VU:
        // lam 4 Nx(i) Ny(j) and lam 4 Ny(i) Nx(j), the derivatives of the residual's cross terms.
        const double nxi = i == 1 || i == 4 ? 0.25 : -0.25;
        const double nyi = i == 1 || i == 2 ? 0.25 : -0.25;
        for (int j = 1; j <= 4; ++j) {
            const double nxj = j == 1 || j == 4 ? 0.25 : -0.25;
            const double nyj = j == 1 || j == 2 ? 0.25 : -0.25;
            EXPECT_NEAR(a.ske(i, 4 + j), lam * 4.0 * nxi * nyj, 1e-6) << i << " " << j;
            EXPECT_NEAR(a.ske(4 + i, j), lam * 4.0 * nyi * nxj, 1e-6) << i << " " << j;
        }
        for (int j = 1; j <= 4; ++j) {
            const double nxj = j == 1 || j == 4 ? 0.25 : -0.25;
            EXPECT_NEAR(a.ske(i, j), 0.3 * q1_stiffness(i, j) + lam * 4.0 * nxi * nxj, 1e-6);
        }
    }
}

// The inertia of a transient step: a uniform velocity change d of the x velocity adds
// -rho d area / DT to the x rows (no radius factor in an axisymmetric group either); in the second
// iteration of the first step the previous level is the current one, so the residual and the
// reactions are those of a steady pass.
TEST(G2ALEElement, InertiaAndTheFirstStep) {
    for (int indax : {0, 1}) {
        QuietRun q;
        const double rho = 1.3, d = 0.4;
        Ale a(Model2D::rect(4, 1, 1, 1.0, 3.0, 0.0, 2.0));
        for (int dof : {1, 2, 4, 5})
            a.m.free_all(dof, true);
        a.m.L.GUSM = rho;
        a.m.L.AMI = 0.2;
        a.m.L.DT = 0.1;
        a.m.L.INDAX = indax;
        a.finish();
        a.m.each_node([&](int k, double x, double y) {
            a.m.g(2, 1, k) = a.m.g(1, 1, k) = 0.1 * x + 0.2 * y;
            a.m.g(2, 2, k) = a.m.g(1, 2, k) = 0.3 * x * y;
        });
        auto sum_u = [&] { return a.m.RHS[0] + a.m.RHS[1] + a.m.RHS[2] + a.m.RHS[3]; };
        a.m.L.NSTAC = 1;
        a.run(q);
        const std::vector<double> steady = a.m.RHS, steady_wall = a.m.FWALL;
        a.m.L.NSTAC = 0;
        a.m.L.KKORAK = 2;
        a.m.L.ITER = 1;
        a.run(q);
        const double base = sum_u();
        a.m.each_node([&](int k, double, double) { a.m.g(1, 1, k) -= d; });
        a.run(q);
        EXPECT_NEAR(sum_u() - base, -rho * d * 4.0 / 0.1, 1e-10) << indax;
        a.m.L.KKORAK = 1; // e0 := e1
        a.run(q);
        for (std::size_t i = 0; i < steady.size(); ++i)
            EXPECT_NEAR(a.m.RHS[i], steady[i], 1e-12) << indax << " " << i;
        for (std::size_t i = 0; i < steady_wall.size(); ++i)
            EXPECT_NEAR(a.m.FWALL[i], steady_wall[i], 1e-12) << indax << " " << i;
    }
}

// The reactions: minus the velocity rows of the element matrix applied to the current values,
// divided by 2 pi in an axisymmetric group; the temperature rows into V3AUX(1, node).
TEST(G2ALEElement, ReactionsAndTemperatureRows) {
    for (int indax : {0, 1}) {
        QuietRun q;
        Ale a(Model2D::rect(4, 1, 1, 1.0, 3.0, 0.0, 2.0));
        for (int dof : {1, 2, 4, 5})
            a.m.free_all(dof, true);
        a.m.L.GUSM = 1.1;
        a.m.L.AMI = 0.2;
        a.m.L.CC = 2.0;
        a.m.L.AKT = 0.7;
        a.m.L.INDAX = indax;
        a.finish();
        a.m.each_node([&](int k, double x, double y) {
            a.m.g(2, 1, k) = 0.1 * x + 0.2 * y;
            a.m.g(2, 2, k) = 0.3 * x * y;
            a.m.g(2, 5, k) = x - y;
        });
        for (int k = 1; k <= 4; ++k)
            a.m.g(2, 4, a.m.NEL[k - 1]) = 0.5 * k;
        a.run(q);
        const double f = indax == 1 ? 6.283185307179586 : 1.0;
        std::vector<double> e1(16);
        for (int i = 0; i < 4; ++i) {
            const int k = a.m.NEL[i];
            e1[i] = a.m.g(2, 1, k), e1[4 + i] = a.m.g(2, 2, k), e1[8 + i] = a.m.g(2, 4, k);
            e1[12 + i] = a.m.g(2, 5, k);
        }
        for (int i = 1; i <= 4; ++i) {
            double ru = 0.0, rv = 0.0, rt = 0.0;
            for (int c = 1; c <= 16; ++c) {
                ru += a.ske(i, c) * e1[c - 1];
                rv += a.ske(4 + i, c) * e1[c - 1];
                rt += a.ske(12 + i, c) * e1[c - 1];
            }
            const int k = a.m.NEL[i - 1];
            EXPECT_NEAR(a.m.FWALL[2 * (k - 1)], -ru / f, 1e-13) << indax;
            EXPECT_NEAR(a.m.FWALL[2 * (k - 1) + 1], -rv / f, 1e-13) << indax;
            EXPECT_NEAR(a.m.V3AUX[3 * (k - 1)], rt, 1e-13) << indax;
            EXPECT_EQ(a.m.V3AUX[3 * (k - 1) + 1], 0.0);
        }
    }
}

int lines(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

// Traction records: the viscous normal flux of u = y on the top edge is mu, so a record with
// indicators (1, 1) adds mu to the x rows of its two end nodes; a heat-flux record (kind 3) and a
// record whose nodes are not the ends of one edge add nothing. Every edge point writes its line:
// two points below PENALT 1.0, one above; none for the unmatched record.
TEST(G2ALEElement, TractionRecords) {
    struct Case {
        int n1, n2, kind, i5;
        double penalt;
        double add1, add2; // added to the x rows of corners 1 and 2
        int points;
    };
    const double mu = 0.3;
    const Case cases[] = {{1, 2, 1, 1, 0.0, mu, mu, 2},
                          {2, 1, 1, 0, 1.0e9, mu, mu, 1},
                          {1, 2, 3, 1, 0.0, 0.0, 0.0, 2},
                          {1, 3, 1, 1, 0.0, 0.0, 0.0, 0},
                          {1, 2, 0, 1, 0.0, 0.0, 0.0, 2}};
    for (const Case& c : cases) {
        QuietRun q;
        Ale bare = square(0.0, mu, c.penalt);
        bare.finish();
        bare.m.each_node([&](int k, double, double y) { bare.m.g(2, 1, k) = y; });
        bare.run(q);
        Ale a = square(0.0, mu, c.penalt);
        a.m.NGPSI = {1, a.m.NEL[c.n1 - 1], a.m.NEL[c.n2 - 1], c.kind, c.i5, 0, 0, 0};
        a.finish();
        a.m.each_node([&](int k, double, double y) { a.m.g(2, 1, k) = y; });
        const std::string before = q.listing();
        a.run(q);
        const std::string written = q.listing().substr(before.size());
        EXPECT_EQ(lines(written, " NBREL= "), c.points) << written;
        if (c.points > 0) {
            EXPECT_NE(written.find("TAU="), std::string::npos);
        }
        for (int i = 0; i < 16; ++i) {
            const double add = i == 0 ? c.add1 : i == 1 ? c.add2 : 0.0;
            EXPECT_NEAR(a.m.RHS[i] - bare.m.RHS[i], add, 1e-12) << c.kind << " " << i;
        }
    }
}

// A rigid translation of the mesh with velocity (0, c) over u = y: the moving-mesh vector is
// -rho W N (2 d . grad u), so the x rows gain 2 rho c times each node's share of the area.
TEST(G2ALEElement, MovingMeshVectorEntersTheResidual) {
    QuietRun q;
    const double rho = 1.4, c = 0.25;
    Ale at_rest = square(rho, 0.3, 0.0);
    at_rest.finish();
    at_rest.m.each_node([&](int k, double, double y) { at_rest.m.g(2, 1, k) = at_rest.m.g(1, 1, k) = y; });
    at_rest.run(q);
    Ale moving = square(rho, 0.3, 0.0);
    moving.finish();
    moving.m.each_node([&](int k, double, double y) {
        moving.m.g(2, 1, k) = moving.m.g(1, 1, k) = y;
        moving.m.VMESH[3 * (k - 1) + 1] = c;
    });
    moving.run(q);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(moving.m.RHS[i] - at_rest.m.RHS[i], i < 4 ? 2.0 * rho * c : 0.0, 1e-12) << i;
}

// ISKIPF 1: after the first iteration the vector alone is assembled.
TEST(G2ALEElement, VectorAloneAfterTheFirstIterationWithIskipf) {
    QuietRun q;
    Ale a = square(1.0, 0.3, 0.0);
    a.finish();
    a.iskipf = 1;
    a.m.each_node([&](int k, double, double y) { a.m.g(2, 1, k) = y; });
    a.run(q);
    const std::vector<double> fe = a.m.RHS;
    double sky = 0.0;
    for (double v : a.m.SKYUP)
        sky += std::fabs(v);
    EXPECT_GT(sky, 0.0);
    a.m.L.ITER = 1;
    a.run(q);
    EXPECT_EQ(a.m.RHS, fe);
    for (double v : a.m.SKYUP)
        EXPECT_EQ(v, 0.0);
}

TEST(G2ALEElement, NoElementsSetsNbrelToOne) {
    QuietRun q;
    Ale a = square(1.0, 0.3, 0.0);
    a.finish();
    a.m.L.NET = 0;
    a.m.L.NBREL = 7;
    a.run(q);
    EXPECT_EQ(a.m.L.NBREL, 1);
    a.m.L.NET = 1;
    a.run(q);
    EXPECT_EQ(a.m.L.NBREL, 2);
}

// Without the step blocks of the moving mesh the pass stops instead of reading beyond them.
TEST(G2ALEElement, MissingMovingMeshBlocksStopTheRun) {
    QuietRun q;
    Ale a = square(1.0, 0.3, 0.0);
    a.finish();
    a.T.VOLD2 = {};
    try {
        a.run(q);
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_NE(s.message().find("VOLD2"), std::string::npos) << s.message();
    }
}

// The two-level variant: with the mesh at rest, the start-of-step configuration equal to the
// current one and the previous level equal to the current, its residual carries the operator
// twice; its matrix is the same.
TEST(G2ALERElement, TwoLevelResidualOnAMeshAtRest) {
    QuietRun q;
    Ale a = square(1.2, 0.3, 0.0);
    a.finish();
    a.m.each_node([&](int k, double x, double y) {
        a.m.g(2, 1, k) = a.m.g(1, 1, k) = y;
        a.m.g(2, 2, k) = a.m.g(1, 2, k) = 0.2 * x;
        a.m.g(2, 5, k) = a.m.g(1, 5, k) = x + y;
    });
    a.run(q);
    const std::vector<double> fe = a.m.RHS, ske = a.m.SKE;
    a.run(q, true);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m.RHS[i], 2.0 * fe[i], 1e-12) << i;
    EXPECT_EQ(a.m.SKE, ske);
}

TEST(G2ALEInput, SymmetricSkylineAndOtherNodeCountsAreRejected) {
    struct Case {
        int ndim, isymm, metod, iale;
        const char* field; // "" when accepted
    };
    const Case cases[] = {{4, 0, 1, 2, ""},           {9, 0, 1, 2, ""}, {9, 1, 1, 2, "ISYMM = 1"},
                          {8, 0, 1, 2, "NP2DMX = 8"}, {9, 1, 1, 0, ""}, {9, 1, 2, 2, ""}};
    for (const Case& c : cases) {
        QuietRun q;
        vykf::Run& run = q.run;
        run.IREST = 1;
        run.imodel(im::NDIM) = c.ndim;
        run.ISYMM = c.isymm;
        run.METOD = c.metod;
        run.IALE = c.iale;
        std::string message;
        try {
            reject_unsupported_group(run, 2);
        } catch (const RunStop& s) {
            EXPECT_EQ(s.exit_status(), 1);
            message = s.message();
        }
        if (*c.field == '\0')
            EXPECT_EQ(message, "") << c.ndim << " " << c.isymm;
        else
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
}

// Whole steps on a mesh at rest through the model driver, 9-node mixed: plane Poiseuille flow
// (parabolic inflow, walls at rest) and Couette flow (linear inflow, top wall moving), the exact
// profiles and pressures, as the implicit pass gives them.
Model2D channel(bool couette, int nx, int ny, double Lx, double H, double U) {
    Model2D m = Model2D::rect(9, nx, ny, 0.0, Lx, 0.0, H);
    m.free_all(5, false);
    m.each_node([&](int k, double x, double y) {
        if (y == 0.0 || y == H) {
            m.fix(k, 1, couette && y == H ? U : 0.0);
            m.fix(k, 2, 0.0);
        } else if (x == 0.0) {
            m.fix(k, 1, couette ? U * y / H : 4.0 * U * y * (H - y) / (H * H));
            m.fix(k, 2, 0.0);
        }
    });
    return m;
}

TEST(G2ALESteps, ChannelFlowsOnAMeshAtRestAgreeWithTheImplicitPass) {
    const double Lx = 4.0, H = 1.0, U = 1.0, mu = 0.05;
    for (bool couette : {false, true}) {
        std::vector<double> values[2];
        for (int ale : {0, 1}) {
            QuietRun q;
            Ale a(channel(couette, 4, 2, Lx, H, U));
            a.m.L.GUSM = 1.0;
            a.m.L.AMI = mu;
            a.m.L.KKORAK = 1;
            a.m.L.DT = 1.0;
            a.finish(false);
            if (ale)
                a.m.pass = [&a](vykf::Run& run, Flow2DList& L) { G2ALE(run, L, a.T); };
            ASSERT_GE(a.m.step(q.run, 30), 0) << ale;
            const double ps = 8.0 * mu * U * Lx / (H * H);
            for (int k = 1; k <= a.m.NP; ++k) {
                const double x = a.m.x(k), y = a.m.y(k);
                const double u = couette ? U * y / H : 4.0 * U * y * (H - y) / (H * H);
                const double p = couette ? 0.0 : 8.0 * mu * U * (Lx - x) / (H * H);
                EXPECT_NEAR(a.m.g(2, 1, k), u, 1e-6 * U) << couette << " " << k;
                EXPECT_NEAR(a.m.g(2, 2, k), 0.0, 1e-6 * U) << couette << " " << k;
                if (a.m.eq(4, k)) {
                    EXPECT_NEAR(a.m.g(2, 4, k), p, 1e-6 * ps) << couette << " " << k;
                }
            }
            values[ale] = a.m.GNODE;
        }
        for (std::size_t i = 0; i < values[0].size(); ++i)
            EXPECT_NEAR(values[1][i], values[0][i], 1e-6 * std::max(1.0, std::fabs(values[0][i]))) << i;
    }
}

// The step driver from the card files, once with the implicit pass and once with IALE 2 (set after
// the input phase, which clears it, and before the step loop checks the switches).
using Solved = testing_support::CardRun;

std::unique_ptr<Solved> solve(const std::string& name, int iale) {
    return testing_support::run_card_text(
        testing_support::flow2d_cards(name),
        [iale](Run& run) {
            input_phase(run);
            run.IALE = iale;
            TIMLOP(run, run.NKORP, run.DT, run.NPER, kLMODDIR, run.LMAX, default_element_passes());
        },
        2'000'000);
}

TEST(G2ALESteps, StepDriverRunsPoiseuilleOnAMeshAtRest) {
    const auto impl = solve("poiseuille9_mixed", 0);
    const auto ale = solve("poiseuille9_mixed", 2);
    ASSERT_EQ(impl->kind, StopKind::Normal);
    ASSERT_EQ(ale->kind, StopKind::Normal) << ale->message << ale->err.str();
    const double U = 1.0, H = 1.0, Lx = 4.0, mu = 0.05, ps = 8.0 * mu * U * Lx / (H * H);
    int corners = 0;
    for (int k = 1; k <= ale->NP; ++k) {
        const double x = ale->x(k), y = ale->y(k);
        EXPECT_NEAR(ale->g(2, 1, k), 4.0 * U * y * (H - y) / (H * H), 1e-6) << k;
        EXPECT_NEAR(ale->g(2, 2, k), 0.0, 1e-6) << k;
        const int i = static_cast<int>(std::lround(x / 0.5)), j = static_cast<int>(std::lround(y / 0.25));
        if (i % 2 == 0 && j % 2 == 0) { // corner nodes carry the pressure
            EXPECT_NEAR(ale->g(2, 4, k), 8.0 * mu * U * (Lx - x) / (H * H), 1e-6 * ps) << k;
            ++corners;
        }
        for (int d : {1, 2, 4})
            EXPECT_NEAR(ale->g(2, d, k), impl->g(2, d, k), 1e-6 * std::max(1.0, ps))
                << "node " << k << " dof " << d;
    }
    EXPECT_GT(corners, 0);
}

// A penalty model converges as fast as with the implicit pass: the penalty cross terms of the
// residual are in the element matrix too.
TEST(G2ALESteps, StepDriverRunsPenaltyCouetteOnAMeshAtRest) {
    const auto impl = solve("couette4_penalty", 0);
    const auto ale = solve("couette4_penalty", 2);
    ASSERT_EQ(impl->kind, StopKind::Normal) << impl->message;
    ASSERT_EQ(ale->kind, StopKind::Normal) << ale->message << ale->err.str();
    for (int k = 1; k <= ale->NP; ++k)
        for (int d : {1, 2})
            EXPECT_NEAR(ale->g(2, d, k), impl->g(2, d, k), 1e-8) << "node " << k << " dof " << d;
}

TEST(G2ALESteps, StepDriverStopsOnTheSymmetricSkyline) {
    const auto s = solve("stokes9_symmetric", 2);
    EXPECT_EQ(s->kind, StopKind::Fatal);
    EXPECT_NE(s->message.find("ISYMM = 1"), std::string::npos) << s->message;
}

} // namespace
} // namespace vykf

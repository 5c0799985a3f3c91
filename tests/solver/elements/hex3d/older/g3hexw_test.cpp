// The brick pass with wall-face counts through the element-group argument list: plane Poiseuille
// flow against the live brick pass and the parabola (penalty, mixed, 8 and 21 nodes, every assembly
// path), the Newton matrix as the derivative of the residual, the face terms, and the refusals; and
// the pieces of the second one-pressure brick pass.
#include "solver/base/layouts.h"
#include "solver/elements/hex3d/older/g3hexw.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/base/run_stop.h"
#include "solver/elements/hex3d/older/g3hexs_pieces.h"

namespace vykf {
namespace {

using ::testing::HasSubstr;
using testing_support::BrickModel;
using testing_support::ScratchDir;

void hexw(Run& run, ElementGroupArgs& a) {
    int flag = 0;
    G3HEXW(run, a, flag);
}

constexpr double kL = 4.0, kH = 1.0, kW = 0.25;
constexpr double kG = 8.0; // -dp/dx of the parabola 4 y (1 - y) with viscosity 1

double parabola(double y) {
    return 4.0 * y * (kH - y) / (kH * kH);
}

// The slab of the live brick tests: walls y = 0 and y = 1, parabolic inflow at x = 0 by prescribed
// values, free outflow at x = L, vz = 0. `mixed` gives every element a pressure equation at its last
// node, numbered after the velocities.
struct Slab {
    BrickModel m;
    Slab(int nodes, double rho, double penalt, bool mixed, void (*pass)(Run&, ElementGroupArgs&) = hexw)
        : m(8, 4, 1, kL, kH, kW, nodes) {
        m.pass = pass;
        m.GUSM = rho;
        m.PENALT = penalt;
        m.pressures_last = mixed;
        if (mixed)
            for (int e = 0; e < m.NET; ++e)
                m.fixed[6 * (m.NEL[(m.NP2DMX + 1) * e + m.NP2DMX - 1] - 1) + 3] = 0;
        for (int n = 1; n <= m.NP; ++n)
            if (m.used(n))
                m.fix_channel_node(n, parabola);
        m.number();
    }
    double velocity_error() const {
        double e = 0.0;
        for (int n = 1; n <= m.NP; ++n)
            if (m.used(n)) {
                const double* g = m.GNODE.data() + 12 * (n - 1);
                e = std::max({e, std::fabs(g[1] - parabola(m.y(n))), std::fabs(g[3]), std::fabs(g[5])});
            }
        return e;
    }
    double element_pressure(int e) const {
        const int n = m.NEL[(m.NP2DMX + 1) * e + m.NP2DMX - 1];
        return m.GNODE[gnode_at(kCurrent, kPressure, n)];
    }
};

TEST(HexwPoiseuille, PenaltyFormAgreesWithTheLiveBrickPass) {
    for (double rho : {0.0, 1.0}) {
        SCOPED_TRACE(rho);
        Slab w(8, rho, 1e8, false), live(8, rho, 1e8, false, G3HEX8);
        EXPECT_LE(w.m.step(1e-7), 6);
        live.m.step(1e-7);
        for (std::size_t i = 0; i < w.m.GNODE.size(); ++i)
            EXPECT_NEAR(w.m.GNODE[i], live.m.GNODE[i], 1e-8) << "value " << i; // round-off of PENALT 1e8
        for (std::size_t i = 0; i < w.m.V3AUX.size(); ++i)
            EXPECT_NEAR(w.m.V3AUX[i], live.m.V3AUX[i], 1e-8) << "shear " << i;
        EXPECT_LT(w.velocity_error(), 5e-6);
    }
}

TEST(HexwPoiseuille, MixedFormGivesTheParabolaAndTheLinearPressure) {
    // Between 0 and 1 both the pressure coupling and the penalty terms act.
    for (double penalt : {0.0, 0.5}) {
        SCOPED_TRACE(penalt);
        Slab s(8, 1.0, penalt, true);
        EXPECT_LE(s.m.step(1e-11), 6);
        EXPECT_LT(s.velocity_error(), 1e-12);
        for (int e = 0; e < s.m.NET; ++e) {
            const double xc = (e % s.m.nx + 0.5) * kL / s.m.nx;
            EXPECT_NEAR(s.element_pressure(e), kG * (kL - xc), 1e-9) << "element " << e + 1;
        }
    }
}

TEST(HexwPoiseuille, TwentyOneNodeBricksCarryThePenaltyOnEveryNode) {
    Slab s(21, 0.0, 1e8, false);
    s.m.step(1e-7);
    EXPECT_LT(s.velocity_error(), 5e-6);
}

struct PathCase {
    const char* name;
    int isymm, ispars, iskipf;
};

class HexwPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(HexwPaths, EveryAssemblyPathGivesTheSkylineSolution) {
    ScratchDir dir;
    Slab ref(8, 0.0, 1e6, false);
    ref.m.step(1e-7);
    Slab s(8, 0.0, 1e6, false);
    s.m.run.ISYMM = GetParam().isymm;
    s.m.run.ISPARS = GetParam().ispars;
    s.m.run.ISKIPF = GetParam().iskipf;
    s.m.number();
    s.m.step(1e-7);
    for (std::size_t i = 0; i < s.m.GNODE.size(); ++i)
        EXPECT_NEAR(s.m.GNODE[i], ref.m.GNODE[i], 1e-9) << "value " << i;
}

INSTANTIATE_TEST_SUITE_P(Paths, HexwPaths,
                         ::testing::Values(PathCase{"symmetric", 1, 0, 0}, PathCase{"sparse", 0, 1, 0},
                                           PathCase{"kept_matrix", 0, 0, 1},
                                           PathCase{"symmetric_kept", 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HexwNewton, MatrixIsTheExactDerivativeOfTheResidual) {
    // One distorted brick with every degree of freedom free: velocities, the element pressure and
    // the temperatures, transient, with the pressure coupling and the penalty terms both present.
    BrickModel m{1, 1, 1, 1.0, 0.8, 1.2};
    m.pass = hexw;
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(-0.5, 0.5);
    for (double& c : m.CCORD)
        c += 0.1 * u(gen);
    m.heat = true;
    m.run.INDFL = 0;
    m.GUSM = 1.3, m.CC = 0.7, m.AKT = 0.4, m.AMI = 0.9, m.PENALT = 0.5, m.NSTAC = 0, m.DT = 0.3;
    const int last = m.NEL[7];
    m.fixed[6 * (last - 1) + 3] = 0;
    m.number();
    for (int n = 1; n <= m.NP; ++n)
        for (int d : {1, 2, 3, 4, 5}) {
            m.value(1, d, n) = u(gen);
            m.value(2, d, n) = u(gen);
        }
    const int nd = g3hexw_element_dofs(8);
    auto unknown = [&](int r, int& n, int& d) {
        if (r == 24)
            n = last, d = 4;
        else
            n = m.NEL[r < 24 ? r % 8 : r - 25], d = r < 24 ? r / 8 + 1 : 5;
    };
    auto residual = [&]() {
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        ElementGroupArgs a = m.args();
        hexw(m.run, a);
        std::vector<double> fe(nd);
        for (int r = 0; r < nd; ++r) {
            int n, d;
            unknown(r, n, d);
            fe[r] = m.RHS[m.id(d, n) - 1];
        }
        return fe;
    };
    residual();
    const std::vector<double> k0(m.SKE.begin(), m.SKE.begin() + nd * nd);
    for (int c = 0; c < nd; ++c) {
        int n, d;
        unknown(c, n, d);
        const double h = 1e-5, v0 = m.value(2, d, n);
        m.value(2, d, n) = v0 + h;
        const auto fp = residual();
        m.value(2, d, n) = v0 - h;
        const auto fm = residual();
        m.value(2, d, n) = v0;
        for (int r = 0; r < nd; ++r) {
            const double fd = -(fp[r] - fm[r]) / (2 * h);
            EXPECT_NEAR(k0[static_cast<std::size_t>(c) * nd + r], fd, 1e-7 * (1.0 + std::abs(fd)))
                << "row " << r << " column " << c;
        }
    }
}

// The face r = +1 (x = 1) of brick e as a surface-traction record with time function 1.
void load_face_x1(BrickModel& m, int e) {
    const int* r = m.NEL.data() + (m.NP2DMX + 1) * (e - 1);
    m.NGPSI.insert(m.NGPSI.end(), {e, r[0], r[3], r[4], r[7], 1, 0, 0});
    m.MAXSIL = static_cast<int>(m.NGPSI.size() / 8);
}

TEST(HexwFaces, ElementPressureOnALoadedFaceGivesItsResultant) {
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0};
    m.pass = hexw;
    m.PENALT = 0.0;
    m.number(); // every velocity free, the element pressure prescribed
    m.value(2, 4, m.NEL[7]) = 2.5;
    load_face_x1(m, 1);
    m.NGPSI.insert(m.NGPSI.end(), {1, m.NEL[0], m.NEL[1], m.NEL[2], m.NEL[7], 1, 0, 0}); // not a face
    m.MAXSIL = 2;
    ElementGroupArgs a = m.args();
    int flag = 0;
    G3HEXW(m.run, a, flag);
    EXPECT_EQ(flag, -1);
    double f[3] = {0, 0, 0};
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 0; d < 3; ++d)
            f[d] += m.RHS[m.id(d + 1, n) - 1];
    // The pressure gradient terms of the volume sum to zero; the face r = +1 carries -p n A.
    EXPECT_NEAR(f[0], -2.5, 1e-12);
    EXPECT_NEAR(f[1], 0.0, 1e-12);
    EXPECT_NEAR(f[2], 0.0, 1e-12);
    EXPECT_THAT(m.listing(), HasSubstr("SURFACE TRACTION RECORD 2 (ELEMENT 1)"));
    EXPECT_THAT(m.listing(), HasSubstr("ARE NOT A FACE OF THE ELEMENT - RECORD SKIPPED"));
    // Heat transfer only: no face term, the resultant is zero.
    m.run.INDFL = 2;
    std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
    G3HEXW(m.run, a, flag);
    double g[3] = {0, 0, 0};
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 0; d < 3; ++d)
            g[d] += m.RHS[m.id(d + 1, n) - 1];
    for (double v : g)
        EXPECT_NEAR(v, 0.0, 1e-12);
}

TEST(HexwFaces, HeatFaceTermIsATransferCoefficientOfTheTimeFunction) {
    // Conduction along x through a row of bricks, T(0) = T0, and at x = L the face term
    // k dT/dn = h T with h = f - f / 200 = 0.995 (f = 1): T = T0 + c x with c = h T0 / (k - h L).
    BrickModel m{4, 1, 1, 1.0, 0.5, 0.5};
    m.pass = hexw;
    m.heat = true;
    m.run.INDFL = 0;
    m.AKT = 2.0;
    const double T0 = 3.0, h = 0.995;
    for (int n = 1; n <= m.NP; ++n) {
        for (int d = 1; d <= 3; ++d)
            m.fix(n, d, 0.0);
        if (m.x(n) == 0.0)
            m.fix(n, 5, T0);
    }
    m.number();
    load_face_x1(m, 4);
    EXPECT_LE(m.step(1e-12), 2);
    const double c = h * T0 / (2.0 - h * 1.0);
    for (int n = 1; n <= m.NP; ++n)
        EXPECT_NEAR(m.value(2, 5, n), T0 + c * m.x(n), 1e-11) << "node " << n;
    // A time function outside the table skips the record.
    m.NGPSI[5] = 7;
    m.ITER = 0; // the records are reported in the first iteration of a step
    std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
    ElementGroupArgs a = m.args();
    hexw(m.run, a);
    EXPECT_THAT(m.listing(), HasSubstr("TIME FUNCTION 7 OUTSIDE 1 TO NTABFT = 1 - RECORD SKIPPED"));
}

TEST(HexwEntry, RefusesNodeCountsAndSmallElementMatrices) {
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0};
    m.number();
    m.NDES = 32; // 4 x 8 + 1 = 33 needed
    ElementGroupArgs a = m.args();
    int flag = 0;
    EXPECT_THROW(G3HEXW(m.run, a, flag), RunStop);
    EXPECT_THAT(m.listing(), HasSubstr("33 DEGREES OF FREEDOM, MORE THAN NDES = 32"));
    BrickModel t{1, 1, 1, 1.0, 1.0, 1.0};
    t.number();
    t.NP2DMX = 4;
    t.NEL = {1, 2, 3, 4, 0};
    ElementGroupArgs b = t.args();
    EXPECT_THROW(G3HEXW(t.run, b, flag), RunStop);
    EXPECT_THAT(t.listing(), HasSubstr("TAKES 8- TO 21-NODE ELEMENTS, NOT 4"));
}

TEST(HexwEntry, DegenerateLoadedFaceStopsWithTheMessageInTheRunsLanguage) {
    for (int lang : {0, 1}) {
        BrickModel m{1, 1, 1, 1.0, 1.0, 1.0};
        m.pass = hexw;
        m.run.ILANG = lang;
        m.number();
        // Face r = +1 (nodes 1, 4, 5, 8) collapsed onto the edge of nodes 1 and 5.
        for (int k : {3, 7})
            for (int d = 0; d < 3; ++d)
                m.CCORD[3 * (m.NEL[k] - 1) + d] = m.CCORD[3 * (m.NEL[k == 3 ? 0 : 4] - 1) + d];
        load_face_x1(m, 1);
        ElementGroupArgs a = m.args();
        int flag = 0;
        EXPECT_THROW(G3HEXW(m.run, a, flag), RunStop);
        EXPECT_THAT(m.listing(), HasSubstr(lang == 0 ? "JAKOBIJAN JEDNAK ILI MANJI OD NULE"
                                                     : "JACOBIAN EQUAL OR LESS THEN ZERO"));
    }
}

TEST(HexsPieces, FirstStepPressuresByElementNumber) {
    std::vector<double> prese(2 * 250, -1.0);
    hexs_initial_pressures(prese, 250, 2, 2);
    EXPECT_EQ(prese[0], -1.0); // not the first step
    hexs_initial_pressures(prese, 250, 2, 1);
    EXPECT_EQ(prese[0], 400.0);
    EXPECT_EQ(prese[2 * 98], 400.0);  // element 99
    EXPECT_EQ(prese[2 * 99], 396.0);  // element 100
    EXPECT_EQ(prese[2 * 249], 392.0); // element 250
    EXPECT_EQ(prese[1], -1.0);        // the second value is left
    EXPECT_THROW(hexs_initial_pressures(prese, 251, 2, 1), RunStop);
}

TEST(HexsPieces, CouplingFillAndVelocityCorrection) {
    const int N = 8, nd = 4 * N + 1;
    double B[3][21] = {}, D[3][21] = {};
    for (int k = 0; k < 3; ++k)
        for (int a = 0; a < N; ++a)
            B[k][a] = k + 0.1 * a, D[k][a] = 2.0;
    std::vector<double> ske(nd * nd, 0.0);
    hexs_coupling_fill(ske, nd, N, B, 0.5);
    EXPECT_EQ(ske[static_cast<std::size_t>(3 * N) * nd + (2 * N + 3)], 0.5 * B[2][3]); // (vz of node 4, p)
    EXPECT_EQ(ske[static_cast<std::size_t>(2 * N + 3) * nd + 3 * N], 0.5 * B[2][3]);   // (p, vz of node 4)
    EXPECT_EQ(ske[static_cast<std::size_t>(3 * N) * nd + 3 * N], 0.0);
    // Nodes 1..8 of the element are model nodes 8..1; node 2 has no vy equation, node 3 a zero diagonal.
    std::vector<int> ID(6 * N, 1);
    ID[6 * (7 - 1) + 1] = 0;
    D[0][5] = 0.0;
    const int nodes[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    std::vector<double> GNODE(12 * N, 1.0);
    hexs_velocity_correction(GNODE, ID, nodes, N, 0.1, 3.0, B, D);
    EXPECT_DOUBLE_EQ(GNODE[12 * 7 + 1], 1.0 + 0.1 * 3.0 * B[0][0] / 2.0); // vx of model node 8
    EXPECT_EQ(GNODE[12 * 7 + 0], 1.0);                                    // previous level left
    EXPECT_EQ(GNODE[12 * 6 + 3], 1.0);                                    // vy of node 7: no equation
    EXPECT_EQ(GNODE[12 * 2 + 1], 1.0);                                    // vx of node 3: zero diagonal
    EXPECT_DOUBLE_EQ(GNODE[12 * 2 + 5], 1.0 + 0.1 * 3.0 * B[2][5] / 2.0);
}

} // namespace
} // namespace vykf

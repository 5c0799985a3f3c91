// The brick pass against the mathematics of the trilinear brick: its Laplacian, mass and penalty
// blocks on the unit cube, the Newton matrix as the exact derivative of the residual, the face
// loads, the moving-mesh and viscosity-law variants, the assembly paths and the input errors.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "fixtures/solver/brick_model.h"
#include "solver/base/run_stop.h"
#include "solver/elements/library/viscosity_laws.h"

namespace vykf {
namespace {

using testing_support::BrickModel;

constexpr double xi[8] = {1, -1, -1, 1, 1, -1, -1, 1};
constexpr double eta[8] = {1, 1, -1, -1, 1, 1, -1, -1};
constexpr double zeta[8] = {1, 1, 1, 1, -1, -1, -1, -1};

// Number of natural coordinates in which corners i and j differ.
int apart(int i, int j) {
    return (xi[i] != xi[j]) + (eta[i] != eta[j]) + (zeta[i] != zeta[j]);
}

// Laplacian stiffness of the unit cube: 1/3 on the diagonal, 0 along an edge, -1/12 across a face
// or the body.
double laplace(int i, int j) {
    static constexpr double k[4] = {1.0 / 3.0, 0.0, -1.0 / 12.0, -1.0 / 12.0};
    return k[apart(i, j)];
}
// Consistent mass of the unit cube of unit density: 2^(3 - d) / 216.
double mass(int i, int j) {
    return std::ldexp(1.0, 3 - apart(i, j)) / 216.0;
}

// The 2-point abscissa is held in single precision (0.5773502588272095), so the rule integrates
// the trilinear products to about 1e-8.
constexpr double kRule = 1e-7;

double ske(const BrickModel& m, int r, int c) {
    return m.SKE[static_cast<std::size_t>(c) * kHex8Dofs + r];
}

struct UnitCube : ::testing::Test {
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0};
    void pass() {
        ElementGroupArgs a = m.args();
        G3HEX8(m.run, a);
    }
};

TEST_F(UnitCube, ViscousBlocksAreTheLaplacianAndTimeTermsTheConsistentMass) {
    m.heat = true;
    m.run.INDFL = 0;
    m.PENALT = 0.0; // no penalty blocks
    m.AMI = 1.5;
    m.AKT = 0.25;
    m.GUSM = 2.0;
    m.CC = 3.0;
    m.NSTAC = 0;
    m.DT = 0.5;
    m.ALFA = 0.5;
    m.number();
    pass();
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(ske(m, 8 * k + i, 8 * k + j), 0.5 * 1.5 * laplace(i, j) + 2.0 * mass(i, j) / 0.5,
                            kRule);
                EXPECT_EQ(ske(m, 8 * k + i, 8 * ((k + 1) % 3) + j), 0.0); // no gradient, no coupling
            }
            EXPECT_NEAR(ske(m, 32 + i, 32 + j), 0.5 * 0.25 * laplace(i, j) + 3.0 * 2.0 * mass(i, j) / 0.5,
                        kRule);
        }
}

TEST_F(UnitCube, SteadyAnalysisHasNoMassTerms) {
    m.GUSM = 2.0;
    m.PENALT = 0.0;
    m.number();
    pass();
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_NEAR(ske(m, i, j), laplace(i, j), kRule);
}

TEST_F(UnitCube, PenaltyBlocksComeFromTheCentrePoint) {
    m.PENALT = 1e4;
    m.ALFA = 0.5;
    m.number();
    pass();
    // At the centre dN_i/dx = xi_i / 4 (and so on), the point weight times det is 1.
    const double* nat[3] = {xi, eta, zeta};
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l)
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 8; ++j) {
                    double expect = 1e4 * nat[k][i] * nat[l][j] / 16.0;
                    if (k == l)
                        expect += laplace(i, j);
                    EXPECT_NEAR(ske(m, 8 * k + i, 8 * l + j), 0.5 * expect, kRule * (1.0 + std::abs(expect)))
                        << k << l << i << j;
                }
}

TEST_F(UnitCube, PressurePlacesStayEmptyEvenWithPressureEquations) {
    for (int n = 1; n <= m.NP; ++n)
        m.fixed[6 * (n - 1) + 3] = 0;
    m.number();
    for (int n = 1; n <= m.NP; ++n)
        m.value(2, 1, n) = m.y(n); // a shear flow, so the residual is not zero
    pass();
    for (int r = 0; r < kHex8Dofs; ++r)
        for (int p = 24; p < 32; ++p) {
            EXPECT_EQ(ske(m, r, p), 0.0);
            EXPECT_EQ(ske(m, p, r), 0.0);
        }
    for (int n = 1; n <= m.NP; ++n)
        EXPECT_EQ(m.RHS[m.id(4, n) - 1], 0.0);
}

// The element matrix is the derivative of minus the element residual (transient, ALFA 1): the
// Newton linearisation of convection, viscous, penalty, mass and energy terms is exact.
TEST(G3HEX8Newton, MatrixIsTheExactDerivativeOfTheResidual) {
    BrickModel m{1, 1, 1, 1.0, 0.8, 1.2};
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-0.5, 0.5);
    for (double& c : m.CCORD)
        c += 0.1 * u(gen); // a distorted brick
    m.heat = true;
    m.run.INDFL = 0;
    m.GUSM = 1.3;
    m.CC = 0.7;
    m.AKT = 0.4;
    m.AMI = 0.9;
    m.PENALT = 50.0;
    m.NSTAC = 0;
    m.DT = 0.3;
    m.number();
    for (int n = 1; n <= m.NP; ++n)
        for (int d : {1, 2, 3, 5}) {
            m.value(1, d, n) = u(gen);
            m.value(2, d, n) = u(gen);
        }
    // Local dof r (element order) -> node and kind.
    auto dof = [&](int r, int& n, int& d) {
        const int k = r / 8, i = r % 8;
        n = m.NEL[i];
        d = k < 3 ? k + 1 : 5;
    };
    auto residual = [&]() {
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        ElementGroupArgs a = m.args();
        G3HEX8(m.run, a);
        std::array<double, 32> fe{};
        for (int r = 0; r < 32; ++r) {
            int n, d;
            dof(r < 24 ? r : r + 8, n, d);
            fe[r] = m.RHS[m.id(d, n) - 1];
        }
        return fe;
    };
    residual();
    const std::vector<double> k0 = m.SKE;
    for (int c = 0; c < 32; ++c) {
        const int cc = c < 24 ? c : c + 8;
        int n, d;
        dof(cc, n, d);
        const double h = 1e-5, v0 = m.value(2, d, n);
        m.value(2, d, n) = v0 + h;
        const auto fp = residual();
        m.value(2, d, n) = v0 - h;
        const auto fm = residual();
        m.value(2, d, n) = v0;
        for (int r = 0; r < 32; ++r) {
            const int rr = r < 24 ? r : r + 8;
            const double fd = -(fp[r] - fm[r]) / (2 * h);
            EXPECT_NEAR(k0[static_cast<std::size_t>(cc) * kHex8Dofs + rr], fd, 1e-7 * (1.0 + std::abs(fd)))
                << "row " << rr << " column " << cc;
        }
    }
}

// The constant function 1 and the ramp f(t) = t.
void two_functions(BrickModel& m) {
    m.NTABFT = 2;
    m.ITFMA = {2, 2};
    // Pair (i - 1) NTABFT + k: point 1 of function 1, point 1 of 2, point 2 of 1, point 2 of 2.
    m.TABF = {0.0, 1.0, 0.0, 0.0, 100.0, 1.0, 100.0, 100.0};
}

// Element 1's face r = +1 (x = 1) as a surface-traction record with time function k.
void load_face_x1(BrickModel& m, int k) {
    const int* e = m.NEL.data();
    m.NGPSI.insert(m.NGPSI.end(), {1, e[0], e[3], e[4], e[7], k, 0, 0});
    m.MAXSIL = static_cast<int>(m.NGPSI.size() / 8);
}

TEST_F(UnitCube, FacePressureActsWithItsTotalValueAtEveryStep) {
    two_functions(m);
    load_face_x1(m, 1); // constant pressure 1
    load_face_x1(m, 2); // pressure t
    m.number();
    for (double t : {1.0, 2.0, 3.0}) {
        m.VVREME = t;
        m.KKORAK = static_cast<int>(t);
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        pass();
        for (int i = 0; i < 8; ++i) {
            const int n = m.NEL[i];
            // Outward normal +x, area 1 shared by four nodes: -(1 + t) / 4 on the face nodes.
            const double expect = xi[i] > 0 ? -(1.0 + t) / 4.0 : 0.0;
            EXPECT_NEAR(m.RHS[m.id(1, n) - 1], expect, 1e-14) << "t " << t << " node " << i + 1;
            EXPECT_NEAR(m.RHS[m.id(2, n) - 1], 0.0, 1e-14);
            EXPECT_NEAR(m.RHS[m.id(3, n) - 1], 0.0, 1e-14);
        }
    }
}

TEST_F(UnitCube, FaceRecordIsAHeatFluxInTheHeatTransferAnalysis) {
    m.heat = true;
    m.run.INDFL = 0;
    load_face_x1(m, 1);
    m.number();
    pass();
    for (int i = 0; i < 8; ++i) {
        const int n = m.NEL[i];
        EXPECT_NEAR(m.RHS[m.id(5, n) - 1], xi[i] > 0 ? 250.0 : 0.0, 1e-11);
        EXPECT_EQ(m.RHS[m.id(1, n) - 1], 0.0);
    }
    m.run.INDFL = 2; // heat transfer only: the record adds nothing
    std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
    pass();
    for (double r : m.RHS)
        EXPECT_EQ(r, 0.0);
}

TEST_F(UnitCube, RecordsThatCannotBeAppliedAreNamedAndSkipped) {
    load_face_x1(m, 3); // no function 3
    const int* e = m.NEL.data();
    m.NGPSI.insert(m.NGPSI.end(), {1, e[0], e[1], e[6], e[7], 1, 0, 0}); // not a face
    m.MAXSIL = 2;
    m.number();
    pass();
    for (double r : m.RHS)
        EXPECT_EQ(r, 0.0);
    const std::string lst = m.listing();
    EXPECT_NE(lst.find("SURFACE TRACTION RECORD 1 (ELEMENT 1): TIME FUNCTION 3 OUTSIDE 1 TO NTABFT = 1"),
              std::string::npos)
        << lst;
    EXPECT_NE(lst.find("SURFACE TRACTION RECORD 2 (ELEMENT 1): NODES"), std::string::npos) << lst;
    EXPECT_NE(lst.find("RECORD SKIPPED"), std::string::npos);
}

TEST_F(UnitCube, MeshVelocityRemovesTheConvectionOfAMeshMovingWithTheFluid) {
    m.GUSM = 1.0;
    m.PENALT = 0.0;
    m.IALE = 1;
    m.number();
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 1; d <= 3; ++d)
            m.value(2, d, n) = m.VMESH[3 * (n - 1) + d - 1] = d; // uniform (1, 2, 3)
    pass();
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_NEAR(ske(m, i, j), laplace(i, j), kRule);
    for (double r : m.RHS)
        EXPECT_NEAR(r, 0.0, 1e-14);
    m.IALE = 0; // the same flow on a mesh at rest is convected
    pass();
    EXPECT_GT(std::abs(ske(m, 0, 1) - laplace(0, 1)), 0.01);
}

TEST_F(UnitCube, ViscosityLawGivesAPointViscosityAndLeavesTheModelViscosity) {
    m.INDAMI = 1;
    m.AMI = 7.0;
    m.PENALT = 0.0;
    m.number();
    const double g = 2.0; // dvx/dy
    for (int n = 1; n <= m.NP; ++n)
        m.value(2, 1, n) = g * m.y(n);
    pass();
    EXPECT_EQ(m.AMI, 7.0);
    // Shear rate of the law: sqrt(sum D_ij^2 / 2) = g / 2.
    const double mu = 0.0035 + 0.1565 * std::pow(1.0 + std::pow(8.2 * g / 2.0, 0.64), -3.6992481203007523);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_NEAR(ske(m, 8 + i, 8 + j), mu * laplace(i, j), kRule * mu);
}

TEST_F(UnitCube, LaterIterationsOfTheKeptMatrixAssembleTheRightHandSideOnly) {
    m.run.ISKIPF = 1;
    m.number();
    for (int n = 1; n <= m.NP; ++n)
        m.value(2, 1, n) = m.y(n);
    m.ITER = 1;
    pass();
    for (double s : m.SKYUP)
        EXPECT_EQ(s, 0.0);
    for (double s : m.SKYLO)
        EXPECT_EQ(s, 0.0);
    double norm = 0.0;
    for (double r : m.RHS)
        norm += std::abs(r);
    EXPECT_GT(norm, 0.0);
    m.ITER = 0;
    pass();
    EXPECT_NE(m.SKYUP[0], 0.0);
}

TEST_F(UnitCube, SymmetricPathTakesTheSymmetricPart) {
    m.run.ISYMM = 1;
    m.GUSM = 1.0;
    m.number();
    for (int n = 1; n <= m.NP; ++n)
        m.value(2, 1, n) = m.y(n);
    pass();
    for (int r = 0; r < kHex8Dofs; ++r)
        for (int c = 0; c < kHex8Dofs; ++c)
            EXPECT_EQ(ske(m, r, c), ske(m, c, r));
}

TEST_F(UnitCube, TooSmallElementMatrixOrBadGaussCountStops) {
    m.number();
    m.NDES = 32;
    EXPECT_THROW(pass(), RunStop);
    m.NDES = 45;
    m.NGAUS = 0;
    EXPECT_THROW(pass(), RunStop);
    m.NGAUS = 2;
    m.NEL[3] = m.NP + 5;
    EXPECT_THROW(pass(), RunStop);
}

TEST(G3HEX8Entry, EmptyGroupOnlyCountsWallFaces) {
    BrickModel m{1, 1, 1, 1.0, 1.0, 1.0};
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 1; d <= 3; ++d)
            m.fix(n, d, 0.0);
    m.number();
    m.NET = 0;
    m.INDEL.assign(m.NP, 9);
    ElementGroupArgs a = m.args();
    G3HEX8(m.run, a);
    for (int c : m.INDEL)
        EXPECT_EQ(c, 0);
}

} // namespace
} // namespace vykf

// The tetrahedron-of-bricks pass through the element-group argument list: Poiseuille flow in a duct
// and a uniform flow in a box (steady and transient, on every assembly path), the properties of the
// condensed element, the face traction, and the mended and edge cases.
#include "solver/elements/hex3d/older/g3thex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/base/run_stop.h"
#include "solver/linalg/sparse_assembler.h"
#include "tests/solver/elements/tet3d/tet_model.h"

namespace vykf {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::ScratchDir;
using testing_support::TetModel;

double signed_volume(const TetModel& m, const int* r) {
    double a[3], b[3], c[3];
    for (int d = 0; d < 3; ++d) {
        a[d] = m.CCORD[3 * (r[1] - 1) + d] - m.CCORD[3 * (r[0] - 1) + d];
        b[d] = m.CCORD[3 * (r[2] - 1) + d] - m.CCORD[3 * (r[0] - 1) + d];
        c[d] = m.CCORD[3 * (r[3] - 1) + d] - m.CCORD[3 * (r[0] - 1) + d];
    }
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
           a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Every tetrahedron ordered so that its sub-hexahedra have positive Jacobians.
void order_corners(TetModel& m) {
    for (int e = 0; e < m.NET; ++e) {
        int* r = &m.NEL[5 * e];
        if (signed_volume(m, r) > 0.0)
            std::swap(r[1], r[2]);
    }
}

// A box of 4-node tetrahedra for the pass: velocities only, no pressure or temperature equations.
struct ThexBox {
    TetModel m;
    double lx, ly, lz;
    ThexBox(int nx, int ny, int nz, double x, double y, double z) : lx(x), ly(y), lz(z) {
        m.tet_box(nx, ny, nz, lx, ly, lz, 4);
        order_corners(m);
        m.PENALT = 1000.0;
        m.AMI = 1.0;
        for (int n = 1; n <= m.NP; ++n)
            m.CODES[6 * (n - 1) + 3] = m.CODES[6 * (n - 1) + 4] = 1;
    }
    bool on(int n, int axis, double at) const {
        const double c = axis == 0 ? m.x(n) : axis == 1 ? m.y(n) : m.z(n);
        return std::fabs(c - at) < 1e-12;
    }
    bool boundary(int n) const {
        return on(n, 0, 0) || on(n, 0, lx) || on(n, 1, 0) || on(n, 1, ly) || on(n, 2, 0) || on(n, 2, lz);
    }
    double max_error(const double* (*exact)(double, double, double, double*)) {
        double e = 0.0, u[3];
        for (int n = 1; n <= m.NP; ++n) {
            exact(m.x(n), m.y(n), m.z(n), u);
            for (int d = 1; d <= 3; ++d)
                e = std::max(e, std::fabs(m.value(2, d, n) - u[d - 1]));
        }
        return e;
    }
};

const double* parabola(double, double y, double, double* u) {
    u[0] = 4.0 * y * (1.0 - y), u[1] = 0.0, u[2] = 0.0;
    return u;
}
const double* uniform(double, double, double, double* u) {
    u[0] = 1.0, u[1] = -0.5, u[2] = 0.25;
    return u;
}

TEST(ThexPoiseuille, DuctWithFreeOutflowGivesTheParabola) {
    // Walls y = 0 and y = 1, parabolic inflow at x = 0, free outflow at x = 2, vz = 0 (a slab).
    for (double rho : {0.0, 1.0}) {
        SCOPED_TRACE(rho);
        ThexBox b(4, 2, 1, 2.0, 1.0, 0.5);
        b.m.GUSM = rho;
        for (int n = 1; n <= b.m.NP; ++n) {
            b.m.fix(n, 3, 0.0);
            if (b.on(n, 0, 0.0)) {
                double u[3];
                b.m.fix(n, 1, parabola(0, b.m.y(n), 0, u)[0], true);
                b.m.fix(n, 2, 0.0, true);
            } else if (b.on(n, 1, 0.0) || b.on(n, 1, 1.0)) {
                b.m.fix(n, 1, 0.0);
                b.m.fix(n, 2, 0.0);
            }
        }
        b.m.number();
        EXPECT_LE(b.m.step(G3THEX, 1e-11), rho == 0.0 ? 2 : 6);
        // The whole-tetrahedron penalty 0.8e5 PENALT leaves a compressibility of order AMI / 1e8.
        EXPECT_LT(b.max_error(parabola), 1e-6);
    }
}

struct PathCase {
    const char* name;
    int isymm, ispars, iskipf;
};

class ThexUniformFlow : public ::testing::TestWithParam<PathCase> {};

TEST_P(ThexUniformFlow, BoxKeepsAUniformFlowSteadyAndTransient) {
    ScratchDir dir;
    for (int nstac : {1, 0}) {
        SCOPED_TRACE(nstac);
        ThexBox b(3, 3, 3, 1.0, 1.0, 1.0);
        b.m.run.ISYMM = GetParam().isymm;
        b.m.run.ISPARS = GetParam().ispars;
        b.m.run.ISKIPF = GetParam().iskipf;
        b.m.GUSM = 1.0;
        b.m.AMI = 0.05;
        b.m.PENALT = 1.0;
        b.m.NSTAC = nstac;
        b.m.DT = 0.01;
        double u[3];
        uniform(0, 0, 0, u);
        for (int n = 1; n <= b.m.NP; ++n)
            for (int d = 1; d <= 3; ++d) {
                if (b.boundary(n))
                    b.m.fix(n, d, u[d - 1]);
                else // transient: the flow at rest inside is set going; steady: start from rest
                    b.m.value(2, d, n) = nstac == 0 ? u[d - 1] : 0.0;
            }
        b.m.number();
        EXPECT_LE(b.m.step(G3THEX, 1e-12, 40), 40);
        EXPECT_LT(b.max_error(uniform), 1e-11);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ThexUniformFlow,
                         ::testing::Values(PathCase{"skyline", 0, 0, 0}, PathCase{"symmetric", 1, 0, 0},
                                           PathCase{"sparse", 0, 1, 0}, PathCase{"kept_matrix", 0, 0, 1},
                                           PathCase{"symmetric_sparse", 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One tetrahedron with every corner velocity free, assembled on the sparse path: the assembler then
// holds the condensed 12 x 12 matrix and RHS the condensed right-hand side.
struct OneThex {
    ScratchDir dir;
    TetModel m;
    explicit OneThex(bool ordered = true) {
        m.set_nodes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
        m.set_elements(ordered ? std::vector<int>{1, 3, 2, 4, 0} : std::vector<int>{1, 2, 3, 4, 0}, 4);
        m.PENALT = 2.0;
        m.AMI = 1.0;
        m.GUSM = 0.0;
        for (int n = 1; n <= 4; ++n)
            m.CODES[6 * (n - 1) + 3] = m.CODES[6 * (n - 1) + 4] = 1;
        m.number();
        m.run.ISPARS = 1;
    }
    void pass() {
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        ElementGroupArgs a = m.args();
        G3THEX(m.run, a);
    }
    double K(int r, int c) const {
        for (const SparseEntry& s : sparse_entries(m.run))
            if (s.row == r && s.column == c)
                return s.value;
        return 0.0;
    }
    std::string console() const { return m.out.str(); }
};

TEST(ThexElement, CondensedStokesMatrixIsSymmetricAndFreeOfRigidTranslation) {
    OneThex t;
    t.pass();
    double norm = 0.0;
    for (int r = 1; r <= 12; ++r)
        norm = std::max(norm, std::fabs(t.K(r, r)));
    ASSERT_GT(norm, 0.0);
    for (int r = 1; r <= 12; ++r) {
        double row[3] = {0, 0, 0};
        for (int c = 1; c <= 12; ++c) {
            EXPECT_NEAR(t.K(r, c), t.K(c, r), 1e-12 * norm) << r << " " << c;
            row[(c - 1) % 3] += t.K(r, c);
        }
        for (double s : row)
            EXPECT_NEAR(s, 0.0, 1e-11 * norm) << "row " << r;
    }
    EXPECT_THAT(t.console(), Not(HasSubstr("DETERMINANTE"))); // the ordered corners
    EXPECT_EQ(t.m.NGAUS, 2);
}

TEST(ThexElement, PressureOnALoadedFaceGivesItsResultant) {
    OneThex t;
    t.m.run.INDFL = 1;
    // Corner pressure 2 at rest: the face z = 0 (corners 1, 2, 3) carries -p n A = (0, 0, 1).
    for (int n = 1; n <= 4; ++n)
        t.m.value(2, 4, n) = 2.0;
    t.m.NGPSI = {1, 1, 2, 3, 0, 1, 0, 0, 1, 9, 2, 3, 0, 1, 0, 0};
    t.m.MAXSIL = 2;
    t.pass();
    double f[3] = {0, 0, 0};
    for (int r = 1; r <= 12; ++r)
        f[(r - 1) % 3] += t.m.RHS[r - 1];
    EXPECT_NEAR(f[0], 0.0, 1e-12);
    EXPECT_NEAR(f[1], 0.0, 1e-12);
    EXPECT_NEAR(f[2], 1.0, 1e-12);
    // Record 2 names node 9, which is not a corner of the element.
    EXPECT_THAT(t.m.listing(), HasSubstr("SURFACE TRACTION RECORD 2 (ELEMENT 1)"));
    EXPECT_THAT(t.m.listing(), HasSubstr("NOT A FACE OF THE TETRAHEDRON - RECORD SKIPPED"));
}

TEST(ThexElement, WholeTetrahedronPenaltyWeight) {
    // HEXMAT of the whole unit tetrahedron: coefficient -0.8 x 100000 PENALT V with the
    // single-precision sixth, V = 0.1666666716337204 for det J = 1; dN1 = (-1, -1, -1).
    TetModel m;
    m.set_nodes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    m.set_elements({1, 2, 3, 4, 0}, 4);
    m.PENALT = 1.5;
    m.ALFA = 0.5;
    m.NGAUS = 7;
    ThexSubElement sub;
    sub.n = 4;
    sub.iel = 1;
    for (int i = 0; i < 4; ++i) {
        sub.points[i] = i + 1;
        for (int d = 0; d < 3; ++d)
            sub.xe[21 * d + i] = m.CCORD[3 * i + d];
    }
    std::vector<double> ske(45 * 45, 0.0), f(45, 0.0);
    ElementGroupArgs a = m.args();
    HEXMAT(m.run, a, sub, ske, f);
    const double c = -0.8 * 100000.0 * 1.5 * 0.1666666716337204;
    EXPECT_EQ(ske[0], 0.5 * c);           // (point 1 x, point 1 x)
    EXPECT_EQ(ske[45 * 3 + 0], -0.5 * c); // (point 1 x, point 2 x): dN2/dx = 1
    EXPECT_EQ(ske[45 * 1 + 0], 0.5 * c);  // (point 1 x, point 1 y)
    EXPECT_EQ(m.NGAUS, 2);
    for (double v : f)
        EXPECT_EQ(v, 0.0); // at rest
}

TEST(ThexElement, RightHandedCornersAreReportedAtEveryPoint) {
    // Unordered corners: every sub-hexahedron point writes the determinant message, 8 volume points
    // and the centre; 0 < PENALT < 1 evaluates the centre twice.
    struct Case {
        double penalt;
        std::size_t messages;
    };
    for (const Case c : {Case{2.0, 36}, Case{0.5, 40}, Case{0.0, 36}}) {
        OneThex t(false);
        t.m.PENALT = c.penalt;
        t.pass();
        const std::string out = t.console();
        std::size_t count = 0;
        for (auto at = out.find("DETERMINANTE LESS THEN ZERO"); at != std::string::npos;
             at = out.find("DETERMINANTE LESS THEN ZERO", at + 1))
            ++count;
        EXPECT_EQ(count, c.messages) << "PENALT " << c.penalt;
    }
}

TEST(ThexElement, SingularInnerBlockSkipsTheElement) {
    OneThex t;
    t.m.run.ISPARS = 0;
    t.m.build_profile();
    t.m.AMI = 0.0;
    t.m.PENALT = 0.0;
    for (int n = 1; n <= 4; ++n)
        t.m.value(2, 1, n) = 1.0;
    t.pass();
    EXPECT_THAT(t.m.listing(),
                HasSubstr(" *** G3THEX: THE INNER BLOCK OF ELEMENT 1 IS SINGULAR - ELEMENT SKIPPED"));
    for (double v : t.m.SKYUP)
        EXPECT_EQ(v, 0.0);
    for (double v : t.m.RHS)
        EXPECT_EQ(v, 0.0);
}

TEST(ThexElement, MeshVelocityIsNotRead) {
    std::vector<double> rhs[2];
    for (int iale : {0, 1}) {
        OneThex t;
        t.m.GUSM = 1.0;
        t.m.IALE = iale;
        for (int n = 1; n <= 4; ++n)
            for (int d = 1; d <= 3; ++d) {
                t.m.value(2, d, n) = 0.1 * n - 0.2 * d;
                t.m.VMESH[3 * (n - 1) + d - 1] = 5.0 * iale;
            }
        t.pass();
        rhs[iale] = t.m.RHS;
    }
    EXPECT_EQ(rhs[0], rhs[1]);
}

TEST(ThexPass, EmptyGroupWritesThePrescribedValuesOnly) {
    TetModel m;
    m.set_nodes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    m.set_elements({}, 4);
    m.NZAD = {3, 2, 1};
    m.ZADVR = {0.75};
    m.NUMZAD = 1;
    m.ID.assign(24, 0);
    ElementGroupArgs a = m.args();
    G3THEX(m.run, a);
    EXPECT_EQ(m.value(2, 2, 3), 0.75);
    EXPECT_EQ(m.value(1, 2, 3), 0.0);
}

TEST(ThexPass, RefusesOtherRecordsAndASmallElementMatrix) {
    TetModel m;
    m.tet_box(1, 1, 1, 1, 1, 1, 10);
    m.number();
    ElementGroupArgs a = m.args();
    EXPECT_THROW(G3THEX(m.run, a), RunStop);
    EXPECT_THAT(m.listing(), HasSubstr("TAKES 4-NODE ELEMENTS, NOT 10"));
    OneThex t;
    t.m.SKE.assign(44 * 44, 0.0);
    EXPECT_THROW(t.pass(), RunStop);
    EXPECT_THAT(t.m.listing(), HasSubstr("FEWER THAN 45 x 45"));
}

} // namespace
} // namespace vykf

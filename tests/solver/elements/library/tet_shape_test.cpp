#include "solver/elements/library/tet_shape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace vykf {
namespace {

using ::testing::HasSubstr;
using testing_support::CapturedRun;

using Call = std::function<bool(Run&, const TetElement&, double, double, double, const TetFace&, TetPoint&)>;

struct Member {
    const char* name;
    int nn;
    bool origin_first;
    std::vector<std::vector<int>> higher; // corners (1-based) whose centroid is each higher node
    Call call;
    bool face;
    int face_sign; // traction -p n + ... (+1) or p n - ... (-1)
    double sixth;  // the member's one sixth
    bool has_test; // writes the determinant message
    bool returns;  // returns after it
};

const std::vector<std::vector<int>> none{};
const std::vector<std::vector<int>> bubble{{1, 2, 3, 4}};
const std::vector<std::vector<int>> faces8{{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
const std::vector<std::vector<int>> edges10{{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}};
const std::vector<std::vector<int>> edges10d{{1, 2}, {2, 3}, {1, 3}, {2, 4}, {3, 4}, {1, 4}};
const std::vector<std::vector<int>> edges11{{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {1, 2, 3, 4}};

constexpr double single6 = 0.1666666716337204;
constexpr double double6 = 0.16666666666666666;

// SFTET10A reads the nodal velocities transposed (4 values a node here).
bool call_tet10a(Run& run, const TetElement& el, double r, double s, double t, const TetFace&, TetPoint& pt) {
    std::vector<double> vt(4 * el.nn);
    for (int k = 0; k < el.nn; ++k)
        for (int i = 0; i < 4; ++i)
            vt[4 * k + i] = el.ve[i * el.nn + k];
    TetElement e = el;
    e.ve = vt;
    return SFTET10A(run, e, r, s, t, 4, pt);
}

#define VOL(f)                                                                                               \
    [](Run& run, const TetElement& el, double r, double s, double t, const TetFace&, TetPoint& pt) {         \
        return f(run, el, r, s, t, pt);                                                                      \
    }
#define FACE(f)                                                                                              \
    [](Run& run, const TetElement& el, double r, double s, double t, const TetFace& fc, TetPoint& pt) {      \
        return f(run, el, r, s, t, fc, pt);                                                                  \
    }

const Member members[] = {
    {"SFTET4", 4, true, none,
     [](Run&, const TetElement& el, double r, double s, double t, const TetFace&, TetPoint& pt) {
         return SFTET4(el, r, s, t, 4, pt);
     },
     false, 1, single6, false, false},
    {"SFTET4A", 4, false, none, VOL(SFTET4A), false, 1, double6, true, true},
    {"SFTET5B", 5, true, bubble, VOL(SFTET5B), false, 1, single6, true, false},
    {"SFTET8B", 8, false, faces8,
     [](Run& run, const TetElement& el, double r, double s, double t, const TetFace&, TetPoint& pt) {
         return SFTET8B(run, el, r, s, t, 4, pt);
     },
     false, 1, double6, true, true},
    {"SFTET10A", 10, false, edges10, call_tet10a, false, 1, double6, true, true},
    {"SFTET10C", 10, false, edges10, VOL(SFTET10C), false, 1, double6, true, true},
    {"SFTET10D", 10, true, edges10d, VOL(SFTET10D), false, 1, double6, true, true},
    {"SFTET11", 11, false, edges11, VOL(SFTET11), false, 1, double6, true, true},
    {"SFTET4P", 4, true, none, FACE(SFTET4P), true, 1, single6, true, false},
    {"SFTET5A", 5, true, bubble, FACE(SFTET5A), true, 1, single6, true, false},
    {"SFTET8A", 8, false, faces8, FACE(SFTET8A), true, -1, double6, true, true},
    {"SFTET10B", 10, false, edges10, FACE(SFTET10B), true, -1, double6, true, true},
};

// Natural coordinates of the member's nodes.
std::vector<std::array<double, 3>> node_positions(const Member& m) {
    std::vector<std::array<double, 3>> c;
    if (m.origin_first)
        c = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    else
        c = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    std::vector<std::array<double, 3>> p = c;
    for (const auto& set : m.higher) {
        std::array<double, 3> x{0, 0, 0};
        for (int corner : set)
            for (int j = 0; j < 3; ++j)
                x[j] += c[corner - 1][j] / set.size();
        p.push_back(x);
    }
    return p;
}

// An element of the member: XE from a map of the natural node positions, VE (NN, 4).
struct Element {
    std::vector<double> xe = std::vector<double>(63, 0.0);
    std::vector<double> ve;
    int nn;
    Element(const Member& m, bool distorted) : ve(4 * m.nn, 0.0), nn(m.nn) {
        const auto pos = node_positions(m);
        const double a[3][3] = {{1.1, 0.2, -0.3}, {0.1, 0.8, 0.2}, {-0.2, 0.3, 1.3}};
        for (int k = 0; k < nn; ++k)
            for (int j = 0; j < 3; ++j) {
                double x = pos[k][j];
                if (distorted) {
                    x = 0.4 * j;
                    for (int i = 0; i < 3; ++i)
                        x += a[j][i] * pos[k][i];
                    if (k >= 4)
                        x += 0.03 * std::sin(2.0 * k + j); // higher nodes off their places
                }
                xe[21 * j + k] = x;
            }
    }
    double x(int k, int j) const { return xe[21 * j + k]; }
    TetElement view() const {
        TetElement e;
        e.xe = xe, e.ve = ve, e.nn = nn, e.iel = 77;
        return e;
    }
};

// The face (0,0,0), (1,0,0), (0,1,0) of a node table, normal +z in this order.
const std::vector<double> ccord = {0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 2, 0, 3, 3, 0};
const int face_z[3] = {1, 2, 3};
const int face_z_swapped[3] = {1, 3, 2};
const int collinear[3] = {1, 4, 5};

TetFace face_of(const int* ifn, int npres = 4) {
    TetFace f;
    f.ifn = ifn, f.ccord = ccord, f.AMI = 0.5, f.NPRES = npres;
    return f;
}

const double points[][3] = {{0.1, 0.2, 0.3}, {0.25, 0.25, 0.25}, {0.6, 0.1, 0.05}, {0.0, 0.5, 0.5}};

TEST(TetFamily, PartitionOfUnityAndNodalValues) {
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        CapturedRun cr;
        Element e(m, false);
        const TetFace f = face_of(face_z);
        for (const auto& p : points) {
            TetPoint pt;
            ASSERT_TRUE(m.call(cr.run, e.view(), p[0], p[1], p[2], f, pt));
            double sum = 0.0, hp = 0.0;
            for (int k = 0; k < m.nn; ++k)
                sum += pt.H[k];
            for (int k = 0; k < 4; ++k)
                hp += pt.HP[k];
            EXPECT_NEAR(sum, 1.0, 1e-14);
            EXPECT_NEAR(hp, 1.0, 1e-15);
            EXPECT_NEAR(pt.det, m.sixth, 1e-16);
        }
        const auto pos = node_positions(m);
        for (int j = 0; j < m.nn; ++j) {
            TetPoint pt;
            m.call(cr.run, e.view(), pos[j][0], pos[j][1], pos[j][2], f, pt);
            for (int k = 0; k < m.nn; ++k)
                EXPECT_NEAR(pt.H[k], k == j ? 1.0 : 0.0, 1e-14) << "H" << k + 1 << " at node " << j + 1;
            // The corner functions follow the member's corner order.
            if (j < 4) {
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR(pt.HP[k], k == j ? 1.0 : 0.0, 1e-15);
            }
        }
        EXPECT_EQ(cr.console(), "");
    }
}

TEST(TetFamily, DerivativesAgainstFiniteDifferencesOnADistortedElement) {
    // Central differences along r, s, t of H(k) and of the point x must satisfy
    // dH(k)/dxi_i = sum over j of dH(k)/dx_j dx_j/dxi_i.
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        CapturedRun cr;
        Element e(m, true);
        const TetFace f = face_of(face_z);
        const double h = 1e-6;
        for (const auto& p : points) {
            TetPoint pt;
            m.call(cr.run, e.view(), p[0], p[1], p[2], f, pt);
            for (int i = 0; i < 3; ++i) {
                double a[3] = {p[0], p[1], p[2]}, b[3] = {p[0], p[1], p[2]};
                a[i] += h, b[i] -= h;
                TetPoint pa, pb;
                m.call(cr.run, e.view(), a[0], a[1], a[2], f, pa);
                m.call(cr.run, e.view(), b[0], b[1], b[2], f, pb);
                double dx[3] = {0, 0, 0};
                for (int k = 0; k < m.nn; ++k)
                    for (int j = 0; j < 3; ++j)
                        dx[j] += (pa.H[k] - pb.H[k]) / (2 * h) * e.x(k, j);
                for (int k = 0; k < m.nn; ++k) {
                    const double chain =
                        pt.GD[3 * k] * dx[0] + pt.GD[3 * k + 1] * dx[1] + pt.GD[3 * k + 2] * dx[2];
                    EXPECT_NEAR((pa.H[k] - pb.H[k]) / (2 * h), chain, 1e-7) << "node " << k + 1;
                }
            }
        }
    }
}

TEST(TetFamily, InvertedElementPassesWithoutMessage) {
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        CapturedRun cr;
        Element e(m, false);
        for (int k = 0; k < m.nn; ++k)
            e.xe[k] = -e.xe[k]; // mirrored in x
        TetPoint pt;
        EXPECT_TRUE(m.call(cr.run, e.view(), 0.2, 0.3, 0.1, face_of(face_z), pt));
        EXPECT_NEAR(pt.det, -m.sixth, 1e-16);
        EXPECT_EQ(cr.console(), "");
    }
}

TEST(TetFamily, LinearFieldReproducedOnADistortedElement) {
    const double g[3][3] = {{1.0, -2.0, 0.5}, {0.3, 0.7, -1.1}, {2.0, 0.0, -0.4}};
    const double c[3] = {0.5, -1.0, 2.0};
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        CapturedRun cr;
        Element e(m, true);
        for (int k = 0; k < m.nn; ++k)
            for (int i = 0; i < 3; ++i)
                e.ve[i * m.nn + k] = c[i] + g[i][0] * e.x(k, 0) + g[i][1] * e.x(k, 1) + g[i][2] * e.x(k, 2);
        const TetFace f = face_of(face_z);
        for (const auto& p : points) {
            TetPoint pt;
            ASSERT_TRUE(m.call(cr.run, e.view(), p[0], p[1], p[2], f, pt));
            double x[3] = {0, 0, 0};
            for (int k = 0; k < m.nn; ++k)
                for (int j = 0; j < 3; ++j)
                    x[j] += pt.H[k] * e.x(k, j);
            // Derivatives of the coordinates themselves: the identity.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    double d = 0.0;
                    for (int k = 0; k < m.nn; ++k)
                        d += pt.GD[3 * k + j] * e.x(k, i);
                    EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-12);
                }
            if (m.face) {
                // Zero pressure: the traction is the viscous part alone, AMI (grad v) n with n = +z.
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(pt.F[i], m.face_sign * 0.5 * g[i][2], 1e-12);
                continue;
            }
            const double v[3] = {pt.vx, pt.vy, pt.vz};
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(v[i], c[i] + g[i][0] * x[0] + g[i][1] * x[1] + g[i][2] * x[2], 1e-12);
                for (int j = 0; j < 3; ++j)
                    EXPECT_NEAR(pt.dv[3 * i + j], g[i][j], 1e-12);
            }
        }
    }
}

TEST(TetFamily, UnitTetrahedronInBothCornerOrders) {
    CapturedRun cr;
    TetElement el;
    std::vector<double> xe(63, 0.0), ve(16, 0.0);
    // Rows (0,0,0), (1,0,0), (0,1,0), (0,0,1).
    xe[1] = 1.0, xe[21 + 2] = 1.0, xe[42 + 3] = 1.0;
    el.xe = xe, el.ve = ve, el.nn = 4;
    TetPoint pt;
    SFTET4(el, 0.2, 0.2, 0.2, 4, pt);
    EXPECT_EQ(pt.det, 0.1666666716337204);
    const double gd[12] = {-1, -1, -1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(pt.GD[i], gd[i]);
    EXPECT_EQ(pt.HC[0], 1.0 - 0.2 - 0.2 - 0.2);
    TetPoint pa;
    SFTET4A(cr.run, el, 0.2, 0.2, 0.2, pa);
    EXPECT_EQ(pa.det, -0.16666666666666666);
    SFTET4(el, 0.2, 0.2, 0.2, 1, pt);
    EXPECT_EQ(pt.HP[0], 1.0);
    EXPECT_EQ(pt.HC[0], 1.0 - 0.2 - 0.2 - 0.2);
}

TEST(TetFamily, FlatElementMessagesByMember) {
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        CapturedRun cr;
        Element e(m, false);
        for (int k = 0; k < m.nn; ++k)
            e.xe[42 + k] = 0.0; // every node in the plane z = 0
        const TetFace f = face_of(face_z);
        TetPoint pt;
        for (double& v : pt.GD)
            v = 99.0;
        pt.vx = 99.0, pt.F[0] = 99.0;
        const bool complete = m.call(cr.run, e.view(), 0.2, 0.3, 0.1, f, pt);
        if (!m.has_test) {
            EXPECT_TRUE(complete);
            EXPECT_EQ(cr.console(), "");
            EXPECT_EQ(pt.det, 0.0);
            continue;
        }
        EXPECT_THAT(cr.console(), HasSubstr(" determinante less then zero for element"));
        EXPECT_THAT(cr.console(), HasSubstr("77"));
        EXPECT_EQ(complete, !m.returns);
        EXPECT_EQ(pt.det, 0.0); // unscaled, or from the flat corner matrix
        if (m.returns) {
            EXPECT_EQ(pt.GD[0], 99.0);
            EXPECT_EQ(pt.vx, 99.0);
            EXPECT_EQ(pt.F[0], 99.0);
        } else {
            EXPECT_NE(pt.GD[0], 99.0);
        }
    }
}

TEST(TetFamily, FaceTractionsFromPressureAndNormal) {
    for (const Member& m : members) {
        if (!m.face)
            continue;
        SCOPED_TRACE(m.name);
        CapturedRun cr;
        Element e(m, true);
        for (int k = 0; k < m.nn; ++k) {
            e.ve[k] = 1.0; // uniform velocity: no gradient
            e.ve[3 * m.nn + k] = 2.0;
        }
        TetPoint pt;
        m.call(cr.run, e.view(), 0.2, 0.2, 0.0, face_of(face_z), pt);
        EXPECT_NEAR(pt.F[0], 0.0, 1e-14);
        EXPECT_NEAR(pt.F[1], 0.0, 1e-14);
        EXPECT_NEAR(pt.F[2], -m.face_sign * 2.0, 1e-14);
        m.call(cr.run, e.view(), 0.2, 0.2, 0.0, face_of(face_z_swapped), pt);
        EXPECT_NEAR(pt.F[2], m.face_sign * 2.0, 1e-14);
    }
    // One pressure node: HP(1) = 1.0 and the point pressure is the first nodal pressure.
    CapturedRun cr;
    for (int which = 0; which < 2; ++which) {
        const Member& m = members[which == 0 ? 8 : 10];
        Element e(m, true);
        e.ve[3 * m.nn] = 5.0;
        for (int k = 1; k < m.nn; ++k)
            e.ve[3 * m.nn + k] = 100.0;
        TetPoint pt;
        const TetFace f = face_of(face_z, 1);
        (which == 0 ? SFTET4P : SFTET8A)(cr.run, e.view(), 0.2, 0.2, 0.0, f, pt);
        EXPECT_EQ(pt.HP[0], 1.0) << m.name;
        EXPECT_NEAR(pt.F[2], -m.face_sign * 5.0, 1e-13) << m.name;
    }
}

TEST(TetFamily, CollinearFaceNodesGiveAMessageAndNoTraction) {
    for (const Member& m : members) {
        if (!m.face)
            continue;
        SCOPED_TRACE(m.name);
        CapturedRun cr;
        Element e(m, true);
        for (int k = 0; k < m.nn; ++k)
            e.ve[3 * m.nn + k] = 2.0;
        TetPoint pt;
        EXPECT_TRUE(m.call(cr.run, e.view(), 0.2, 0.2, 0.0, face_of(collinear), pt));
        for (double f : pt.F)
            EXPECT_EQ(f, 0.0);
        EXPECT_THAT(cr.console(), HasSubstr("no traction for element"));
        EXPECT_THAT(cr.console(), HasSubstr("77"));
    }
}

} // namespace
} // namespace vykf

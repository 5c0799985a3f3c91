#include "solver/base/layouts.h"
#include "solver/elements/library/tet_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "run_fixture.h"
#include "solver/base/run_stop.h"

namespace vykf {
namespace {

double factorial(int n) {
    return n <= 1 ? 1.0 : n * factorial(n - 1);
}

// Integral of r^a s^b t^c over the reference tetrahedron: a! b! c! / (a + b + c + 3)!.
double tet_monomial(int a, int b, int c) {
    return factorial(a) * factorial(b) * factorial(c) / factorial(a + b + c + 3);
}

using Rule = void (*)(double&, double&, double&, double&, int);

struct RuleCase {
    const char* name;
    Rule rule;
    int points;
    int degree;
    double weight_sum;
    double scale;   // multiplies the weights to integrate over the volume 1/6
    double rel_tol; // the rule's constants are held to limited precision
};

const RuleCase rules[] = {
    {"TET4P", TET4P, 4, 2, 1.0, 1.0 / 6.0, 1e-8},
    {"TET5P", TET5P, 5, 3, 1.0, 1.0 / 6.0, 1e-14},
    {"TET11P", TET11P, 11, 4, 0.16666666232049465, 1.0, 2e-7},
};

TEST(TetRules, WeightsSumAndPolynomialsIntegrateUpToTheirDegree) {
    for (const RuleCase& rc : rules) {
        SCOPED_TRACE(rc.name);
        double sum = 0.0;
        for (int k = 1; k <= rc.points; ++k) {
            double r, s, t, w;
            rc.rule(r, s, t, w, k);
            sum += w;
        }
        EXPECT_NEAR(sum, rc.weight_sum, 1e-16);
        for (int a = 0; a <= rc.degree; ++a)
            for (int b = 0; a + b <= rc.degree; ++b)
                for (int c = 0; a + b + c <= rc.degree; ++c) {
                    double q = 0.0;
                    for (int k = 1; k <= rc.points; ++k) {
                        double r, s, t, w;
                        rc.rule(r, s, t, w, k);
                        q += w * rc.scale * std::pow(r, a) * std::pow(s, b) * std::pow(t, c);
                    }
                    const double exact = tet_monomial(a, b, c);
                    EXPECT_NEAR(q, exact, rc.rel_tol * exact) << "r^" << a << " s^" << b << " t^" << c;
                }
        // One degree more is no longer exact (the degree claimed is the rule's own).
        const int d = rc.degree + 1;
        double q = 0.0;
        for (int k = 1; k <= rc.points; ++k) {
            double r, s, t, w;
            rc.rule(r, s, t, w, k);
            q += w * rc.scale * std::pow(r, d);
        }
        EXPECT_GT(std::fabs(q - tet_monomial(d, 0, 0)), 1e-5 * tet_monomial(d, 0, 0));
    }
}

TEST(TetRules, PointNumbersOutsideTheRule) {
    double r = 7, s = 8, t = 9, w = 10;
    TET4P(r, s, t, w, 0);
    EXPECT_EQ(w, 0.25);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(s, 8);
    EXPECT_EQ(t, 9);
    w = 10;
    TET5P(r, s, t, w, 6);
    TET11P(r, s, t, w, 12);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(r, 7);
    double a = 3, b = 4;
    TRI3PT(a, b, w, 4);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(w, 0.3333333333333333);
}

TEST(TetRules, TriangleRuleIntegratesQuadratics) {
    for (int a = 0; a <= 2; ++a)
        for (int b = 0; a + b <= 2; ++b) {
            double q = 0.0;
            for (int k = 1; k <= 3; ++k) {
                double x, y, w;
                TRI3PT(x, y, w, k);
                q += w * 0.5 * std::pow(x, a) * std::pow(y, b);
            }
            const double exact = factorial(a) * factorial(b) / factorial(a + b + 2);
            EXPECT_NEAR(q, exact, 1e-15) << a << " " << b;
        }
}

// Origin-first linear functions of the corners: node 1 u, node 2 r, node 3 s, node 4 t.
double corner_function(int node, double r, double s, double t) {
    switch (node) {
    case 1:
        return 1.0 - r - s - t;
    case 2:
        return r;
    case 3:
        return s;
    default:
        return t;
    }
}

TEST(Facet4, PlacesEachPointOnTheFaceOfTheGivenNodes) {
    // Two elements of 4 nodes (NN + 1 = 5 integers each); element 2 has nodes 11, 12, 13, 14.
    const std::vector<int> nel = {1, 2, 3, 4, 0, 11, 12, 13, 14, 0};
    struct Case {
        int ifn[3];
        int face;
        int off_node; // the element node not on the face
    };
    const Case cases[] = {
        {{11, 13, 14}, 1, 2}, {{14, 11, 12}, 2, 3}, {{13, 12, 11}, 3, 4}, {{12, 14, 13}, 4, 1}};
    for (const Case& c : cases)
        for (int k = 1; k <= 3; ++k) {
            double r = -1, s = -1, t = -1, w = -1;
            ASSERT_EQ(FACET4(c.ifn, nel, 2, r, s, t, w, k, 4), c.face);
            EXPECT_EQ(w, 0.3333333333333333);
            EXPECT_NEAR(corner_function(c.off_node, r, s, t), 0.0, 1e-15) << "face " << c.face;
            for (int node = 1; node <= 4; ++node)
                if (node != c.off_node) {
                    const double h = corner_function(node, r, s, t);
                    EXPECT_TRUE(h > 0.1 && h < 0.7) << "face " << c.face << " node " << node;
                }
        }
    // The face u = 0 forms t as (1 - r) - s.
    const int ifn[3] = {12, 14, 13};
    double r, s, t, w;
    FACET4(ifn, nel, 2, r, s, t, w, 1, 4);
    EXPECT_EQ(r, 0.1666666666666667);
    EXPECT_EQ(s, 0.1666666666666667);
    EXPECT_EQ(t, (1.0 - 0.1666666666666667) - 0.1666666666666667);
}

TEST(Facet4, NoMatchingFaceWritesNothing) {
    const std::vector<int> nel = {1, 2, 3, 4, 0};
    const int not_a_face[3] = {1, 2, 9};
    const int face[3] = {1, 2, 3};
    double r = 5, s = 6, t = 7, w = 8;
    EXPECT_EQ(FACET4(not_a_face, nel, 1, r, s, t, w, 1, 4), 0);
    EXPECT_EQ(FACET4(face, nel, 2, r, s, t, w, 1, 4), 0); // no element 2 in the table
    EXPECT_EQ(r, 5);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(t, 7);
    EXPECT_EQ(w, 8);
}

TEST(Triare, AreasOfKnownTriangles) {
    // Nodes: 1 origin, 2 (1,0,0), 3 (0,1,0), 4 (2,0,0), 5 (1, sqrt 3, 0), 6 (0,0,3), 7 (3,0,0).
    const std::vector<double> cc = {0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0, 1, std::sqrt(3.0),
                                    0, 0, 0, 3, 3, 0, 0};
    struct Case {
        int ifn[3];
        double area;
    };
    const Case cases[] = {{{1, 2, 3}, 0.5}, {{1, 4, 5}, std::sqrt(3.0)}, {{1, 7, 6}, 4.5}, {{1, 2, 4}, 0.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(TRIARE(c.ifn, cc), c.area, 1e-7) << c.ifn[0] << c.ifn[1] << c.ifn[2];
}

TEST(Facepr, LinearFacePressureActsAgainstZ) {
    // GNODE: 12 values a node; the current pressure is entry (2, 4).
    std::vector<double> gnode(36, 0.0);
    const double p[3] = {1.0, 3.0, 7.0};
    for (int i = 0; i < 3; ++i) {
        gnode[gnode_at(kPrevious, kPressure, i + 1)] = 100.0; // previous level: must not be used
        gnode[gnode_at(kCurrent, kPressure, i + 1)] = p[i];
    }
    const int ifn[3] = {3, 1, 2};
    double ht[3], fx = 9, fy = 9, fz = 9;
    FACEPR(0.25, 0.5, ifn, ht, gnode, fx, fy, fz);
    EXPECT_EQ(ht[0], 0.25);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(fy, 0.0);
    EXPECT_DOUBLE_EQ(fz, -(0.25 * 7.0 + 0.25 * 1.0 + 0.5 * 3.0));
}

TEST(Tetchk, CornerAnglesAndTheEndOfTheRun) {
    using ::testing::HasSubstr;
    // Nodes: 1 (0,0,0), 2 (1,0,0), 3 (2,0,0), 4 (0,1,0), 5 = node 1 again, 6 (0,0,1).
    const std::vector<double> cc = {0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    {
        // Element 1 is a regular corner tetrahedron; element 2 has a straight corner at node 2.
        testing_support::CapturedRun cr;
        const std::vector<int> nel = {1, 2, 4, 6, 0, 1, 2, 3, 4, 0};
        try {
            TETCHK(cr.run, cc, nel, 3, 2, 4, 1, 56);
            FAIL() << "the run goes on";
        } catch (const RunStop& stop) {
            EXPECT_EQ(stop.exit_status(), 0);
        }
        const std::string text = cr.unit(56);
        EXPECT_THAT(text, HasSubstr("ELEMENT NUMBER: "));
        EXPECT_THAT(text, HasSubstr("ANGLE(           2 ) =    3.1415926535897931"));
        EXPECT_THAT(text, HasSubstr(std::string(42, '=')));
        EXPECT_THAT(
            text,
            HasSubstr("THE CORRECTION FOR JACOBIAN 3D FINITE ELEMENT WAS DONE ON ELEMENT :            2"));
    }
    {
        // Element 1 has nodes 1 and 5 at one point: a zero edge stops the run.
        testing_support::CapturedRun cr;
        const std::vector<int> nel = {1, 5, 2, 4, 0};
        try {
            TETCHK(cr.run, cc, nel, 3, 1, 4, 1, 56);
            FAIL() << "the run goes on";
        } catch (const RunStop& stop) {
            EXPECT_NE(stop.exit_status(), 0);
            EXPECT_THAT(stop.message(), HasSubstr("THE EDGE OF 3D ELEMENT IS EQUAL ZERO"));
        }
        EXPECT_THAT(cr.console(), HasSubstr("NODE(2) = "));
    }
    {
        // Not a 3D model, or the check not asked for: nothing happens.
        testing_support::CapturedRun cr;
        const std::vector<int> nel = {1, 5, 2, 4, 0};
        TETCHK(cr.run, cc, nel, 2, 1, 4, 1, 56);
        TETCHK(cr.run, cc, nel, 3, 1, 4, 0, 56);
        EXPECT_EQ(cr.unit(56), "");
    }
}

} // namespace
} // namespace vykf

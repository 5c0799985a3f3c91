// Bezier redistribution of tube-mesh lines: the Bernstein terms (partition of unity, linear
// precision), nodes of straight evenly spaced lines placed at the asked fractions of the line, end
// points kept and inner nodes on the Bezier curve (de Casteljau), the late start of the lines past
// the middle layer, the fast part of a line bounded by the speed threshold, the element-speed
// fallback, and the report in "ANG3D.TXT".
#include "solver/base/layouts.h"
#include "solver/tools/bezier_lines.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "tests/solver/tools/card_file_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

using testing_support::ScratchDir;
using P3 = std::array<double, 3>;

constexpr int kM = 5, kNPL = 200;
constexpr int kOff[4] = {0, 1, 4 * kM* kM - 3 * kM + 1, 8 * kM* kM - 7 * kM + 1}; // 1, 86, 166
constexpr int kLines[4] = {0, 9, 8, 7};

int line_node(int L, int p, int j, int k) {
    return (L - 1) * kNPL + kOff[p] + kM * j + k;
}

// NL layers of 200 nodes with lines of 5 nodes; element 1 sets the layout (node 5 = 1, node 8 = 6,
// node 1 = 201). Every line is straight and evenly spaced in x: node k of a line at x = k.
struct LineMesh {
    int NP, NL;
    std::vector<double> CORD, GNODE, out;
    std::vector<std::int32_t> NEL{201, 202, 203, 204, 1, 2, 3, 6, 1};
    explicit LineMesh(int nl) : NP(nl * kNPL), NL(nl) {
        CORD.assign(3 * NP, 0.0);
        GNODE.assign(12 * NP, 0.0);
        for (int L = 1; L <= NL; ++L)
            for (int p = 1; p <= 3; ++p)
                for (int j = 0; j < kLines[p]; ++j)
                    for (int k = 0; k < kM; ++k) {
                        const int n = line_node(L, p, j, k);
                        CORD[3 * (n - 1)] = k;
                        CORD[3 * (n - 1) + 1] = 10 * p + j;
                        CORD[3 * (n - 1) + 2] = L;
                    }
        out.assign(3 * NP, -7.0);
    }
    BezierArgs args() {
        BezierArgs a;
        a.GNODE = GNODE;
        a.CORD = CORD;
        a.out = out;
        a.NP = NP;
        a.NEL = NEL;
        a.NDIM = 8;
        a.NET = 1;
        return a;
    }
    P3 at(const std::vector<double>& X, int n) const {
        return {X[3 * (n - 1)], X[3 * (n - 1) + 1], X[3 * (n - 1) + 2]};
    }
    void speed(int n, double s) { GNODE[gnode_at(kCurrent, kVx, n)] = s; }
};

// Records of "ANG3D.TXT"; every one ends with CR LF.
std::vector<std::string> report() {
    return testing_support::read_crlf_records("ANG3D.TXT");
}

// The numbers after `label` on a record.
std::vector<double> after(const std::string& line, const std::string& label) {
    std::istringstream is(line.substr(line.find(label) + label.size()));
    std::vector<double> v;
    for (double d; is >> d;)
        v.push_back(d);
    return v;
}

std::vector<std::vector<double>> du_lines(const std::vector<std::string>& lines) {
    std::vector<std::vector<double>> v;
    for (const auto& l : lines)
        if (l.rfind(" DU1= DU2= ", 0) == 0)
            v.push_back(after(l, "DU1= DU2= "));
    return v;
}

// de Casteljau evaluation of a Bezier curve: an algorithm independent of the Bernstein sum.
P3 de_casteljau(std::vector<P3> p, double t) {
    for (std::size_t r = p.size() - 1; r > 0; --r)
        for (std::size_t i = 0; i < r; ++i)
            for (int c = 0; c < 3; ++c)
                p[i][c] = (1 - t) * p[i][c] + t * p[i + 1][c];
    return p[0];
}

void expect_point(const P3& got, const P3& want, const std::string& what) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[c], 1e-12) << what << " coordinate " << c;
}

struct Bezier : ::testing::Test {
    ScratchDir dir{"vykf_bez"};
    vykf::Run run{10};
};

TEST(BezierTerms, FactorialsBinomialsAndBernsteinPolynomials) {
    EXPECT_EQ(FACT(0), 1.0);
    EXPECT_EQ(FACT(-3), 1.0);
    EXPECT_EQ(FACT(5), 120.0);
    EXPECT_EQ(BINOM(5, 2), 10.0);
    EXPECT_EQ(BINOM(2, 3), 2.0 / 6.0); // (n - k)! of a negative value is 1
    EXPECT_EQ(BERNST(0, 3, 0.0), 1.0); // 0^0 = 1
    for (int n : {1, 4, 9})
        for (double t : {0.0, 0.3, 0.75, 1.0}) {
            double sum = 0, mean = 0;
            for (int i = 0; i <= n; ++i) {
                sum += BERNST(i, n, t);
                mean += BERNST(i, n, t) * i / n;
            }
            EXPECT_NEAR(sum, 1.0, 1e-14) << n << " " << t; // partition of unity
            EXPECT_NEAR(mean, t, 1e-14) << n << " " << t;  // linear precision
        }
}

TEST_F(Bezier, BezlayPlacesNodesAtFractionsOfStraightLines) {
    LineMesh m(2);
    // One curved line in layer 1 (patch 2, line 3): the ends stay, inner nodes go on the curve.
    std::vector<P3> curved;
    for (int k = 0; k < kM; ++k) {
        const int n = line_node(1, 2, 3, k);
        m.CORD[3 * (n - 1) + 1] = 23 + std::sin(1.3 * k) * 2;
        m.CORD[3 * (n - 1) + 2] = k * k * 0.5;
        curved.push_back(m.at(m.CORD, n));
    }
    BEZLAY(run, m.args());
    for (int L = 1; L <= 2; ++L) {
        // Layer 1 is not past the middle: the whole curve; layer 2 = NL starts at 0.004 x 8^2.
        const double DU1 = L == 2 ? 0.256 : 0.0;
        for (int p = 1; p <= 3; ++p)
            for (int j = 0; j < kLines[p]; ++j)
                for (int k = 0; k < kM; ++k) {
                    const int n = line_node(L, p, j, k);
                    const double t = DU1 + k * (1 - DU1) / (kM - 1);
                    const std::string what = "layer " + std::to_string(L) + " patch " + std::to_string(p) +
                                             " line " + std::to_string(j) + " node " + std::to_string(k);
                    if (L == 1 && p == 2 && j == 3)
                        expect_point(m.at(m.out, n), de_casteljau(curved, t), what);
                    else
                        expect_point(m.at(m.out, n), {(kM - 1) * t, 10.0 * p + j, double(L)}, what);
                }
    }
    expect_point(m.at(m.out, line_node(1, 2, 3, 0)), curved.front(), "first end");
    expect_point(m.at(m.out, line_node(1, 2, 3, kM - 1)), curved.back(), "last end");
    EXPECT_GT(std::abs(m.at(m.out, line_node(1, 2, 3, 2))[1] - curved[2][1]), 1e-3); // inner node moved
    // Nodes on no line are left as they were.
    for (int n : {46, 85, 131, 165, kNPL + 46})
        EXPECT_EQ(m.at(m.out, n), (P3{-7, -7, -7})) << n;

    const auto lines = report();
    int layers = 0, speeds = 0;
    for (const auto& l : lines) {
        if (l.rfind(" NLAYER = ", 0) == 0) {
            EXPECT_EQ(after(l, "NLAYER = ").at(0), ++layers);
        }
        if (l.rfind(" V= ", 0) == 0) {
            ++speeds;
            EXPECT_EQ(after(l, "V= ").at(2), 0.0) << l; // BEZLIN's threshold is 0
        }
    }
    EXPECT_EQ(layers, 2);
    EXPECT_EQ(speeds, 2 * (9 + 8 + 7) * kM);
    const auto du = du_lines(lines);
    ASSERT_EQ(du.size(), 2u * 24);
    EXPECT_EQ(du.front(), (std::vector<double>{0.0, 1.0}));
    EXPECT_NEAR(du.back()[0], 0.256, 1e-15);
}

TEST_F(Bezier, LinesStartLaterOnlyPastTheMiddleLayer) {
    LineMesh m(18);
    BEZLAY(run, m.args());
    const auto du = du_lines(report());
    ASSERT_EQ(du.size(), 18u * 24);
    for (int L = 1; L <= 18; ++L) {
        const double want = L > 9 ? 0.004 * (L - 10) * (L - 10) : 0.0; // 0 also at L = NL - 8 = 10
        EXPECT_NEAR(du[24 * (L - 1)][0], want, 1e-15) << "layer " << L;
        const int n = line_node(L, 3, 6, 0);
        EXPECT_NEAR(m.at(m.out, n)[0], (kM - 1) * want, 1e-12) << "layer " << L;
    }
}

TEST_F(Bezier, LinesOfOneNodeChangeNothing) {
    // M = 1: node 8 follows node 5; three nodes a layer.
    const int NP = 6;
    std::vector<double> CORD(3 * NP), GNODE(12 * NP, 0.0), out(3 * NP, 5.0);
    for (int i = 0; i < 3 * NP; ++i)
        CORD[i] = i;
    const std::vector<std::int32_t> NEL{4, 5, 6, 6, 1, 3, 3, 2, 1};
    BezierArgs a{GNODE, CORD, out, NP, NEL, 8, 1};
    BEZLAY(run, a);
    EXPECT_EQ(out, std::vector<double>(3 * NP, 5.0));
    int speeds = 0, chosen = 0;
    for (const auto& l : report()) {
        speeds += l.rfind(" V= ", 0) == 0;
        chosen += l == " CHOOSEN NODES";
    }
    EXPECT_EQ(speeds, 2 * 6);
    EXPECT_EQ(chosen, 0);
}

TEST_F(Bezier, BeztrmSpreadsNodesOverTheFastPartOfEachLine) {
    LineMesh m(1);
    for (int n = 1; n <= m.NP; ++n)
        m.speed(n, 1.0);
    // Patch 1: line 0 slow at its start, line 1 fast throughout, line 2 slowing at its end, line 3
    // slow but for one node and in no element. Least speed 0, greatest 1: threshold 0.02.
    const double line0[5] = {0, 0, 1, 1, 1}, line2[5] = {1, 1, 1, 0.5, 0}, line3[5] = {0, 0, 0.5, 0, 0};
    for (int k = 0; k < kM; ++k) {
        m.speed(line_node(1, 1, 0, k), line0[k]);
        m.speed(line_node(1, 1, 2, k), line2[k]);
        m.speed(line_node(1, 1, 3, k), line3[k]);
    }
    BEZTRM(run, m.args(), 1, 0);
    EXPECT_FALSE(std::filesystem::exists("ANG3D.TXT")); // the first step does nothing
    BEZTRM(run, m.args(), 4, 1);
    EXPECT_FALSE(std::filesystem::exists("ANG3D.TXT")); // nor does a later iteration
    BEZTRM(run, m.args(), 4, 0);
    const double thr = 0.02;
    const double DU1_0 = 2.0 / 4 - (1 - (thr - 0) / (1 - 0)) / 5;
    const double DU2_2 = 3.0 / 4 + (1 - (thr - 0) / (0.5 - 0)) / 5;
    struct Expect {
        int line;
        double DU1, DU2;
    };
    for (const Expect& e : {Expect{0, DU1_0, 1.0}, Expect{1, 0.0, 1.0}, Expect{2, 0.0, DU2_2}})
        for (int k = 0; k < kM; ++k) {
            const double t = e.DU1 + k * (e.DU2 - e.DU1) / (kM - 1);
            expect_point(m.at(m.out, line_node(1, 1, e.line, k)), {(kM - 1) * t, 10.0 + e.line, 1.0},
                         "line " + std::to_string(e.line) + " node " + std::to_string(k));
        }
    for (int k = 0; k < kM; ++k)
        EXPECT_EQ(m.at(m.out, line_node(1, 1, 3, k)), (P3{-7, -7, -7}));
    const auto lines = report();
    const auto du = du_lines(lines);
    ASSERT_EQ(du.size(), 24u - 1);
    EXPECT_NEAR(du[0][0], DU1_0, 1e-14);
    EXPECT_NEAR(du[2][1], DU2_2, 1e-14);
    for (const auto& l : lines) {
        if (l.rfind(" V= ", 0) == 0) {
            EXPECT_NEAR(after(l, "V= ").at(2), thr, 1e-15);
        }
    }
    // The chosen nodes of line 0 are its last three.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == " CHOOSEN NODES") {
            EXPECT_EQ(after(lines[i + 1], ""), (std::vector<double>{3, 4, 5}));
            break;
        }
}

TEST_F(Bezier, BezcutFallsBackOnElementSpeeds) {
    // A line of three slow nodes; nodes 1 and 2 belong to an element whose other six nodes are fast.
    const int NP = 12;
    std::vector<double> CORD(3 * NP, 0.0), GNODE(12 * NP, 0.0), out(3 * NP, -1.0);
    for (int n = 1; n <= 3; ++n)
        CORD[3 * (n - 1)] = n - 1;
    for (int n = 4; n <= 9; ++n)
        GNODE[gnode_at(kCurrent, kVz, n)] = 1.0;
    GNODE[12 * 2 + 1] = 0.05; // node 3: slow, beside the chosen ones
    const std::vector<std::int32_t> NEL{1, 2, 4, 5, 6, 7, 8, 9, 1};
    BezierArgs a{GNODE, CORD, out, NP, NEL, 8, 1};
    run.units.open_memory(51);
    const std::int32_t list[3] = {1, 2, 3};
    BEZCUT(run, list, a, 3, 0.1, 51);
    // Chosen 1 and 2 by their element (0.125 x 6 >= 0.1); the crossing beyond node 2 towards node 3.
    const double DUB = (1.0 / 3) * (1 - (0.1 - 0.05) / (0.0 - 0.05));
    const std::string text = run.units.memory_text(51);
    EXPECT_NE(text.find(" CHOOSEN NODES\r\n"), std::string::npos);
    const auto pos = text.find(" DU1= DU2= ");
    ASSERT_NE(pos, std::string::npos);
    const auto du = after(text.substr(pos, text.find('\r', pos) - pos), "DU1= DU2= ");
    EXPECT_EQ(du[0], 0.0);
    EXPECT_NEAR(du[1], 0.5 + DUB, 1e-14);
    // Straight evenly spaced control points: node k at x = 2 t.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(out[3 * k], 2 * (k * (0.5 + DUB) / 2), 1e-12);
    // With node 3 as slow as node 2 there is no crossing to find.
    GNODE[12 * 2 + 1] = 0.0;
    try {
        BEZCUT(run, list, a, 3, 0.1, 51);
        FAIL() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_NE(s.message().find("NODES 3 AND 2 HAVE THE SAME SPEED"), std::string::npos) << s.message();
    }
}

TEST_F(Bezier, LayoutsThatCannotBeWalkedStop) {
    auto message = [&](BezierArgs a) {
        try {
            BEZLAY(run, a);
        } catch (const RunStop& s) {
            return s.message();
        }
        return std::string("no stop");
    };
    LineMesh m(1);
    BezierArgs a = m.args();
    std::vector<std::int32_t> nel = m.NEL;
    a.NEL = nel;
    nel[7] = nel[4] + 101; // a line of 101 nodes
    EXPECT_NE(message(a).find("M = 101"), std::string::npos);
    nel[7] = nel[4];
    EXPECT_NE(message(a).find("DIVISION BY ZERO"), std::string::npos);
    nel = m.NEL;
    nel[0] = nel[4];
    EXPECT_NE(message(a).find("NO NODE IN A LAYER"), std::string::npos);
    nel = m.NEL;
    nel[0] = nel[4] + 150; // layers of 150 nodes: patch 3 of layer 1 reaches node 200 of NP = 200
    a.NP = 150;
    EXPECT_NE(message(a).find("NODE 166 IS OUTSIDE"), std::string::npos) << message(a);
}

} // namespace
} // namespace vykf

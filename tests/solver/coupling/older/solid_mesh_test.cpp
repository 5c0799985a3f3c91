// The solid mesh-deformation solve on small meshes against the plane-strain solutions it must
// reproduce: a patch test with a linear displacement field on distorted 4- and 9-node meshes, the
// lateral contraction of a stretched strip, the interface pairs of SOLDRV, the "SOLID.OUT" blocks of
// repeated calls, and the refusals of bad "SOLID.DAT" files.
#include "solver/coupling/older/solid_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"

namespace vykf {
namespace {

using ::testing::HasSubstr;
using testing_support::ScratchDir;

// A structured mesh of nx x ny quadrilaterals of 4 or 9 nodes on [0, lx] x [0, ly], with the
// interior corner nodes moved off the grid when `distort` (mid-side and centre nodes stay on the
// straight sides and at the centres), z = 0.5 everywhere.
struct SolidMesh {
    int nx, ny, nn, gx, gy;
    std::vector<double> X;
    std::vector<int> NELS;
    SolidMesh(int nx_, int ny_, int nn_, double lx, double ly, bool distort)
        : nx(nx_), ny(ny_), nn(nn_), gx(nn_ == 9 ? 2 * nx_ : nx_), gy(nn_ == 9 ? 2 * ny_ : ny_) {
        const int per = nn == 9 ? 2 : 1;
        X.resize(3 * static_cast<std::size_t>((gx + 1) * (gy + 1)));
        for (int j = 0; j <= gy; ++j)
            for (int i = 0; i <= gx; ++i) {
                double* p = &X[3 * static_cast<std::size_t>(node(i, j) - 1)];
                p[0] = lx * i / gx, p[1] = ly * j / gy, p[2] = 0.5;
            }
        if (distort) {
            for (int j = per; j < gy; j += per)
                for (int i = per; i < gx; i += per) {
                    double* p = &X[3 * static_cast<std::size_t>(node(i, j) - 1)];
                    p[0] += 0.07 * lx / nx * std::sin(3.0 * i + j);
                    p[1] += 0.07 * ly / ny * std::cos(i - 2.0 * j);
                }
            if (nn == 9)
                for (int j = 0; j <= gy; ++j)
                    for (int i = 0; i <= gx; ++i) {
                        if (i % 2 == 0 && j % 2 == 0)
                            continue;
                        // Mid-side nodes between their corners, centres at the mean of four.
                        const int i0 = i - i % 2, j0 = j - j % 2, i1 = i0 + (i % 2) * 2,
                                  j1 = j0 + (j % 2) * 2;
                        for (int k = 0; k < 2; ++k)
                            X[3 * (node(i, j) - 1) + k] =
                                0.25 * (X[3 * (node(i0, j0) - 1) + k] + X[3 * (node(i1, j0) - 1) + k] +
                                        X[3 * (node(i0, j1) - 1) + k] + X[3 * (node(i1, j1) - 1) + k]);
                    }
        }
        // Local nodes: 1 (+,+), 2 (-,+), 3 (-,-), 4 (+,-); mid-sides on s = +1, r = -1, s = -1, r = +1.
        static constexpr int off[9][2] = {{1, 1},  {-1, 1}, {-1, -1}, {1, -1}, {0, 1},
                                          {-1, 0}, {0, -1}, {1, 0},   {0, 0}};
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                for (int k = 0; k < nn; ++k)
                    NELS.push_back(per == 2 ? node(2 * i + 1 + off[k][0], 2 * j + 1 + off[k][1])
                                            : node(i + (off[k][0] + 1) / 2, j + (off[k][1] + 1) / 2));
                NELS.push_back(0);
            }
    }
    int node(int i, int j) const { return 1 + i + (gx + 1) * j; }
    int NP() const { return (gx + 1) * (gy + 1); }
    int NE() const { return nx * ny; }
    double x(int n) const { return X[3 * (n - 1)]; }
    double y(int n) const { return X[3 * (n - 1) + 1]; }
    bool boundary(int n, double lx, double ly) const {
        return std::fabs(x(n)) < 1e-12 || std::fabs(y(n)) < 1e-12 || std::fabs(x(n) - lx) < 1e-12 ||
               std::fabs(y(n) - ly) < 1e-12;
    }
};

// "SOLID.DAT" with one card a node, in reverse order, all codes `codes` (three digits).
void write_solid_dat(int NP, const char* codes, const std::string& extra = "") {
    std::ofstream out("SOLID.DAT");
    char line[64];
    std::snprintf(line, sizeof line, "%5d%5d\n", NP, 0);
    out << line;
    for (int n = NP; n >= 1; --n) {
        std::snprintf(line, sizeof line, "%5d %2c%2c%2c\n", n, codes[0], codes[1], codes[2]);
        out << line;
    }
    out << extra;
}

std::vector<std::string> solid_out() {
    std::ifstream in("SOLID.OUT");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

double fortran_d(const std::string& s) {
    std::string t = s;
    for (char& c : t)
        if (c == 'D')
            c = 'E';
    return std::stod(t);
}

struct Solid {
    ScratchDir dir{"vykf_solid_mesh"};
    std::istringstream in;
    std::ostringstream out, err;
    Run run{200000, in, out, err};
    std::vector<int> IDS, LIST;
    std::vector<double> VALUES;
    std::int32_t LMAX = 1;
    int NP = 0;
    ~Solid() { run.units.close_all(); }
    void prescribe(int n, int dir, double v) {
        LIST.insert(LIST.end(), {n, dir, 1});
        VALUES.push_back(v);
    }
    void solve(SolidMesh& m, double E = 2000000.0, double nu = 0.3) {
        IDS.assign(3 * m.NP(), 7);
        SOLIDM(run, m.X, LIST, VALUES, m.NELS, IDS, m.nn, static_cast<int>(VALUES.size()), m.NE(), LMAX, NP,
               E, nu, run.NTOT);
    }
};

// The linear field of the patch test.
void patch_field(double x, double y, double u[2]) {
    u[0] = 1e-2 + 2e-3 * x + 1e-3 * y;
    u[1] = -3e-3 * x + 4e-3 * y;
}

class SolidPatch : public ::testing::TestWithParam<int> {};

TEST_P(SolidPatch, LinearDisplacementOfTheBoundaryIsReproducedInside) {
    Solid s;
    SolidMesh m(3, 3, GetParam(), 1.0, 1.0, true);
    const std::vector<double> X0 = m.X;
    write_solid_dat(m.NP(), "000"); // the z code 0 is taken as fixed
    for (int n = 1; n <= m.NP(); ++n)
        if (m.boundary(n, 1.0, 1.0)) {
            double u[2];
            patch_field(m.x(n), m.y(n), u);
            s.prescribe(n, 1, u[0]);
            s.prescribe(n, 2, u[1]);
        }
    s.solve(m);
    EXPECT_EQ(s.NP, m.NP());
    for (int n = 1; n <= m.NP(); ++n) {
        double u[2];
        patch_field(X0[3 * (n - 1)], X0[3 * (n - 1) + 1], u);
        EXPECT_NEAR(m.X[3 * (n - 1)], X0[3 * (n - 1)] + u[0], 1e-11) << "node " << n;
        EXPECT_NEAR(m.X[3 * (n - 1) + 1], X0[3 * (n - 1) + 1] + u[1], 1e-11) << "node " << n;
        EXPECT_EQ(m.X[3 * (n - 1) + 2], 0.5);
        EXPECT_EQ(s.IDS[3 * (n - 1) + 2], 0);
    }
    EXPECT_EQ(s.run.INDFOR, 2);
    EXPECT_EQ(s.run.IDEBUG, 0);
    EXPECT_GT(s.LMAX, 1);
    // Equations in card order: the last node comes first.
    EXPECT_EQ(s.IDS[3 * (m.NP() - 1)], 1);
    EXPECT_EQ(s.IDS[3 * (m.NP() - 1) + 1], 2);
    s.run.units.close_all();
    const auto lines = solid_out();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(m.NP()) + 1);
    EXPECT_EQ(lines[0], " RESULTS ");
    for (int n = 1; n <= m.NP(); ++n) {
        const std::string& l = lines[n];
        ASSERT_EQ(l.size(), 44u);
        EXPECT_EQ(std::stoi(l.substr(0, 5)), n);
        // Five significant digits.
        EXPECT_NEAR(fortran_d(l.substr(5, 13)), m.X[3 * (n - 1)], 5e-5 * std::fabs(m.X[3 * (n - 1)]) + 1e-12);
        EXPECT_EQ(l.substr(31, 13), "  0.50000D+00");
    }
}

INSTANTIATE_TEST_SUITE_P(NodeCounts, SolidPatch, ::testing::Values(4, 9));

TEST(SolidStrip, StretchedStripContractsByThePlaneStrainRatio) {
    // x = 0 held in x, x = 2 moved by delta, node (0, 0) held in y: u = delta x / 2 and
    // v = -nu / (1 - nu) delta y / 2, whatever E.
    for (const double E : {2000000.0, 7.0}) {
        Solid s;
        SolidMesh m(4, 2, 4, 2.0, 1.0, false);
        const std::vector<double> X0 = m.X;
        write_solid_dat(m.NP(), "001");
        const double delta = 0.01, nu = 0.3;
        for (int n = 1; n <= m.NP(); ++n) {
            if (m.x(n) == 0.0)
                s.prescribe(n, 1, 0.0);
            if (m.x(n) == 2.0)
                s.prescribe(n, 1, delta);
        }
        s.prescribe(1, 2, 0.0);
        s.solve(m, E, nu);
        for (int n = 1; n <= m.NP(); ++n) {
            EXPECT_NEAR(m.X[3 * (n - 1)] - X0[3 * (n - 1)], delta * X0[3 * (n - 1)] / 2.0, 1e-15);
            EXPECT_NEAR(m.X[3 * (n - 1) + 1] - X0[3 * (n - 1) + 1],
                        -nu / (1.0 - nu) * delta * X0[3 * (n - 1) + 1] / 2.0, 1e-15);
        }
    }
}

TEST(SolidDriver, InterfacePairsMoveTheMeshToTheTargetAndEveryCallAppendsItsBlock) {
    Solid s;
    SolidMesh m(2, 2, 4, 1.0, 1.0, false);
    const std::vector<double> X0 = m.X;
    // The mesh has already moved by w = (0.01 y, 0.02 x); the target is the patch field.
    for (int n = 1; n <= m.NP(); ++n) {
        m.X[3 * (n - 1)] += 0.01 * X0[3 * (n - 1) + 1];
        m.X[3 * (n - 1) + 1] += 0.02 * X0[3 * (n - 1)];
    }
    write_solid_dat(m.NP(), "000");
    std::vector<int> pairs;
    std::vector<double> ival;
    for (int n = 1; n <= m.NP(); ++n)
        if (std::fabs(X0[3 * (n - 1)] - 0.5) > 0.1 || std::fabs(X0[3 * (n - 1) + 1] - 0.5) > 0.1) {
            pairs.insert(pairs.end(), {n, n});
            double u[2];
            patch_field(X0[3 * (n - 1)], X0[3 * (n - 1) + 1], u);
            ival.insert(ival.end(), {u[0], u[1]});
        }
    const int npair = static_cast<int>(pairs.size() / 2), ld = npair + 50;
    std::vector<int> table(2 * ld, 0);
    for (int k = 1; k <= npair; ++k)
        for (int i = 1; i <= 2; ++i)
            table[(i - 1) * ld + k + 50 - 1] = 2 * (k - 1) + i;
    std::vector<int> list(3 * 2 * npair);
    std::vector<double> values(2 * npair);
    s.IDS.assign(3 * m.NP(), 0);
    for (int call = 1; call <= 2; ++call) {
        SOLDRV(s.run, m.X, list, values, m.NELS, s.IDS, pairs, table, ival, X0, 4, m.NE(), s.LMAX, ld,
               s.run.NTOT, s.NP, 2, npair);
        for (int n = 1; n <= m.NP(); ++n) {
            double u[2];
            patch_field(X0[3 * (n - 1)], X0[3 * (n - 1) + 1], u);
            EXPECT_NEAR(m.X[3 * (n - 1)], X0[3 * (n - 1)] + u[0], 1e-14) << "call " << call << " node " << n;
            EXPECT_NEAR(m.X[3 * (n - 1) + 1], X0[3 * (n - 1) + 1] + u[1], 1e-14)
                << "call " << call << " node " << n;
        }
    }
    EXPECT_EQ(list[0], pairs[0]);
    EXPECT_EQ(list[1], 1);
    EXPECT_EQ(list[2], 1);
    s.run.units.close_all();
    const auto lines = solid_out();
    ASSERT_EQ(lines.size(), 2u * (m.NP() + 1));
    EXPECT_EQ(lines[0], " RESULTS ");
    EXPECT_EQ(lines[m.NP() + 1], " RESULTS ");
    for (int n = 1; n <= m.NP(); ++n) // the second call found the mesh in place
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(fortran_d(lines[n].substr(5 + 13 * k, 13)),
                        fortran_d(lines[m.NP() + 1 + n].substr(5 + 13 * k, 13)), 1e-12);
}

TEST(SolidMeshNodes, FixedNodesKeepTheirCoordinates) {
    Solid s;
    SolidMesh m(2, 1, 4, 2.0, 1.0, false);
    const std::vector<double> X0 = m.X;
    write_solid_dat(m.NP(), "110");
    s.prescribe(1, 1, 0.5); // a record on a node without equations has no effect
    s.solve(m);
    EXPECT_EQ(m.X, X0);
    for (int v : s.IDS)
        EXPECT_EQ(v, 0);
}

TEST(SolidMeshInput, BadFilesAndRecordsStopWithTheirFileAndCard) {
    struct Case {
        const char* name;
        bool exists;
        std::string file;
        std::string message;
    };
    const std::string ok3 = "    1  0 0 0\n    2  0 0 0\n    3  0 0 0\n";
    const Case cases[] = {
        {"missing", false, "", "\"SOLID.DAT\" CANNOT BE OPENED"},
        {"empty", true, "", "ENDS AFTER LINE 0: CARD 1 (NP) EXPECTED"},
        {"short", true, "    6\n" + ok3, "ENDS AFTER LINE 4: NODE CARD 4 OF 6 EXPECTED"},
        {"node outside", true, "    6\n" + ok3 + "    7  0 0 0\n", "LINE 5: NODE 7 IS OUTSIDE 1 TO NP = 6"},
        {"node twice", true, "    6\n" + ok3 + "    2  0 0 0\n", "LINE 5: NODE 2 IS GIVEN TWICE"},
        {"not a number", true, "    6\n" + ok3 + "   4x  0 0 0\n", "SOLID.DAT"},
        {"NP beyond the mesh", true, "    9\n", "NP = 9 IS OUTSIDE 0 TO THE 6 NODES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Solid s;
        SolidMesh m(2, 1, 4, 2.0, 1.0, false);
        if (c.exists)
            std::ofstream("SOLID.DAT") << c.file;
        try {
            s.solve(m);
            ADD_FAILURE() << "no stop";
        } catch (const RunStop& stop) {
            EXPECT_EQ(stop.exit_status(), 1);
            EXPECT_THAT(stop.message(), HasSubstr(c.message));
        }
    }
    // A degenerate element (zero Jacobian determinant) stops like an inverted one.
    Solid s;
    SolidMesh m(2, 1, 4, 2.0, 1.0, false);
    write_solid_dat(m.NP(), "000");
    for (int n : {2, 5}) // the middle column onto the right edge: element 2 has zero area
        m.X[3 * (n - 1)] = 2.0;
    EXPECT_THROW(s.solve(m), RunStop);
    s.run.units.console().flush();
    EXPECT_THAT(s.out.str(), HasSubstr("DETERMINANT LESS THEN ZERO!!!"));
    // A prescribed record outside the mesh.
    Solid t;
    SolidMesh k(2, 1, 4, 2.0, 1.0, false);
    write_solid_dat(k.NP(), "000");
    t.prescribe(9, 1, 0.0);
    try {
        t.solve(k);
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_THAT(stop.message(), HasSubstr("PRESCRIBED RECORD 1 NAMES NODE 9"));
    }
}

} // namespace
} // namespace vykf

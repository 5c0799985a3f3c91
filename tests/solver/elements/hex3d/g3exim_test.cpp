// The explicit-implicit pass of brick groups (METOD 2): the lumped volumes of every call, the
// velocity codes, the pressure-gradient term and the penalty switch, what the pass leaves alone,
// and, through the input phase and the step driver, a uniform flow, a hydrostatic pressure and the
// input checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "fixtures/solver/scratch_dir.h"
#include "solver/base/layouts.h"
#include "solver/base/model_blocks.h"
#include "solver/base/run_stop.h"
#include "solver/control/mainfl.h"
#include "solver/elements/hex3d/g3exim.h"
#include "tests/solver/text_files.h"

namespace vykf {
namespace {

namespace fs = std::filesystem;
using testing_support::BrickModel;
using testing_support::read_file;
using testing_support::ScratchDir;

// A brick mesh set up for the pass: unit density, every velocity free, pressures prescribed unless
// asked otherwise, transient, DT 0.01.
struct Exim {
    BrickModel m;
    Exim(int nx, int ny, int nz, double lx, double ly, double lz) : m(nx, ny, nz, lx, ly, lz) {
        m.GUSM = 1.0;
        m.AMI = 0.1;
        m.DT = 0.01;
        m.PENALT = 0.0;
        m.METOD = 2;
        m.NSTAC = 0;
    }
    void finish() {
        m.number();
        m.AMLUMP.assign(m.NP, 0.0);
        m.FLUMP.assign(3 * m.NP, 0.0);
    }
    void pass() {
        ElementGroupArgs a = m.args();
        G3EXIM(m.run, a);
    }
    int centre() const { return m.node(m.nx / 2, m.ny / 2, m.nz / 2); }
};

std::vector<int> substeps(const std::string& console) {
    std::istringstream con(console);
    std::vector<int> seq;
    for (std::string w; con >> w;)
        if (w == "ISTEP=") {
            int s = 0;
            con >> s;
            seq.push_back(s);
        }
    return seq;
}

// The lumped volumes are formed afresh in every call: on a mesh with a displaced inner node they
// sum to the volume of the domain after each of several calls, and each node keeps its share.
TEST(G3EXIM, LumpedVolumesSumToTheDomainVolumeInEveryCall) {
    Exim x(2, 2, 2, 2.0, 1.0, 0.5);
    const int c = x.centre();
    x.m.CCORD[3 * (c - 1)] += 0.1;
    x.m.CCORD[3 * (c - 1) + 1] -= 0.05;
    x.m.CCORD[3 * (c - 1) + 2] += 0.03;
    x.finish();
    std::vector<double> first;
    for (int call = 1; call <= 3; ++call) {
        x.pass();
        double sum = 0.0;
        for (double v : x.m.AMLUMP)
            sum += v;
        EXPECT_NEAR(sum, 2.0 * 1.0 * 0.5, 1e-13) << "call " << call;
        if (call == 1)
            first = x.m.AMLUMP;
        else
            for (int k = 0; k < x.m.NP; ++k)
                EXPECT_DOUBLE_EQ(x.m.AMLUMP[k], first[k]) << "call " << call << " node " << k + 1;
    }
    // A corner of the box lies in one brick: an eighth of a brick whose inner corner moved.
    EXPECT_GT(x.m.AMLUMP[0], 0.0);
    EXPECT_EQ(substeps(x.m.out.str()), (std::vector<int>{2, 3, 4, 5, 2, 3, 4, 5, 2, 3, 4, 5}));
}

// Driven by a body force in y, a node whose three velocity codes are 0 leaves the pass with its
// previous-step velocity, the codes taken from IDVEL or, without it, from the equation numbers of
// ID; a node in no element (no lumped volume) keeps its previous-step velocity as well instead of a
// division by zero; temperatures stay as they were.
TEST(G3EXIM, NodesWithoutCodesOrVolumeKeepTheirPreviousStepVelocity) {
    for (bool codes : {true, false}) {
        Exim x(2, 2, 2, 1.0, 1.0, 1.0);
        // One node more, outside every element.
        BrickModel& m = x.m;
        const int orphan = ++m.NP;
        m.GNODE.resize(12 * m.NP, 0.0);
        m.CCORD.insert(m.CCORD.end(), {5.0, 5.0, 5.0});
        m.fixed.insert(m.fixed.end(), {0, 0, 0, 1, 0, 1});
        m.VMESH.resize(3 * m.NP, 0.0);
        m.heat = true;
        m.FB2 = 2.0;
        const int held = m.node(2, 1, 1);
        if (!codes)
            for (int d = 1; d <= 3; ++d)
                m.fixed[6 * (held - 1) + d - 1] = 1;
        x.finish();
        if (codes) {
            m.IDVEL.assign(3 * m.NP, 1);
            for (int d = 0; d < 3; ++d)
                m.IDVEL[3 * (held - 1) + d] = 0;
        }
        for (int n = 1; n <= m.NP; ++n) {
            m.value(1, 5, n) = 20.0 + n;
            m.value(2, 5, n) = 40.0 - n;
        }
        const double v0[3] = {0.3, -0.2, 0.1};
        for (int d = 1; d <= 3; ++d) {
            m.value(1, d, held) = v0[d - 1];
            m.value(2, d, held) = 7.0;
            m.value(1, d, orphan) = -v0[d - 1];
            m.value(2, d, orphan) = 9.0;
        }
        x.pass();
        for (int d = 1; d <= 3; ++d) {
            EXPECT_DOUBLE_EQ(m.value(2, d, held), v0[d - 1]) << "codes " << codes << " dof " << d;
            EXPECT_DOUBLE_EQ(m.value(2, d, orphan), -v0[d - 1]) << "codes " << codes << " dof " << d;
        }
        EXPECT_GT(m.value(2, 2, x.centre()), 0.0) << "codes " << codes;
        for (int n = 1; n <= m.NP; ++n) {
            EXPECT_EQ(m.value(1, 5, n), 20.0 + n) << "node " << n;
            EXPECT_EQ(m.value(2, 5, n), 40.0 - n) << "node " << n;
        }
    }
}

// From rest under the pressure p = x (prescribed at every node) the end-of-step velocity of an inner
// node is -(DT / rho) grad p in the mixed formulation; with PENALT at least 1.0 the pass has no
// pressure-gradient term and nothing moves.
TEST(G3EXIM, PressureGradientTermOnlyBelowPenaltyOne) {
    for (double penalt : {0.0, 0.5, 1.0, 1e8}) {
        Exim x(2, 2, 2, 1.0, 1.0, 1.0);
        x.m.PENALT = penalt;
        x.m.GUSM = 2.0;
        x.finish();
        for (int n = 1; n <= x.m.NP; ++n)
            x.m.value(1, 4, n) = x.m.value(2, 4, n) = x.m.x(n);
        x.pass();
        const int c = x.centre();
        const double expect = penalt < 1.0 ? -x.m.DT / x.m.GUSM : 0.0;
        EXPECT_NEAR(x.m.value(2, 1, c), expect, 1e-15) << "PENALT " << penalt;
        EXPECT_NEAR(x.m.value(2, 2, c), 0.0, 1e-15) << "PENALT " << penalt;
        EXPECT_NEAR(x.m.value(2, 3, c), 0.0, 1e-15) << "PENALT " << penalt;
        if (penalt >= 1.0) {
            for (int n = 1; n <= x.m.NP; ++n)
                for (int d = 1; d <= 3; ++d)
                    EXPECT_EQ(x.m.value(2, d, n), 0.0) << "PENALT " << penalt << " node " << n;
        }
    }
}

// A surface-traction record whose nodes are not a face of its element is skipped with a listing
// line; the pass gives what it gives without the record.
TEST(G3EXIM, TractionRecordThatIsNoFaceIsSkipped) {
    std::vector<double> ref;
    for (bool record : {false, true}) {
        Exim x(2, 1, 1, 2.0, 1.0, 1.0);
        for (int n = 1; n <= x.m.NP; ++n)
            x.m.fixed[6 * (n - 1) + 3] = n == 1 ? 1 : 0;
        x.m.FB2 = -1.0;
        if (record) {
            const int* e1 = x.m.NEL.data();
            x.m.NGPSI = {1, e1[0], e1[1], e1[2], e1[6], 1, 1, 1}; // nodes 1, 2, 3, 7: no face
            x.m.MAXSIL = 1;
        }
        x.finish();
        x.pass();
        if (!record) {
            ref = x.m.GNODE;
            continue;
        }
        EXPECT_EQ(x.m.GNODE, ref);
        EXPECT_NE(x.m.listing().find("ARE NOT A FACE OF THE ELEMENT - RECORD SKIPPED"), std::string::npos);
    }
}

// --- Through the input phase and the step driver ---

std::string fmt(const char* f, auto... v) {
    char buf[200];
    std::snprintf(buf, sizeof buf, f, v...);
    return buf;
}

struct CardOptions {
    int nsteps = 3;
    double dt = 0.01;
    double gx = 0.0, gy = 0.0; // the material card's GX and GY columns
    double rho = 1.0, ami = 0.1;
    int isyma = 0, ispars = 0;
    int ndim = 8; // element records of 8 nodes, or the first 4 nodes of each brick
};

// The card file of a brick model: constraint codes from `fixed`, its prescribed-value records (time
// function 1, f = 1), flow only, transient, mixed formulation, METOD 2.
std::string card_file(const BrickModel& m, const CardOptions& o) {
    std::ostringstream c;
    c << "Explicit-implicit bricks\n    1\n";
    c << fmt("%10d%5d%5d%5d%5d%5d%5d%5d%5d%5d\n", m.NP, 1, 1, 0, 1, 0, 1, 0, 0, 0);
    c << fmt("%5d%5d%5d%5d%10s%10s%5d%5d%5d%5d%5d%10s\n", 1, 0, 0, 20, "0.0", "1.0D-10", 2, 0, 0, o.isyma,
             o.ispars, "0.0");
    c << "    1    0\n";
    c << fmt("%5d%10.3E\n", o.nsteps, o.dt);
    for (int n = 1; n <= m.NP; ++n) {
        c << n;
        for (int d = 0; d < 5; ++d)
            c << ' ' << (d == 4 ? 1 : m.fixed[6 * (n - 1) + d]);
        c << fmt(" %.17g %.17g %.17g\n", m.x(n), m.y(n), m.z(n));
    }
    c << fmt("%5d%10d%5d%5d\n", 3, m.NET, 0, 0);
    c << fmt("%5d%5d%5d%10s\n", 1, 1, o.ndim, "0.0");
    for (int e = 1; e <= m.NET; ++e) {
        c << fmt("%10d", e);
        for (int k = 0; k < o.ndim; ++k)
            c << fmt("%10d", m.NEL[(e - 1) * 9 + k]);
        c << fmt("%10d\n", 1);
    }
    c << fmt("%10.4f%5d\n", o.rho, 0);
    c << fmt("%10.4f%10.4f%10.4f%10.4f\n", o.gx, o.gy, 0.0, o.ami);
    c << fmt("%5d%5d\n", m.NUMZAD, 0);
    for (int k = 0; k < m.NUMZAD; ++k)
        c << m.NZAD[3 * k] << ' ' << m.NZAD[3 * k + 1] << " 1 " << fmt("%.17g", m.ZADVR[k]) << "\n";
    c << "       0.0       0.0       0.0       0.0       0.0\n";
    c << "    1    2\n    1    2\n 0.000e+00 1.000e+00\n 1.000e+02 1.000e+00\n";
    c << "STOP\n";
    return c.str();
}

struct Result {
    RunStop end{StopKind::Fatal, "not run"};
    std::vector<double> gnode;
    std::string console, listing;
    double value(int dof, int n) const { return gnode[gnode_at(kCurrent, dof, n)]; }
};

// Runs the card file with IALE set before the input phase (1: the EQNALE numbering).
Result run_card(const std::string& card, int np, int iale) {
    std::ofstream("exim.dat") << card;
    std::istringstream in("exim.dat\n\n\n");
    std::ostringstream console, err;
    Result r;
    {
        Run run{4'000'000, in, console, err};
        run.IALE = iale;
        try {
            MAINFL(run);
        } catch (const RunStop& s) {
            r.end = s;
        }
        if (run.imodel(im::LGNODE) > 0) {
            const auto g = run.A.reals(run.imodel(im::LGNODE), 12LL * np);
            r.gnode.assign(g.begin(), g.end());
        }
        run.units.close_all();
    }
    r.console = console.str();
    r.listing = read_file("exim.lst");
    return r;
}

// A uniform velocity, prescribed on the boundary and given to the inner nodes at every step by
// prescribed-value records on their free components, with no load stays uniform with zero pressure
// (one pressure held at 0). Run with and without the EQNALE numbering.
TEST(G3EXIMCardRun, UniformVelocityStaysUniformWithZeroPressure) {
    const double U[3] = {1.0, -0.5, 0.25};
    for (int iale : {0, 1}) {
        ScratchDir scratch;
        BrickModel m(3, 2, 2, 1.5, 1.0, 1.0);
        for (int k = 0; k <= m.nz; ++k)
            for (int j = 0; j <= m.ny; ++j)
                for (int i = 0; i <= m.nx; ++i) {
                    const int n = m.node(i, j, k);
                    const bool wall = i == 0 || i == m.nx || j == 0 || j == m.ny || k == 0 || k == m.nz;
                    for (int d = 1; d <= 3; ++d) {
                        m.fix(n, d, U[d - 1], true);
                        if (!wall)
                            m.fixed[6 * (n - 1) + d - 1] = 0;
                    }
                    m.fixed[6 * (n - 1) + 3] = n == 1 ? 1 : 0;
                }
        CardOptions o;
        const Result r = run_card(card_file(m, o), m.NP, iale);
        ASSERT_EQ(r.end.kind(), StopKind::Normal) << "IALE " << iale << ": " << r.end.message() << r.console;
        for (int n = 1; n <= m.NP; ++n) {
            for (int d = 1; d <= 3; ++d)
                EXPECT_NEAR(r.value(d, n), U[d - 1], 1e-12)
                    << "IALE " << iale << " node " << n << " dof " << d;
            EXPECT_NEAR(r.value(4, n), 0.0, 1e-10) << "IALE " << iale << " node " << n;
        }
        std::vector<int> expect;
        for (int s = 0; s < o.nsteps; ++s)
            expect.insert(expect.end(), {2, 3, 4, 5});
        EXPECT_EQ(substeps(r.console), expect) << "IALE " << iale;
        EXPECT_NE(r.console.find("END OF CALCULATION"), std::string::npos);
    }
}

// A closed box of fluid at rest under gravity, the material card's GX column acting in y and GY in
// z: the pressure system gives the hydrostatic field p = rho (GX y + GY z) (one corner held at 0)
// exactly on the bricks, and the inner nodes stay at rest.
TEST(G3EXIMCardRun, HydrostaticPressureUnderGravity) {
    for (int iale : {0, 1}) {
        ScratchDir scratch;
        BrickModel m(3, 3, 2, 1.5, 1.0, 1.0);
        for (int k = 0; k <= m.nz; ++k)
            for (int j = 0; j <= m.ny; ++j)
                for (int i = 0; i <= m.nx; ++i) {
                    const int n = m.node(i, j, k);
                    const bool wall = i == 0 || i == m.nx || j == 0 || j == m.ny || k == 0 || k == m.nz;
                    for (int d = 1; d <= 3; ++d)
                        m.fixed[6 * (n - 1) + d - 1] = wall ? 1 : 0;
                    m.fixed[6 * (n - 1) + 3] = n == 1 ? 1 : 0;
                }
        CardOptions o;
        o.rho = 2.0;
        o.gx = -3.0;
        o.gy = -1.0;
        const Result r = run_card(card_file(m, o), m.NP, iale);
        ASSERT_EQ(r.end.kind(), StopKind::Normal) << "IALE " << iale << ": " << r.end.message() << r.console;
        for (int n = 1; n <= m.NP; ++n) {
            const double p = o.rho * (o.gx * m.y(n) + o.gy * m.z(n));
            EXPECT_NEAR(r.value(4, n), p, 1e-10) << "IALE " << iale << " node " << n;
            for (int d = 1; d <= 3; ++d)
                EXPECT_NEAR(r.value(d, n), 0.0, 1e-12) << "IALE " << iale << " node " << n << " dof " << d;
        }
    }
}

// The combinations the pass cannot serve stop the run at input with a message on the listing and
// the console.
TEST(G3EXIMCardRun, InputRejectsWhatThePassCannotServe) {
    struct Case {
        const char* name;
        int isymm, ispars, ndim;
        bool tetrahedron;
        const char* message;
    } cases[] = {
        {"symmetric skyline", 1, 0, 8, false, "SKYLINE (ISYMM = 1 NOT ALLOWED)"},
        {"sparse path", 0, 1, 8, false, "THE EXPLICIT-IMPLICIT PASS HAS NO SPARSE PATH (ISPARS = 1)"},
        {"4-node group", 0, 0, 4, false, "THE EXPLICIT-IMPLICIT PASS TAKES 8-NODE BRICKS ONLY"},
        {"tetrahedron record", 0, 0, 8, true,
         "ELEMENT 2 IS A TETRAHEDRON (FIFTH NODE 0); THE EXPLICIT-IMPLICIT PASS TAKES BRICKS ONLY"},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        BrickModel m(2, 1, 1, 2.0, 1.0, 1.0);
        for (int n = 1; n <= m.NP; ++n)
            m.fixed[6 * (n - 1) + 3] = 0;
        if (c.tetrahedron)
            for (int k = 4; k < 8; ++k)
                m.NEL[9 + k] = 0;
        CardOptions o;
        o.isyma = c.isymm;
        o.ispars = c.ispars;
        o.ndim = c.ndim;
        const Result r = run_card(card_file(m, o), m.NP, 1);
        EXPECT_EQ(r.end.kind(), StopKind::Fatal) << c.name;
        EXPECT_NE(r.end.message().find(c.message), std::string::npos) << c.name << ": " << r.end.message();
        EXPECT_NE(r.listing.find(c.message), std::string::npos) << c.name;
        EXPECT_NE(r.console.find(c.message), std::string::npos) << c.name;
        EXPECT_EQ(r.console.find("ISTEP="), std::string::npos) << c.name;
    }
}

} // namespace
} // namespace vykf

// The post-processing view files of 3D models read by the real input phase (and solved where the
// values matter), parsed back record by record: shape tags, node coordinates and nodal values.
#include "solver/base/layouts.h"
#include "solver/output/view_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/base/run_stop.h"
#include "tests/solver/elements/tet3d/tet_model.h"
#include "tests/solver/output/brick_grid.h"
#include "tests/solver/output/solved_model.h"
#include "tests/solver/text_files.h"

namespace vykf {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::ScratchDir;
using testing_support::SolvedModel;

struct Record {
    std::string tag;
    std::vector<double> xyz, values;
};

struct View {
    std::string header;
    std::vector<Record> records;
    bool closed = false;
};

std::vector<double> numbers(const std::string& s) {
    std::vector<double> v;
    std::istringstream in(s);
    for (std::string item; std::getline(in, item, ',');)
        v.push_back(std::stod(item));
    return v;
}

// A view file: its header, its records ("XX(" coordinates "){" values "};", one line each, every
// number 13 columns) and whether the closing line ends it.
View read_view(const std::string& file) {
    View v;
    std::istringstream in(read_file(file));
    std::getline(in, v.header);
    for (std::string line; std::getline(in, line);) {
        if (line == "};") {
            v.closed = true;
            break;
        }
        Record r;
        r.tag = line.substr(0, 3);
        const auto brace = line.find("){");
        r.xyz = numbers(line.substr(3, brace - 3));
        r.values = numbers(line.substr(brace + 2, line.size() - brace - 4));
        EXPECT_EQ(line.substr(line.size() - 2), "};");
        const std::size_t n = r.values.size();
        EXPECT_EQ(line.size(), 3 + 13 * 3 * n + (3 * n - 1) + 2 + 13 * n + (n - 1) + 2) << line;
        v.records.push_back(r);
    }
    return v;
}

// E13.5 keeps five digits.
void expect_close(double written, double exact) {
    EXPECT_NEAR(written, exact, 5.01e-5 * std::fabs(exact) + 1e-300);
}

// Every record of a view against the model: its tag, the coordinates of the record entries given
// and the value of `value(e, node)` at each of them.
template <class Value>
void expect_view(const View& v, const SolvedModel& s, const std::string& name,
                 const std::vector<int>& entries, const std::string& tag, Value value, int net) {
    EXPECT_EQ(v.header, " View \"" + name + "\" {");
    ASSERT_EQ(static_cast<int>(v.records.size()), net);
    EXPECT_TRUE(v.closed);
    for (int e = 1; e <= net; ++e) {
        const Record& r = v.records[e - 1];
        EXPECT_EQ(r.tag, tag) << "element " << e;
        ASSERT_EQ(r.values.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int n = s.NEL[(e - 1) * (s.NP2DMX + 1) + entries[i] - 1];
            for (int d = 0; d < 3; ++d)
                expect_close(r.xyz[3 * i + d], s.x(n, d));
            expect_close(r.values[i], value(e, n));
        }
    }
}

double speed(const SolvedModel& s, int n) {
    return std::sqrt(s.g(1, n) * s.g(1, n) + s.g(2, n) * s.g(2, n) + s.g(3, n) * s.g(3, n));
}
double norm3(const std::vector<double>& v, int n) {
    return std::sqrt(v[3 * n - 3] * v[3 * n - 3] + v[3 * n - 2] * v[3 * n - 2] + v[3 * n - 1] * v[3 * n - 1]);
}

void posout(SolvedModel& s) {
    POSOUT(s.run(), s.GNODE, s.NEL, s.NET, s.NP2DMX, s.CORD, s.V3AUX, s.FWALL);
}

// A solved brick duct: every record of an 8-node group without prisms is written as the
// tetrahedron of its entries 1 to 4, and the wall-force view takes all eight.
TEST(ViewFiles, SolvedBrickDuctWritesFourViews) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(testing_support::LayeredDuct(4));
    ASSERT_EQ(s.NP2DMX, 8);
    posout(s);
    const std::vector<int> tet{1, 2, 3, 4}, hex{1, 2, 3, 4, 5, 6, 7, 8};
    expect_view(
        read_view("EffectiveVelocity.pos"), s, "EffectiveVelocityTube", tet, "SS(",
        [&](int, int n) { return speed(s, n); }, s.NET);
    expect_view(
        read_view("Pressure.pos"), s, "PressureTube", tet, "SS(", [&](int, int n) { return s.g(4, n); },
        s.NET);
    expect_view(
        read_view("ShearStress.pos"), s, "ShearStress", tet, "SS(",
        [&](int, int n) { return norm3(s.V3AUX, n); }, s.NET);
    expect_view(
        read_view("WallForce.pos"), s, "Wall Force", hex, "SH(",
        [&](int, int n) { return norm3(s.FWALL, n); }, s.NET);
    // The flow and the walls show in the values.
    double vmax = 0.0, tmax = 0.0, fmax = 0.0;
    for (int n = 1; n <= s.NP; ++n) {
        vmax = std::max(vmax, speed(s, n));
        tmax = std::max(tmax, norm3(s.V3AUX, n));
        fmax = std::max(fmax, norm3(s.FWALL, n));
    }
    EXPECT_GT(vmax, 0.5);
    EXPECT_GT(tmax, 0.0);
    EXPECT_GT(fmax, 0.0);
}

// Tetrahedral groups: 4-node groups write no wall-force view; 10-node groups only the speed and
// the pressure.
TEST(ViewFiles, TetrahedralGroupsChooseTheirViews) {
    struct Case {
        int nodes;
        bool shear;
    };
    for (const Case c : {Case{4, true}, Case{10, false}}) {
        ScratchDir dir;
        testing_support::TetModel m;
        m.tet_box(2, 1, 1, 2.0, 1.0, 1.0, c.nodes);
        for (int n = 1; n <= m.NP; ++n) {
            m.fix(n, 1, 0.5 + 0.1 * m.x(n), true);
            m.fix(n, 2, -0.25 * m.y(n), true);
            m.fix(n, 3, 0.125, true);
            m.CODES[6 * (n - 1) + 3] = m.CODES[6 * (n - 1) + 4] = 1;
        }
        SolvedModel s = testing_support::solve(m, 1, 1e8);
        posout(s);
        const std::vector<int> tet{1, 2, 3, 4};
        expect_view(
            read_view("EffectiveVelocity.pos"), s, "EffectiveVelocityTube", tet, "SS(",
            [&](int, int n) { return speed(s, n); }, s.NET);
        expect_view(
            read_view("Pressure.pos"), s, "PressureTube", tet, "SS(", [&](int, int n) { return s.g(4, n); },
            s.NET);
        EXPECT_EQ(fs::exists("ShearStress.pos"), c.shear) << c.nodes;
        EXPECT_FALSE(fs::exists("WallForce.pos")) << c.nodes;
    }
}

// Prisms of an 8-node group are written with record entries 1, 2, 3, 5, 6, 7; the wall-force view
// keeps all eight entries, repeated nodes included.
TEST(ViewFiles, PrismRecordsWriteSixNodesAndTheWallForceViewEight) {
    ScratchDir dir;
    testing_support::TetModel m;
    m.prism_box(2, 1, 1, 2.0, 1.0, 0.5);
    SolvedModel s = testing_support::solve(m, 0, 1e8);
    for (int n = 1; n <= s.NP; ++n) {
        s.GNODE[gnode_at(kCurrent, kPressure, n)] = -1.5 * n; // a pressure, negative, for every node
        for (int k = 0; k < 3; ++k)
            s.FWALL[3 * (n - 1) + k] = n + k;
    }
    posout(s);
    expect_view(
        read_view("Pressure.pos"), s, "PressureTube", {1, 2, 3, 5, 6, 7}, "SI(",
        [&](int, int n) { return s.g(4, n); }, s.NET);
    expect_view(
        read_view("WallForce.pos"), s, "Wall Force", {1, 2, 3, 4, 5, 6, 7, 8}, "SH(",
        [&](int, int n) { return norm3(s.FWALL, n); }, s.NET);
    // A negative value keeps its 13 columns: a blank, the sign, the mantissa and the exponent.
    EXPECT_NE(read_file("Pressure.pos").find("){ -0.15000E+01,"), std::string::npos);
}

// POSVEL (21-node records, which no card gives) writes the tetrahedron of entries 1, 2, 3 and 8.
TEST(ViewFiles, TwentyOneNodeRecordsWriteEntriesOneTwoThreeEight) {
    ScratchDir dir;
    testing_support::BrickModel m{2, 1, 1, 2.0, 1.0, 1.0, 21};
    for (int n = 1; n <= m.NP; ++n)
        for (int d = 1; d <= 3; ++d)
            m.value(2, d, n) = 0.1 * n + d;
    POSOUT(m.run, m.GNODE, m.NEL, m.NET, 21, m.CCORD, m.V3AUX, m.FWALL);
    SolvedModel s;
    s.NP = m.NP;
    s.NET = m.NET;
    s.NP2DMX = 21;
    s.NEL = m.NEL;
    s.CORD = m.CCORD;
    s.GNODE = m.GNODE;
    expect_view(
        read_view("EffectiveVelocity.pos"), s, "EffectiveVelocity", {1, 2, 3, 8}, "SS(",
        [&](int, int n) { return speed(s, n); }, s.NET);
    EXPECT_TRUE(fs::exists("ShearStress.pos"));
    EXPECT_FALSE(fs::exists("WallForce.pos"));
}

// POSPR5: the pressure of the node named after a record's four nodes, at all four corners; a
// record naming no node there stops the writer with a message instead of reading outside GNODE.
TEST(ViewFiles, FifthEntryPressureAndTheRecordsItCannotRead) {
    ScratchDir dir;
    testing_support::TetModel m;
    m.tet_box(1, 1, 1, 1.0, 1.0, 1.0, 4);
    for (int e = 1; e <= m.NET; ++e)
        m.NEL[5 * (e - 1) + 4] = e; // the element's pressure node
    for (int n = 1; n <= m.NP; ++n)
        m.CODES[6 * (n - 1) + 4] = 1;
    SolvedModel s = testing_support::solve(m, 0, 1e8);
    for (int n = 1; n <= s.NP; ++n)
        s.GNODE[gnode_at(kCurrent, kPressure, n)] = 10.0 + n;
    POSPR5(s.run(), s.GNODE, s.NEL, s.NET, 4, s.CORD);
    expect_view(
        read_view("Pressure.pos"), s, "PressureTube", {1, 2, 3, 4}, "SS(",
        [&](int e, int) { return 10.0 + e; }, s.NET);

    std::vector<int> bad = s.NEL;
    bad[5 * 2 + 4] = 0;
    try {
        POSPR5(s.run(), s.GNODE, bad, s.NET, 4, s.CORD);
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_NE(stop.message().find("POSPR5: ELEMENT 3 NAMES NODE 0"), std::string::npos) << stop.message();
    }
    bad = s.NEL;
    bad[1] = s.NP + 1;
    try {
        POSPRS(s.run(), s.GNODE, bad, s.NET, 4, s.CORD);
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_NE(stop.message().find("POSPRS: ELEMENT 1 NAMES NODE " + std::to_string(s.NP + 1)),
                  std::string::npos)
            << stop.message();
    }
}

// No elements: the header and the closing line.
TEST(ViewFiles, NoElementsGiveTheHeaderAndTheClosingLine) {
    ScratchDir dir;
    testing_support::TetModel m;
    m.tet_box(1, 1, 1, 1.0, 1.0, 1.0, 4);
    POSPRS(m.run, m.GNODE, m.NEL, 0, 4, m.CCORD);
    EXPECT_EQ(read_file("Pressure.pos"), " View \"PressureTube\" {\n};\n");
}

} // namespace
} // namespace vykf

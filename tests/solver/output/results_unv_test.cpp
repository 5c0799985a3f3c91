#include "solver/base/layouts.h"
#include "solver/output/results_unv.h"

#include "solver/base/run.h"
#include "tests/solver/unv_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vykf {
namespace {

using testing_support::datasets;
using testing_support::Lines;
using testing_support::reals;

struct ResultsFixture : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{1000, in, console, err};
    // One element of NDIM nodes 1..NDIM; node k has current pressure 10 k; PRESE(k) = k.
    int np = 21;
    std::vector<double> g, prese, cord, ccord, fwall, v3;
    std::vector<int> nel, id;
    StepResults r;
    void SetUp() override { run.units.open_memory(kUniversalUnit); }
    void model(int netip, int ndim, double penalt, int idprit = 8) {
        g.assign(static_cast<std::size_t>(12 * np), 0.0);
        for (int k = 1; k <= np; ++k)
            g[gnode_at(kCurrent, kPressure, k)] = 10.0 * k;
        prese.clear();
        for (int k = 1; k <= idprit; ++k)
            prese.push_back(k);
        nel.clear();
        for (int k = 1; k <= ndim; ++k)
            nel.push_back(k);
        nel.push_back(0);
        cord.assign(static_cast<std::size_t>(3 * np), 1.0);
        ccord = cord;
        fwall.assign(static_cast<std::size_t>(netip * np), 0.0);
        v3.assign(static_cast<std::size_t>(3 * np), 0.0);
        id.assign(static_cast<std::size_t>(6 * np), 0);
        r = StepResults{};
        r.GNODE = g;
        r.heading = "CASE";
        r.VVREME = 0.5;
        r.KKORAK = 3;
        r.NP = np;
        r.NET = 1;
        r.NEL = nel;
        r.PRESE = prese;
        r.CCORD = ccord;
        r.CORD = cord;
        r.NDIM = ndim;
        r.NETIP = netip;
        r.PENALT = penalt;
        r.IDPRIT = idprit;
        r.ILANG = 1;
        r.FWALL = fwall;
        r.V3AUX = v3;
        r.ID = id;
    }
    std::vector<Lines> write() {
        run.units.open_memory(kUniversalUnit);
        int unit = kUniversalUnit;
        STAGP1(run, r, unit);
        EXPECT_EQ(unit, kUniversalUnit);
        return datasets(run.units.memory_text(kUniversalUnit));
    }
    // The pressures of dataset 57 (the first value of each node record).
    std::vector<double> pressures() {
        const auto ds = write();
        EXPECT_EQ(ds.size(), 7u);
        const Lines& d = ds[1];
        EXPECT_EQ(d[0], "    57");
        std::vector<double> p;
        if (d.size() <= 9)
            return p;
        const auto head = reals(d[9]);
        EXPECT_EQ(head.size(), 4u);
        EXPECT_EQ(head[0], 1);
        EXPECT_EQ(head[3], 6);
        for (std::size_t i = 10; i < d.size(); ++i) {
            const auto v = reals(d[i]);
            EXPECT_EQ(v.size(), 6u);
            p.push_back(v[0]);
        }
        EXPECT_EQ(static_cast<double>(p.size()), head[2]);
        return p;
    }
};

TEST_F(ResultsFixture, ElementPressureCaseTable) {
    struct Case {
        const char* what;
        int netip, ndim;
        double penalt;
        std::vector<double> expect;
    };
    const Case cases[] = {
        {"penalty 9-node: corners PRESE(1, 3, 4, 2), mid-sides averaged",
         2,
         9,
         1e6,
         {1, 2, 3, 3.5, 4, 3, 2, 1.5}},
        {"penalty 4-node: PRESE(1) on every line", 2, 4, 1e6, {1, 1, 1, 1}},
        {"penalty brick: PRESE(1) on every line", 3, 8, 1e6, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"mixed plane 9-node: corner pressures of GNODE, mid-sides averaged",
         2,
         9,
         1.0,
         {10, 15, 20, 25, 30, 35, 40, 25}},
        {"mixed plane 4-node: the four corners", 2, 4, 0.0, {10, 20, 30, 40}},
        {"mixed 21-node brick: the 20-node order", 3, 21, 0.5, {10, 15, 20, 25, 30, 35, 40, 25, 30, 40,
                                                                50, 60, 50, 55, 60, 65, 70, 75, 80, 65}},
        {"mixed 10-node tetrahedra: header only", 3, 10, 0.0, {}},
        {"mixed brick: header only", 3, 8, 1.0, {}},
    };
    for (const auto& c : cases) {
        model(c.netip, c.ndim, c.penalt);
        EXPECT_EQ(pressures(), c.expect) << c.what;
    }
}

TEST_F(ResultsFixture, NinePenaltyCaseWithFewStoredPressuresReadsNoFurther) {
    model(2, 9, 1e6, 2); // only two stored pressures an element
    EXPECT_EQ(pressures(), (std::vector<double>{1, 0.5, 0, 0, 0, 1, 2, 1.5}));
}

TEST_F(ResultsFixture, DatasetHeadersAndRecords) {
    np = 2;
    model(2, 4, 0.0);
    nel = {1, 2, 2, 1, 0};
    r.NEL = nel;
    g[1] = 1.5;      // vx node 1
    g[3] = -2.0;     // vy node 1
    g[9] = 300.0;    // T node 1
    ccord[3] = 1.25; // node 2 moved by 0.25 in x
    fwall[2] = 7.0;
    const auto ds = write();
    ASSERT_EQ(ds.size(), 7u);
    const Lines vel = {"    55",
                       "CASE" + std::string(76, ' '),
                       "NODAL VELOCITIES AND ANGLE VELOCITIES",
                       "DATE AND TIME",
                       "EMPTY",
                       "LOAD CASE         :         3",
                       "         1         1         3        11         3         2",
                       "         1         1         3",
                       "  5.00000E-01",
                       "         1",
                       "  1.500000000000E+00 -2.000000000000E+00",
                       "         2",
                       "  0.000000000000E+00  0.000000000000E+00"};
    EXPECT_EQ(ds[0], vel);
    EXPECT_EQ(ds[1][2], "PRITISCI U FLUIDU");
    EXPECT_EQ(ds[1][3], "DATUM I VREME");
    EXPECT_EQ(ds[1][4], "PRAZNA");
    EXPECT_EQ(ds[1][5], "SLUCAJ OPTERECENJA:         3");
    EXPECT_EQ(ds[1][6], "         1         1         4        20         2         6");
    EXPECT_EQ(ds[1][8], "     5.00E-01");
    const Lines temp = {"    55",
                        "CASE" + std::string(76, ' '),
                        " NODAL TEMPERATURE",
                        " DATE",
                        " EMPTY",
                        " LOAD CASE         3",
                        "         2         1         1         5         2         1",
                        "         1         1         3         3",
                        "     5.00E-01",
                        "         1",
                        "     3.00E+02",
                        "         2",
                        "     0.00E+00"};
    EXPECT_EQ(ds[2], temp);
    EXPECT_EQ(ds[3][2], " SHEAR STRESSES");
    EXPECT_EQ(ds[3][6], "         2         1         1        12         2         3");
    EXPECT_EQ(ds[3][10], "  0.00000E+00  0.00000E+00  0.00000E+00");
    EXPECT_EQ(ds[4][2], " PRESSURES AT NODES");
    EXPECT_EQ(ds[4][10], "  1.00000E+01");
    EXPECT_EQ(ds[5][2], " WALL FORCES AT NODES");
    EXPECT_EQ(ds[5][6], "         2         1         1       123         2         2");
    EXPECT_EQ(ds[5][12], "  7.00000E+00  0.00000E+00");
    EXPECT_EQ(ds[6][2], "NODAL TRANSLATIONS AND ROTATIONS");
    EXPECT_EQ(ds[6][6], "         1         1         3         8         3         6");
    EXPECT_EQ(ds[6][12], "  2.50000E-01  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00");
}

TEST_F(ResultsFixture, SerbianTitlesOfTheFirstSets) {
    np = 1;
    model(3, 4, 0.0);
    r.ILANG = 0;
    const auto ds = write();
    ASSERT_EQ(ds.size(), 7u);
    EXPECT_EQ(ds[0][2], "CVORNE BRZINE I UGAONE BRZINE");
    EXPECT_EQ(ds[0][3], "DATUM I VREME");
    EXPECT_EQ(ds[0][10].size(), 60u); // three velocity components in 3D
    EXPECT_EQ(ds[2][2], " NODAL TEMPERATURE");
    EXPECT_EQ(ds[6][2], "CVORNE TRANSLACIJE I ROTACIJE");
    EXPECT_EQ(ds[6][4], "PRAZNA");
}

TEST(StepFileName, FourDigitsOrAllDigits) {
    EXPECT_EQ(STEPDG(40), "0040");
    EXPECT_EQ(STEPDG(9999), "9999");
    EXPECT_EQ(step_file_name(2), "VYKF0002.UNV");
    EXPECT_EQ(step_file_name(40), "VYKF0040.UNV");
    EXPECT_EQ(step_file_name(9999), "VYKF9999.UNV");
    EXPECT_EQ(step_file_name(12345), "VYKF12345.UNV");
}

} // namespace
} // namespace vykf

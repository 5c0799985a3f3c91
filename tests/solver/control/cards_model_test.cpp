// Nodal, element group, connectivity and material cards.
#include "solver/control/cards_elements.h"
#include "solver/control/cards_materials.h"
#include "solver/control/cards_nodes.h"

#include "reader_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing::HasSubstr;
using vykf_test::fatal_message;
using vykf_test::lines_of;
using vykf_test::ReaderRun;

struct Nodes {
    std::vector<std::int32_t> ID, CODES;
    std::vector<double> CORD;
    std::int32_t NEQ = -1;
};

Nodes read_nodes(ReaderRun& r, std::int32_t NP, std::int32_t INDFL, std::int32_t IPENAL) {
    Nodes n;
    n.ID.assign(6 * NP, -7);
    n.CODES.assign(6 * NP, -7);
    n.CORD.assign(3 * NP, -7.0);
    vykf::RDNODE(r.run, n.ID, n.CORD, NP, INDFL, n.NEQ, IPENAL, n.CODES);
    return n;
}

std::vector<std::int32_t> ids_of(const Nodes& n, int node) {
    return {n.ID.begin() + 6 * (node - 1), n.ID.begin() + 6 * node};
}

TEST(NodalCards, EquationsFollowTheOrderOfTheCards) {
    ReaderRun r("3 0 0 0 0 0  2.0 0 0\n1 0 0 0 0 0  0.0 0 0\n2 0 0 0 0 0  1.0 0 0\n");
    const Nodes n = read_nodes(r, 3, 1, 0);
    EXPECT_EQ(n.NEQ, 12);
    EXPECT_EQ(ids_of(n, 3), (std::vector<std::int32_t>{1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(ids_of(n, 1), (std::vector<std::int32_t>{5, 6, 7, 8, 0, 0}));
    EXPECT_EQ(ids_of(n, 2), (std::vector<std::int32_t>{9, 10, 11, 12, 0, 0}));
    // The codes as the rules leave them: temperature and sixth entry prescribed.
    EXPECT_EQ(std::vector<std::int32_t>(n.CODES.begin(), n.CODES.begin() + 6),
              (std::vector<std::int32_t>{0, 0, 0, 0, 1, 1}));
    EXPECT_DOUBLE_EQ(n.CORD[3 * 1], 1.0);
    // The echo is in node order and shows the numbers after numbering.
    const auto lines = lines_of(r.listing());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6], "         1    5    6    7    8    0   0.00000E+00   0.00000E+00   0.00000E+00");
    EXPECT_EQ(lines[8], "         3    1    2    3    4    0   2.00000E+00   0.00000E+00   0.00000E+00");
}

TEST(NodalCards, PenaltyAndAnalysisTypeRules) {
    const std::string cards = "1 0 0 1 0 0  0 0 0\n2 1 0 1 0 0  1 0 0\n";
    {
        ReaderRun r(cards);
        const Nodes n = read_nodes(r, 2, 0, 1); // penalty: no pressure equation anywhere
        EXPECT_EQ(n.NEQ, 5);
        EXPECT_EQ(ids_of(n, 1), (std::vector<std::int32_t>{1, 2, 0, 0, 3, 0}));
        EXPECT_EQ(ids_of(n, 2), (std::vector<std::int32_t>{0, 4, 0, 0, 5, 0}));
    }
    {
        ReaderRun r(cards);
        const Nodes n = read_nodes(r, 2, 2, 0); // heat transfer only: temperatures alone
        EXPECT_EQ(n.NEQ, 2);
        EXPECT_EQ(ids_of(n, 1), (std::vector<std::int32_t>{0, 0, 0, 0, 1, 0}));
        EXPECT_EQ(ids_of(n, 2), (std::vector<std::int32_t>{0, 0, 0, 0, 2, 0}));
    }
}

// NP cards that give a node twice leave another node without a card: the run stops naming both.
TEST(NodalCards, NodeGivenTwiceIsReportedAndTheNodeWithoutACardStopsTheRun) {
    ReaderRun r("1 0 0 1 0 1  0 0 0\nC a comment\n1 1 1 1 0 1  5 6 7\n2 0 0 1 0 1  1 0 0\n");
    const std::string msg = fatal_message([&] { read_nodes(r, 3, 0, 0); });
    EXPECT_THAT(r.listing(), HasSubstr("NODE 1 IS GIVEN ON TWO NODAL CARDS, card, line 3 AND LINE 1"));
    EXPECT_THAT(r.console(), HasSubstr("NODE 1 IS GIVEN ON TWO NODAL CARDS"));
    EXPECT_THAT(msg,
                HasSubstr("line 3, nodal card, field N = 1: node 1 is given a second time, and node 3 is "
                          "given on no nodal card"));
}

TEST(NodalCards, BadCardsStopNamingLineAndField) {
    struct Case {
        const char* cards;
        const char* expect[2];
    };
    const Case cases[] = {
        {"1 0 0 0 0 0 0 0 0\n3 0 0 0 0 0 0 0 0\n", {"line 2", "field N = 3: must lie between 1 and NP = 2"}},
        {"0 0 0 0 0 0 0 0 0\n", {"line 1", "field N = 0"}},
        {"1 0 0 0 0 0 0 0\n", {"line 1", "nodal card"}},
        {"1 0 0 0 0 0 0 x 0\n", {"line 1", "nodal card"}},
    };
    for (const Case& c : cases) {
        ReaderRun r(c.cards);
        const std::string msg = fatal_message([&] { read_nodes(r, 2, 0, 0); });
        for (const char* e : c.expect)
            EXPECT_THAT(msg, HasSubstr(e)) << c.cards;
    }
}

struct Group {
    std::int32_t NETIP = -1, NET = -1, INDAX = -1, NDIM = -1;
    double PENALT = -1;
};

Group read_group(ReaderRun& r) {
    Group g;
    vykf::RDGRUP(r.run, g.NETIP, g.NET, g.INDAX, g.NDIM, g.PENALT);
    return g;
}

TEST(ElementGroupCard, PulsatileInflowCardsFillBoundaryMotionConstants) {
    ReaderRun r("    2         5    1    3\n"
                "     1.500    2 0.2500000  12.5      1.E2\n"
                "       0.1       0.2       0.3    4    5       0.9       1.0       1.1\n"
                "       0.4       0.5       0.6       0.7\n"
                "    1    1    9  1.0D+09\n");
    const Group g = read_group(r);
    EXPECT_EQ(g.NETIP, 2);
    EXPECT_EQ(g.NET, 5);
    EXPECT_EQ(g.INDAX, 1);
    EXPECT_EQ(g.NDIM, 9);
    EXPECT_DOUBLE_EQ(g.PENALT, 1.0e9);
    const vykf::BoundaryMotionParams& b = r.run.BMPAR;
    EXPECT_EQ(r.run.IBMOT, 3);
    EXPECT_DOUBLE_EQ(b.br(22), 1.5);
    EXPECT_EQ(b.bi(3), 2);
    EXPECT_DOUBLE_EQ(b.br(21), 0.25);
    EXPECT_DOUBLE_EQ(b.br(23), 12.5);
    EXPECT_DOUBLE_EQ(b.br(8), 100.0);
    const double first_cards[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
    for (int k = 1; k <= 7; ++k)
        EXPECT_DOUBLE_EQ(b.br(k), first_cards[k - 1]) << "BR" << k;
    EXPECT_EQ(b.bi(1), 4);
    EXPECT_EQ(b.bi(2), 5);
    EXPECT_DOUBLE_EQ(b.br(9), 0.9);
    EXPECT_DOUBLE_EQ(b.br(11), 1.1);
    EXPECT_EQ(b.br(12), 0.0);
    EXPECT_EQ(b.bi(8), 0);
    EXPECT_THAT(r.listing(),
                HasSubstr("PENALTY FACTOR ................................ PENALT = 0.100D+10\n"));
}

TEST(ElementGroupCard, OscillatingWallCardsFillBoundaryMotionConstants) {
    // Card 1 (F10.3,6F10.7,I5), card 2 (2I5,2F10.7,F10.3,I5,2F10.7,2I5); digits without a point
    // in an F10.7 field take seven decimals.
    ReaderRun r("    2         1    0    5\n"
                "       2.0       0.1       0.2       0.3       0.4       0.5   5000000    7\n"
                "    8    9       0.6       0.7       3.5   10       0.8       0.9   11   12\n"
                "    1    1    0\n");
    const Group g = read_group(r);
    EXPECT_EQ(g.NDIM, 4);
    const vykf::BoundaryMotionParams& b = r.run.BMPAR;
    EXPECT_DOUBLE_EQ(b.br(22), 2.0);
    EXPECT_DOUBLE_EQ(b.br(20), 0.1);
    EXPECT_DOUBLE_EQ(b.br(12), 0.2);
    EXPECT_DOUBLE_EQ(b.br(15), 0.5);
    EXPECT_DOUBLE_EQ(b.br(16), 0.5);
    EXPECT_EQ(b.bi(8), 7);
    EXPECT_EQ(b.bi(4), 8);
    EXPECT_EQ(b.bi(5), 9);
    EXPECT_DOUBLE_EQ(b.br(17), 0.6);
    EXPECT_DOUBLE_EQ(b.br(18), 0.7);
    EXPECT_DOUBLE_EQ(b.br(19), 3.5);
    EXPECT_EQ(b.bi(3), 10);
    EXPECT_DOUBLE_EQ(b.br(21), 0.8);
    EXPECT_DOUBLE_EQ(b.br(23), 0.9);
    EXPECT_EQ(b.bi(6), 11);
    EXPECT_EQ(b.bi(7), 12);
}

TEST(ElementGroupCard, NoMotionReadsNoExtraCard) {
    ReaderRun r("    3        10    0    0\n    1    1    8  1.0D+09\n");
    const Group g = read_group(r);
    EXPECT_EQ(g.NDIM, 8);
    for (int k = 1; k <= 23; ++k)
        EXPECT_EQ(r.run.BMPAR.br(k), 0.0);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(r.run.BMPAR.bi(k), 0);
}

TEST(ElementGroupCard, KindsWithoutAnElementPassAreRejected) {
    struct Case {
        const char* group;
        const char* data;
        bool accepted;
        const char* field;
    };
    const Case cases[] = {
        {"    2         1", "    1    1    4", true, ""},
        {"    2         1", "    1    1    9  1.0D+09", true, ""},
        {"    2         1", "    1    1    8", false, "NP2DMX = 8"},
        {"    2         1", "    1    1    3", false, "NP2DMX = 3"},
        {"    3         1", "    1    1   10  1.0D+09", true, ""},
        {"    3         1", "    1    1   21", false, "NP2DMX = 21"},
        {"    3         1", "    1    1    5", false, "NP2DMX = 5"},
        {"    3         1", "    1    1    6", false, "NP2DMX = 6"},
        {"    3         1", "    1    1    8", true, ""},
        {"    3         1", "    1    1   11", true, ""},
        {"    3         1", "    1    1   21  1.0D+09", false, "NP2DMX = 21"},
        {"    3         1", "    1    1    6  1.0D+09", false, "NP2DMX = 6"},
        {"    3         1", "    1    1    7", false, "NP2DMX = 7"},
        {"    1         1", "    1    1    4", false, "NETIP = 1"},
        {"    3        -1", "    1    1    4", false, "NET = -1"},
    };
    for (const Case& c : cases) {
        ReaderRun r(std::string(c.group) + "\n" + c.data + "\n");
        if (c.accepted) {
            EXPECT_NO_THROW(read_group(r)) << c.group << " / " << c.data;
        } else {
            const std::string msg = fatal_message([&] { read_group(r); });
            EXPECT_THAT(msg, HasSubstr(c.field)) << c.group << " / " << c.data;
        }
    }
}

std::vector<std::int32_t> read_elements(ReaderRun& r, std::int32_t NET, std::int32_t NETIP, std::int32_t NDIM,
                                        std::int32_t NP) {
    std::vector<std::int32_t> nel(NET * (NDIM + 1), 0);
    vykf::RDELEM(r.run, nel, NET, NETIP, NDIM, NP);
    return nel;
}

TEST(ConnectivityCards, NineNodeElementTakesItsMidNodesFromTheSecondCard) {
    ReaderRun r("         2        11        12        13        14        77\n   15   16   17   18   19\n"
                "         1         1         2         3         4        88\n    5    6    7    8    9\n");
    const auto nel = read_elements(r, 2, 2, 9, 20);
    EXPECT_EQ(std::vector<std::int32_t>(nel.begin(), nel.begin() + 10),
              (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(std::vector<std::int32_t>(nel.begin() + 10, nel.end()),
              (std::vector<std::int32_t>{11, 12, 13, 14, 15, 16, 17, 18, 19, 0}));
    const auto lines = lines_of(r.listing());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[6], "    1    1    2    3    4");
    EXPECT_EQ(lines[7], "    5    6    7    8    9");
}

TEST(ConnectivityCards, SpatialRecordsKeepTheirLastEntryAndTetrahedraInBrickNumbering) {
    ReaderRun r("         1         1         2         3         4         5         6         7         8  "
                "       3\n"
                "         2         1         2         3         4         0         0         0         0  "
                "       1\n");
    const auto nel = read_elements(r, 2, 3, 8, 8);
    EXPECT_EQ(nel[8], 3);
    EXPECT_EQ(nel[9 + 4], 0);
    EXPECT_THAT(r.listing(),
                HasSubstr("         2         1         2         3         4         0         0"
                          "         0         0\n"));
}

TEST(ConnectivityCards, TwentyOneNodeBricksReadTwoCards) {
    std::string second;
    for (int k = 9; k <= 21; ++k)
        second += std::string(8, ' ') + (k < 10 ? " " : "") + std::to_string(k);
    ReaderRun r(
        "         1         1         2         3         4         5         6         7         8\n" +
        second + "\n");
    const auto nel = read_elements(r, 1, 3, 21, 21);
    for (int k = 1; k <= 21; ++k)
        EXPECT_EQ(nel[k - 1], k);
    EXPECT_EQ(nel[21], 0);
}

TEST(ConnectivityCards, BadNumbersStopNamingLineAndField) {
    struct Case {
        const char* cards;
        const char* expect;
    };
    const Case cases[] = {
        {"         3         1         2         3         4\n",
         "line 1, connectivity card, field element number = 3"},
        {"         1         1         2         3         4\n         1         1         2         3       "
         "  4\n",
         "element is given twice (also on line 1)"},
        {"         1         1         2         3         9\n", "field node 4 of element 1 = 9"},
        {"         2         1         0         3         4\n", "field node 2 of element 2 = 0"},
    };
    for (const Case& c : cases) {
        ReaderRun r(c.cards);
        const std::string msg = fatal_message([&] { read_elements(r, 2, 2, 4, 8); });
        EXPECT_THAT(msg, HasSubstr(c.expect)) << c.cards;
    }
}

TEST(MaterialCards, FlowOnlyReadsNoHeatCards) {
    ReaderRun r("    1000.0    1\n       0.0     -9.81       1.5    1.0D-3    2.0D-4      20.0\n");
    double DENS, CONDUC = 5, SPECH = 5, GX, GY, AMI, BETA, TETA0;
    std::int32_t INDAMI;
    vykf::RDMATE(r.run, 1, DENS, INDAMI, CONDUC, SPECH, GX, GY, AMI, BETA, TETA0);
    EXPECT_DOUBLE_EQ(DENS, 1000.0);
    EXPECT_EQ(INDAMI, 1);
    EXPECT_EQ(CONDUC, 0.0);
    EXPECT_EQ(SPECH, 0.0);
    EXPECT_DOUBLE_EQ(GY, -9.81);
    EXPECT_DOUBLE_EQ(AMI, 1.0e-3);
    EXPECT_DOUBLE_EQ(BETA, 2.0e-4);
    EXPECT_DOUBLE_EQ(TETA0, 20.0);
    const std::string lst = r.listing();
    EXPECT_THAT(lst, HasSubstr("GRAVITY ACCELERATION IN Z DIRECTION ......... GZ =  0.15D+01\n"));
    EXPECT_THAT(lst, testing::Not(HasSubstr("CONDUC")));
}

} // namespace

namespace {

TEST(ElementSizes, DegreesOfFreedomAndElementPressures) {
    struct Case {
        std::int32_t netip, ndim;
        double penalt;
        std::int32_t ndes, idprit;
    };
    const Case cases[] = {{2, 4, 0.0, 16, 2},   {2, 9, 0.0, 31, 2},   {2, 9, 1.0e9, 31, 4},
                          {2, 4, 1.0e9, 16, 1}, {3, 8, 1.0e9, 45, 1}, {3, 21, 0.5, 45, 8},
                          {3, 10, 1.0, 45, 1},  {3, 4, -1.0, 45, 2},  {3, 11, 0.0, 55, 2},
                          {3, 11, 1.0e9, 55, 1}};
    for (const Case& c : cases) {
        std::int32_t ndim = 0, ndes = 0;
        vykf::set_element_size(c.netip, c.ndim, ndim, ndes);
        EXPECT_EQ(ndim, c.ndim);
        EXPECT_EQ(ndes, c.ndes) << c.netip << " " << c.ndim;
        EXPECT_EQ(vykf::element_pressure_count(c.penalt, c.ndim, c.netip), c.idprit)
            << c.netip << " " << c.ndim;
    }
}

TEST(RotatePoint, QuarterTurnAboutACentre) {
    double x = 2.0, y = 1.0;
    vykf::rotate_point(x, y, 1.0, 1.0, std::acos(0.0));
    EXPECT_NEAR(x, 1.0, 1e-15);
    EXPECT_NEAR(y, 2.0, 1e-15);
}

} // namespace

#include "solver/output/unv_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using testing::HasSubstr;

class UnvMesh : public testing::Test {
protected:
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run{1000, in, out, err};
    void SetUp() override { run.units.open_memory(vykf::kUniversalUnit); }
    std::string text() const { return run.units.memory_text(vykf::kUniversalUnit); }
};

TEST_F(UnvMesh, NodesWithoutMotionBlockStartWithTheDelimiter) {
    const std::vector<double> cord = {0.0, 0.0, 0.0, 1.5, -2.0, 1.0e-3};
    vykf::TGRAFC(run, cord, 2, vykf::kUniversalUnit);
    EXPECT_EQ(text(), "    -1\n"
                      "    15\n"
                      "         1         0         0         8  0.00000E+00  0.00000E+00  0.00000E+00\n"
                      "         2         0         0         8  0.15000E+01 -0.20000E+01  0.10000E-02\n"
                      "    -1\n");
}

TEST_F(UnvMesh, PulsatileInflowBlockHasFiveLines) {
    run.IBMOT = 3;
    auto& b = run.BMPAR;
    b.br(22) = 1.5;
    b.bi(3) = 2;
    b.br(21) = 0.25;
    b.br(23) = 12.5;
    b.br(8) = 100.0;
    for (int k = 1; k <= 3; ++k)
        b.br(k) = 0.1 * k;
    b.bi(1) = 4;
    b.bi(2) = 5;
    b.br(9) = 0.9;
    b.br(10) = 100.0; // does not fit F10.7
    b.br(11) = 1.1;
    for (int k = 4; k <= 7; ++k)
        b.br(k) = 0.1 * k;
    run.KORPOC = 3;
    vykf::TGRAFC(run, {}, 0, vykf::kUniversalUnit);
    EXPECT_EQ(text(), "    2\n"
                      "     1.500    2 0.250000012.5000000 0.100E+03\n"
                      " 0.1000000 0.2000000 0.3000000    4    5 0.9000000********** 1.1000000\n"
                      " 0.4000000 0.5000000 0.6000000 0.7000000\n"
                      "    3\n"
                      "    -1\n"
                      "    15\n"
                      "    -1\n");
}

TEST_F(UnvMesh, OscillatingWallBlockHasFourLines) {
    run.IBMOT = 5;
    auto& b = run.BMPAR;
    for (int k = 12; k <= 16; ++k)
        b.br(k) = 0.01 * k;
    b.bi(4) = 4;
    b.bi(5) = 5;
    b.br(17) = 0.17;
    b.bi(8) = 8;
    b.br(18) = 0.18;
    b.br(19) = 19.0;
    b.br(20) = 0.2;
    b.bi(3) = 3;
    b.br(21) = 21.0;
    b.br(22) = 22.0;
    b.br(23) = 0.023;
    b.bi(6) = 6;
    b.bi(7) = 7; // card 2 field 10 is not written
    run.KORINT = 2;
    run.KORPOC = 10;
    run.KORKRA = 50;
    vykf::TGRAFC(run, {}, 0, vykf::kUniversalUnit);
    EXPECT_EQ(text(), "    1\n"
                      " 0.1200000 0.1300000 0.1400000 0.1500000 0.1600000    4    5 0.1700000    8\n"
                      " 0.1800000    19.000 0.2000000    3    21.000    22.000 0.230E-01    6    0\n"
                      "   10   50    2\n"
                      "    -1\n"
                      "    15\n"
                      "    -1\n");
}

TEST_F(UnvMesh, ConstraintFlagsMarkEntriesWithoutEquations) {
    const std::vector<std::int32_t> id = {0, 0, 0, 0, 0, 0, 1, 2, 0, 3, 0, 0};
    vykf::TGRBFC(run, {}, 2, vykf::kUniversalUnit, id);
    EXPECT_EQ(text(), "    -1\n"
                      "   757\n"
                      "         2\n"
                      "  DOF SET         2\n"
                      "         1         7 1 1 1 1 1 1\n"
                      "         2         7 0 0 1 0 1 1\n"
                      "    -1\n");
}

TEST_F(UnvMesh, PlaneGroupsOfFourAndNineNodes) {
    const std::vector<std::int32_t> quad = {1, 2, 5, 4, 9, 2, 3, 6, 5, 9};
    vykf::UNVELM(run, quad, 4, 2, 1, vykf::kUniversalUnit, 2, 4);
    EXPECT_EQ(text(), "    -1\n    71\n"
                      "         1        27        44         1         1         8         4\n"
                      "         1         2         5         4\n"
                      "         2        27        44         1         1         8         4\n"
                      "         2         3         6         5\n"
                      "    -1\n");
    run.units.open_memory(vykf::kUniversalUnit);
    const std::vector<std::int32_t> nine = {1, 3, 9, 7, 2, 6, 8, 4, 5, 0};
    vykf::UNVELM(run, nine, 9, 1, 1, vykf::kUniversalUnit, 2, 9);
    EXPECT_THAT(
        text(),
        HasSubstr("         1        28        45         1         1         8         8\n"
                  "         1         2         3         6         9         8         7         4\n"));
}

TEST_F(UnvMesh, SpatialEightNodeGroupMixesBricksPrismsAndTetrahedra) {
    const std::vector<std::int32_t> nel = {1, 2, 3, 4, 5, 6, 7, 8, 0,  // brick
                                           1, 2, 3, 3, 5, 6, 7, 7, 0,  // prism: node 3 = node 4
                                           1, 2, 3, 4, 0, 0, 0, 0, 0}; // tetrahedron: node 5 = 0
    vykf::UNVELM(run, nel, 8, 3, 1, vykf::kUniversalUnit, 3, 8);
    EXPECT_EQ(text(), "    -1\n    71\n"
                      "         1        19       115         1         1         8         8\n"
                      "         1         2         3         4         5         6         7         8\n"
                      "         2        19       117         1         1         8         6\n"
                      "         1         2         3         5         6         7\n"
                      "         3        19       116         1         1         8         4\n"
                      "         1         2         3         4\n"
                      "    -1\n");
}

TEST_F(UnvMesh, TenNodeTetrahedraAndTwentyOneNodeBricks) {
    std::vector<std::int32_t> ten(11);
    for (int k = 0; k < 10; ++k)
        ten[k] = k + 1;
    vykf::UNVELM(run, ten, 10, 1, 1, vykf::kUniversalUnit, 3, 10);
    EXPECT_EQ(text(), "    -1\n    71\n"
                      "         1        19       115         1         1         8        10\n"
                      "         1         2         3         4         5         6         7         8\n"
                      "         9        10\n"
                      "    -1\n");
    run.units.open_memory(vykf::kUniversalUnit);
    std::vector<std::int32_t> brick(22);
    for (int k = 0; k < 21; ++k)
        brick[k] = k + 1;
    vykf::UNVELM(run, brick, 21, 1, 1, vykf::kUniversalUnit, 3, 21);
    EXPECT_EQ(text(), "    -1\n    71\n"
                      "         1        19       115         1         1         8         8\n"
                      "         1         2         3         4         5         6         7         8\n"
                      "    -1\n");
}

TEST_F(UnvMesh, OtherElementTypesWriteNothing) {
    vykf::UNVELM(run, {}, 4, 0, 1, vykf::kUniversalUnit, 1, 4);
    EXPECT_EQ(text(), "");
}

} // namespace

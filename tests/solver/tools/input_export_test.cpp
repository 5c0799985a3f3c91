#include "solver/tools/input_export.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "tests/solver/tools/card_file_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vykf::RunStop;
using vykf::StopKind;
using namespace vykf::testing_support; // card-file reading, stops, scratch directories

constexpr int kNodes = 11716;
const std::vector<int> kNodeCard = {10, 5, 5, 5, 5, 5, 13, 13, 13};

struct Model {
    std::vector<double> cord;
    std::vector<std::int32_t> id, nel;
    Model() {
        for (int n = 1; n <= kNodes; ++n) {
            cord.insert(cord.end(), {0.001 * (n % 116), -0.5 * n, 2.5e-3 * ((n - 1) / 116)});
            // Node 1 is fixed in vx, nodes 117 ... 232 in vy and vz; the rest carry equation numbers.
            const bool fx = n == 1, fyz = n > 116 && n <= 232;
            id.insert(id.end(), {fx ? 0 : n, fyz ? 0 : n, fyz ? 0 : n, n, n, 0});
        }
    }
};

// The form of an E13.5 field: blanks, an optional minus, "0." and five digits, E, sign, two digits.
bool is_e13_5(const std::string& f) {
    const std::size_t first = f.find_first_not_of(' ');
    if (f.size() != 13 || first == std::string::npos)
        return false;
    std::string t = f.substr(first);
    if (t[0] == '-')
        t = t.substr(1);
    if (t.size() != 11 || t.compare(0, 2, "0.") != 0 || t[7] != 'E' || (t[8] != '+' && t[8] != '-'))
        return false;
    for (int i : {2, 3, 4, 5, 6, 9, 10})
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return false;
    return true;
}

struct Output {
    RunStop stop{StopKind::Fatal, ""};
    std::vector<std::string> rec;
};

Output export_model(const Model& m, int NP, int NET, int unit = 45) {
    Output out;
    vykf::Run run(16);
    std::vector<std::int32_t> nel;
    for (int l = 1; l <= NET; ++l) {
        for (int j = 1; j <= 8; ++j)
            nel.push_back(100 * l + j);
        nel.push_back(7);
    }
    if (unit != 45) {
        run.units.open_memory(unit);
        run.units.set_crlf(unit, true);
    }
    out.stop = run_to_stop([&] { vykf::INPEXP(run, m.cord, NP, m.id, nel, 8, NET, unit); });
    if (unit != 45)
        out.rec = {run.units.memory_text(unit)};
    run.units.close_all(); // the routine leaves the file to the end of the program
    if (unit == 45 && std::ifstream("INPUT.DAT").is_open())
        out.rec = read_crlf_records("INPUT.DAT");
    return out;
}

// The nodes layer by layer with the pressure nodes of the first 100 layers after their layer, and
// every element with its own pressure node.
TEST(InputExport, NodesLayerByLayerWithThePressureNodesAndTheElements) {
    ScratchDir dir("inpexp");
    const Model m;
    const int NET = 3;
    const Output out = export_model(m, kNodes, NET);
    ASSERT_EQ(out.stop.kind(), StopKind::Normal) << out.stop.message();
    ASSERT_EQ(out.rec.size(), 1u + kNodes + 10000 + 1 + NET);
    EXPECT_EQ(out.rec[0], " CVOROVI");
    std::size_t r = 1;
    for (int b = 1; b <= 101; ++b) {
        for (int n = 116 * (b - 1) + 1; n <= 116 * b; ++n, ++r) {
            ASSERT_EQ(out.rec[r].size(), 74u);
            const auto f = cut_fields(out.rec[r], kNodeCard);
            ASSERT_EQ(int_field(f[0]), n);
            const long k1 = n == 1 ? 1 : 0, k23 = n > 116 && n <= 232 ? 1 : 0;
            EXPECT_EQ((std::vector<long>{int_field(f[1]), int_field(f[2]), int_field(f[3]), int_field(f[4]),
                                         int_field(f[5])}),
                      (std::vector<long>{k1, k23, k23, 1, 1}));
            for (int d = 0; d < 3; ++d) {
                const double x = m.cord[3 * (n - 1) + d];
                EXPECT_TRUE(is_e13_5(f[6 + d])) << f[6 + d];
                EXPECT_NEAR(real_field(f[6 + d]), x, 5e-6 * std::fabs(x));
            }
        }
        if (b == 101)
            break;
        for (int l = 100 * (b - 1) + 1; l <= 100 * b; ++l, ++r) {
            const auto f = cut_fields(out.rec[r], kNodeCard);
            ASSERT_EQ(int_field(f[0]), kNodes + l);
            EXPECT_EQ(out.rec[r].substr(10, 25), "    1    1    1    0    1");
            for (int d = 0; d < 3; ++d)
                EXPECT_EQ(f[6 + d], "  0.00000E+00");
        }
    }
    // The second card is node 2 and the 117th the first pressure node.
    EXPECT_EQ(int_field(out.rec[2].substr(0, 10)), 2);
    EXPECT_EQ(int_field(out.rec[117].substr(0, 10)), kNodes + 1);
    EXPECT_EQ(out.rec[r++], " ELEMENTS");
    for (int l = 1; l <= NET; ++l, ++r) {
        ASSERT_EQ(out.rec[r].size(), 100u);
        std::vector<long> want = {l};
        for (int j = 1; j <= 8; ++j)
            want.push_back(100 * l + j);
        want.push_back(kNodes + l);
        EXPECT_EQ(int_fields(out.rec[r], 10), want);
    }
}

TEST(InputExport, EdgeCases) {
    const Model m;
    {
        SCOPED_TRACE("no elements: the file ends with the heading ELEMENTS");
        ScratchDir dir("inpexp0");
        const Output out = export_model(m, kNodes, 0);
        ASSERT_EQ(out.stop.kind(), StopKind::Normal);
        EXPECT_EQ(out.rec.back(), " ELEMENTS");
    }
    {
        SCOPED_TRACE("more nodes than the layers: the pressure nodes follow NP");
        ScratchDir dir("inpexp1");
        const Output out = export_model(m, 12000, 1);
        ASSERT_EQ(out.stop.kind(), StopKind::Normal);
        EXPECT_EQ(int_field(out.rec[117].substr(0, 10)), 12001);
        EXPECT_EQ(int_fields(out.rec.back(), 10).back(), 12001);
    }
    {
        SCOPED_TRACE("another unit: the cards go there, INPUT.DAT stays empty");
        ScratchDir dir("inpexp2");
        const Output out = export_model(m, kNodes, 1, 46);
        ASSERT_EQ(out.stop.kind(), StopKind::Normal);
        EXPECT_EQ(out.rec[0].substr(0, 10), " CVOROVI\r\n");
        std::ifstream f("INPUT.DAT");
        EXPECT_TRUE(f.is_open());
        EXPECT_EQ(f.peek(), std::char_traits<char>::eof());
    }
    {
        SCOPED_TRACE("fewer nodes than the layers stop before the file is written");
        ScratchDir dir("inpexp3");
        const Output out = export_model(m, kNodes - 1, 1);
        EXPECT_EQ(out.stop.kind(), StopKind::Fatal);
        EXPECT_NE(out.stop.message().find("INPEXP"), std::string::npos);
        EXPECT_NE(out.stop.message().find("NP = 11715"), std::string::npos) << out.stop.message();
        EXPECT_TRUE(out.rec.empty());
    }
}

} // namespace

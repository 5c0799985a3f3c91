// The card file as the solver reads it: a model written by the flow card writer is read by the real
// vykf in a data-check run (IREST 0), and its listing echo is compared with the model; then the solver
// solves it and its velocities are compared with the exact Couette profile.
#include "flow_test_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace {

using namespace flowtest;

struct CrossCase {
    const char* name;
    void (*build)(CModelData&);
    int netip;
    int ndim;
};

void PrintTo(const CrossCase& c, std::ostream* os) {
    *os << c.name;
}

const CrossCase kCases[] = {{"2d_penalty", couette_2d_penalty, 2, 4},
                            {"2d_mixed", couette_2d_mixed, 2, 9},
                            {"3d_brick", couette_3d_brick, 3, 8}};

std::vector<std::string> read_lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(read_file(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

double number(std::string s) {
    for (char& c : s)
        if (c == 'D' || c == 'd')
            c = 'E';
    return std::strtod(s.c_str(), nullptr);
}

std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string t;
    while (in >> t)
        out.push_back(t);
    return out;
}

// The lines after the first line holding the title, blank lines dropped, until count are taken.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& title,
                                 std::size_t count, std::size_t skipTitleLines = 0) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(title) == std::string::npos)
            continue;
        std::size_t skip = skipTitleLines;
        for (std::size_t j = i + 1; j < lines.size() && out.size() < count; ++j) {
            if (tokens(lines[j]).empty())
                continue;
            if (skip > 0) {
                --skip;
                continue;
            }
            out.push_back(lines[j]);
        }
        break;
    }
    return out;
}

// The connectivity rows as the solver holds them, from the model.
std::vector<std::vector<int>> solver_rows(const CModelData& m, int netip, int ndim) {
    std::vector<std::vector<int>> rows;
    for (INT_PTR i = 0; i < m.m_Elements.GetSize(); ++i) {
        const HElement& e = m.m_Elements[i];
        std::vector<int> r;
        if (netip == 2) {
            for (int s = 0; s < ndim; ++s)
                r.push_back(e.m_nNodes[s]);
        } else {
            for (int s : {7, 8, 5, 6, 3, 4, 1, 2})
                r.push_back(e.m_nNodes[s - 1]);
        }
        rows.push_back(r);
    }
    return rows;
}

TEST(VykfReadsCardFile, DataCheckEchoesTheModel) {
    for (const CrossCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CModelData m;
        c.build(m);
        TempDir dir(std::string("vykf_check_") + c.name);
        ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
        make_data_check(dir.path() / "Vyk.dat");
        ASSERT_EQ(run_vykf(dir.path()), 0) << read_file(dir.path() / "console.txt");
        const auto listing = read_lines(dir.path() / "Vyk.lst");
        const std::size_t np = static_cast<std::size_t>(m.m_Nodes.GetSize());

        // Nodes: number, equation numbers (0 where the card's code prescribes), coordinates.
        auto nodes = section(listing, "NUM. OF NODE,", np);
        ASSERT_EQ(nodes.size(), np);
        for (std::size_t i = 0; i < np; ++i) {
            const HNodes& n = m.m_Nodes[static_cast<INT_PTR>(i)];
            auto t = tokens(nodes[i]);
            ASSERT_EQ(t.size(), 9u) << nodes[i];
            EXPECT_EQ(std::stoi(t[0]), n.m_nID);
            const bool penalty = m.m_General.IPENAL == 1;
            for (int k = 0; k < 5; ++k) {
                const bool prescribedByModel = n.m_nCodes[k] != 0;
                const bool prescribedBySolver = (k == 3 && penalty) || k == 4; // flow-only runs
                bool loaded = false;
                for (const StructLoad& l : m.m_Loads[0].m_Loads)
                    loaded = loaded || (l.m_nEntity == n.m_nID && k < 3 && l.m_nFlags[k]);
                const bool prescribed = prescribedByModel || prescribedBySolver || loaded;
                EXPECT_EQ(std::stoi(t[1 + static_cast<std::size_t>(k)]) == 0, prescribed)
                    << "node " << n.m_nID << " dof " << k + 1;
            }
            EXPECT_NEAR(number(t[6]), n.m_dX, 1e-5);
            EXPECT_NEAR(number(t[7]), n.m_dY, 1e-5);
            EXPECT_NEAR(number(t[8]), n.m_dZ, 1e-5);
        }

        // Connectivity rows.
        const auto rows = solver_rows(m, c.netip, c.ndim);
        const std::size_t perElement = c.netip == 2 && c.ndim > 4 ? 2 : 1;
        auto elements =
            section(listing, "ELEMENT NUMBER, NUMBER OF NODES PER ELEMENT", rows.size() * perElement);
        ASSERT_EQ(elements.size(), rows.size() * perElement);
        for (std::size_t e = 0; e < rows.size(); ++e) {
            std::vector<int> got;
            for (std::size_t l = 0; l < perElement; ++l)
                for (const std::string& t : tokens(elements[e * perElement + l]))
                    got.push_back(std::stoi(t));
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(got[0], static_cast<int>(e + 1));
            std::vector<int> nodesOf(got.begin() + 1, got.end());
            EXPECT_EQ(nodesOf, rows[e]) << "element " << e + 1;
        }

        // Prescribed values: every loaded velocity component with function 1 and its value.
        std::vector<std::string> expected;
        for (const StructLoad& l : m.m_Loads[0].m_Loads)
            for (int k = 0; k < 3; ++k)
                if (l.m_nFlags[k]) {
                    std::ostringstream s;
                    s << l.m_nEntity << ' ' << k + 1 << ' ' << 1 << ' ' << l.m_dForce[k];
                    expected.push_back(s.str());
                }
        auto prescribed =
            section(listing, "NUM. NODE, IND. ABOUT QUANTITIES, TIME FUNC. NUM., VALUE", expected.size());
        ASSERT_EQ(prescribed.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            auto t = tokens(prescribed[i]);
            ASSERT_EQ(t.size(), 4u) << prescribed[i];
            std::ostringstream s;
            s << std::stoi(t[0]) << ' ' << std::stoi(t[1]) << ' ' << std::stoi(t[2]) << ' ' << number(t[3]);
            EXPECT_EQ(s.str(), expected[i]);
        }

        // Time function 1: the constant 1 from t = 0 on.
        std::vector<double> pairs;
        for (const std::string& line : listing) {
            auto at = line.find("t =");
            if (at != std::string::npos && line.find("ARGUMENT") != std::string::npos)
                pairs.push_back(number(line.substr(at + 3)));
            at = line.find("f(t) =");
            if (at != std::string::npos)
                pairs.push_back(number(line.substr(at + 6)));
        }
        ASSERT_EQ(pairs.size(), 4u);
        EXPECT_EQ(pairs[0], 0.0);
        EXPECT_EQ(pairs[1], 1.0);
        EXPECT_EQ(pairs[3], 1.0);
    }
}

// Velocities of the first results dataset 55 of the universal file, by node.
std::map<int, std::vector<double>> unv_velocities(const std::filesystem::path& path, std::size_t np) {
    const auto lines = read_lines(path);
    std::map<int, std::vector<double>> out;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        if (tokens(lines[i]) != std::vector<std::string>{"-1"} ||
            tokens(lines[i + 1]) != std::vector<std::string>{"55"})
            continue;
        if (lines[i + 3].find("NODAL VELOCITIES") == std::string::npos)
            continue;
        std::size_t j = i + 2 + 8;
        for (std::size_t n = 0; n < np && j + 1 < lines.size(); ++n, j += 2) {
            std::vector<double> v;
            for (const std::string& t : tokens(lines[j + 1]))
                v.push_back(number(t));
            out[std::stoi(tokens(lines[j])[0])] = v;
        }
        break;
    }
    return out;
}

class VykfSolvesCardFile : public ::testing::TestWithParam<CrossCase> {};

TEST_P(VykfSolvesCardFile, CouetteFlowIsExact) {
    const CrossCase& c = GetParam();
    CModelData m;
    c.build(m);
    TempDir dir(std::string("vykf_solve_") + c.name);
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    ASSERT_EQ(run_vykf(dir.path()), 0) << read_file(dir.path() / "console.txt");
    EXPECT_NE(read_file(dir.path() / "console.txt").find("END OF CALCULATION"), std::string::npos);
    const std::size_t np = static_cast<std::size_t>(m.m_Nodes.GetSize());
    auto v = unv_velocities(dir.path() / "Vyk.unv", np);
    ASSERT_EQ(v.size(), np);
    int solved = 0; // nodes whose velocity the solver computed, not one prescribed
    for (INT_PTR i = 0; i < m.m_Nodes.GetSize(); ++i) {
        const HNodes& n = m.m_Nodes[i];
        bool loaded = n.m_nCodes[0] != 0;
        for (const StructLoad& l : m.m_Loads[0].m_Loads)
            loaded = loaded || l.m_nEntity == n.m_nID;
        solved += loaded ? 0 : 1;
        const auto& vel = v[n.m_nID];
        ASSERT_GE(vel.size(), static_cast<std::size_t>(c.netip));
        EXPECT_NEAR(vel[0], kSpeed * n.m_dY / kHeight, 1e-5) << "node " << n.m_nID;
        for (int k = 1; k < c.netip; ++k)
            EXPECT_NEAR(vel[static_cast<std::size_t>(k)], 0.0, 1e-5) << "node " << n.m_nID;
    }
    EXPECT_GT(solved, 0);
}

INSTANTIATE_TEST_SUITE_P(Models, VykfSolvesCardFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CrossCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

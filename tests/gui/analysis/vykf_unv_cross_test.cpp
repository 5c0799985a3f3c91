// The universal file as the solver writes it: models written by the flow card writer are read by the
// real vykf in a data-check run, which writes the mesh datasets, and the file is imported back.
#include "flow_test_models.h"
#include "gui/analysis/unv_import.h"

#include "platform/core/messages.h"
#include "tests/gui/analysis/recording_sink.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace flowtest;

// Imports the folder's Vyk.unv into imported, with the node and element counts ImportUNV takes: it
// succeeds and shows nothing.
void ImportVykUnv(const std::filesystem::path& dir, CModelData& imported, RecordingSink& sink,
                  unsigned np = 0, unsigned net = 0) {
    CStdioFile file;
    ASSERT_TRUE(file.Open((dir / "Vyk.unv").c_str(), CFile::modeRead | CFile::typeText));
    EXPECT_EQ(imported.ImportUNV(&file, 1, 1, np, net), 0);
    file.Close();
    sink.TakeNotices(imported.m_Notices);
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
}

struct Case {
    const char* name;
    void (*build)(CModelData&);
    int shape;                 // shape of the imported elements
    std::vector<int> solverOf; // slot of the written model holding the solver's node i
    std::vector<int> slotOf;   // slot of the imported element holding the solver's node i
};

TEST(VykfUniversalFile, MeshDatasetsOfADataCheckRunImport) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    const Case cases[] = {
        {"2d_penalty", couette_2d_penalty, 4, {0, 1, 2, 3}, {2, 3, 0, 1}},
        // The 9-node element is written as 8 nodes, corners and mid-sides alternating.
        {"2d_mixed", couette_2d_mixed, 51, {0, 4, 1, 5, 2, 6, 3, 7}, {2, 6, 3, 7, 0, 4, 1, 5}},
        {"3d_brick", couette_3d_brick, 8, {6, 7, 4, 5, 2, 3, 0, 1}, {6, 7, 4, 5, 2, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModelData m;
        c.build(m);
        TempDir dir(std::string("vykf_unv_") + c.name);
        ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
        make_data_check(dir.path() / "Vyk.dat");
        ASSERT_EQ(run_vykf(dir.path()), 0) << read_file(dir.path() / "console.txt");

        RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        CModelData imported;
        ASSERT_NO_FATAL_FAILURE(ImportVykUnv(dir.path(), imported, sink));

        // Coordinates come back with the five digits of the E13.5 fields.
        ASSERT_EQ(imported.m_Nodes.GetSize(), m.m_Nodes.GetSize());
        for (INT_PTR i = 0; i < m.m_Nodes.GetSize(); ++i) {
            const HNodes& a = m.m_Nodes[i];
            const HNodes& b = imported.m_Nodes.Lookup(static_cast<UINT>(i + 1));
            EXPECT_NEAR(b.m_dX, a.m_dX, 1e-4 * (1 + std::fabs(a.m_dX)));
            EXPECT_NEAR(b.m_dY, a.m_dY, 1e-4 * (1 + std::fabs(a.m_dY)));
            EXPECT_NEAR(b.m_dZ, a.m_dZ, 1e-4 * (1 + std::fabs(a.m_dZ)));
        }
        ASSERT_EQ(imported.m_Elements.GetSize(), m.m_Elements.GetSize());
        for (INT_PTR e = 0; e < m.m_Elements.GetSize(); ++e) {
            const HElement& a = m.m_Elements[e];
            const HElement& b = imported.m_Elements.Lookup(static_cast<UINT>(e + 1));
            EXPECT_EQ(b.m_nShape, c.shape);
            for (std::size_t i = 0; i < c.slotOf.size(); ++i)
                EXPECT_EQ(b.m_nNodes[c.slotOf[i]], a.m_nNodes[c.solverOf[i]])
                    << "element " << e + 1 << " node " << i + 1;
        }

        // Constraint flags: 1 where the solver numbered no equation.
        ASSERT_EQ(imported.m_Constraints.GetSize(), 1);
        const HConstraints& cons = imported.m_Constraints[0];
        EXPECT_EQ(cons.m_nID, 2);
        ASSERT_EQ(cons.m_Nodes.GetSize(), m.m_Nodes.GetSize());
        const bool penalty = m.m_General.IPENAL == 1;
        for (INT_PTR i = 0; i < m.m_Nodes.GetSize(); ++i) {
            const HNodes& n = m.m_Nodes[i];
            const ConsNode& f = cons.m_Nodes[i];
            EXPECT_EQ(f.m_nNode, n.m_nID);
            for (int k = 0; k < 5; ++k) {
                bool loaded = false;
                for (const StructLoad& l : m.m_Loads[0].m_Loads)
                    loaded = loaded || (l.m_nEntity == n.m_nID && k < 3 && l.m_nFlags[k]);
                const bool prescribed = n.m_nCodes[k] != 0 || (k == 3 && penalty) || k == 4 || loaded;
                EXPECT_EQ(f.m_nFlags[k], prescribed ? 1 : 0) << "node " << n.m_nID << " dof " << k + 1;
            }
            EXPECT_EQ(f.m_nFlags[5], 1);
        }
        // A data-check run writes no step results.
        EXPECT_EQ(imported.m_OutSets.GetSize(), 0);
    }
}

// The nodal table of the listing under the title (the first one), node by node.
std::map<int, double> ListingTable(const std::string& listing, const std::string& title) {
    std::map<int, double> values;
    std::size_t at = listing.find(title);
    if (at == std::string::npos)
        return values;
    std::istringstream in(listing.substr(at));
    std::string line;
    std::getline(in, line); // the title
    bool started = false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> t;
        for (std::string f; fields >> f;)
            t.push_back(f);
        const bool numeric =
            !t.empty() && t.size() % 2 == 0 && std::isdigit(static_cast<unsigned char>(t[0][0]));
        if (!numeric) {
            if (started)
                break;
            continue;
        }
        started = true;
        for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
            std::string v = t[i + 1];
            for (char& c : v)
                if (c == 'D')
                    c = 'E';
            values[std::stoi(t[i])] = std::strtod(v.c_str(), nullptr);
        }
    }
    return values;
}

// The first `components` velocity components of the step (vectors 202, 203, 204) against the nodal
// velocity tables of the listing, which holds five digits: one value a node, for each of the np nodes.
void ExpectListingVelocities(const std::string& listing, COutSet& step, int components, std::size_t np) {
    const char* titles[3] = {"N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 1",
                             "N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 2",
                             "N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 3"};
    for (int k = 0; k < components; ++k) {
        std::map<int, double> table = ListingTable(listing, titles[k]);
        ASSERT_EQ(table.size(), np) << titles[k];
        for (auto [node, value] : table) {
            double v = 0;
            ASSERT_TRUE(step.GetVector(202 + k)->m_Values.Lookup(static_cast<UINT>(node), v));
            EXPECT_NEAR(v, value, 1e-5 * (1 + std::fabs(value))) << "node " << node << " component " << k + 1;
        }
    }
}

// A solved run of 1002 steps of a brick model: every step's results are imported, the steps above
// 1000 load on demand, the velocities are the exact Couette profile vx = U y / H, and the first
// step's values are those of the solver's listing.
TEST(VykfUniversalFile, SolvedBrickRunImportsEveryStep) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    CModelData m;
    build_couette_3d(m, 3, 2, 2);
    m.m_General.m_TimeSteps.RemoveAll();
    m.m_General.m_TimeSteps.Add(1002, 0.05);
    TempDir dir("vykf_unv_solved_brick");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    ASSERT_EQ(run_vykf(dir.path()), 0) << read_file(dir.path() / "console.txt");

    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData imported;
    const unsigned np = static_cast<unsigned>(m.m_Nodes.GetSize());
    const unsigned net = static_cast<unsigned>(m.m_Elements.GetSize());
    ASSERT_NO_FATAL_FAILURE(ImportVykUnv(dir.path(), imported, sink, np, net));
    ASSERT_EQ(imported.m_Nodes.GetSize(), m.m_Nodes.GetSize());
    ASSERT_EQ(imported.m_Elements.GetSize(), m.m_Elements.GetSize());
    ASSERT_EQ(imported.m_OutSets.GetSize(), 1002);

    // The vectors of a step: velocity (3 components), shear stress, pressure, temperature,
    // translations, and the element pressures of the 8-node penalty group.
    auto checkStep = [&](COutSet& set, int step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(set.m_nStep, step);
        EXPECT_NEAR(set.m_dTime, 0.05 * step, 1e-4 * step);
        for (int id : {201, 202, 203, 204, 401, 501, 801, 1, 2})
            ASSERT_TRUE(set.HasVector(id)) << id;
        EXPECT_EQ(set.GetVector(201)->GetComponentCount(), 6);
        for (int id : {201, 202, 203, 204, 401, 501, 801, 1})
            EXPECT_EQ(set.GetVector(id)->m_Values.GetCount(), static_cast<INT_PTR>(np)) << id;
        ASSERT_TRUE(set.HasVector(60501));
        EXPECT_EQ(set.GetVector(60501)->m_Values.GetCount(), static_cast<INT_PTR>(net));
        for (INT_PTR i = 0; i < imported.m_Nodes.GetSize(); ++i) {
            const HNodes& n = imported.m_Nodes[i];
            double vx = 0, vy = 1, vz = 1;
            set.GetVector(202)->m_Values.Lookup(static_cast<UINT>(n.m_nID), vx);
            set.GetVector(203)->m_Values.Lookup(static_cast<UINT>(n.m_nID), vy);
            set.GetVector(204)->m_Values.Lookup(static_cast<UINT>(n.m_nID), vz);
            EXPECT_NEAR(vx, kSpeed * n.m_dY / kHeight, 1e-6) << "node " << n.m_nID;
            EXPECT_NEAR(vy, 0.0, 1e-6) << "node " << n.m_nID;
            EXPECT_NEAR(vz, 0.0, 1e-6) << "node " << n.m_nID;
        }
    };
    for (int step = 1; step <= 1000; step += 333)
        checkStep(*FindResultSet(imported, step), step);
    for (int step = 1; step <= 1000; ++step)
        ASSERT_EQ(FindResultSet(imported, step)->m_Vectors.GetSize(),
                  FindResultSet(imported, 1)->m_Vectors.GetSize());

    // Steps above 1000 are indexed only, and each loads its own datasets from its offset.
    for (int step : {1001, 1002}) {
        COutSet* set = FindResultSet(imported, step);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->m_Vectors.GetSize(), 0);
        CImporterUNV loader;
        loader.m_nNodeCount = np, loader.m_bNodeCountGiven = 1;
        loader.LoadStep(set);
        sink.TakeMessages(loader.m_Messages);
        checkStep(*set, step);
    }
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();

    // Step 1 against the solver's listing (five digits there).
    ExpectListingVelocities(read_file(dir.path() / "Vyk.lst"), *FindResultSet(imported, 1), 3, np);
}

// Solved plane runs of three steps, 4-node penalty and 9-node mixed elements: every step's
// velocities are the exact Couette profile and the first step's are those of the listing; the element
// pressures come as 4-node (penalty) and 8-record (9-node) element quantities.
TEST(VykfUniversalFile, SolvedPlaneRunsImport) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    struct Plane {
        const char* name;
        void (*build)(CModelData&);
        int elementPressure;
    } cases[] = {{"2d_penalty", couette_2d_penalty, 6501}, {"2d_mixed", couette_2d_mixed, 60501}};
    for (const Plane& c : cases) {
        SCOPED_TRACE(c.name);
        CModelData m;
        c.build(m);
        m.m_General.m_TimeSteps.RemoveAll();
        m.m_General.m_TimeSteps.Add(3, 0.5);
        TempDir dir(std::string("vykf_unv_solved_") + c.name);
        ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
        ASSERT_EQ(run_vykf(dir.path()), 0) << read_file(dir.path() / "console.txt");
        RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        CModelData imported;
        ASSERT_NO_FATAL_FAILURE(ImportVykUnv(dir.path(), imported, sink));
        ASSERT_EQ(imported.m_Nodes.GetSize(), m.m_Nodes.GetSize());
        ASSERT_EQ(imported.m_Elements.GetSize(), m.m_Elements.GetSize());
        ASSERT_EQ(imported.m_OutSets.GetSize(), 3);
        const INT_PTR np = m.m_Nodes.GetSize();
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(step);
            COutSet& set = *FindResultSet(imported, step);
            for (int id : {201, 202, 203, 401, 501, 801, 1})
                ASSERT_TRUE(set.HasVector(id)) << id;
            EXPECT_FALSE(set.GetVector(204)->m_Values.GetCount()); // a plane velocity has no Z
            ASSERT_TRUE(set.HasVector(c.elementPressure));
            EXPECT_EQ(set.GetVector(c.elementPressure)->m_Values.GetCount(), m.m_Elements.GetSize());
            for (INT_PTR i = 0; i < np; ++i) {
                const HNodes& n = imported.m_Nodes[i];
                double vx = 0, vy = 1, magnitude = 0;
                ASSERT_TRUE(set.GetVector(202)->m_Values.Lookup(static_cast<UINT>(n.m_nID), vx));
                ASSERT_TRUE(set.GetVector(203)->m_Values.Lookup(static_cast<UINT>(n.m_nID), vy));
                ASSERT_TRUE(set.GetVector(201)->m_Values.Lookup(static_cast<UINT>(n.m_nID), magnitude));
                EXPECT_NEAR(vx, kSpeed * n.m_dY / kHeight, 1e-6) << "node " << n.m_nID;
                EXPECT_NEAR(vy, 0.0, 1e-6) << "node " << n.m_nID;
                EXPECT_NEAR(magnitude, std::hypot(vx, vy), 1e-12);
            }
        }
        ExpectListingVelocities(read_file(dir.path() / "Vyk.lst"), *FindResultSet(imported, 1), 2,
                                static_cast<std::size_t>(np));
    }
}

// Two tetrahedra of a flow model: the solver writes them as kind 19/116, and they come back as
// 4-node tetrahedra with the fourth corner in slot 4.
TEST(VykfUniversalFile, TetrahedraOfADataCheckRunImport) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    CModelData m;
    const double xyz[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 5; ++i) {
        HNodes n = make_node(i + 1, xyz[i][0], xyz[i][1], xyz[i][2]);
        n.m_nCodes[4] = 1;
        m.m_Nodes.Add(n);
    }
    const int tets[2][4] = {{1, 2, 3, 4}, {2, 3, 4, 5}};
    for (int e = 0; e < 2; ++e) {
        HElement el;
        el.m_nID = e + 1;
        el.m_nProperty = 1;
        el.m_nPropertyType = 25;
        el.m_nShape = CModelData::ShapeTetra4;
        const int slots[4] = {0, 1, 2, 4};
        for (int k = 0; k < 4; ++k)
            el.m_nNodes[slots[k]] = tets[e][k];
        m.m_Elements.Add(el);
    }
    HLoads set;
    set.m_nID = 1;
    for (int node : {1, 2, 3, 4}) {
        StructLoad l = velocity(node, 0.0, 3);
        set.m_Loads.Add(l);
    }
    m.AddLoad(set);
    add_fluid(m);
    add_property(m, 25);
    add_constant_function(m);
    set_general(m, 1);
    TempDir dir("vykf_unv_tets");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    make_data_check(dir.path() / "Vyk.dat");
    ASSERT_EQ(run_vykf(dir.path()), 0) << read_file(dir.path() / "console.txt");
    EXPECT_NE(read_file(dir.path() / "Vyk.unv").find("        19       116"), std::string::npos);
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData imported;
    ASSERT_NO_FATAL_FAILURE(ImportVykUnv(dir.path(), imported, sink));
    ASSERT_EQ(imported.m_Elements.GetSize(), 2);
    for (int e = 0; e < 2; ++e) {
        const HElement& el = imported.m_Elements.Lookup(static_cast<UINT>(e + 1));
        EXPECT_EQ(el.m_nShape, CModelData::ShapeTetra4);
        EXPECT_EQ(el.m_nPropertyType, 25);
        const int slots[4] = {0, 1, 2, 4};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(el.m_nNodes[slots[k]], tets[e][k]) << "element " << e + 1 << " corner " << k + 1;
        EXPECT_EQ(el.m_nNodes[3], 0);
    }
}

} // namespace

#include "gui/analysis/model_data.h"
#include "gui/analysis/unv_import.h"

#include "platform/core/file.h"
#include "platform/core/messages.h"
#include "tests/gui/analysis/recording_sink.h"
#include "tests/gui/analysis/scratch_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kData = std::string(TEST_DATA_DIR) + "/unv/";

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

// Imports a file into a fresh model; returns 0 when the file opened.
int Import(CModelData& model, const std::string& path, int importModel = 1, int importResults = 1) {
    CStdioFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText))
        return -1;
    int r = model.ImportUNV(&file, importModel, importResults, 0, 0);
    file.Close();
    return r;
}

const HNodes& Node(CModelData& m, int id) {
    return m.m_Nodes.Lookup(id);
}
const HElement& Element(CModelData& m, int id) {
    return m.m_Elements.Lookup(id);
}
COutSet* Set(CModelData& m, int step) {
    return FindResultSet(m, step);
}

double Value(COutSet* set, int vector, int id) {
    double v = std::nan("");
    if (!set->GetVector(vector)->m_Values.Lookup(static_cast<UINT>(id), v))
        ADD_FAILURE() << "vector " << vector << " has no value for " << id;
    return v;
}

bool HasValue(COutSet* set, int vector, int id) {
    double v = 0;
    return set->GetVector(vector)->m_Values.Lookup(static_cast<UINT>(id), v);
}

// The fields the fixture writer gives each node (make_fixtures.py).
double Vx(double x, double y, int s) {
    return x + 2 * y + s;
}
double Vy(double x, double y, int s) {
    return 3 * x - y - 0.5 * s;
}
double Vz(double x, double z) {
    return z - x;
}
double P(double x, int s) {
    return 10.0 - x + 0.25 * s;
}

TEST(UnvImport, PlaneModelWithLfLineEnds) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    ASSERT_EQ(Import(m, kData + "plane_lf.unv"), 0);
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();

    ASSERT_EQ(m.m_Nodes.GetSize(), 6);
    const HNodes& n5 = Node(m, 5);
    EXPECT_EQ(n5.m_nSourceTag, 15);
    EXPECT_EQ(n5.m_nColor, 8);
    EXPECT_DOUBLE_EQ(n5.m_dX, 1.0);
    EXPECT_DOUBLE_EQ(n5.m_dY, 1.0);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(n5.m_nCodes[k], 1);
    EXPECT_EQ(n5.m_nCodes[6], 0);

    ASSERT_EQ(m.m_Elements.GetSize(), 2);
    const HElement& e2 = Element(m, 2);
    EXPECT_EQ(e2.m_nShape, 4);
    EXPECT_EQ(e2.m_nPropertyType, 13);
    EXPECT_EQ(e2.m_nSourceTag, 71);
    // Record nodes 2 3 6 5 into the slots 2, 3, 0, 1.
    EXPECT_EQ(e2.m_nNodes[0], 6);
    EXPECT_EQ(e2.m_nNodes[1], 5);
    EXPECT_EQ(e2.m_nNodes[2], 2);
    EXPECT_EQ(e2.m_nNodes[3], 3);

    ASSERT_EQ(m.m_Constraints.GetSize(), 1);
    const HConstraints& c = m.m_Constraints[0];
    EXPECT_EQ(c.m_nID, 2);
    EXPECT_EQ(c.m_strName, "  DOF SET         2");
    ASSERT_EQ(c.m_Nodes.GetSize(), 6);
    const int flags2[6] = {0, 0, 1, 0, 1, 1};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(c.m_Nodes[1].m_nFlags[k], flags2[k]);

    ASSERT_EQ(m.m_OutSets.GetSize(), 2);
    for (int step : {1, 2}) {
        COutSet* s = Set(m, step);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_nKind, 33);
        EXPECT_DOUBLE_EQ(s->m_dTime, 0.1 * step);
        CString name;
        name.Format("Step %ld: %10lf", static_cast<long>(step), 0.1 * step);
        EXPECT_EQ(s->m_strName, name);
        // The offset is that of the delimiter opening the step's first dataset.
        std::string bytes = ReadAll(kData + "plane_lf.unv");
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(s->m_nFileOffset), 14), "    -1\n    55\n");
        for (int id = 1; id <= 6; ++id) {
            const HNodes& n = Node(m, id);
            EXPECT_NEAR(Value(s, 202, id), Vx(n.m_dX, n.m_dY, step), 1e-11);
            EXPECT_NEAR(Value(s, 203, id), Vy(n.m_dX, n.m_dY, step), 1e-11);
            EXPECT_NEAR(Value(s, 201, id), std::hypot(Vx(n.m_dX, n.m_dY, step), Vy(n.m_dX, n.m_dY, step)),
                        1e-10);
            EXPECT_FALSE(HasValue(s, 204, id)); // Z of a plane velocity: created, empty
            EXPECT_NEAR(Value(s, 501, id), P(n.m_dX, step), 1e-5);
            EXPECT_NEAR(Value(s, 801, id), 20.0 + n.m_dX * n.m_dY + step, 0.05); // written with 2 decimals
            EXPECT_NEAR(Value(s, 401, id), 0.5 * std::hypot(n.m_dX, n.m_dY), 1e-5);
            EXPECT_NEAR(Value(s, 2, id), 0.01 * step * n.m_dX, 1e-7);
            EXPECT_NEAR(Value(s, 1, id), 0.01 * step * n.m_dX, 1e-7);
        }
        EXPECT_EQ(s->GetVector(201)->GetComponentCount(), 6);
        EXPECT_EQ(s->GetVector(401)->GetComponentCount(), 3);
        EXPECT_EQ(s->GetVector(1)->GetComponentCount(), 6);
        EXPECT_FALSE(s->HasVector(123)); // wall forces are passed over
        // Element pressures of 4-node elements, each node's six values (pressure and zeros).
        COutVector* top = s->GetVector(6501);
        EXPECT_EQ(top->m_strName, "Element Fluid Pressure");
        EXPECT_EQ(top->m_nComponentIDs[1], 6509);
        EXPECT_EQ(s->GetVector(6510)->m_strName, "Element Fluid Pressure ");
        EXPECT_TRUE(HasValue(s, 6501, 1));
        EXPECT_TRUE(HasValue(s, 6501, 2));
        COutVector* vel = s->GetVector(202);
        EXPECT_EQ(vel->m_nMaxID, 6);
        EXPECT_NEAR(vel->m_dMax, Vx(2, 1, step), 1e-11);
    }
    // No element velocities, so nothing is derived.
    EXPECT_EQ(Set(m, 1)->GetVector(201)->m_nType, 11);
}

TEST(UnvImport, SpatialModelWithCrLfAndLateSteps) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    ASSERT_EQ(Import(m, kData + "space_crlf.unv"), 0);
    // The unknown element kind is reported once, and its two elements are left out.
    EXPECT_EQ(sink.Count("Unrecognized element type (Type=44, Subtype=99)"), 1);
    EXPECT_EQ(sink.texts.size(), 1u);

    ASSERT_EQ(m.m_Nodes.GetSize(), 21);
    ASSERT_EQ(m.m_Elements.GetSize(), 4);
    struct Expect {
        int id, shape;
        std::vector<std::pair<int, int>> slotNode;
    } expects[] = {
        {1, 8, {{6, 1}, {7, 2}, {4, 3}, {5, 4}, {2, 5}, {3, 6}, {0, 7}, {1, 8}}},
        {2, 7, {{4, 2}, {5, 9}, {6, 10}, {0, 6}, {1, 11}, {2, 12}}},
        {3, 6, {{0, 9}, {1, 13}, {2, 14}, {4, 15}}},
        {4, 10, {{0, 9}, {1, 13}, {2, 14}, {4, 15}, {8, 16}, {14, 21}}},
    };
    for (const Expect& x : expects) {
        const HElement& e = Element(m, x.id);
        EXPECT_EQ(e.m_nShape, x.shape) << x.id;
        EXPECT_EQ(e.m_nPropertyType, 25) << x.id;
        for (auto [slot, node] : x.slotNode)
            EXPECT_EQ(e.m_nNodes[slot], node) << "element " << x.id << " slot " << slot;
    }
    EXPECT_EQ(Element(m, 3).m_nNodes[3], 0);

    ASSERT_EQ(m.m_OutSets.GetSize(), 4);
    for (int step : {1, 1000})
        EXPECT_GT(Set(m, step)->m_Vectors.GetSize(), 0) << step;
    std::string bytes = ReadAll(kData + "space_crlf.unv");
    for (int step : {1001, 1002}) {
        COutSet* s = Set(m, step);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_Vectors.GetSize(), 0) << step;
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(s->m_nFileOffset), 16), "    -1\r\n    55\r\n");
    }
    // Penalty element pressures: 8 lines of the element's pressure, extrapolated unchanged.
    COutSet* s1000 = Set(m, 1000);
    COutVector* top = s1000->GetVector(60501);
    for (int e = 1; e <= 3; ++e) {
        EXPECT_NEAR(Value(s1000, 60501, e), 100.0 * e + 1000, 1e-9);
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(Value(s1000, top->m_nComponentIDs[k] + 1, e), 100.0 * e + 1000, 1e-9);
    }

    // On-demand loading reads the values of step 1001 only.
    CImporterUNV loader;
    EXPECT_EQ(loader.LoadStep(Set(m, 1001)), 0);
    EXPECT_TRUE(sink.texts.size() == 1u);
    COutSet* s = Set(m, 1001);
    ASSERT_GT(s->m_Vectors.GetSize(), 0);
    for (int id : {1, 7, 21}) {
        const HNodes& n = Node(m, id);
        EXPECT_NEAR(Value(s, 202, id), Vx(n.m_dX, n.m_dY, 1001), 1e-9);
        EXPECT_NEAR(Value(s, 204, id), Vz(n.m_dX, n.m_dZ), 1e-11);
        EXPECT_NEAR(Value(s, 201, id),
                    std::sqrt(std::pow(Vx(n.m_dX, n.m_dY, 1001), 2) + std::pow(Vy(n.m_dX, n.m_dY, 1001), 2) +
                              std::pow(Vz(n.m_dX, n.m_dZ), 2)),
                    1e-8);
        EXPECT_NEAR(Value(s, 501, id), P(n.m_dX, 1001), 1e-3);
    }
    EXPECT_EQ(Set(m, 1002)->m_Vectors.GetSize(), 0);
    EXPECT_EQ(s->m_Vectors.GetSize(), Set(m, 1000)->m_Vectors.GetSize());
}

TEST(UnvImport, OnDemandLoadOfAnLfFileAndMissingFile) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    ASSERT_EQ(Import(m, kData + "plane_lf.unv"), 0);
    COutSet* s = Set(m, 2);
    COutSet empty;
    empty.m_nStep = 2;
    empty.m_strFilePath = s->m_strFilePath;
    empty.m_nFileOffset = s->m_nFileOffset;
    CImporterUNV loader;
    loader.LoadStep(&empty);
    EXPECT_EQ(empty.m_Vectors.GetSize(), s->m_Vectors.GetSize());
    EXPECT_NEAR(Value(&empty, 202, 3), Vx(2, 0, 2), 1e-11);
    EXPECT_TRUE(sink.texts.empty());

    empty.m_strFilePath = "/nonexistent/dir/x.unv";
    loader.LoadStep(&empty);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "Error in opening the file.");
}

// Element results at the integration points are carried to the corners exactly for a bilinear
// (trilinear) field, and element velocities are averaged into nodal velocities.
TEST(UnvImport, ElementResultsExtrapolationAndNodalAverage) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    ASSERT_EQ(Import(m, kData + "element_results.unv"), 0);
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
    auto fx = [](const HNodes& n) { return 1 + 2 * n.m_dX + 3 * n.m_dY + 0.5 * n.m_dX * n.m_dY; };
    auto fy = [](const HNodes& n) { return -1 + n.m_dX - n.m_dY + 0.25 * n.m_dX * n.m_dY; };
    auto gx = [](const HNodes& n) { return 1 + n.m_dX + 2 * n.m_dY + 3 * n.m_dZ + n.m_dX * n.m_dY * n.m_dZ; };
    COutSet* s = Set(m, 3);
    ASSERT_NE(s, nullptr);
    // The integration-point values are written with six digits (1PE13.5).
    const double kTol = 2e-4;

    // Element velocity of 4-node elements: id 6401, node vectors of 3 components.
    COutVector* top = s->GetVector(6401);
    EXPECT_EQ(top->m_nType, 111);
    ASSERT_EQ(top->GetComponentCount(), 4);
    for (int e = 1; e <= 2; ++e) {
        const HElement& el = Element(m, e);
        double mean = 0;
        for (int k = 0; k < 4; ++k) {
            const HNodes& n = Node(m, el.m_nNodes[k]);
            int nv = top->m_nComponentIDs[k];
            EXPECT_NEAR(Value(s, nv + 1, e), fx(n), kTol) << "element " << e << " corner " << k;
            EXPECT_NEAR(Value(s, nv + 2, e), fy(n), kTol);
            EXPECT_NEAR(Value(s, nv + 3, e), 0.0, 1e-12);
            EXPECT_NEAR(Value(s, nv, e), std::hypot(fx(n), fy(n)), kTol);
            mean += std::hypot(fx(n), fy(n)) / 4;
        }
        EXPECT_NEAR(Value(s, 6401, e), mean, kTol);
    }

    // Element stresses in the file order XX, XY, YY, XZ, YZ, ZZ become XX, YY, ZZ, XY, YZ, ZX.
    COutVector* stress = s->GetVector(6001);
    EXPECT_EQ(s->GetVector(stress->m_nComponentIDs[0] + 1)->m_strName, "Element Stress XX");
    for (int k = 0; k < 4; ++k) {
        const HNodes& n = Node(m, Element(m, 1).m_nNodes[k]);
        int nv = stress->m_nComponentIDs[k];
        const double expected[6] = {fx(n), fy(n), 7.0, 1.0, 2.0, 3.0};
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(Value(s, nv + 1 + j, 1), expected[j], kTol) << "corner " << k << " component " << j;
        EXPECT_NEAR(Value(s, nv, 1), CEquivalentVonMisesStress().Calculate(expected), kTol);
    }

    // Brick pressures (8 records): a trilinear field is exact at the corners.
    COutVector* brick = s->GetVector(60501);
    for (int k = 0; k < 8; ++k) {
        const HNodes& n = Node(m, Element(m, 3).m_nNodes[k]);
        EXPECT_NEAR(Value(s, brick->m_nComponentIDs[k] + 1, 3), gx(n), kTol) << "corner " << k;
    }

    // Derived nodal velocity 201: the bilinear field at the nodes of the two elements; nodes no
    // element with a velocity touches (the isolated node 7, the brick's nodes) hold 0, not NaN.
    COutVector* derived = s->GetVector(201);
    EXPECT_EQ(derived->m_nType, 11);
    EXPECT_EQ(derived->m_strName, "Element Velocity");
    EXPECT_EQ(derived->GetComponentCount(), 3);
    for (int id = 1; id <= 6; ++id) {
        const HNodes& n = Node(m, id);
        EXPECT_NEAR(Value(s, 202, id), fx(n), kTol) << id;
        EXPECT_NEAR(Value(s, 203, id), fy(n), kTol) << id;
        EXPECT_NEAR(Value(s, 201, id), std::hypot(fx(n), fy(n)), kTol) << id;
    }
    for (int id : {7, 8, 15}) {
        EXPECT_EQ(Value(s, 202, id), 0.0) << id;
        EXPECT_EQ(Value(s, 201, id), 0.0) << id;
    }
    EXPECT_FALSE(std::isnan(s->GetVector(202)->m_dMin));
}

TEST(UnvImport, ModelWithoutConstraintDataset) {
    std::string text = ReadAll(kData + "plane_lf.unv");
    std::size_t a = text.find("    -1\n   757\n");
    std::size_t b = text.find("    -1\n    71\n");
    ASSERT_NE(a, std::string::npos);
    text.erase(a, b - a);
    std::string path = ScratchPath("no757.unv");
    WriteAll(path, text);
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    ASSERT_EQ(Import(m, path), 0);
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(m.m_Nodes.GetSize(), 6);
    EXPECT_EQ(m.m_Elements.GetSize(), 2);
    EXPECT_EQ(m.m_Constraints.GetSize(), 0);
    EXPECT_EQ(m.m_OutSets.GetSize(), 2);
}

TEST(UnvImport, ResultsOnlyKeepModelTables) {
    CModelData m;
    ASSERT_EQ(Import(m, kData + "plane_lf.unv"), 0);
    ASSERT_EQ(Import(m, kData + "element_results.unv", 0, 1), 0);
    EXPECT_EQ(m.m_Nodes.GetSize(), 6); // the plane model's nodes stay
    EXPECT_EQ(m.m_OutSets.GetSize(), 1);
    EXPECT_NE(Set(m, 3), nullptr);
    EXPECT_EQ(Set(m, 1), nullptr);
}

// A damaged file is reported with its line and never crashes; what was read stays.
TEST(UnvImport, MalformedInputTable) {
    const std::string plane = ReadAll(kData + "plane_lf.unv");
    auto replaceFirst = [](std::string text, const std::string& from, const std::string& to) {
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    const std::string vel1 = "  1.000000000000E+00 -5.000000000000E-01\n"; // node 1, step 1
    struct Case {
        const char* name;
        std::string text;
        const char* message; // part of the one expected message, or null for none
        std::function<void(CModelData&)> check;
        int result = 0; // of the import: 2 when a line is refused
    };
    const Case cases[] = {
        {"non-numeric value", replaceFirst(plane, vel1, "  ******************** -5.000000000000E-01\n"),
         "plane.unv, line 39: dataset 55: value 1 of node 1 is not a number (\"********************\")",
         [](CModelData& m) {
             COutSet* s = Set(m, 1);
             EXPECT_FALSE(HasValue(s, 202, 1));
             EXPECT_TRUE(HasValue(s, 501, 1)); // later datasets are read
             EXPECT_TRUE(HasValue(Set(m, 2), 202, 1));
         }},
        {"non-numeric node coordinate",
         replaceFirst(plane, "         3         0         0         8  0.20000E+01",
                      "         3         0         0         8  0.2000XE+01"),
         "line 5: dataset 15: field 5 of the node record is not a number",
         [](CModelData& m) { EXPECT_EQ(m.m_Nodes.GetSize(), 2); }},
        {"truncated inside a record", plane.substr(0, plane.find(vel1) - 1),
         "dataset 55: the file ends inside value 1 of node 1",
         [](CModelData& m) {
             ASSERT_EQ(m.m_OutSets.GetSize(), 1);
             EXPECT_EQ(m.m_Elements.GetSize(), 2);
         }},
        {"truncated in the header", plane.substr(0, plane.find("DATE AND TIME")),
         "dataset 55: the file ends before header record 3",
         [](CModelData& m) {
             EXPECT_EQ(m.m_OutSets.GetSize(), 0);
             EXPECT_EQ(m.m_Nodes.GetSize(), 6);
         }},
        {"element with too many nodes",
         replaceFirst(
             plane,
             "         2        27        44         1         1         8         4\n"
             "         2         3         6         5\n",
             "         2        27        44         1         1         8        30\n" +
                 std::string(3, ' ') + "\n" +
                 [] {
                     std::string s;
                     for (int i = 0; i < 30; ++i)
                         s += "         1" + std::string(i % 8 == 7 ? "\n" : "");
                     return s + "\n";
                 }()),
         "dataset 71: element 2 (Type=27, Subtype=44) has 30 nodes, more than its kind holds",
         [](CModelData& m) {
             EXPECT_EQ(m.m_Elements.GetSize(), 1);
             EXPECT_EQ(m.m_OutSets.GetSize(), 2);
         }},
        {"too many values per node",
         replaceFirst(plane, "         1         1         3        11         3         2",
                      "         1         1         3        11         3        40"),
         "dataset 55: header record 6 announces 40 values per node",
         [](CModelData& m) {
             EXPECT_FALSE(Set(m, 1)->HasVector(201));
             EXPECT_TRUE(Set(m, 1)->HasVector(501));
         }},
        {"empty dataset 57",
         [&] {
             std::string t = plane;
             std::size_t h = t.find("     1.00E-01\n", t.find("PRITISCI U FLUIDU"));
             std::size_t start = h + 14, end = t.find("    -1\n", start);
             return t.erase(start, end - start);
         }(),
         nullptr,
         [](CModelData& m) {
             EXPECT_FALSE(Set(m, 1)->HasVector(6501));
             EXPECT_TRUE(Set(m, 1)->HasVector(801));
         }},
        {"element records of changing layout",
         replaceFirst(plane, "         2         1         4         6\n",
                      "         2         1         8         6\n"),
         "dataset 57: element 2 has a layout other than the first element's",
         [](CModelData& m) {
             EXPECT_TRUE(HasValue(Set(m, 1), 6501, 1));
             EXPECT_FALSE(HasValue(Set(m, 1), 6501, 2));
         }},
        {"unreadable dataset number", replaceFirst(plane, "    -1\n   757\n", "    -1\n   x57\n"), nullptr,
         [](CModelData& m) {
             EXPECT_EQ(m.m_Constraints.GetSize(), 0);
             EXPECT_EQ(m.m_Elements.GetSize(), 2);
         }},
        {"non-numeric step number",
         replaceFirst(plane, "         1         1         1\n  1.00000E-01",
                      "         1         1         a\n  1.00000E-01"),
         "dataset 55: field 3 of header record 7 is not a number (\"a\")",
         [](CModelData& m) { EXPECT_EQ(m.m_OutSets.GetSize(), 2); }},
        {"a quantity again with more components",
         [&] {
             std::string t = plane;
             std::size_t title = t.find("NODAL TRANSLATIONS AND ROTATIONS");
             std::size_t start = t.rfind("    -1\n    55\n", title);
             std::size_t end = t.find("    -1\n", t.find("\n", title)) + 7;
             std::string copy = t.substr(start, end - start);
             std::string first = copy;
             const std::string codes = "         1         1         3         8         3         6";
             first.replace(first.find(codes), codes.size(),
                           "         1         1         3         8         3         3");
             return t.replace(start, end - start, first + copy);
         }(),
         "dataset 55: the set holds this quantity with 3 components already, this dataset has 6",
         [](CModelData& m) {
             EXPECT_EQ(Set(m, 1)->GetVector(1)->GetComponentCount(), 3);
             EXPECT_EQ(Set(m, 2)->GetVector(1)->GetComponentCount(), 6);
         }},
        {"damaged constraint record",
         replaceFirst(plane, "         3         7 1 1 1 1 1 1", "         3         x 1 1 1 1 1 1"),
         "dataset 757: the constraint record is not a list of integers (\"x\")",
         [](CModelData& m) {
             ASSERT_EQ(m.m_Constraints.GetSize(), 1);
             EXPECT_EQ(m.m_Constraints[0].m_Nodes.GetSize(), 2);
             EXPECT_EQ(m.m_Elements.GetSize(), 2);
         }},
        {"binary garbage", std::string("\0\xff\x01    -1\n\x80\x80\n", 13) + std::string(300, '\xfe'),
         "plane.unv, line 1 (outside any dataset): the line holds a NUL byte: this is not a text file",
         [](CModelData& m) { EXPECT_EQ(m.m_Nodes.GetSize(), 0); }, 2},
        {"binary data inside the elements",
         replaceFirst(plane, "    -1\n    71\n", std::string("    -1\n    71\n\x01\0\x02\n", 18)),
         "plane.unv, line 23 (dataset 71): the line holds a NUL byte",
         [](CModelData& m) {
             EXPECT_EQ(m.m_Nodes.GetSize(), 6);
             EXPECT_EQ(m.m_Constraints.GetSize(), 1);
             EXPECT_EQ(m.m_OutSets.GetSize(), 0);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = ScratchPath("plane.unv");
        WriteAll(path, c.text);
        RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        CModelData m;
        EXPECT_EQ(Import(m, path), c.result);
        if (c.message) {
            ASSERT_EQ(sink.texts.size(), 1u);
            EXPECT_NE(sink.texts[0].find(c.message), std::string::npos) << sink.texts[0];
        } else {
            EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
        }
        c.check(m);
    }
}

} // namespace

namespace {

std::string Record71(int label, int type, int subtype, std::vector<int> nodes) {
    char head[128];
    std::snprintf(head, sizeof head, "%10d%10d%10d%10d%10d%10d%10d\n", label, type, subtype, 1, 1, 8,
                  static_cast<int>(nodes.size()));
    std::string text = head;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        char field[16];
        std::snprintf(field, sizeof field, "%10d", nodes[i]);
        text += field;
        if (i % 8 == 7 || i + 1 == nodes.size())
            text += "\n";
    }
    return text;
}

// Every element kind the flow solver writes into dataset 71, and the others the importer knows.
TEST(UnvImport, ElementKindsOfDataset71) {
    struct Kind {
        int type, subtype, count;
        int shape, propertyType;
        std::vector<std::pair<int, int>> slotNode; // node i + 1 of the record is written as 10 + i
    } kinds[] = {
        {27, 44, 4, 4, 13, {{2, 10}, {3, 11}, {0, 12}, {1, 13}}},
        {27, 84, 4, 4, 23, {{2, 10}, {1, 13}}},
        {28,
         45,
         8,
         51,
         141,
         {{2, 10}, {6, 11}, {3, 12}, {7, 13}, {0, 14}, {4, 15}, {1, 16}, {5, 17}, {8, 0}}},
        {19, 116, 4, 6, 25, {{0, 10}, {1, 11}, {2, 12}, {4, 13}, {3, 0}}},
        {19, 117, 6, 7, 25, {{4, 10}, {5, 11}, {6, 12}, {0, 13}, {1, 14}, {2, 15}}},
        {19, 115, 8, 8, 25, {{6, 10}, {7, 11}, {4, 12}, {5, 13}, {2, 14}, {3, 15}, {0, 16}, {1, 17}}},
        {19, 115, 5, 6, 25, {{0, 10}, {4, 13}, {8, 14}}},
        {19, 115, 6, 7, 25, {{4, 10}, {2, 15}}},
        {19, 115, 10, 10, 25, {{0, 10}, {4, 13}, {8, 14}, {14, 19}}},
        {19, 115, 11, 10, 25, {{4, 13}, {14, 19}, {20, 20}}},
        {1, 21, 2, 0, 5, {{0, 10}, {1, 11}}},
        {1, 11, 2, 0, 1, {{0, 10}, {1, 11}}},
    };
    std::string text = "    -1\n    71\n";
    int label = 0;
    for (const Kind& k : kinds) {
        std::vector<int> nodes;
        for (int i = 0; i < k.count; ++i)
            nodes.push_back(10 + i);
        text += Record71(++label, k.type, k.subtype, nodes);
    }
    text += Record71(++label, 34, 0, {5, 6, 7, 8});            // a rigid body: master node and its list
    text += Record71(++label, 19, 115, {1, 2, 3, 4, 5, 6, 7}); // no spatial element has 7 nodes
    text += Record71(++label, 19, 115, {1, 2, 3, 4, 5, 6, 7});
    text += "    -1\n";
    std::string path = ScratchPath("kinds.unv");
    WriteAll(path, text);
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    ASSERT_EQ(Import(m, path), 0);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "ImportUNV_Elements: Unrecognized element type (Type=19, Subtype=115).");
    ASSERT_EQ(m.m_Elements.GetSize(), static_cast<INT_PTR>(std::size(kinds)) + 1);
    int id = 0;
    for (const Kind& k : kinds) {
        const HElement& e = Element(m, ++id);
        SCOPED_TRACE(id);
        EXPECT_EQ(e.m_nShape, k.shape);
        EXPECT_EQ(e.m_nPropertyType, k.propertyType);
        for (auto [slot, node] : k.slotNode)
            EXPECT_EQ(e.m_nNodes[slot], node) << "slot " << slot;
    }
    const HElement& rigid = Element(m, ++id);
    EXPECT_EQ(rigid.m_nShape, 13);
    EXPECT_EQ(rigid.m_nPropertyType, 29);
    EXPECT_EQ(rigid.m_nNodes[0], 5);
    ASSERT_EQ(rigid.m_ExtraNodes.GetSize(), 3);
    EXPECT_EQ(rigid.m_ExtraNodes[2], 8u);
}

// No damaged file crashes the import: truncations inside the lines and byte mutations of the
// fixtures are read to their end, and their late steps load.
TEST(UnvImport, TruncatedAndMutatedFixturesNeverCrash) {
    for (const char* name : {"plane_lf.unv", "element_results.unv"}) {
        const std::string text = ReadAll(kData + name);
        std::vector<std::string> variants;
        int line = 0;
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            if (++line % 3 == 0) // every third line, cut inside its last field
                variants.push_back(text.substr(0, at > 3 ? at - 3 : 0));
        unsigned seed = 12345;
        for (int i = 0; i < 60; ++i) {
            std::string v = text;
            for (int j = 0; j < 3; ++j) {
                seed = seed * 1103515245u + 12345u;
                std::size_t at = (seed >> 8) % v.size();
                static const char bytes[] = {'-', '9', ' ', '\n', '*', 'E', '\0', '1'};
                v[at] = bytes[(seed >> 4) % 8];
            }
            variants.push_back(v);
        }
        std::string path = ScratchPath("damaged.unv");
        for (const std::string& v : variants) {
            WriteAll(path, v);
            RecordingSink sink;
            platform::ScopedMessageSink scoped(sink);
            CModelData m;
            // A NUL byte put into a line stops the reading there, with a message.
            const int result = Import(m, path);
            EXPECT_EQ(result, v.find('\0') == std::string::npos ? 0 : 2);
            for (INT_PTR s = 0; s < m.m_OutSets.GetSize(); ++s) {
                CImporterUNV loader;
                loader.LoadStep(&m.m_OutSets[s]);
            }
        }
    }
}

} // namespace

namespace {

// A stream without file positions (a pipe) cannot give a step its offset: the import stops at the
// first result dataset with its message and keeps the model it read.
TEST(UnvImport, StreamWithoutPositionsStopsAtTheFirstStep) {
    std::string command = "cat '" + kData + "plane_lf.unv'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    {
        CStdioFile file(pipe);
        EXPECT_EQ(m.ImportUNV(&file, 1, 1, 0, 0), 1);
    }
    ::pclose(pipe);
    EXPECT_EQ(m.m_Nodes.GetSize(), 6);
    EXPECT_EQ(m.m_Elements.GetSize(), 2);
    EXPECT_EQ(m.m_OutSets.GetSize(), 0);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0],
              "Error loading step 1. File is to long.\nTurn of 'Import on demand' and try to import the "
              "range of interest only.");
}

} // namespace

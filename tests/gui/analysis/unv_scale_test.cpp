// The universal-file import at the sizes of real files: a small model with thousands of result steps
// costs memory by the model's size, large constraint sets import in linear time, and lines beyond
// the reader's bound (or binary data) are refused with the file, the line and the dataset named.
#include "gui/analysis/model_data.h"
#include "gui/analysis/unv_import.h"
#include "platform/core/file.h"
#include "recording_sink.h"
#include "scratch_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

int Import(CModelData& model, const std::string& path, int importModel = 1) {
    CStdioFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText))
        return -1;
    const int r = model.ImportUNV(&file, importModel, 1, 0, 0);
    file.Close();
    return r;
}

// A field of /proc/self/status in kB (VmRSS, VmHWM), 0 when it cannot be read.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == std::string(field) + ":") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Starts the peak resident set anew from the current one (Linux: "5" to clear_refs).
void ResetPeak() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

void Delimiter(std::FILE* f) {
    std::fputs("    -1\n", f);
}

// The header records 1 to 8 of a result dataset.
void ResultHeader(std::FILE* f, int dataset, const char* title, int type, int values, int step, double time) {
    Delimiter(f);
    std::fprintf(f, "%6d\n", dataset);
    std::fprintf(f, "CHANNEL\n%s\nDATE AND TIME\nEMPTY\nLOAD CASE         :%10d\n", title, step);
    std::fprintf(f, "%10d%10d%10d%10d%10d%10d\n", 1, 1, dataset == 55 ? 3 : 4, type, 2, values);
    std::fprintf(f, "%10d%10d%10d\n", 1, 1, step);
    std::fprintf(f, "%13.5E\n", time);
}

// A plane channel of 5 x 5 nodes (height 1) and 16 quadrilaterals with the shape of the solver's
// many-step files: per step the velocity (a Poiseuille profile growing with the step's time), the
// pressure, the temperature and the element velocities.
constexpr int kSide = 5;
double Y(int node) {
    return ((node - 1) / kSide) / double(kSide - 1);
}
double U(int node, double time) {
    return 4.0 * Y(node) * (1.0 - Y(node)) * time;
}

void WriteChannel(const std::string& path, int steps) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    Delimiter(f);
    std::fputs("    15\n", f);
    for (int n = 1; n <= kSide * kSide; ++n)
        std::fprintf(f, "%10d%10d%10d%10d%13.5E%13.5E%13.5E\n", n, 0, 0, 8, ((n - 1) % kSide) * 0.25, Y(n),
                     0.0);
    Delimiter(f);
    Delimiter(f);
    std::fputs("    71\n", f);
    int element = 0;
    for (int j = 0; j < kSide - 1; ++j)
        for (int i = 0; i < kSide - 1; ++i) {
            const int n = j * kSide + i + 1;
            std::fprintf(f, "%10d%10d%10d%10d%10d%10d%10d\n%10d%10d%10d%10d\n", ++element, 27, 44, 1, 1, 8, 4,
                         n, n + 1, n + 1 + kSide, n + kSide);
        }
    Delimiter(f);
    for (int s = 1; s <= steps; ++s) {
        const double t = 0.01 * s;
        ResultHeader(f, 55, "NODAL VELOCITIES", 11, 3, s, t);
        for (int n = 1; n <= kSide * kSide; ++n)
            std::fprintf(f, "%10d\n%20.12E%20.12E%20.12E\n", n, U(n, t), 0.0, 0.0);
        Delimiter(f);
        ResultHeader(f, 55, "NODAL PRESSURES", 13, 1, s, t);
        for (int n = 1; n <= kSide * kSide; ++n)
            std::fprintf(f, "%10d\n%20.12E\n", n, 8.0 * (1.0 - ((n - 1) % kSide) * 0.25) * t);
        Delimiter(f);
        ResultHeader(f, 55, "NODAL TEMPERATURES", 5, 1, s, t);
        for (int n = 1; n <= kSide * kSide; ++n)
            std::fprintf(f, "%10d\n%20.12E\n", n, 20.0);
        Delimiter(f);
        ResultHeader(f, 57, "ELEMENT VELOCITIES", 111, 3, s, t);
        for (int e = 1; e <= element; ++e) {
            std::fprintf(f, "%10d%10d%10d%10d\n", e, 1, 4, 3);
            for (int k = 0; k < 4; ++k)
                std::fprintf(f, "%13.5E%13.5E%13.5E\n", t, 0.0, 0.0);
        }
        Delimiter(f);
    }
    std::fclose(f);
}

// The solver's 5,000-step file of a 25-node channel took 9.5 GB when every quantity of a step got
// value maps for 12,000 nodes. The maps are sized by the model now: 2,000 steps of four quantities
// (the first 1,000 read, the rest indexed for loading on demand) stay far below that.
TEST(UnvScale, ManyStepsOfASmallModelCostMemoryByTheModel) {
    const std::string path = ScratchPath("channel.unv");
    constexpr int kSteps = 2000;
    WriteChannel(path, kSteps);
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);

    ResetPeak();
    const long before = StatusKb("VmRSS");
    CModelData model;
    ASSERT_EQ(Import(model, path), 0);
    const long peak = std::max(StatusKb("VmHWM"), StatusKb("VmRSS"));
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
    ASSERT_EQ(model.m_Nodes.GetSize(), kSide * kSide);
    ASSERT_EQ(model.m_Elements.GetSize(), 16);
    ASSERT_EQ(model.m_OutSets.GetSize(), kSteps);
    // Growth of the resident set, sanitizer overhead included (the old maps took over 2 GB here).
    if (before > 0) {
        EXPECT_LT(peak - before, 300L * 1024) << "kB";
    }

    // A read step: the velocity profile, and maps of about 1.2 buckets a node.
    const COutSet& step = model.m_OutSets[model.m_OutSets.IndexOf(700)];
    int velocity = 0;
    ASSERT_TRUE(step.FindVectorByType(11, &velocity));
    COutVector* u = const_cast<COutSet&>(step).GetVector(velocity + 1);
    double value = 0.0;
    ASSERT_TRUE(u->m_Values.Lookup(13, value)); // centre line: u = time
    EXPECT_NEAR(value, 7.0, 1e-9);
    EXPECT_NEAR(u->m_dMax, 7.0, 1e-9);
    EXPECT_LE(u->m_Values.GetHashTableSize(), 120u);
    int element = 0;
    ASSERT_TRUE(step.FindVectorByType(111, &element));
    EXPECT_LE(const_cast<COutSet&>(step).GetVector(element)->m_Values.GetHashTableSize(), 120u);

    // A late step is only indexed; it loads on demand with the same values.
    COutSet& late = model.m_OutSets[model.m_OutSets.IndexOf(1900)];
    EXPECT_EQ(late.m_Vectors.GetSize(), 0);
    CImporterUNV loader;
    loader.LoadStep(&late);
    ASSERT_TRUE(late.FindVectorByType(11, &velocity));
    ASSERT_TRUE(late.GetVector(velocity + 1)->m_Values.Lookup(8, value)); // y = 0.25
    EXPECT_NEAR(value, 4 * 0.25 * 0.75 * 19.0, 1e-9);
    std::remove(path.c_str());
}

// Results read without a model (results only, onto an empty model) start with small maps that widen
// as the values come, so that neither memory nor lookups depend on a guess of the node count.
TEST(UnvScale, MapsOfAnUnknownModelWidenWithTheirValues) {
    const std::string path = ScratchPath("wide.unv");
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    constexpr int kNodes = 30000;
    ResultHeader(f, 55, "NODAL PRESSURES", 13, 1, 1, 0.5);
    for (int n = 1; n <= kNodes; ++n)
        std::fprintf(f, "%10d\n%13.5E\n", n, double(n));
    Delimiter(f);
    std::fclose(f);
    CModelData model;
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    std::vector<std::string> messages{"left from before"};
    ASSERT_EQ(model.ImportUNV(&file, false, true, 0, 0, &messages), 0);
    file.Close();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(model.m_OutSets.GetSize(), 1);
    COutVector* p = model.m_OutSets[0].GetVector(501);
    ASSERT_EQ(p->m_Values.GetCount(), kNodes);
    EXPECT_GE(2 * p->m_Values.GetHashTableSize(), static_cast<UINT>(kNodes));
    EXPECT_LE(p->m_Values.GetHashTableSize(), static_cast<UINT>(3 * kNodes));
    EXPECT_EQ(p->m_dMax, kNodes);
    EXPECT_EQ(p->m_nMaxID, kNodes);
    std::remove(path.c_str());
}

// Seconds to import one constraint set of n records (the best of two runs).
double ConstraintSetSeconds(int n) {
    const std::string path = ScratchPath("constraints.unv");
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return -1;
    std::fputs("    -1\n   757\n         1\n  DOF SET         1\n", f);
    for (int i = 1; i <= n; ++i)
        std::fprintf(f, "%10d%10d 1 1 1 1 1 1\n", i, 7);
    std::fputs("    -1\n", f);
    std::fclose(f);
    double best = 1e30;
    for (int run = 0; run < 2; ++run) {
        CModelData model;
        const auto start = std::chrono::steady_clock::now();
        const int r = Import(model, path);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (r != 0 || model.m_Constraints.GetSize() != 1 || model.m_Constraints[0].m_Nodes.GetSize() != n)
            return -1;
        best = std::min(best, seconds);
    }
    std::remove(path.c_str());
    return best;
}

// 100,000 constraint records took 28 s (Release) when the node list grew by exactly its step of 10.
// Five times the records now take about five times as long (25 times with quadratic growth).
TEST(UnvScale, ConstraintSetsImportInLinearTime) {
    const double small = ConstraintSetSeconds(20000);
    const double large = ConstraintSetSeconds(100000);
    ASSERT_GT(small, 0.0);
    ASSERT_GT(large, 0.0);
    EXPECT_LT(large / small, 12.0) << small << " s for 20,000 records, " << large << " s for 100,000";
}

// Writes text, then a line of length characters of c (in pieces, so the test holds none of it), then
// the rest.
void WriteWithLongLine(const std::string& path, const std::string& before, std::size_t length, char c,
                       const std::string& after) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(before.c_str(), f);
    const std::string piece(1 << 20, c);
    for (std::size_t done = 0; done < length; done += piece.size())
        std::fwrite(piece.data(), 1, std::min(piece.size(), length - done), f);
    std::fputs("\n", f);
    std::fputs(after.c_str(), f);
    std::fclose(f);
}

// A line longer than the bound (a megabyte) is refused where it stands, and nothing after it is read;
// the reader never holds it whole. Lines up to the bound are read.
TEST(UnvScale, OverLongLinesAreRefusedWithTheFileLineAndDataset) {
    const std::string nodes =
        "    -1\n    15\n         1         0         0         8  1.0  2.0  3.0\n    -1\n";
    const std::string moreNodes =
        "    -1\n    15\n         2         0         0         8  1.0  2.0  3.0\n    -1\n";
    struct Case {
        const char* name;
        std::string before;
        std::size_t length;
        const char* message; // null: the line is read
        int nodes;           // read in the end
    };
    const Case cases[] = {
        {"64 MB name of a constraint set", nodes + "    -1\n   757\n         1\n", std::size_t(64) << 20,
         "wide.unv, line 8 (dataset 757): the line is longer than 1048576 characters; the file is not read "
         "any "
         "further.",
         1},
        {"2 MB line of an unknown dataset", nodes + "    -1\n  2411\n", std::size_t(2) << 20,
         "wide.unv, line 7 (dataset 2411): the line is longer than 1048576 characters", 1},
        {"2 MB line before the first dataset", "", std::size_t(2) << 20,
         "wide.unv, line 1 (outside any dataset): the line is longer", 0},
        {"a line at the bound", nodes + "    -1\n  2411\n", std::size_t(1) << 20, nullptr, 2},
    };
    const std::string path = ScratchPath("wide.unv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWithLongLine(path, c.before, c.length, 'A', "    -1\n" + moreNodes);
        RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        ResetPeak();
        const long before = StatusKb("VmRSS");
        CModelData model;
        CImporterUNV importer;
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
        const int result = importer.Import(&file, &model);
        file.Close();
        const long peak = std::max(StatusKb("VmHWM"), StatusKb("VmRSS"));
        if (before > 0) {
            EXPECT_LT(peak - before, 48L * 1024) << "kB";
        }
        EXPECT_EQ(model.m_Nodes.GetSize(), c.nodes);
        if (c.message) {
            EXPECT_EQ(result, 2);
            ASSERT_EQ(sink.texts.size(), 1u);
            EXPECT_NE(sink.texts[0].find(c.message), std::string::npos) << sink.texts[0];
            EXPECT_EQ(importer.m_strRefusal, sink.texts[0]);
            EXPECT_EQ(importer.m_Messages, sink.texts);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
        }
    }
    std::remove(path.c_str());
}

} // namespace

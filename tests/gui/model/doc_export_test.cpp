// The document's solver-file bridges: the card-file exports (settings copied, refusals returned, the
// old file kept until the new one is complete), a model built through the operations solved by the
// real vykf and its universal file imported back as results, the model import, and the central line.
#include "couette_doc.h"
#include "doc_test_util.h"
#include "gui/analysis/unv_import.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace doc_test;
using Math3d::M3d;
namespace fs = std::filesystem;

namespace {

std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Scratch {
    Scratch()
        : dir(fs::temp_directory_path() / ("doc_export_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

class DocExport : public ::testing::Test {
protected:
    void SetUp() override {
        scoped = std::make_unique<platform::ScopedMessageSink>(sink);
        doc.OnNewDocument();
    }
    CFEMDoc doc;
    RecordingSink sink;
    std::unique_ptr<platform::ScopedMessageSink> scoped;
    Scratch scratch;
};

TEST_F(DocExport, CancelledDialogAndUnopenableFile) {
    ScriptedChooser chooser;
    platform::ScopedFileChooser scopedChooser(chooser);
    EXPECT_EQ(doc.ExportFluidInput(""), -1);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_FALSE(chooser.requests[0].open);
    EXPECT_STREQ(chooser.requests[0].defaultExt, "dat");
    EXPECT_STREQ(chooser.requests[0].filter, "VYK DAT Files  (*.dat)|*.dat||");
    EXPECT_EQ(doc.ImportUNV(0, 1, ""), -1);
    EXPECT_STREQ(chooser.requests[1].filter, "VYK UNV Files  (*.unv)|*.unv||");
    EXPECT_TRUE(sink.messages.empty());

    EXPECT_EQ(doc.ExportFluidInput((scratch.dir / "none" / "Vyk.dat").c_str()), 0);
    sink.TakeNotices(doc.m_ModelData.m_Notices);
    EXPECT_EQ(doc.ImportUNV(0, 1, (scratch.dir / "none.unv").c_str()), 1);
    sink.TakeNotices(doc.m_ModelData.m_Notices);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, "Error in opening the file.");
    EXPECT_EQ(sink.messages[0].type, UINT(MB_OK));
    EXPECT_EQ(sink.messages[1].text, "Error in opening the file.\n" + (scratch.dir / "none.unv").string());
}

// A refused export returns 0 and leaves the old card file as it was.
TEST_F(DocExport, RefusalIsReturnedAndTheOldFileIsKept) {
    const fs::path path = scratch.dir / "Vyk.dat";
    std::ofstream(path) << "old cards\n";
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* message;
    };
    const Case cases[] = {
        {"no nodes", [] {}, nullptr},
        {"missing property",
         [&] {
             BuildCouette(doc);
             const int nodes[4] = {1, 2, 7, 6};
             doc.AddElement2D(50, 1, 255, nodes, 4, 4, 9);
         },
         "Element 50 refers to property 9, which does not exist."},
        {"constraint set table naming a set it does not hold",
         [&] {
             BuildCouette(doc);
             doc.m_ConstData.m_Table.m_Map[1] = 4;
         },
         "The card file cannot be written.\nInvalid argument: array index out of range."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.OnNewDocument();
        c.build();
        sink.messages.clear();
        EXPECT_EQ(doc.ExportFluidInput(path.c_str()), 0);
        sink.TakeNotices(doc.m_ModelData.m_Notices);
        ASSERT_EQ(sink.messages.size(), 1u);
        if (c.message) {
            EXPECT_EQ(sink.messages[0].text, c.message);
        }
        EXPECT_EQ(Text(path), "old cards\n");
        EXPECT_FALSE(fs::exists(path.string() + ".part"));
    }
}

TEST_F(DocExport, SettingsReachTheGeneralBlockAndPorousSettingsDoNotLeak) {
    BuildCouette(doc);
    doc.m_FEGeneral.m_TimeSteps.RemoveAll();
    doc.m_FEGeneral.m_nMovingMesh = 1;
    doc.m_FEGeneral.m_nDynamics = 1;
    CVykGeneral& general = doc.m_ModelData.m_General;
    general.NASLOV = "Heading of the run";
    general.NPRINT = 3;
    general.m_nSparseSolver = 1;
    general.NDIN = 0;
    const fs::path path = scratch.dir / "Vyk.dat";

    doc.ExportPorousInput((scratch.dir / "Porous.dat").c_str());
    EXPECT_EQ(general.NDIN, 0);
    ASSERT_EQ(doc.ExportFluidInput(path.c_str()), -1) << (sink.messages.empty() ? "" : sink.messages[0].text);
    EXPECT_EQ(general.NDIN, 0);
    EXPECT_EQ(general.NPRINT, 3);
    EXPECT_EQ(general.m_nSparseSolver, 1);
    EXPECT_STREQ(general.NASLOV, "Heading of the run");
    EXPECT_EQ(general.IALE, 1);
    EXPECT_EQ(general.IPENAL, 1);
    EXPECT_EQ(general.INDF, 1);
    // No periods in the document: one period of 1 step of length 1.0, the document's list stays empty.
    ASSERT_EQ(general.GetPeriodCount(), 1);
    EXPECT_EQ(general.GetPeriodSteps(0), 1);
    EXPECT_EQ(general.GetPeriodStep(0), 1.0);
    EXPECT_EQ(doc.m_FEGeneral.m_TimeSteps.GetCount(), 0);
    EXPECT_NE(Text(path).find("Heading of the run"), std::string::npos);
    EXPECT_EQ(doc.m_VykExpOption.m_nFirst, 0);
    // Only load set 1 is exported.
    EXPECT_EQ(doc.m_ModelData.m_Loads.GetSize(), 1);
    doc.m_LoadData.GetLoadSetById(1).m_nID = 5;
    doc.m_LoadData.m_Table.m_Map.RemoveAll();
    doc.m_LoadData.m_Table.m_Map[5] = 0;
    doc.ExportFluidInput(path.c_str());
    EXPECT_EQ(doc.m_ModelData.m_Loads.GetSize(), 0);
}

#ifdef VYKF_EXE
int RunVykf(const fs::path& dir) {
    const std::string command = "cd '" + dir.string() + "' && printf 'Vyk.dat\\n\\n\\n' | timeout 300 '" +
                                std::string(VYKF_EXE) + "' > console.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// Calculation/Run: export, solve with vykf, import the results only; the model stays as it was.
TEST_F(DocExport, ModelBuiltThroughTheOperationsIsSolvedAndItsResultsImport) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#else
    BuildCouette(doc);
    doc.m_ModelData.m_General.NASLOV = "Couette flow from the document";
    ASSERT_EQ(doc.ExportFluidInput((scratch.dir / "Vyk.dat").c_str()), -1);
    ASSERT_TRUE(sink.messages.empty()) << sink.messages[0].text;
    ASSERT_EQ(RunVykf(scratch.dir), 0) << Text(scratch.dir / "console.txt");

    const Bytes before = StoreDocument(doc);
    EXPECT_EQ(doc.ImportUNV(0, 1, (scratch.dir / "Vyk.unv").c_str()), 0);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages[0].text;
    EXPECT_EQ(StoreDocument(doc), before);
    COutSet* set = FindResultSet(doc.m_ModelData, 1);
    ASSERT_NE(set, nullptr);
    for (INT_PTR i = 0; i < doc.m_MeshData.GetNodeCount(); ++i) {
        const CMeshNode* n = doc.m_MeshData.GetNode(i);
        double vx = -1, vy = -1;
        ASSERT_TRUE(set->GetVector(202)->m_Values.Lookup(static_cast<UINT>(n->m_nID), vx));
        ASSERT_TRUE(set->GetVector(203)->m_Values.Lookup(static_cast<UINT>(n->m_nID), vy));
        EXPECT_NEAR(vx, kSpeed * n->m_Position.y, 1e-6) << n->m_nID;
        EXPECT_NEAR(vy, 0.0, 1e-6) << n->m_nID;
    }

    // The same file as a model: the document is rebuilt from its nodes and elements.
    CFEMDoc rebuilt;
    rebuilt.OnNewDocument();
    EXPECT_EQ(rebuilt.ImportUNV(1, 1, (scratch.dir / "Vyk.unv").c_str()), 0);
    EXPECT_EQ(rebuilt.m_nBulk, 0);
    EXPECT_EQ(rebuilt.m_MeshData.GetNodeCount(), doc.m_MeshData.GetNodeCount());
    EXPECT_EQ(rebuilt.m_MeshData.GetElementCount(), doc.m_MeshData.GetElementCount());
    EXPECT_EQ(rebuilt.m_MeshData.GetEdgeCount(), doc.m_MeshData.GetEdgeCount());
    EXPECT_EQ(rebuilt.m_Layers.GetSize(), 1);
    EXPECT_TRUE(rebuilt.IsModified());
#endif
}

// A model import from an analysis model without constraint sets, elements of unknown types skipped,
// codes taken from the constraint entry of the node's id.
TEST_F(DocExport, LoadModelDataRebuildsTheMesh) {
    CModelData model;
    for (int id : {3, 1, 2, 4, 5, 6, 7, 8}) {
        HNodes n;
        n.m_nID = id;
        n.m_dX = id;
        n.m_dY = id % 2;
        model.m_Nodes.Add(n);
    }
    HProperties p;
    p.m_nID = 1;
    model.AddProperty(p);
    HElement quad;
    quad.m_nID = 1;
    quad.m_nShape = 5;
    quad.m_nProperty = 1;
    const int ids[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::copy(ids, ids + 8, quad.m_nNodes);
    model.m_Elements.Add(quad);
    HElement tet;
    tet.m_nID = 2;
    tet.m_nShape = 6;
    model.m_Elements.Add(tet);

    doc.LoadModelData(model, 1, 1);
    EXPECT_EQ(doc.m_nBulk, 0);
    EXPECT_EQ(doc.m_MeshData.GetNodeCount(), 8);
    EXPECT_EQ(doc.m_MeshData.GetElementCount(), 1);
    ASSERT_EQ(doc.m_MeshData.GetEdgeCount(), 4);
    EXPECT_EQ(doc.m_MeshData.GetEdge(0)->m_nNodeCount, 3);
    EXPECT_EQ(doc.m_MeshData.GetEdge(0)->m_nNodes[2], 5);
    EXPECT_TRUE(doc.m_PropData.HasId(1));

    // With constraint codes: the entry of each node is found by its id, not by its position.
    CFEMDoc second;
    second.OnNewDocument();
    model.m_nConstraintCodeFlag = 1;
    HConstraints cs;
    cs.m_nID = 1;
    ConsNode entry;
    entry.m_nNode = 3;
    entry.m_nFlags[1] = 1;
    cs.m_Nodes.Add(entry);
    model.AddConstraint(cs);
    second.LoadModelData(model, 1, 1);
    EXPECT_EQ(second.m_MeshData.GetNodeById(3)->m_nDofCodes[1], 1);
    EXPECT_EQ(second.m_MeshData.GetNodeById(1)->m_nDofCodes[1], 0);

    // An element naming a node that does not exist ends the rebuild with the invalid-argument error.
    CFEMDoc third;
    third.OnNewDocument();
    model.m_Elements[0].m_nNodes[7] = 99;
    try {
        third.LoadModelData(model, 1, 1);
        ADD_FAILURE() << "the element with a missing node was built";
    } catch (const CInvalidArgException& e) {
        EXPECT_STREQ(e.what(), "Invalid argument: Node 99 does not exist.");
    }
    EXPECT_EQ(third.m_nBulk, 0);
    // Results only: nothing is rebuilt.
    CFEMDoc fourth;
    fourth.OnNewDocument();
    EXPECT_EQ(fourth.LoadModelData(model, 0, 1), 0);
    EXPECT_EQ(fourth.m_MeshData.GetNodeCount(), 0);
}

TEST_F(DocExport, CentralLine) {
    const fs::path path = scratch.dir / "CentralLine.txt";
    doc.WriteCentralLine(path.c_str());
    sink.TakeNotices(doc.m_ModelData.m_Notices);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "No central line points");
    EXPECT_EQ(Text(path), "");
    M3d a(1, 2, 3), b(-0.5, 10.25, 0);
    doc.m_CentralLine.Add(a);
    doc.m_CentralLine.Add(b);
    doc.WriteCentralLine(path.c_str());
    EXPECT_EQ(Text(path), "  1.000000  2.000000  3.000000\n -0.500000 10.250000  0.000000\n");
    doc.WriteCentralLine((scratch.dir / "none" / "x.txt").c_str());
    sink.TakeNotices(doc.m_ModelData.m_Notices);
    EXPECT_EQ(sink.messages.back().text, "Error in opening central line file!");
}

} // namespace

// A model import that succeeds passes on what the reader reported on the way: here an element kind
// the model has no shape for, whose elements are left out.
TEST_F(DocExport, ModelImportPassesOnTheReadersMessages) {
    const std::string path = std::string(TEST_DATA_DIR) + "/unv/space_crlf.unv";
    ASSERT_EQ(doc.ImportUNV(true, true, path.c_str()), 0);
    EXPECT_EQ(doc.m_ModelData.m_Elements.GetSize(), 4);
    sink.TakeNotices(doc.m_ModelData.m_Notices);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("Unrecognized element type (Type=44, Subtype=99)"),
              std::string::npos)
        << sink.messages[0].text;
}

// A model import of a file that yields no mesh keeps the document whole: its stored image, its
// modified flag and its results; the text names the file. A results-only file brings its results
// only onto a model they fit.
TEST_F(DocExport, ModelImportOfAFileWithoutAMeshKeepsTheDocument) {
    BuildCouette(doc);
    doc.SetModifiedFlag(FALSE);
    const Bytes before = StoreDocument(doc);
    const std::string header = "    -1\n    15\n         1         0         0";
    const std::pair<const char*, std::string> files[] = {
        {"random.unv", std::string("\x9f\x03\xff\x00\x17 garbage\x01\x80\xfe", 14)},
        {"line.unv", "one line of text\n"},
        {"empty.unv", ""},
        {"header.unv", header},
    };
    for (const auto& [name, bytes] : files) {
        const fs::path path = scratch.dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        sink.messages.clear();
        const CString refused = doc.ReadUNV(true, true, path.c_str());
        EXPECT_NE(std::string(refused.GetString()).find(path.string()), std::string::npos)
            << name << refused.GetString();
        EXPECT_EQ(StoreDocument(doc), before) << name;
        EXPECT_FALSE(doc.IsModified()) << name;
        EXPECT_EQ(doc.m_MeshData.GetElementCount(), 8) << name;
        // The refusal is left for the floor above, after the reader's own messages.
        sink.messages.clear();
        EXPECT_EQ(doc.ImportUNV(true, true, path.c_str()), 1) << name;
        sink.TakeNotices(doc.m_ModelData.m_Notices);
        ASSERT_FALSE(sink.messages.empty()) << name;
        EXPECT_EQ(sink.messages.back().text, std::string(refused.GetString())) << name;
    }

    // The results of the plane fixture without its node and element datasets.
    std::ifstream in(std::string(TEST_DATA_DIR) + "/unv/plane_lf.unv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::ofstream results(scratch.dir / "results.unv");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "    -1" && i + 1 < lines.size() &&
            (lines[i + 1] == "    15" || lines[i + 1] == "    71")) {
            for (++i; i < lines.size() && lines[i] != "    -1"; ++i) {
            }
            continue;
        }
        results << lines[i] << "\n";
    }
    results.close();
    const std::string resultsPath = (scratch.dir / "results.unv").string();
    // No mesh at all: the results fit nothing.
    CFEMDoc empty;
    empty.OnNewDocument();
    const CString misfit = empty.ReadUNV(true, true, resultsPath.c_str());
    EXPECT_NE(std::string(misfit.GetString()).find("do not fit"), std::string::npos) << misfit.GetString();
    EXPECT_EQ(empty.m_ModelData.m_OutSets.GetSize(), 0);
    // The Couette mesh holds the nodes and elements they name: they come onto it, the mesh stays.
    EXPECT_EQ(doc.ReadUNV(true, true, resultsPath.c_str()), "");
    EXPECT_EQ(doc.m_ModelData.m_OutSets.GetSize(), 2);
    EXPECT_EQ(doc.m_MeshData.GetElementCount(), 8);
}

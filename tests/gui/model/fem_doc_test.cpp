// The document's tables after construction, File/New and File/Open, the change hook, and the
// document file of an empty new document, a damaged file and the layer table after an open.
#include "doc_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace doc_test;

namespace {

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / ("fem_doc_test_" + std::to_string(::getpid()) + name))
        .string();
}

TEST(FEMDocNew, HoldsTheDefaultSetsLayerAndSettings) {
    CFEMDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_LoadData.GetSize(), 1);
    EXPECT_EQ(doc.m_LoadData.GetCurrentSetId(), 1);
    EXPECT_STREQ(doc.m_LoadData.GetLoadSetById(1).m_strName, "Default");
    EXPECT_EQ(doc.m_ConstData.GetSize(), 1);
    EXPECT_EQ(doc.m_ConstData.GetCurrentSetId(), 1);
    const HConstraints& cs = doc.m_ConstData.GetConstraintSetById(1);
    EXPECT_STREQ(cs.m_strName, "Default");
    for (int f : cs.m_nFlags)
        EXPECT_EQ(f, 0);
    ASSERT_EQ(doc.m_Layers.GetSize(), 1);
    EXPECT_STREQ(doc.m_Layers.GetLayerById(1).m_strName, "Default layer");
    EXPECT_EQ(doc.m_Layers.GetCurrentLayerId(), 1);
    EXPECT_EQ(doc.m_GeoData.GetSize(), 0);
    EXPECT_EQ(doc.m_MeshData.GetEntityCount(), 0);
    EXPECT_EQ(doc.m_PropData.GetSize(), 0);
    EXPECT_EQ(doc.m_MatData.GetSize(), 0);
    EXPECT_EQ(doc.m_FuncData.GetSize(), 0);
    EXPECT_EQ(doc.m_nSolidColor, 555);
    EXPECT_EQ(doc.m_nBulk, 0);
    EXPECT_EQ(doc.m_nNotify, 1);
    EXPECT_EQ(doc.m_nIdCheck, 1);
    EXPECT_EQ(doc.m_nCurrentStep, 1);
    Math3d::M3Box box;
    doc.GetModelBox(box);
    EXPECT_EQ(box.min, Math3d::M3d(0, 0, 0));
    EXPECT_EQ(box.max, Math3d::M3d(0, 0, 0));
    EXPECT_FALSE(doc.IsModified());
}

TEST(FEMDocNew, SecondNewDocumentStartsTheIdsAgain) {
    CFEMDoc doc;
    doc.OnNewDocument();
    doc.m_GeoData.AddPoint(CGeoPoint(7, 1, 255, Math3d::M3d(1, 2, 3)));
    doc.m_FEGeneral.m_nSetting3 = 9;
    doc.DocumentChanged("x");
    EXPECT_TRUE(doc.IsModified());
    doc.OnNewDocument();
    EXPECT_EQ(doc.m_GeoData.GetSize(), 0);
    EXPECT_EQ(doc.m_GeoData.m_nMaxPointID, 0);
    EXPECT_EQ(doc.m_FEGeneral.m_nSetting3, 3);
    EXPECT_EQ(doc.m_LoadData.GetMaxId(), 1);
    EXPECT_EQ(doc.m_ConstData.GetMaxId(), 1);
    EXPECT_EQ(doc.m_Layers.GetSize(), 1);
    EXPECT_FALSE(doc.IsModified());
}

// Emptying the document empties the id maps of its record tables too: the same ids can be added
// again and nothing looks up a record that is gone.
TEST(FEMDocNew, EmptiedTablesTakeTheirIdsAgain) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CFEMDoc doc;
    doc.OnNewDocument();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        HProperties property;
        property.Init();
        property.m_nID = 1;
        EXPECT_EQ(doc.AddProperty(property), 0);
        HFunctions function;
        function.m_nID = 1;
        EXPECT_EQ(doc.AddFunction(function), 0);
        HMaterial material;
        material.m_nID = 1;
        doc.m_MatData.AddMaterial(material);
        EXPECT_EQ(doc.m_PropData.GetPropertyById(1).m_nID, 1);
        EXPECT_EQ(doc.m_FuncData.GetFunctionById(1).m_nID, 1);
        EXPECT_EQ(doc.m_MatData.GetMaterialById(1).m_nID, 1);
        doc.DeleteContents();
        doc.OnNewDocument();
        EXPECT_FALSE(doc.m_PropData.HasId(1));
        EXPECT_FALSE(doc.m_FuncData.HasId(1));
        EXPECT_FALSE(doc.m_MatData.HasId(1));
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST(FEMDocArchive, EmptyNewDocumentMatchesTheFixture) {
    CFEMDoc doc;
    doc.OnNewDocument();
    const Bytes expected = ReadFile(std::string(TEST_DATA_DIR) + "/doc/empty_new_document.fem");
    ASSERT_EQ(expected.size(), 574u);
    EXPECT_EQ(StoreDocument(doc), expected);
}

TEST(FEMDocArchive, OpenedEmptyDocumentHasTheDefaultLayerAndSavesTheSameBytes) {
    CFEMDoc doc;
    doc.OnNewDocument();
    doc.m_Layers.AddLayer(CLayers::CLayer(2, "Second"));
    doc.m_Layers.SetCurrentLayer(2);
    const std::string path = TempPath("empty.fem");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(ReadFile(path), StoreDocument(doc));

    CFEMDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str()));
    // Layers are not stored: the opened document has the one default layer, and it is current.
    ASSERT_EQ(loaded.m_Layers.GetSize(), 1);
    EXPECT_STREQ(loaded.m_Layers.GetLayerById(1).m_strName, "Default layer");
    EXPECT_EQ(loaded.m_Layers.GetCurrentLayerId(), 1);
    EXPECT_EQ(loaded.m_LoadData.GetCurrentSetId(), 1);
    EXPECT_STREQ(loaded.m_ConstData.GetConstraintSetById(1).m_strName, "Default");
    EXPECT_EQ(StoreDocument(loaded), StoreDocument(doc));
    std::filesystem::remove(path);
}

TEST(FEMDocArchive, OpenGrowsTheModelBoxFromTheOrigin) {
    CFEMDoc doc;
    doc.OnNewDocument();
    doc.m_GeoData.AddPoint(CGeoPoint(1, 1, 255, Math3d::M3d(2, 3, 4)));
    doc.m_MeshData.AddNode(CMeshNode(1, 1, 255, Math3d::M3d(5, 1, 1)), 1);
    const std::string path = TempPath("box.fem");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    CFEMDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str()));
    Math3d::M3Box box;
    loaded.GetModelBox(box);
    EXPECT_EQ(box.min, Math3d::M3d(0, 0, 0));
    EXPECT_EQ(box.max, Math3d::M3d(5, 3, 4));
    std::filesystem::remove(path);
}

// Every truncation of a valid file and a set of corruptions: the open fails with "Unexpected file
// format." and leaves the document empty.
TEST(FEMDocArchive, DamagedFileIsRefusedAndLeavesTheDocumentEmpty) {
    CFEMDoc doc;
    doc.OnNewDocument();
    doc.m_GeoData.AddPoint(CGeoPoint(1, 1, 255, Math3d::M3d(1, 0, 0)));
    doc.m_GeoData.AddPoint(CGeoPoint(2, 1, 255, Math3d::M3d(0, 1, 0)));
    doc.m_MeshData.AddNode(CMeshNode(1, 1, 255, Math3d::M3d(5, 1, 1)), 1);
    const Bytes good = StoreDocument(doc);

    struct Case {
        std::string name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    for (std::size_t n :
         {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(20), good.size() / 2, good.size() - 1})
        cases.push_back({"truncated to " + std::to_string(n), Bytes(good.begin(), good.begin() + n)});
    Bytes badClass = good;
    badClass[2 + 6] = 'X'; // first letter of "CGeoPoint" in the first class header
    cases.push_back({"unknown class name", badClass});
    Bytes badTag = good;
    badTag[2] = 0x34; // object tag that names no class read so far
    badTag[3] = 0x80;
    cases.push_back({"back reference to nothing", badTag});
    Bytes hugeCount = good;
    hugeCount[0] = 0xFF;
    hugeCount[1] = 0xFF;
    cases.push_back({"entity count far beyond the data", hugeCount});

    const std::string path = TempPath("damaged.fem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.bytes);
        RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        CFEMDoc loaded;
        loaded.OnNewDocument();
        EXPECT_FALSE(loaded.OnOpenDocument(path.c_str()));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text.rfind("Unexpected file format.\n" + std::string(path) + "\n", 0), 0u);
        EXPECT_EQ(loaded.m_GeoData.GetSize(), 0);
        EXPECT_EQ(loaded.m_MeshData.GetEntityCount(), 0);
        EXPECT_EQ(loaded.m_LoadData.GetSize(), 0);
        EXPECT_EQ(loaded.m_ConstData.GetSize(), 0);
    }
    std::filesystem::remove(path);
}

// A document whose load or constraint set table names a set it does not hold (or whose material or
// function table names a record past its end) is refused at open, with the table named; before, it
// opened and the card export then failed on the missing set.
TEST(FEMDocArchive, DanglingSetReferencesAreRefusedAtOpen) {
    struct Case {
        const char* name;
        std::function<void(CFEMDoc&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"constraint set mapped past the table", [](CFEMDoc& d) { d.m_ConstData.m_Table.m_Map[1] = 4; },
         "the constraint set table names constraint set 1 at entry 4, which it does not have (it has 1)"},
        {"load set mapped past the table", [](CFEMDoc& d) { d.m_LoadData.m_Table.m_Map[5] = 3; },
         "the load set table names load set 5 at entry 3, which it does not have (it has 1)"},
        {"constraint set mapped to a set of another id",
         [](CFEMDoc& d) { d.m_ConstData.m_Table.m_Map[2] = 0; },
         "the constraint set table names constraint set 2 at entry 0, which holds constraint set 1"},
        {"current load set not in the table", [](CFEMDoc& d) { d.m_LoadData.SetCurrentSet(7); },
         "the current load set 7 is not in the load set table"},
        {"current constraint set not in the table", [](CFEMDoc& d) { d.m_ConstData.SetCurrentSet(0); },
         "the current constraint set 0 is not in the constraint set table"},
        {"material mapped past the table", [](CFEMDoc& d) { d.m_MatData.m_Table.m_Map[3] = 0; },
         "the material table names material 3 at entry 0, which it does not have (it has 0)"},
        {"function mapped past the table", [](CFEMDoc& d) { d.m_FuncData.m_Table.m_Map[2] = 7; },
         "the function table names function 2 at entry 7, which it does not have (it has 0)"},
    };
    const std::string path = TempPath("dangling.fem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFEMDoc doc;
        doc.OnNewDocument();
        c.damage(doc);
        const Bytes bytes = StoreDocument(doc);

        CFEMDoc direct;
        try {
            CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
            CArchive ar(&file, CArchive::load);
            direct.Serialize(ar);
            ADD_FAILURE() << "the damaged document loaded";
        } catch (const CArchiveException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }

        WriteFile(path, bytes);
        RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        CFEMDoc loaded;
        loaded.OnNewDocument();
        EXPECT_FALSE(loaded.OnOpenDocument(path.c_str()));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(loaded.m_LoadData.GetSize(), 0);
        EXPECT_EQ(loaded.m_ConstData.GetSize(), 0);
    }

    // The same document undamaged opens, and its card export does not throw.
    CFEMDoc doc;
    doc.OnNewDocument();
    WriteFile(path, StoreDocument(doc));
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CFEMDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str()));
    EXPECT_NO_THROW(loaded.ExportFluidInput(TempPath("dangling.dat").c_str()));
    std::filesystem::remove(path);
    std::filesystem::remove(TempPath("dangling.dat"));
}

TEST(FEMDocArchive, MissingFileIsReportedAndKeepsTheDocument) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CFEMDoc doc;
    doc.OnNewDocument();
    EXPECT_FALSE(doc.OnOpenDocument(TempPath("missing/none.fem").c_str()));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(doc.m_LoadData.GetSize(), 1);
}

} // namespace

// The application document: its file is the model document's stream followed by the title and the
// undo flag; every edit takes a whole-document snapshot while undo is enabled and tells the views.
#include "gui/document/tesk_doc.h"

#include "../model/archive_util.h"
#include "../model/doc_test_util.h"
#include "fixtures/solver/scratch_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using doc_test::Bytes;
using doc_test::ReadFile;
using doc_test::RecordingSink;
using doc_test::WriteFile;
using model_test::Image;
using vykf::testing_support::ScratchDir;

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class RecordingView : public CDocView {
public:
    void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        posted.push_back({message, wParam, lParam});
    }
    void OnUpdate(CDocView* sender, LPARAM hint) override {
        EXPECT_EQ(sender, nullptr);
        EXPECT_EQ(hint, 0);
        ++updates;
    }
    void ZoomAll() override { ++zooms; }
    std::vector<Posted> posted;
    int updates = 0;
    int zooms = 0;
};

// The model document's own part of the stream.
Bytes StoreModelPart(CTeskDoc& doc) {
    return model_test::Store([&](CArchive& ar) { doc.CFEMDoc::Serialize(ar); });
}

Bytes StateBytes(const COXUndoState& state) {
    return state.GetFile().GetData();
}

void AddPoints(CTeskDoc& doc, int first, int count) {
    for (int id = first; id < first + count; ++id)
        ASSERT_EQ(doc.AddPoint(id, 1, 255, Math3d::M3d(id, 2.0 * id, -id)), 0);
}

TEST(TeskDocFile, IsTheModelStreamFollowedByTitleAndUndoFlag) {
    ScratchDir scratch("tesk_doc");
    CTeskDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetTitle("Canal");
    // A new empty document: the model part is the model document's fixture, byte for byte.
    const Bytes modelFixture = ReadFile(std::string(TEST_DATA_DIR) + "/doc/empty_new_document.fem");
    ASSERT_FALSE(modelFixture.empty());
    EXPECT_EQ(StoreModelPart(doc), modelFixture);
    ASSERT_TRUE(doc.OnSaveDocument("empty.tsk"));
    EXPECT_EQ(ReadFile("empty.tsk"), Image().bytes(modelFixture).str("Canal").i32(1).b);

    // With a model: still exactly the model stream, the title and the flag.
    AddPoints(doc, 1, 3);
    ASSERT_TRUE(doc.OnSaveDocument("model.tsk"));
    const Bytes file = ReadFile("model.tsk");
    EXPECT_EQ(file, Image().bytes(StoreModelPart(doc)).str("Canal").i32(1).b);

    CTeskDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument("model.tsk"));
    EXPECT_STREQ(loaded.GetTitle(), "Canal");
    EXPECT_EQ(loaded.m_bUndoEnabled, 1);
    EXPECT_EQ(loaded.m_GeoData.GetPointCount(), 3);
    EXPECT_FALSE(loaded.IsModified());
    // The open takes one snapshot, without description, holding the file's image.
    ASSERT_EQ(loaded.GetUndoList().size(), 1u);
    EXPECT_STREQ(loaded.GetUndoList().front()->GetDescription(), "");
    EXPECT_EQ(StateBytes(*loaded.GetUndoList().front()), file);
}

TEST(TeskDocFile, LongTitleUsesTheWordLengthForm) {
    ScratchDir scratch("tesk_doc");
    CTeskDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const std::string title(300, 'T');
    doc.SetTitle(title.c_str());
    ASSERT_TRUE(doc.OnSaveDocument("long.tsk"));
    const Bytes file = ReadFile("long.tsk");
    const Bytes model = StoreModelPart(doc);
    ASSERT_EQ(file.size(), model.size() + 3 + 300 + 4);
    EXPECT_EQ(file[model.size()], 0xFF);
    EXPECT_EQ(file[model.size() + 1], 300 & 0xFF);
    EXPECT_EQ(file[model.size() + 2], 300 >> 8);

    CTeskDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument("long.tsk"));
    EXPECT_EQ(std::string(loaded.GetTitle()), title);
}

TEST(TeskDocFile, ModelOnlyOrTruncatedFilesAreRefused) {
    ScratchDir scratch("tesk_doc");
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    const Bytes modelFixture = ReadFile(std::string(TEST_DATA_DIR) + "/doc/empty_new_document.fem");

    // The model document still reads its own file.
    WriteFile("model_only.fem", modelFixture);
    CFEMDoc model;
    EXPECT_TRUE(model.OnOpenDocument("model_only.fem"));

    // The application document needs the title and the flag after it: a file without them, or with
    // the flag cut short, is refused before any snapshot, and the title stays.
    WriteFile("title_only.tsk", Image().bytes(modelFixture).str("Cut").u16(1).b);
    for (const char* path : {"model_only.fem", "title_only.tsk"}) {
        SCOPED_TRACE(path);
        sink.messages.clear();
        CTeskDoc doc;
        doc.SetTitle("Kept");
        EXPECT_FALSE(doc.OnOpenDocument(path));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text.rfind(std::string("Unexpected file format.\n") + path + "\n", 0), 0u);
        EXPECT_STREQ(doc.GetTitle(), "Kept");
        EXPECT_TRUE(doc.GetUndoList().empty());
    }
}

TEST(TeskDocUndo, KeepsTheNewestElevenSnapshotsEachTheDocumentImageOfItsEdit) {
    CTeskDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.GetUndoList().empty());
    EXPECT_EQ(doc.GetLevels(), 10);
    EXPECT_EQ(doc.GetGrowBytes(), 32768);
    doc.SetTitle("Edits");
    std::vector<Bytes> images; // the document's file image after each edit
    for (int id = 1; id <= 12; ++id) {
        AddPoints(doc, id, 1);
        images.push_back(doc_test::StoreDocument(doc));
        EXPECT_TRUE(doc.IsModified());
    }
    ASSERT_EQ(doc.GetUndoList().size(), 11u);
    EXPECT_TRUE(doc.GetRedoList().empty());
    // Newest first; the first edit's snapshot is gone.
    int edit = 12;
    for (const auto& state : doc.GetUndoList()) {
        SCOPED_TRACE(edit);
        EXPECT_STREQ(state->GetDescription(), "Dodavanje tacke");
        EXPECT_EQ(StateBytes(*state), images[static_cast<std::size_t>(edit - 1)]);
        --edit;
    }
    EXPECT_EQ(edit, 1);

    // A snapshot restores the document of its moment byte for byte: the state after the fourth edit
    // (eighth from the front) gives back four points and the same image.
    auto it = doc.GetUndoList().begin();
    std::advance(it, 8);
    CTeskDoc restored;
    model_test::Load(StateBytes(**it), [&](CArchive& ar) { restored.Serialize(ar); });
    EXPECT_EQ(restored.m_GeoData.GetPointCount(), 4);
    EXPECT_STREQ(restored.GetTitle(), "Edits");
    EXPECT_EQ(doc_test::StoreDocument(restored), images[3]);
}

TEST(TeskDocUndo, DisabledUndoTravelsInTheFileAndTakesNoSnapshots) {
    ScratchDir scratch("tesk_doc");
    CTeskDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_bUndoEnabled, 1);
    doc.m_bUndoEnabled = 0;
    AddPoints(doc, 1, 2);
    EXPECT_TRUE(doc.GetUndoList().empty());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.OnSaveDocument("off.tsk"));

    CTeskDoc loaded;
    EXPECT_EQ(loaded.m_bUndoEnabled, 0);
    loaded.m_bUndoEnabled = 1;
    ASSERT_TRUE(loaded.OnOpenDocument("off.tsk"));
    EXPECT_EQ(loaded.m_bUndoEnabled, 0);
    // The open's own snapshot is taken whatever the flag; later edits take none.
    ASSERT_EQ(loaded.GetUndoList().size(), 1u);
    AddPoints(loaded, 3, 3);
    EXPECT_EQ(loaded.GetUndoList().size(), 1u);
    EXPECT_EQ(loaded.m_GeoData.GetPointCount(), 5);
}

TEST(TeskDocViews, EditsNotifyEveryViewOnlyWhileTheNotifyFlagIsSet) {
    ScratchDir scratch("tesk_doc");
    CTeskDoc doc;
    RecordingView first, second;
    doc.AddView(&first);
    doc.AddView(&second);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(first.zooms, 1);
    EXPECT_EQ(second.zooms, 1);
    EXPECT_TRUE(first.posted.empty());
    // The new document's workplane is the world's XY plane.
    EXPECT_EQ(doc.m_Workplane.m_Transform, Math3d::M4x4());
    EXPECT_EQ(doc.m_Workplane.m_InvTransform, Math3d::M4x4());

    AddPoints(doc, 1, 1);
    for (RecordingView* view : {&first, &second}) {
        ASSERT_EQ(view->posted.size(), 1u);
        EXPECT_EQ(view->posted[0].message, WM_USER + 102u);
        EXPECT_EQ(view->posted[0].wParam, 0u);
        EXPECT_EQ(view->posted[0].lParam, 0);
        // Every view's post is followed by an update of all views.
        EXPECT_EQ(view->updates, 2);
    }

    doc.m_nNotify = 0;
    doc.SetModifiedFlag(FALSE);
    AddPoints(doc, 2, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoList().size(), 2u);
    EXPECT_EQ(first.posted.size(), 1u);
    EXPECT_EQ(second.posted.size(), 1u);
    EXPECT_EQ(first.updates, 2);

    // Opening a file asks the first view, and only it, to zoom to the model.
    doc.m_nNotify = 1;
    ASSERT_TRUE(doc.OnSaveDocument("views.tsk"));
    first.posted.clear();
    ASSERT_TRUE(doc.OnOpenDocument("views.tsk"));
    ASSERT_EQ(first.posted.size(), 1u);
    EXPECT_EQ(first.posted[0].message, 0x0111u);
    EXPECT_EQ(first.posted[0].wParam, 32944u);
    EXPECT_EQ(second.posted.size(), 1u);
    // Open does not empty the snapshot lists.
    EXPECT_EQ(doc.GetUndoList().size(), 3u);
}

} // namespace

namespace {

TEST(TeskDocCreation, ByRunTimeClassWithTheDefaultDisplaySettings) {
    std::unique_ptr<CObject> object(RUNTIME_CLASS(CTeskDoc)->CreateObject());
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->IsKindOf(RUNTIME_CLASS(CFEMDoc)));
    auto& doc = static_cast<CTeskDoc&>(*object);
    EXPECT_EQ(doc.m_bUndoEnabled, 0);
    EXPECT_TRUE(doc.GetUndoList().empty());
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_ViewOptions.m_Entities.GetSize(), 14);
    EXPECT_EQ(doc.m_ResultOptions.m_nCurrentStep, 1u);
    EXPECT_EQ(doc.m_CustomViews.GetSize(), 0);
    EXPECT_EQ(doc.m_Workplane.m_Frame.GetAxisZ(), Math3d::M3d(0, 0, 1));
}

} // namespace

// The document file: a failed save never destroys the older file and leaves the document modified;
// a file that cannot be read is reported with its name and the offset where the reading stopped.
#include "platform/core/archive.h"
#include "platform/core/document.h"
#include "platform/core/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CNumbersDoc : public CDocument {
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << static_cast<int>(m_values.size());
            for (int v : m_values)
                ar << v;
        } else {
            int count = 0;
            ar >> count;
            for (int i = 0; i < count; ++i) {
                int v = 0;
                ar >> v;
                m_values.push_back(v);
            }
        }
    }
    void DeleteContents() override { m_values.clear(); }
    std::vector<int> m_values;
};

class Sink : public platform::MessageSink {
public:
    int Show(const CString& text, const CString&, UINT) override {
        messages.emplace_back(text.GetString());
        return IDOK;
    }
    std::vector<std::string> messages;
};

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DocumentFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("document_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    Sink sink;
    platform::ScopedMessageSink scoped{sink};
};

TEST_F(DocumentFile, SaveReplacesTheFileWholeAndLeavesNoScratchFile) {
    CNumbersDoc doc;
    doc.m_values = {1, 2, 3};
    doc.SetModifiedFlag(TRUE);
    const fs::path target = dir / "model.tsk";
    std::ofstream(target) << "an older, longer file than the new one will be";
    ASSERT_TRUE(doc.OnSaveDocument(target.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(fs::file_size(target), 16u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    CNumbersDoc back;
    EXPECT_TRUE(back.OnOpenDocument(target.c_str()));
    EXPECT_EQ(back.m_values, doc.m_values);
    EXPECT_TRUE(sink.messages.empty());
}

// A folder the save cannot write into (for the superuser, whom permissions do not stop, the scratch
// file's place is taken by a folder).
TEST_F(DocumentFile, AFailedSaveKeepsTheOlderFileAndTheModifiedFlag) {
    const fs::path target = dir / "model.tsk";
    std::ofstream(target) << "the older file";
    if (::geteuid() == 0)
        fs::create_directories(dir / "model.tsk.saving");
    else
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    CNumbersDoc doc;
    doc.m_values = {7};
    doc.SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc.OnSaveDocument(target.c_str()));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Contents(target), "the older file");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].rfind("Can not save file.\n" + target.string() + "\n", 0), 0u)
        << sink.messages[0];
}

TEST_F(DocumentFile, AFileThatCannotBeReadIsNamedWithTheOffset) {
    CNumbersDoc doc;
    doc.m_values = {1, 2, 3};
    const fs::path target = dir / "model.tsk";
    ASSERT_TRUE(doc.OnSaveDocument(target.c_str()));
    fs::resize_file(target, 10); // the count and one and a half values
    CNumbersDoc other;
    other.m_values = {9};
    const CString error = other.ReadDocumentFile(target.c_str());
    const std::string text(error.GetString());
    EXPECT_EQ(text.rfind("Unexpected file format.\n" + target.string() + "\n", 0), 0u) << text;
    EXPECT_NE(text.find("stopped at byte 10 of 10"), std::string::npos) << text;
    EXPECT_TRUE(other.m_values.empty());
    EXPECT_TRUE(other.GetPathName().IsEmpty());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(std::string(other.ReadDocumentFile((dir / "none").c_str()).GetString()),
              "Can not open file.\n" + (dir / "none").string());
}

} // namespace

// The settings store and the recent-file list kept in it.
#include "platform/core/profile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A store the test can read, which refuses writes when told to.
class MapStore : public platform::ProfileStore {
public:
    CString GetString(const char* section, const char* entry, const char* defaultValue) override {
        const auto it = values.find(std::string(section) + "/" + entry);
        return it == values.end() ? CString(defaultValue) : CString(it->second);
    }
    bool WriteString(const char* section, const char* entry, const char* value) override {
        const std::string key = std::string(section) + "/" + entry;
        if (!value || !*value)
            values.erase(key);
        else
            values[key] = value;
        return true;
    }
    std::map<std::string, std::string> values;
};

class ScopedStore {
public:
    explicit ScopedStore(platform::ProfileStore& store) : m_previous(platform::SetProfileStore(&store)) {}
    ~ScopedStore() { platform::SetProfileStore(m_previous); }

private:
    platform::ProfileStore* m_previous;
};

std::vector<std::string> Entries(const CRecentFileList& list) {
    std::vector<std::string> out;
    for (const CString& e : list.GetEntries())
        out.push_back(e.str());
    return out;
}

} // namespace

TEST(RecentFileList, NewestFirstWithoutRepeatsAndAtMostItsSize) {
    CRecentFileList list(4);
    for (const char* path : {"/a", "/b", "/c", "/b", "/d", "/e"})
        list.Add(path);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/e", "/d", "/b", "/c"}));
    list.Add("");
    EXPECT_EQ(list.GetEntries().size(), 4u);
}

TEST(RecentFileList, IsKeptInTheProfileUnderItsSection) {
    MapStore store;
    ScopedStore scoped(store);
    store.values["Recent File List/File4"] = "/stale";
    CRecentFileList list(4);
    list.Add("/x.fem");
    list.Add("/y.fem");
    list.WriteList();
    EXPECT_EQ(store.values, (std::map<std::string, std::string>{{"Recent File List/File1", "/y.fem"},
                                                                {"Recent File List/File2", "/x.fem"}}));
    // Read back, with a repeated entry in the profile taken once.
    store.values["Recent File List/File3"] = "/y.fem";
    CRecentFileList again(4);
    again.ReadList();
    EXPECT_EQ(Entries(again), (std::vector<std::string>{"/y.fem", "/x.fem"}));
}

TEST(ProfileStore, WithoutAStoreTheSettingsLiveInMemory) {
    platform::ProfileStore& memory = platform::GetProfileStore();
    EXPECT_EQ(memory.GetString("S", "E", "default"), "default");
    EXPECT_TRUE(memory.WriteString("S", "E", "value"));
    EXPECT_EQ(memory.GetString("S", "E", "default"), "value");
    memory.WriteString("S", "E", "");
    EXPECT_EQ(memory.GetString("S", "E", "gone"), "gone");
}

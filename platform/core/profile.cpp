#include "platform/core/profile.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace platform {
namespace {

class MemoryProfileStore : public ProfileStore {
public:
    CString GetString(const char* section, const char* entry, const char* defaultValue) override {
        const auto it = m_values.find({section, entry});
        return it == m_values.end() ? CString(defaultValue) : it->second;
    }
    bool WriteString(const char* section, const char* entry, const char* value) override {
        if (!value || !*value)
            m_values.erase({section, entry});
        else
            m_values[{section, entry}] = value;
        return true;
    }

private:
    std::map<std::pair<std::string, std::string>, CString> m_values;
};

ProfileStore* g_store = nullptr;

} // namespace

ProfileStore* SetProfileStore(ProfileStore* store) {
    ProfileStore* previous = g_store;
    g_store = store;
    return previous;
}

ProfileStore& GetProfileStore() {
    static MemoryProfileStore memory;
    return g_store ? *g_store : memory;
}

} // namespace platform

CRecentFileList::CRecentFileList(int size, const char* section, const char* entryFormat)
    : m_nSize(std::max(size, 0)), m_strSection(section), m_strEntryFormat(entryFormat) {}

CString CRecentFileList::EntryName(int index) const {
    CString name;
    name.Format(m_strEntryFormat, index + 1);
    return name;
}

void CRecentFileList::Add(const char* path) {
    if (!path || !*path || m_nSize == 0)
        return;
    const CString entry(path);
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
    m_entries.insert(m_entries.begin(), entry);
    if (static_cast<int>(m_entries.size()) > m_nSize)
        m_entries.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::ReadList() {
    m_entries.clear();
    platform::ProfileStore& store = platform::GetProfileStore();
    for (int i = 0; i < m_nSize; ++i) {
        const CString value = store.GetString(m_strSection, EntryName(i), "");
        if (!value.IsEmpty() && std::find(m_entries.begin(), m_entries.end(), value) == m_entries.end())
            m_entries.push_back(value);
    }
}

void CRecentFileList::WriteList() const {
    platform::ProfileStore& store = platform::GetProfileStore();
    for (int i = 0; i < m_nSize; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        store.WriteString(m_strSection, EntryName(i), k < m_entries.size() ? m_entries[k].GetString() : "");
    }
}

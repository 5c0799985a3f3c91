// The application's settings: named strings in sections, kept by the installed store (the window
// layer keeps them in a file under the user's configuration folder; without a store they live in
// memory for the run). The recent-file list is kept there.
#pragma once

#include "platform/core/string.h"

#include <vector>

namespace platform {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    // The value of the entry, or the default when the entry does not exist.
    virtual CString GetString(const char* section, const char* entry, const char* defaultValue) = 0;
    // Sets the entry; an empty value removes it. False when the store cannot be written.
    virtual bool WriteString(const char* section, const char* entry, const char* value) = 0;
};

// Installs the store used from now on (null: the in-memory one); returns the one it replaces.
ProfileStore* SetProfileStore(ProfileStore* store);
ProfileStore& GetProfileStore();

} // namespace platform

// The most recently opened or saved documents, newest first, at most the list's size; "File1" ...
// of the section "Recent File List".
class CRecentFileList {
public:
    explicit CRecentFileList(int size = 4, const char* section = "Recent File List",
                             const char* entryFormat = "File%d");

    // Puts the path first; an entry of the same path moves up instead of appearing twice.
    void Add(const char* path);
    // Replaces the list by the entries of the profile; WriteList stores it back.
    void ReadList();
    void WriteList() const;

    int GetSize() const { return m_nSize; }
    const std::vector<CString>& GetEntries() const { return m_entries; }

private:
    CString EntryName(int index) const;

    int m_nSize;
    CString m_strSection;
    CString m_strEntryFormat;
    std::vector<CString> m_entries;
};

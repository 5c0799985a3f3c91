// COXUndo: whole-document undo snapshots. Each snapshot is the document's archive image in memory,
// taken through the owner's own archiving, so a snapshot is exactly what the document file would
// hold at that moment. The undo list keeps the newest snapshot first; the redo list is emptied by
// every new snapshot.
#pragma once

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/string.h"

#include <list>
#include <memory>

// One snapshot: the archive image and the label of the edit that led to it.
class COXUndoState {
public:
    COXUndoState(std::unique_ptr<CMemFile> file, const char* description)
        : m_pFile(std::move(file)), m_strDescription(description) {}

    CMemFile& GetFile() { return *m_pFile; }
    const CMemFile& GetFile() const { return *m_pFile; }
    const CString& GetDescription() const { return m_strDescription; }

private:
    std::unique_ptr<CMemFile> m_pFile;
    CString m_strDescription;
};

class COXUndo {
public:
    using StateList = std::list<std::unique_ptr<COXUndoState>>;

    // levels: snapshots kept beyond the newest one; growBytes: growth step of the memory files;
    // flag: kept as given, nothing reads it.
    COXUndo(int levels, int growBytes, int flag);
    virtual ~COXUndo() = default;
    COXUndo(const COXUndo&) = delete;
    COXUndo& operator=(const COXUndo&) = delete;

    // The owner's archiving and emptying.
    virtual void Serialize(CArchive& ar) = 0;
    virtual void DeleteContents() = 0;

    // Archives the owner into a new snapshot at the front of the undo list; drops the oldest one
    // when the list already holds more than the level count, and empties the redo list. A memory
    // shortage raises CMemoryException and leaves the lists as they were.
    void SaveState(const char* description);

    const StateList& GetUndoList() const { return m_UndoList; }
    const StateList& GetRedoList() const { return m_RedoList; }
    int GetLevels() const { return m_nLevels; }
    int GetGrowBytes() const { return m_nGrowBytes; }

protected:
    int m_nLevels;
    int m_nGrowBytes;
    int m_nFlag;
    StateList m_UndoList;
    StateList m_RedoList;
    CString m_strUndo = "Undo";
    CString m_strRedo = "Redo";
    CString m_strUndoKey = "Ctrl+Z";
    CString m_strRedoKey = "Ctrl+Y";
};

#include "gui/document/undo.h"

#include "platform/core/exceptions.h"

#include <new>

COXUndo::COXUndo(int levels, int growBytes, int flag)
    : m_nLevels(levels), m_nGrowBytes(growBytes), m_nFlag(flag) {}

void COXUndo::SaveState(const char* description) {
    std::unique_ptr<COXUndoState> state;
    try {
        auto file = std::make_unique<CMemFile>(static_cast<UINT>(m_nGrowBytes > 0 ? m_nGrowBytes : 1024));
        state = std::make_unique<COXUndoState>(std::move(file), description ? description : "");
        CMemFile& memory = state->GetFile();
        memory.SeekToBegin();
        CArchive ar(&memory, CArchive::store, 4096);
        Serialize(ar);
        ar.Close();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    try {
        m_UndoList.push_front(std::move(state));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    // The list held more than the level count before this snapshot: the oldest goes.
    if (static_cast<long long>(m_UndoList.size()) > static_cast<long long>(m_nLevels) + 1)
        m_UndoList.pop_back();
    m_RedoList.clear();
}

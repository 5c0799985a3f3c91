// CRecordTable: the shape shared by the document's keyed tables of records held in place (materials,
// functions, load sets, constraint sets): the records in insertion order, a map from record id to array
// index and the largest id ever added. Each table archives these parts in its own order.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/serializable_array.h"

template <class TYPE> class CRecordTable {
public:
    using IdMap = CMap<UINT, UINT, UINT, UINT>;

    explicit CRecordTable(INT_PTR growBy) : m_Map(10) { m_Records.SetSize(0, growBy); }
    CRecordTable(const CRecordTable&) = delete;
    CRecordTable& operator=(const CRecordTable&) = delete;

    INT_PTR GetSize() const { return m_Records.GetSize(); }
    TYPE& operator[](INT_PTR i) { return m_Records[i]; }
    const TYPE& operator[](INT_PTR i) const { return m_Records[i]; }

    int Has(int id) const {
        UINT index;
        return m_Map.Lookup(static_cast<UINT>(id), index) ? 1 : 0;
    }
    // Appends a copy, maps its id to the new index (replacing an earlier mapping of the id) and raises
    // the largest id.
    INT_PTR Add(const TYPE& record) {
        TYPE copy(record);
        const INT_PTR index = m_Records.Add(copy);
        m_Map[static_cast<UINT>(record.m_nID)] = static_cast<UINT>(index);
        if (record.m_nID > m_nMaxID)
            m_nMaxID = record.m_nID;
        return index;
    }
    // The record of the id; an id that is not mapped, or maps outside the array, raises
    // CInvalidArgException.
    TYPE& Get(int id) {
        UINT index;
        if (!m_Map.Lookup(static_cast<UINT>(id), index))
            AfxThrowInvalidArgException("id not in the table");
        return m_Records[static_cast<INT_PTR>(index)];
    }
    const TYPE& Get(int id) const { return const_cast<CRecordTable*>(this)->Get(id); }

    void RemoveAll() { m_Records.RemoveAll(); }
    // The records and the map; the largest id stays.
    void Clear() {
        RemoveAll();
        m_Map.RemoveAll();
    }

    CArraySerializable<TYPE, TYPE&> m_Records;
    IdMap m_Map;
    int m_nMaxID = 0;
};

// Refuses a loaded table whose id map names an entry past its records: every later lookup of that
// id would fail. what names the records in the message ("load set", "material").
template <class TYPE> void CheckIdMap(const CArchive& ar, const CRecordTable<TYPE>& table, const char* what) {
    const INT_PTR count = table.GetSize();
    for (auto* pair = table.m_Map.PGetFirstAssoc(); pair; pair = table.m_Map.PGetNextAssoc(pair)) {
        if (static_cast<INT_PTR>(pair->value) >= count) {
            CString problem;
            problem.Format("the %s table names %s %u at entry %u, which it does not have (it has %d)", what,
                           what, pair->key, pair->value, static_cast<int>(count));
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName, problem);
        }
    }
}

// Refuses a loaded table of sets whose id map names a set it does not hold (an entry past its sets,
// or a set of another id: the program maps every set by its own id) or whose current set is not in
// the map: the export and every operation on the current set would fail.
template <class TYPE>
void CheckSetTable(const CArchive& ar, const CRecordTable<TYPE>& table, int currentSet, const char* what) {
    CheckIdMap(ar, table, what);
    CString problem;
    for (auto* pair = table.m_Map.PGetFirstAssoc(); pair && problem.IsEmpty();
         pair = table.m_Map.PGetNextAssoc(pair)) {
        const int id = table[static_cast<INT_PTR>(pair->value)].m_nID;
        if (static_cast<UINT>(id) != pair->key)
            problem.Format("the %s table names %s %u at entry %u, which holds %s %d", what, what, pair->key,
                           pair->value, what, id);
    }
    if (problem.IsEmpty() && !table.Has(currentSet))
        problem.Format("the current %s %d is not in the %s table", what, currentSet, what);
    if (!problem.IsEmpty())
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName, problem);
}

// The archive of a table of sets with a current set (load sets, constraint sets): the id map, the
// largest id, the current set id, a 4-byte count and each set. Loading replaces the sets and the map,
// and refuses a table whose map or current set names a set it does not hold.
template <class TYPE>
void SerializeSetTable(CArchive& ar, CRecordTable<TYPE>& table, int& currentSet, const char* what) {
    if (ar.IsLoading())
        table.Clear();
    table.m_Map.Serialize(ar);
    if (ar.IsStoring())
        ar << table.m_nMaxID << currentSet;
    else
        ar >> table.m_nMaxID >> currentSet;
    table.m_Records.Serialize(ar);
    if (ar.IsLoading())
        CheckSetTable(ar, table, currentSet, what);
}

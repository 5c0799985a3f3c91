// CMappedArray: records held by value in an array, with a map from record id to array index. The map
// is the one way to find a record by id.
#pragma once

#include "platform/core/collections.h"

// The key of a record: its id, or the step number of a result set.
template <class T> UINT MappedArrayKey(const T& record) {
    if constexpr (requires { record.m_nID; })
        return static_cast<UINT>(record.m_nID);
    else
        return static_cast<UINT>(record.m_nStep);
}

template <class TYPE, class ARG_TYPE> class CMappedArray : public CObject {
public:
    CMappedArray() : m_Map(10) {}
    CMappedArray(INT_PTR growBy, UINT hashSize) : m_Map(10) {
        m_Array.SetSize(0, growBy);
        m_Map.InitHashTable(hashSize);
    }
    ~CMappedArray() override { m_Map.RemoveAll(); }

    INT_PTR GetSize() const { return m_Array.GetSize(); }
    bool IsEmpty() const { return m_Array.IsEmpty(); }
    TYPE& operator[](INT_PTR i) { return m_Array[i]; }
    const TYPE& operator[](INT_PTR i) const { return m_Array[i]; }
    TYPE& GetAt(INT_PTR i) { return m_Array[i]; }
    const TYPE& GetAt(INT_PTR i) const { return m_Array[i]; }

    // Appends a copy and maps its id to it (an id already mapped then names the new copy).
    INT_PTR Add(ARG_TYPE record) {
        INT_PTR i = m_Array.Add(record);
        m_Map[MappedArrayKey(m_Array[i])] = static_cast<UINT>(i);
        return i;
    }
    bool Has(UINT id) const {
        UINT i;
        return m_Map.Lookup(id, i) != FALSE;
    }
    // Index of the record with the id, or -1.
    INT_PTR IndexOf(UINT id) const {
        UINT i;
        return m_Map.Lookup(id, i) ? static_cast<INT_PTR>(i) : -1;
    }
    // The record with the id; an id not in the map raises CInvalidArgException.
    TYPE& Lookup(UINT id) {
        UINT i;
        if (!m_Map.Lookup(id, i))
            AfxThrowInvalidArgException("id not in the table");
        return m_Array[static_cast<INT_PTR>(i)];
    }
    const TYPE& Lookup(UINT id) const { return const_cast<CMappedArray*>(this)->Lookup(id); }

    // Empties array and map; the growth step and the hash-table size are kept.
    void RemoveAll() {
        m_Array.RemoveAll();
        m_Map.RemoveAll();
    }
    // Empties the map, sizes its hash table (100 buckets up to 100 records, else 1.2 a record) and maps
    // every record.
    void RebuildMap() {
        m_Map.RemoveAll();
        INT_PTR n = m_Array.GetSize();
        m_Map.InitHashTable(n <= 100 ? 100u : static_cast<UINT>(static_cast<double>(n) * 1.2));
        for (INT_PTR i = 0; i < n; ++i)
            m_Map[MappedArrayKey(m_Array[i])] = static_cast<UINT>(i);
    }

    void Serialize(CArchive& ar) override { m_Array.Serialize(ar); }

    CArray<TYPE, ARG_TYPE> m_Array;
    CMap<UINT, UINT, UINT, UINT> m_Map;
};

// CFuncData: the document's time functions, HFunctions records in insertion order with an id map.
#pragma once

#include "gui/analysis/functions.h"
#include "gui/model/record_table.h"

class CModelData;

class CFuncData : public CObject {
    DECLARE_SERIAL(CFuncData)
public:
    CFuncData() : m_Table(5) {}
    ~CFuncData() override = default;

    // The largest id, a 4-byte count and each record, then the id map.
    void Serialize(CArchive& ar) override;

    int HasId(int id) const { return m_Table.Has(id); }
    // Appends a copy and maps its id (no duplicate check: a second record of an id takes the map).
    void AddFunction(const HFunctions& function) { m_Table.Add(function); }
    // The record of the id; an id not in the table raises CInvalidArgException.
    HFunctions& GetFunctionById(int id) { return m_Table.Get(id); }
    const HFunctions& GetFunctionById(int id) const { return m_Table.Get(id); }
    INT_PTR GetSize() const { return m_Table.GetSize(); }
    HFunctions& GetAt(INT_PTR i) { return m_Table[i]; }
    const HFunctions& GetAt(INT_PTR i) const { return m_Table[i]; }
    int GetMaxId() const { return m_Table.m_nMaxID; }

    void RemoveAll() { m_Table.RemoveAll(); }
    // Records and map; the largest id stays until ResetLargestId.
    void Clear() { m_Table.Clear(); }
    void ResetLargestId() { m_Table.m_nMaxID = 0; }
    // Replaces the analysis model's functions by copies of every record.
    void FillModelData(CModelData& model) const;

    CRecordTable<HFunctions> m_Table;
};

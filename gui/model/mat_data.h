// CMatData: the document's materials, HMaterial records in insertion order with an id map.
#pragma once

#include "gui/analysis/material.h"
#include "gui/model/record_table.h"

class CModelData;

class CMatData : public CObject {
    DECLARE_SERIAL(CMatData)
public:
    CMatData() : m_Table(5) {}
    ~CMatData() override = default;

    // The id map, the largest id, a 4-byte count and each record.
    void Serialize(CArchive& ar) override;

    int HasId(int id) const { return m_Table.Has(id); }
    // Appends a copy and maps its id (no duplicate check: a second record of an id takes the map).
    void AddMaterial(const HMaterial& material) { m_Table.Add(material); }
    // The record of the id; an id not in the table raises CInvalidArgException.
    HMaterial& GetMaterialById(int id) { return m_Table.Get(id); }
    const HMaterial& GetMaterialById(int id) const { return m_Table.Get(id); }
    INT_PTR GetSize() const { return m_Table.GetSize(); }
    HMaterial& GetAt(INT_PTR i) { return m_Table[i]; }
    const HMaterial& GetAt(INT_PTR i) const { return m_Table[i]; }
    int GetMaxId() const { return m_Table.m_nMaxID; }

    void RemoveAll() { m_Table.RemoveAll(); }
    // Records and map; the largest id stays until ResetLargestId.
    void Clear() { m_Table.Clear(); }
    void ResetLargestId() { m_Table.m_nMaxID = 0; }
    // Replaces the analysis model's materials by copies of every record.
    void FillModelData(CModelData& model) const;

    CRecordTable<HMaterial> m_Table;
};

// CPropData: the document's element properties, owned HProperties records in insertion order with an
// id map.
#pragma once

#include "gui/analysis/model_records.h"
#include "platform/core/collections.h"

class CModelData;

class CPropData : public CObject {
    DECLARE_SERIAL(CPropData)
public:
    using IdMap = CMap<UINT, UINT, UINT, UINT>;

    CPropData();
    ~CPropData() override;
    CPropData(const CPropData&) = delete;
    CPropData& operator=(const CPropData&) = delete;

    // The records as an object array (class header "HProperties"), the id map, the largest id.
    // Loading first empties the table; an object that is not a property is a damaged file.
    void Serialize(CArchive& ar) override;

    int HasId(int id) const {
        UINT index;
        return m_Map.Lookup(static_cast<UINT>(id), index) ? 1 : 0;
    }
    // Appends a copy and maps its id (no duplicate check: a second record of an id takes the map).
    void AddProperty(const HProperties& property);
    // The record of the id; an id not in the table raises CInvalidArgException.
    HProperties& GetPropertyById(int id) const;
    int GetNextId() const { return m_nMaxID + 1; }
    INT_PTR GetSize() const { return m_Properties.GetSize(); }
    HProperties& GetAt(INT_PTR i) const { return *static_cast<HProperties*>(m_Properties[i]); }
    int GetMaxId() const { return m_nMaxID; }
    // True when a property names the material.
    bool IsMaterialUsed(int materialId) const;

    // Deletes every record.
    void RemoveAll();
    // Records and map; the largest id stays until ResetLargestId.
    void Clear();
    void ResetLargestId() { m_nMaxID = 0; }
    // Replaces the analysis model's properties by copies of every record.
    void FillModelData(CModelData& model) const;

    CObArray m_Properties; // owned HProperties
    IdMap m_Map;
    int m_nMaxID = 0;
};

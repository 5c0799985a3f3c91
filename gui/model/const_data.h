// CConstData: the document's constraint sets (HConstraints held in place, with an id map) and the
// current set that the constraint operations work on.
#pragma once

#include "gui/analysis/model_records.h"
#include "gui/model/record_table.h"

class CModelData;

class CConstData : public CObject {
    DECLARE_SERIAL(CConstData)
public:
    CConstData() : m_Table(1) {}
    ~CConstData() override = default;

    // The id map, the largest id, the current set id, a 4-byte count and each constraint set.
    void Serialize(CArchive& ar) override;

    int HasId(int id) const { return m_Table.Has(id); }
    // Appends a copy and maps its id (no duplicate check: a second set of an id takes the map).
    void AddConstraintSet(const HConstraints& set) { m_Table.Add(set); }
    // The set of the id; an id not in the table raises CInvalidArgException.
    HConstraints& GetConstraintSetById(int id) { return m_Table.Get(id); }
    INT_PTR GetSize() const { return m_Table.GetSize(); }
    HConstraints& GetAt(INT_PTR i) { return m_Table[i]; }
    const HConstraints& GetAt(INT_PTR i) const { return m_Table[i]; }
    int GetMaxId() const { return m_Table.m_nMaxID; }
    int GetNextId() const { return m_Table.m_nMaxID + 1; }
    void SetCurrentSet(int id) { m_nCurrentSet = id; }
    int GetCurrentSetId() const { return m_nCurrentSet; }
    // The current set; a current id not in the table raises CInvalidArgException.
    HConstraints& GetCurrentSet() { return m_Table.Get(m_nCurrentSet); }
    // Copies the 11 global degree-of-freedom flags into the current set.
    void SetCurrentGlobalFlags(const int flags[11]) { GetCurrentSet().SetDofFlags(flags); }

    void RemoveAll() { m_Table.RemoveAll(); }
    // Sets and map; the largest id and the current set stay.
    void Clear() { m_Table.Clear(); }
    // Largest id and current set to 0.
    void ResetIds() {
        m_Table.m_nMaxID = 0;
        m_nCurrentSet = 0;
    }
    // Replaces the analysis model's constraint sets by a copy of the set of the id (none when the
    // table has no such set).
    void FillModelData(CModelData& model, int setId) const;

    CRecordTable<HConstraints> m_Table;
    int m_nCurrentSet = 0;
};

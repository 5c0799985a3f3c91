// CLoadData: the document's load sets (HLoads held in place, with an id map) and the current set that
// the load operations work on.
#pragma once

#include "gui/analysis/load_records.h"
#include "gui/model/record_table.h"
#include "gui/model/selection.h"

class CModelData;

class CLoadData : public CObject {
    DECLARE_SERIAL(CLoadData)
public:
    using IdMap = CMap<UINT, UINT, UINT, UINT>;

    CLoadData() : m_Table(1) {}
    ~CLoadData() override = default;

    // The id map, the largest id, the current set id, a 4-byte count and each load set.
    void Serialize(CArchive& ar) override;

    int HasLoadSet(int id) const { return m_Table.Has(id); }
    // Appends a copy and maps its id (no duplicate check: a second set of an id takes the map).
    void AddLoadSet(const HLoads& set) { m_Table.Add(set); }
    // The set of the id; an id not in the table raises CInvalidArgException.
    HLoads& GetLoadSetById(int id) { return m_Table.Get(id); }
    INT_PTR GetSize() const { return m_Table.GetSize(); }
    HLoads& GetAt(INT_PTR i) { return m_Table[i]; }
    const HLoads& GetAt(INT_PTR i) const { return m_Table[i]; }
    int GetMaxId() const { return m_Table.m_nMaxID; }
    int GetNextId() const { return m_Table.m_nMaxID + 1; }
    void SetCurrentSet(int id) { m_nCurrentSet = id; }
    int GetCurrentSetId() const { return m_nCurrentSet; }

    void RemoveAll() { m_Table.RemoveAll(); }
    // Sets and map; the largest id and the current set stay.
    void Clear() { m_Table.Clear(); }
    // Largest id and current set to 0.
    void ResetIds() {
        m_Table.m_nMaxID = 0;
        m_nCurrentSet = 0;
    }
    // Replaces the analysis model's load sets by a copy of the set of the id (none when the table has
    // no such set).
    void FillModelData(CModelData& model, int setId) const;

    // The current set and its loads; a current id not in the table raises CInvalidArgException.
    HLoads& GetCurrentLoadSet() { return m_Table.Get(m_nCurrentSet); }
    void AddStructLoad(const StructLoad& load);
    int GetStructLoadCount() { return static_cast<int>(GetCurrentLoadSet().m_Loads.GetSize()); }
    StructLoad& GetStructLoad(int index) { return GetCurrentLoadSet().m_Loads[index]; }
    void RemoveStructLoad(int index) { GetCurrentLoadSet().m_Loads.RemoveAt(index); }
    // For every node item while the load is of a node type, and every element item (codes 11 to 14)
    // while it is of an element type, appends a copy of the load on that entity to the current set.
    void AddLoadsOnSelection(const CSelection& selection, const StructLoad& load);
    // Removes from the current set the node loads and nodal temperatures of the node items and the
    // element loads of the element items of code 11.
    void RemoveLoadsOnSelection(const CSelection& selection);

    static bool IsNodalLoadType(int type) {
        return type == 1 || type == 2 || type == 7 || type == 13 || type == 51 || type == 52;
    }
    static bool IsElementLoadType(int type) { return type == 11 || type == 14 || type == 150; }
    // A component of the force (moment) vector above 1e-5 in magnitude.
    static bool HasForce(const StructLoad& load);
    static bool HasMoment(const StructLoad& load);

    // In every set, removes the node loads whose node and the element loads whose element the mesh
    // (anything with HasNode and HasElement by id) no longer has. The current set is kept.
    template <class Mesh> void RemoveLoadsOfMissingEntities(const Mesh& mesh);
    // In every set, loads of types 1, 2 and 7 take their node's new id; one whose node is not in the
    // map is removed. Loads of other types keep their ids.
    void RemapLoadNodes(const IdMap& oldToNew);
    // In every set, nodal temperatures take their node's new id; one whose node is not in the map is
    // removed, since no node carries its id any more.
    void RemapTemperatureNodes(const IdMap& oldToNew);

    CRecordTable<HLoads> m_Table;
    int m_nCurrentSet = 0;
};

template <class Mesh> void CLoadData::RemoveLoadsOfMissingEntities(const Mesh& mesh) {
    const int current = m_nCurrentSet;
    for (INT_PTR s = 0; s < m_Table.GetSize(); ++s) {
        auto& loads = m_Table[s].m_Loads;
        for (INT_PTR i = loads.GetSize() - 1; i >= 0; --i) {
            const StructLoad& load = loads[i];
            if ((IsNodalLoadType(load.m_nType) && !mesh.HasNode(load.m_nEntity)) ||
                (IsElementLoadType(load.m_nType) && !mesh.HasElement(load.m_nEntity)))
                loads.RemoveAt(i);
        }
    }
    m_nCurrentSet = current;
}

#include "gui/model/load_data.h"

#include "gui/analysis/model_data.h"

#include <cmath>

IMPLEMENT_SERIAL(CLoadData, CObject, VERSIONABLE_SCHEMA | 0)

void CLoadData::Serialize(CArchive& ar) {
    SerializeSetTable(ar, m_Table, m_nCurrentSet, "load set");
}

void CLoadData::FillModelData(CModelData& model, int setId) const {
    model.m_Loads.RemoveAll();
    if (!m_Table.Has(setId))
        return;
    HLoads copy(m_Table.Get(setId));
    model.AddLoad(copy);
}

void CLoadData::AddStructLoad(const StructLoad& load) {
    StructLoad copy(load);
    GetCurrentLoadSet().m_Loads.Add(copy);
}

void CLoadData::AddLoadsOnSelection(const CSelection& selection, const StructLoad& load) {
    HLoads& set = GetCurrentLoadSet();
    const bool nodal = IsNodalLoadType(load.m_nType);
    const bool element = IsElementLoadType(load.m_nType);
    for (const SelItem& item : selection.m_Items) {
        const bool onNode = item.type == SEL_NODE && nodal;
        const bool onElement = item.type >= SEL_ELEMENT && item.type <= SEL_ELEM3D && element;
        if (!onNode && !onElement)
            continue;
        StructLoad copy(load);
        copy.m_nEntity = item.id;
        set.m_Loads.Add(copy);
    }
}

void CLoadData::RemoveLoadsOnSelection(const CSelection& selection) {
    HLoads& set = GetCurrentLoadSet();
    for (const SelItem& item : selection.m_Items) {
        if (item.type != SEL_NODE && item.type != SEL_ELEMENT)
            continue;
        const bool node = item.type == SEL_NODE;
        for (INT_PTR i = set.m_Loads.GetSize() - 1; i >= 0; --i) {
            const StructLoad& load = set.m_Loads[i];
            if (load.m_nEntity == item.id &&
                (node ? IsNodalLoadType(load.m_nType) : IsElementLoadType(load.m_nType)))
                set.m_Loads.RemoveAt(i);
        }
        if (node)
            for (INT_PTR i = set.m_NodalTemps.GetSize() - 1; i >= 0; --i)
                if (set.m_NodalTemps[i].m_nID == item.id)
                    set.m_NodalTemps.RemoveAt(i);
    }
}

bool CLoadData::HasForce(const StructLoad& load) {
    for (double f : load.m_dForce)
        if (std::fabs(f) > 1e-5)
            return true;
    return false;
}

bool CLoadData::HasMoment(const StructLoad& load) {
    for (double m : load.m_dMoment)
        if (std::fabs(m) > 1e-5)
            return true;
    return false;
}

void CLoadData::RemapLoadNodes(const IdMap& oldToNew) {
    for (INT_PTR s = 0; s < m_Table.GetSize(); ++s) {
        auto& loads = m_Table[s].m_Loads;
        for (INT_PTR i = loads.GetSize() - 1; i >= 0; --i) {
            StructLoad& load = loads[i];
            if (load.m_nType != 1 && load.m_nType != 2 && load.m_nType != 7)
                continue;
            UINT id;
            if (oldToNew.Lookup(static_cast<UINT>(load.m_nEntity), id))
                load.m_nEntity = static_cast<int>(id);
            else
                loads.RemoveAt(i);
        }
    }
}

void CLoadData::RemapTemperatureNodes(const IdMap& oldToNew) {
    for (INT_PTR s = 0; s < m_Table.GetSize(); ++s) {
        auto& temps = m_Table[s].m_NodalTemps;
        for (INT_PTR i = temps.GetSize() - 1; i >= 0; --i) {
            UINT id;
            if (oldToNew.Lookup(static_cast<UINT>(temps[i].m_nID), id))
                temps[i].m_nID = static_cast<int>(id);
            else
                temps.RemoveAt(i);
        }
    }
}

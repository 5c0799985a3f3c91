#include "gui/model/mat_data.h"

#include "gui/analysis/model_data.h"

IMPLEMENT_SERIAL(CMatData, CObject, VERSIONABLE_SCHEMA | 0)

void CMatData::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        m_Table.Clear();
    m_Table.m_Map.Serialize(ar);
    if (ar.IsStoring())
        ar << m_Table.m_nMaxID;
    else
        ar >> m_Table.m_nMaxID;
    m_Table.m_Records.Serialize(ar);
    if (ar.IsLoading())
        CheckIdMap(ar, m_Table, "material");
}

void CMatData::FillModelData(CModelData& model) const {
    model.m_Materials.RemoveAll();
    for (INT_PTR i = 0; i < m_Table.GetSize(); ++i) {
        HMaterial copy(m_Table[i]);
        model.AddMaterial(copy);
    }
}

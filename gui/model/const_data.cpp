#include "gui/model/const_data.h"

#include "gui/analysis/model_data.h"

IMPLEMENT_SERIAL(CConstData, CObject, VERSIONABLE_SCHEMA | 0)

void CConstData::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        m_Table.Clear();
    m_Table.m_Map.Serialize(ar);
    if (ar.IsStoring())
        ar << m_Table.m_nMaxID << m_nCurrentSet;
    else
        ar >> m_Table.m_nMaxID >> m_nCurrentSet;
    m_Table.m_Records.Serialize(ar);
}

void CConstData::FillModelData(CModelData& model, int setId) const {
    model.m_Constraints.RemoveAll();
    if (!m_Table.Has(setId))
        return;
    HConstraints copy(m_Table.Get(setId));
    model.AddConstraint(copy);
}

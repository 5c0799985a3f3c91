#include "gui/model/const_data.h"

#include "gui/analysis/model_data.h"

IMPLEMENT_SERIAL(CConstData, CObject, VERSIONABLE_SCHEMA | 0)

void CConstData::Serialize(CArchive& ar) {
    SerializeSetTable(ar, m_Table, m_nCurrentSet, "constraint set");
}

void CConstData::FillModelData(CModelData& model, int setId) const {
    model.m_Constraints.RemoveAll();
    if (!m_Table.Has(setId))
        return;
    HConstraints copy(m_Table.Get(setId));
    model.AddConstraint(copy);
}

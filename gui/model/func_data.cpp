#include "gui/model/func_data.h"

#include "gui/analysis/model_data.h"

IMPLEMENT_SERIAL(CFuncData, CObject, VERSIONABLE_SCHEMA | 0)

void CFuncData::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        m_Table.Clear();
    if (ar.IsStoring())
        ar << m_Table.m_nMaxID;
    else
        ar >> m_Table.m_nMaxID;
    m_Table.m_Records.Serialize(ar);
    m_Table.m_Map.Serialize(ar);
    if (ar.IsLoading())
        CheckIdMap(ar, m_Table, "function");
}

void CFuncData::FillModelData(CModelData& model) const {
    model.m_Functions.RemoveAll();
    for (INT_PTR i = 0; i < m_Table.GetSize(); ++i) {
        HFunctions copy(m_Table[i]);
        model.AddFunction(copy);
    }
}

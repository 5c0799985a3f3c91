#include "gui/model/prop_data.h"

#include "gui/analysis/model_data.h"

#include <memory>
#include <unordered_set>

IMPLEMENT_SERIAL(CPropData, CObject, VERSIONABLE_SCHEMA | 0)

CPropData::CPropData() : m_Map(10) {
    m_Properties.SetSize(0, 5);
}

CPropData::~CPropData() {
    RemoveAll();
}

void CPropData::RemoveAll() {
    for (CObject* p : m_Properties)
        delete p;
    m_Properties.RemoveAll();
}

void CPropData::Clear() {
    RemoveAll();
    m_Map.RemoveAll();
}

void CPropData::AddProperty(const HProperties& property) {
    auto copy = std::make_unique<HProperties>(property);
    const INT_PTR index = m_Properties.Add(copy.get());
    copy.release();
    m_Map[static_cast<UINT>(property.m_nID)] = static_cast<UINT>(index);
    if (property.m_nID > m_nMaxID)
        m_nMaxID = property.m_nID;
}

HProperties& CPropData::GetPropertyById(int id) const {
    UINT index;
    if (!m_Map.Lookup(static_cast<UINT>(id), index))
        AfxThrowInvalidArgException("property id not in the table");
    return GetAt(static_cast<INT_PTR>(index));
}

bool CPropData::IsMaterialUsed(int materialId) const {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).m_nMaterial == materialId)
            return true;
    return false;
}

void CPropData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_Properties.Serialize(ar);
        m_Map.Serialize(ar);
        ar << m_nMaxID;
        return;
    }
    Clear();
    // Read an object at a time, each owned as soon as it exists; a null entry or a second reference
    // to a record already read is not a record of its own.
    const ULONGLONG count = ar.ReadCount();
    std::unordered_set<const CObject*> owned;
    for (ULONGLONG i = 0; i < count; ++i) {
        CObject* p = ar.ReadObject(RUNTIME_CLASS(HProperties));
        if (!p || !owned.insert(p).second)
            continue;
        m_Properties.Add(p);
    }
    m_Map.Serialize(ar);
    ar >> m_nMaxID;
}

void CPropData::FillModelData(CModelData& model) const {
    model.m_Properties.RemoveAll();
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        HProperties copy(GetAt(i));
        model.AddProperty(copy);
    }
}

#include "gui/document/custom_view.h"

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

void CCustomView::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strName << m_Quaternion.x << m_Quaternion.y << m_Quaternion.z << m_Quaternion.w << m_dScale;
    } else {
        ar >> m_strName >> m_Quaternion.x >> m_Quaternion.y >> m_Quaternion.z >> m_Quaternion.w >> m_dScale;
    }
    m_Center.Serialize(ar);
}

bool CCustomViewCollection::Find(const char* name) const {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).m_strName == name)
            return true;
    return false;
}

CCustomView& CCustomViewCollection::Get(const char* name) {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (ElementAt(i).m_strName == name)
            return ElementAt(i);
    AfxThrowInvalidArgException(CString("no custom view \"") + name + "\"");
}

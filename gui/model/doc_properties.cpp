#include "gui/model/doc_properties.h"

#include "platform/core/archive.h"

IMPLEMENT_SERIAL(CDocProperties, CObject, VERSIONABLE_SCHEMA | 0)

void CDocProperties::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_strFirst << m_strSecond;
    else
        ar >> m_strFirst >> m_strSecond;
}

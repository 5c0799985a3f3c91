#include "platform/core/collections.h"

void CObArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_data.size());
        for (CObject* object : m_data)
            ar.WriteObject(object);
    } else {
        ULONGLONG count = ar.ReadCount();
        m_data.clear();
        for (ULONGLONG i = 0; i < count; ++i)
            m_data.push_back(ar.ReadObject(nullptr));
    }
}

// CDocProperties: two text fields of the document. It has an archive routine of its own (the two
// strings in order), but the document file does not hold it.
#pragma once

#include "platform/core/object.h"
#include "platform/core/string.h"

class CDocProperties : public CObject {
    DECLARE_SERIAL(CDocProperties)
public:
    CDocProperties() = default;
    CDocProperties(const CDocProperties& other)
        : CObject(), m_strFirst(other.m_strFirst), m_strSecond(other.m_strSecond) {}
    CDocProperties& operator=(const CDocProperties& other) = default;
    ~CDocProperties() override = default;

    void Serialize(CArchive& ar) override;

    CString m_strFirst;
    CString m_strSecond;
};

// HDataBlock: the base of every record of the analysis model and of the document's tables: a source
// tag and an optional attached object that the record owns and clones with itself.
#pragma once

#include "platform/core/archive.h"
#include "platform/core/object.h"

// The class of objects that can be attached to a record: creatable by their run-time class and able
// to copy themselves from another object of their class.
class HAttachedObject : public CObject {
public:
    virtual void CopyFrom(const HAttachedObject& source) = 0;
};

// A copy of the attached object made through its run-time class; null for null. A source that is no
// HAttachedObject, or whose class cannot be created, raises CInvalidArgException.
CObject* CloneAttached(const CObject* source);

class HDataBlock : public CObject {
    DECLARE_SERIAL(HDataBlock)
public:
    HDataBlock() = default;
    HDataBlock(const HDataBlock& other);
    // Clones the source's attached object; the source tag is copied by the records' own assignments.
    HDataBlock& operator=(const HDataBlock& other);
    ~HDataBlock() override;

    void ClearData();
    // Replaces the attached object by a clone of the source (null: none). The source must be an
    // HAttachedObject of a creatable class, else CInvalidArgException.
    void SetData(const CObject* source);
    const CObject* GetData() const { return m_pData; }
    // The base archives nothing.
    void Serialize(CArchive& ar) override;

    // Dataset number of the universal-file record the record came from (15, 71, 757); 0 otherwise.
    int m_nSourceTag = 0;

private:
    CObject* m_pData = nullptr;
};

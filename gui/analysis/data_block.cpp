#include "gui/analysis/data_block.h"

#include "platform/core/exceptions.h"

#include <memory>

IMPLEMENT_SERIAL(HDataBlock, CObject, VERSIONABLE_SCHEMA | 0)

HDataBlock::HDataBlock(const HDataBlock& other) : CObject(), m_nSourceTag(other.m_nSourceTag) {
    SetData(other.m_pData);
}

HDataBlock& HDataBlock::operator=(const HDataBlock& other) {
    if (this != &other) {
        ClearData();
        if (other.m_pData)
            SetData(other.m_pData);
    }
    return *this;
}

HDataBlock::~HDataBlock() {
    ClearData();
}

void HDataBlock::ClearData() {
    delete m_pData;
    m_pData = nullptr;
}

CObject* CloneAttached(const CObject* source) {
    if (!source)
        return nullptr;
    const auto* attached = dynamic_cast<const HAttachedObject*>(source);
    if (!attached)
        AfxThrowInvalidArgException("attached object of a class that cannot copy itself");
    std::unique_ptr<CObject> copy(source->GetRuntimeClass()->CreateObject());
    auto* target = dynamic_cast<HAttachedObject*>(copy.get());
    if (!target || copy->GetRuntimeClass() != source->GetRuntimeClass())
        AfxThrowInvalidArgException("attached object of a class that cannot be created");
    target->CopyFrom(*attached);
    return copy.release();
}

void HDataBlock::SetData(const CObject* source) {
    if (source == m_pData)
        return; // its own object: clearing first would delete the source
    ClearData();
    m_pData = CloneAttached(source);
}

void HDataBlock::Serialize(CArchive&) {}

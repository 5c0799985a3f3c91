#include "gui/analysis/model_records.h"

#include "platform/core/archive_io.h"

#include <algorithm>

IMPLEMENT_SERIAL(HNodes, HDataBlock, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(HElement, HDataBlock, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(HProperties, HDataBlock, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(HConstraints, HDataBlock, VERSIONABLE_SCHEMA | 0)

using archive_io::copy_array;
using archive_io::io;

namespace {

void skip(CArchive& ar, UINT bytes) {
    BYTE scratch[32];
    ar.ReadExact(scratch, bytes);
}

void zeros(CArchive& ar, UINT bytes) {
    const BYTE scratch[32] = {};
    ar.Write(scratch, bytes);
}

} // namespace

// --- HNodes ---

HNodes& HNodes::operator=(const HNodes& o) {
    if (this == &o)
        return *this;
    HDataBlock::operator=(o);
    m_nSourceTag = o.m_nSourceTag;
    m_nID = o.m_nID;
    m_nDefinitionCS = o.m_nDefinitionCS;
    m_nDisplacementCS = o.m_nDisplacementCS;
    m_nLayer = o.m_nLayer;
    m_nColor = o.m_nColor;
    copy_array(m_nCodes, o.m_nCodes);
    m_dX = o.m_dX;
    m_dY = o.m_dY;
    m_dZ = o.m_dZ;
    m_dFourth = o.m_dFourth;
    return *this;
}

void HNodes::Serialize(CArchive& ar) {
    io(ar, m_nSourceTag);
    io(ar, m_nID);
    io(ar, m_nDefinitionCS);
    io(ar, m_nDisplacementCS);
    io(ar, m_nLayer);
    io(ar, m_nColor);
    io(ar, m_nCodes);
    io(ar, m_dX);
    io(ar, m_dY);
    io(ar, m_dZ);
    io(ar, m_dFourth);
}

// --- HElement ---

HElement& HElement::operator=(const HElement& o) {
    if (this == &o)
        return *this;
    HDataBlock::operator=(o);
    m_nSourceTag = o.m_nSourceTag;
    m_nID = o.m_nID;
    m_nColor = o.m_nColor;
    m_nProperty = o.m_nProperty;
    m_nPropertyType = o.m_nPropertyType;
    m_nShape = o.m_nShape;
    m_nLayer = o.m_nLayer;
    m_nSixth = o.m_nSixth;
    m_nReserved = o.m_nReserved;
    m_nExtra = o.m_nExtra;
    copy_array(m_nNodes, o.m_nNodes);
    copy_array(m_dVectors, o.m_dVectors);
    copy_array(m_nReservedInts, o.m_nReservedInts);
    m_ExtraNodes.Copy(o.m_ExtraNodes);
    m_dFirst = o.m_dFirst;
    m_dSecond = o.m_dSecond;
    return *this;
}

void HElement::Serialize(CArchive& ar) {
    io(ar, m_nSourceTag);
    io(ar, m_nID);
    io(ar, m_nColor);
    io(ar, m_nProperty);
    io(ar, m_nPropertyType);
    io(ar, m_nShape);
    io(ar, m_nLayer);
    io(ar, m_nSixth);
    io(ar, m_nReserved);
    io(ar, m_nNodes);
    io(ar, m_dVectors);
    io(ar, m_nReservedInts);
    io(ar, m_nExtra);
    m_ExtraNodes.Serialize(ar);
}

// --- HProperties ---

HProperties::HProperties(const HProperties& other) : HDataBlock(other) {
    *this = other;
}

void HProperties::Init() {
    m_nID = m_nFirst = m_nMaterial = m_nType = m_nCardValue = m_nSecond = 0;
    m_nLayout = m_nGroupSwitch = m_nThird = m_nFourth = 0;
    m_nFifth = 0;
    m_nSixth = -1;
    m_nSeventh = 0;
}

HProperties& HProperties::operator=(const HProperties& o) {
    if (this == &o)
        return *this;
    HDataBlock::operator=(o);
    m_nSourceTag = o.m_nSourceTag;
    m_nID = o.m_nID;
    m_nFirst = o.m_nFirst;
    m_nMaterial = o.m_nMaterial;
    m_nType = o.m_nType;
    m_nCardValue = o.m_nCardValue;
    m_nSecond = o.m_nSecond;
    m_strName = o.m_strName;
    m_nLayout = o.m_nLayout;
    m_nGroupSwitch = o.m_nGroupSwitch;
    m_nThird = o.m_nThird;
    m_nFourth = o.m_nFourth;
    m_IDs.RemoveAll();
    for (UINT id : o.m_IDs)
        m_IDs.Add(id);
    m_Values.RemoveAll();
    for (double v : o.m_Values)
        m_Values.Add(v);
    m_nFifth = o.m_nFifth;
    m_nSixth = o.m_nSixth;
    m_nSeventh = o.m_nSeventh;
    return *this;
}

void HProperties::Serialize(CArchive& ar) {
    io(ar, m_nSourceTag);
    io(ar, m_nID);
    io(ar, m_nFirst);
    io(ar, m_nMaterial);
    io(ar, m_nType);
    io(ar, m_nCardValue);
    io(ar, m_nSecond);
    io(ar, m_strName);
    io(ar, m_nLayout);
    io(ar, m_nGroupSwitch);
    io(ar, m_nThird);
    io(ar, m_nFourth);
    io(ar, m_nFifth);
    // The sixth and seventh ints are kept on reading as they were written.
    io(ar, m_nSixth);
    io(ar, m_nSeventh);
    m_IDs.Serialize(ar);
    m_Values.Serialize(ar);
}

// --- HConstraints ---

HConstraints::HConstraints() {
    m_Nodes.SetSize(0, 10);
    m_Equations.SetSize(0, 10);
}

HConstraints::HConstraints(const HConstraints& other) : HConstraints() {
    *this = other;
}

HConstraints& HConstraints::operator=(const HConstraints& o) {
    if (this == &o)
        return *this;
    HDataBlock::operator=(o);
    m_nSourceTag = o.m_nSourceTag;
    m_nID = o.m_nID;
    m_strName = o.m_strName;
    m_Nodes.Copy(o.m_Nodes);
    m_Equations.Copy(o.m_Equations);
    copy_array(m_nFlags, o.m_nFlags);
    return *this;
}

void HConstraints::SetDofFlags(const int* flags) {
    std::copy(flags, flags + 11, m_nFlags);
}

void HConstraints::GetDofFlags(int* flags) const {
    std::copy(m_nFlags, m_nFlags + 11, flags);
}

void HConstraints::Serialize(CArchive& ar) {
    io(ar, m_nSourceTag);
    io(ar, m_nID);
    io(ar, m_strName);
    io(ar, m_nFlags);
    // Node images: 4 header bytes (zeros), then 14 ints.
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<ULONGLONG>(m_Nodes.GetSize()));
        for (ConsNode& n : m_Nodes) {
            zeros(ar, 4);
            ar << n.m_nNode << n.m_nSecond << n.m_nThird;
            io(ar, n.m_nFlags);
        }
        // Equation images: 4 header bytes, 3 ints, 20 bytes of list header; no coefficients.
        ar.WriteCount(static_cast<ULONGLONG>(m_Equations.GetSize()));
        for (ConsEq& e : m_Equations) {
            zeros(ar, 4);
            ar << e.m_nNumber << e.m_nSecond << e.m_nThird;
            zeros(ar, 20);
        }
    } else {
        ULONGLONG count = ar.ReadCount();
        m_Nodes.RemoveAll();
        for (ULONGLONG i = 0; i < count; ++i) {
            ConsNode n;
            skip(ar, 4);
            ar >> n.m_nNode >> n.m_nSecond >> n.m_nThird;
            io(ar, n.m_nFlags);
            m_Nodes.Add(n);
        }
        count = ar.ReadCount();
        m_Equations.RemoveAll();
        for (ULONGLONG i = 0; i < count; ++i) {
            ConsEq e;
            skip(ar, 4);
            ar >> e.m_nNumber >> e.m_nSecond >> e.m_nThird;
            skip(ar, 20);
            m_Equations.Add(e);
        }
    }
}

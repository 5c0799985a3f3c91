#include "gui/analysis/out_set.h"

#include "platform/core/exceptions.h"
#include "platform/core/messages.h"

#include <algorithm>
#include <cmath>
#include <utility>

double CEffectiveTranslation2D::Calculate(const double* c) const {
    return std::sqrt(c[0] * c[0] + c[1] * c[1]);
}

double CEffectiveTranslation3D::Calculate(const double* c) const {
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

namespace {

// Sum of the squares of the deviatoric normal components XX, YY, ZZ of a tensor.
double DeviatoricNormalSquares(const double* c) {
    double m = (c[0] + c[1] + c[2]) / 3.0;
    return (c[0] - m) * (c[0] - m) + (c[1] - m) * (c[1] - m) + (c[2] - m) * (c[2] - m);
}

double ShearSquares(const double* c) {
    return c[3] * c[3] + c[4] * c[4] + c[5] * c[5];
}

// Calls f(key, value) for each entry of a value map, in the map's order.
template <class Map, class F> void ForEachEntry(const Map& map, F f) {
    POSITION pos = map.GetStartPosition();
    while (pos) {
        UINT key = 0;
        double value = 0.0;
        map.GetNextAssoc(pos, key, value);
        f(key, value);
    }
}

// Widens the range of the vector to the value of the id; the first value sets it. Ties keep the
// earlier id.
void Widen(COutVector& v, int id, double value, bool first) {
    if (first || value < v.m_dMin) {
        v.m_dMin = value;
        v.m_nMinID = id;
    }
    if (first || value > v.m_dMax) {
        v.m_dMax = value;
        v.m_nMaxID = id;
    }
    if (first || std::fabs(value) > v.m_dMaxAbs)
        v.m_dMaxAbs = std::fabs(value);
}

} // namespace

double CEquivalentVonMisesStress::Calculate(const double* c) const {
    return std::sqrt(1.5 * (DeviatoricNormalSquares(c) + 2.0 * ShearSquares(c)));
}

double CEquivalentStrain::Calculate(const double* c) const {
    return std::sqrt(2.0 / 3.0 * (DeviatoricNormalSquares(c) + 0.5 * ShearSquares(c)));
}

double CEffectiveScalar::Calculate(const double* c) const {
    return c[0];
}

// ---------------------------------------------------------------------------------------------
// COutVector

IMPLEMENT_SERIAL(COutVector, CObject, VERSIONABLE_SCHEMA | 0)

COutVector::COutVector() : m_Values(10) {}

COutVector::COutVector(const COutVector& other) : CObject(), m_Values(10) {
    *this = other;
}

COutVector& COutVector::operator=(const COutVector& other) {
    if (this == &other)
        return *this;
    m_nAttribute1 = other.m_nAttribute1;
    m_nID = other.m_nID;
    m_strName = other.m_strName;
    m_dMin = other.m_dMin;
    m_dMax = other.m_dMax;
    m_dMaxAbs = other.m_dMaxAbs;
    std::copy(std::begin(other.m_nComponentIDs), std::end(other.m_nComponentIDs), m_nComponentIDs);
    m_nMinID = other.m_nMinID;
    m_nMaxID = other.m_nMaxID;
    m_nType = other.m_nType;
    m_nAttribute2 = other.m_nAttribute2;
    m_nAttribute3 = other.m_nAttribute3;
    m_nCompound = other.m_nCompound;
    m_nAttribute4 = other.m_nAttribute4;
    m_Values.RemoveAll();
    m_Values.InitHashTable(other.m_Values.GetHashTableSize());
    ForEachEntry(other.m_Values, [&](UINT key, double value) { m_Values.SetAt(key, value); });
    return *this;
}

int COutVector::SetValue(int id, double value) {
    bool first = m_Values.IsEmpty();
    m_Values.SetAt(static_cast<UINT>(id), value);
    Widen(*this, id, value, first);
    return 0;
}

void COutVector::UpdateRange() {
    bool first = true;
    ForEachEntry(m_Values, [&](UINT key, double value) {
        Widen(*this, static_cast<int>(key), value, first);
        first = false;
    });
}

int COutVector::GetComponentCount() const {
    if (m_nComponentIDs[0] == 0 || m_nComponentIDs[0] == m_nID)
        return 0;
    int n = 0;
    while (n < MaxComponents && m_nComponentIDs[n] != 0)
        ++n;
    return n;
}

void COutVector::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nAttribute1 << m_nID << m_strName << m_dMin << m_dMax << m_dMaxAbs;
        for (int c : m_nComponentIDs)
            ar << c;
        ar << m_nMinID << m_nMaxID << m_nType << m_nAttribute2 << m_nAttribute3 << m_nCompound
           << m_nAttribute4;
        ar << static_cast<int>(m_Values.GetCount());
        ForEachEntry(m_Values, [&](UINT key, double value) { ar << key << value; });
    } else {
        ar >> m_nAttribute1 >> m_nID >> m_strName >> m_dMin >> m_dMax >> m_dMaxAbs;
        for (int& c : m_nComponentIDs)
            ar >> c;
        ar >> m_nMinID >> m_nMaxID >> m_nType >> m_nAttribute2 >> m_nAttribute3 >> m_nCompound >>
            m_nAttribute4;
        int count = 0;
        ar >> count;
        if (count < 0)
            AfxThrowArchiveException(CArchiveException::badIndex, nullptr, "negative value count");
        m_Values.RemoveAll();
        for (int i = 0; i < count; ++i) {
            UINT key = 0;
            double value = 0.0;
            ar >> key >> value;
            m_Values.SetAt(key, value);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// COutSet

IMPLEMENT_SERIAL(COutSet, CObject, VERSIONABLE_SCHEMA | 0)

COutSet::COutSet() = default;

COutSet::COutSet(const COutSet& other) : CObject() {
    *this = other;
}

COutSet& COutSet::operator=(const COutSet& other) {
    if (this == &other)
        return *this;
    m_nStep = other.m_nStep;
    m_strName = other.m_strName;
    m_nKind = other.m_nKind;
    m_nSecond = other.m_nSecond;
    m_dTime = other.m_dTime;
    m_nFlag = other.m_nFlag;
    m_strText = other.m_strText;
    m_strFilePath = other.m_strFilePath;
    m_nFileOffset = other.m_nFileOffset;
    m_nFileLine = other.m_nFileLine;
    m_Vectors.RemoveAll();
    for (INT_PTR i = 0; i < other.m_Vectors.GetSize(); ++i)
        m_Vectors.Add(const_cast<COutVector&>(other.m_Vectors[i]));
    return *this;
}

bool COutSet::HasVector(int id) const {
    for (INT_PTR i = 0; i < m_Vectors.GetSize(); ++i)
        if (m_Vectors[i].m_nID == id)
            return true;
    return false;
}

bool COutSet::FindVectorByType(int typeCode, int* id) const {
    for (INT_PTR i = 0; i < m_Vectors.GetSize(); ++i) {
        if (m_Vectors[i].m_nType == typeCode) {
            if (id)
                *id = m_Vectors[i].m_nID;
            return true;
        }
    }
    return false;
}

COutVector* COutSet::GetVector(int id) {
    for (INT_PTR i = 0; i < m_Vectors.GetSize(); ++i)
        if (m_Vectors[i].m_nID == id)
            return &m_Vectors[i];
    CString message;
    message.Format("Internal error: Function GetVector(Vector %u does not exist)!",
                   static_cast<unsigned>(id));
    AfxMessageBox(message);
    AfxThrowInvalidArgException(message);
}

namespace {

// Appends by moving, so that the new vector's value map is not copied.
void Append(CArray<COutVector, COutVector&>& vectors, COutVector& vector) {
    const INT_PTR i = vectors.GetSize();
    vectors.SetSize(i + 1);
    vectors[i] = std::move(vector);
}

COutVector MakeVector(int id, const CString& name, int typeCode, int secondAttribute, unsigned hashSize) {
    COutVector v;
    v.m_nID = id;
    v.m_strName = name;
    v.m_nType = typeCode;
    v.m_nAttribute2 = secondAttribute;
    v.m_nAttribute4 = 1;
    if (hashSize > 0)
        v.m_Values.InitHashTable(hashSize);
    return v;
}

} // namespace

void COutSet::AddVector(int id, const CString& name, int typeCode, int secondAttribute, unsigned hashSize) {
    if (HasVector(id))
        return;
    COutVector v = MakeVector(id, name, typeCode, secondAttribute, hashSize);
    Append(m_Vectors, v);
}

void COutSet::AddComponentVector(int id, CString name, const CString* componentNames, int typeCode,
                                 int secondAttribute, unsigned hashSize, unsigned count) {
    if (HasVector(id))
        return;
    count = std::min<unsigned>(count, COutVector::MaxComponents);
    COutVector compound = MakeVector(id, name, typeCode, secondAttribute, hashSize);
    compound.m_nCompound = 1;
    for (unsigned i = 0; i < count; ++i)
        compound.m_nComponentIDs[i] = id + 1 + static_cast<int>(i);
    Append(m_Vectors, compound);
    for (unsigned i = 0; i < count; ++i) {
        COutVector c = MakeVector(id + 1 + static_cast<int>(i), name + " " + componentNames[i], typeCode,
                                  secondAttribute, hashSize);
        Append(m_Vectors, c);
    }
}

void COutSet::AddMultiVector(int id, const CString& name, const CString* componentNames, int typeCode,
                             int secondAttribute, unsigned hashSize, unsigned nodes,
                             unsigned componentsPerNode) {
    if (HasVector(id))
        return;
    nodes = std::min<unsigned>(nodes, COutVector::MaxComponents);
    componentsPerNode = std::min<unsigned>(componentsPerNode, COutVector::MaxComponents);
    COutVector top = MakeVector(id, name, typeCode, secondAttribute, hashSize);
    const int stride = static_cast<int>(componentsPerNode) + 1;
    for (unsigned m = 0; m < nodes; ++m)
        top.m_nComponentIDs[m] = id + 1 + static_cast<int>(m) * stride;
    Append(m_Vectors, top);
    for (unsigned m = 0; m < nodes; ++m)
        AddComponentVector(id + 1 + static_cast<int>(m) * stride, name, componentNames, typeCode,
                           secondAttribute, hashSize, componentsPerNode);
}

void COutSet::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nStep << m_strName << m_nKind << m_nSecond << m_dTime << m_nFlag << m_strText << m_strFilePath
           << static_cast<LONGLONG>(m_nFileOffset);
        ar << static_cast<int>(m_Vectors.GetSize());
        for (INT_PTR i = 0; i < m_Vectors.GetSize(); ++i)
            m_Vectors[i].Serialize(ar);
    } else {
        LONGLONG offset = 0;
        ar >> m_nStep >> m_strName >> m_nKind >> m_nSecond >> m_dTime >> m_nFlag >> m_strText >>
            m_strFilePath >> offset;
        m_nFileOffset = offset;
        int count = 0;
        ar >> count;
        if (count < 0)
            AfxThrowArchiveException(CArchiveException::badIndex, nullptr, "negative vector count");
        m_Vectors.RemoveAll();
        for (int i = 0; i < count; ++i) {
            COutVector v;
            v.Serialize(ar);
            Append(m_Vectors, v);
        }
    }
}

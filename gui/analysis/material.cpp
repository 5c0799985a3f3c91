#include "gui/analysis/material.h"

#include <algorithm>

IMPLEMENT_SERIAL(HMaterial, HDataBlock, VERSIONABLE_SCHEMA | 0)

HMaterial::HMaterial(const HMaterial& other) : HDataBlock(other) {
    *this = other;
}

HMaterial& HMaterial::operator=(const HMaterial& other) {
    if (this == &other)
        return *this;
    HDataBlock::operator=(other);
    m_nSourceTag = other.m_nSourceTag;
    m_nID = other.m_nID;
    m_nMainAxes = other.m_nMainAxes;
    m_nModelFamily = other.m_nModelFamily;
    m_nModel = other.m_nModel;
    m_nInt5 = other.m_nInt5;
    m_nInt6 = other.m_nInt6;
    m_strName = other.m_strName;
    auto copy = [](auto& to, const auto& from) {
        std::copy(std::begin(from), std::end(from), std::begin(to));
    };
    copy(m_dE, other.m_dE);
    copy(m_dG, other.m_dG);
    copy(m_dNu, other.m_dNu);
    copy(m_dMuscle, other.m_dMuscle);
    copy(m_dDoubles12, other.m_dDoubles12);
    copy(m_dExtra, other.m_dExtra);
    copy(m_dFurther, other.m_dFurther);
    m_dFraction = other.m_dFraction;
    m_dDensity = other.m_dDensity;
    m_dDouble17 = other.m_dDouble17;
    m_dRefTemperature = other.m_dRefTemperature;
    copy(m_dPair19, other.m_dPair19);
    copy(m_dPair20, other.m_dPair20);
    m_dDouble21 = other.m_dDouble21;
    copy(m_nInts22, other.m_nInts22);
    copy(m_nInts23, other.m_nInts23);
    copy(m_nInts24, other.m_nInts24);
    copy(m_nCurveIDs, other.m_nCurveIDs);
    copy(m_nInts26, other.m_nInts26);
    copy(m_nFunctionIDs, other.m_nFunctionIDs);
    copy(m_nPorousFlags, other.m_nPorousFlags);
    copy(m_nInts29, other.m_nInts29);
    copy(m_nPair30, other.m_nPair30);
    copy(m_nPair31, other.m_nPair31);
    m_nInt32 = other.m_nInt32;
    m_nIATHERO = other.m_nIATHERO;
    copy(m_dPlaque, other.m_dPlaque);
    copy(m_dTriple35, other.m_dTriple35);
    copy(m_nINDFAT, other.m_nINDFAT);
    copy(m_dDoubles37, other.m_dDoubles37);
    return *this;
}

namespace {

template <class T, std::size_t N> void archive(CArchive& ar, T (&values)[N], std::size_t count = N) {
    for (std::size_t i = 0; i < count; ++i) {
        if (ar.IsStoring())
            ar << values[i];
        else
            ar >> values[i];
    }
}

template <class T> void archive(CArchive& ar, T& value) {
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

// Six ints that run over the end of one row into the next, as the file holds them.
void archive_six(CArchive& ar, int (&first)[3], int* second) {
    for (int i = 0; i < 3; ++i)
        archive(ar, first[i]);
    for (int i = 0; i < 3; ++i)
        archive(ar, second[i]);
}

} // namespace

void HMaterial::Serialize(CArchive& ar) {
    archive(ar, m_nSourceTag);
    archive(ar, m_nID);
    archive(ar, m_nMainAxes);
    archive(ar, m_nModelFamily);
    archive(ar, m_nModel);
    archive(ar, m_nInt5);
    archive(ar, m_nInt6);
    archive(ar, m_strName);
    for (int axis = 0; axis < 3; ++axis) {
        archive(ar, m_dE[axis]);
        archive(ar, m_dG[axis]);
        archive(ar, m_dNu[axis]);
    }
    archive(ar, m_dMuscle);
    archive(ar, m_dDoubles12);
    archive(ar, m_dExtra);
    archive(ar, m_dFurther);
    archive(ar, m_dFraction);
    archive(ar, m_dDensity);
    archive(ar, m_dDouble17);
    archive(ar, m_dRefTemperature);
    archive(ar, m_dPair19);
    archive(ar, m_dPair20);
    archive(ar, m_dDouble21);
    archive(ar, m_nInts22);
    archive_six(ar, m_nInts23, m_nInts24);
    archive_six(ar, m_nInts24, m_nCurveIDs);
    archive(ar, m_nCurveIDs);
    archive(ar, m_nInts26);
    archive(ar, m_nFunctionIDs);
    archive(ar, m_nPorousFlags);
    archive(ar, m_nInts29);
    archive(ar, m_nPair30);
    archive(ar, m_nPair31);
    archive(ar, m_nInt32);
    archive(ar, m_dTriple35);
    archive(ar, m_nINDFAT);
}

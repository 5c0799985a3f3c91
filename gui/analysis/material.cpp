#include "gui/analysis/material.h"

#include "platform/core/archive_io.h"

using archive_io::copy_array;
using archive_io::io;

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
    copy_array(m_dE, other.m_dE);
    copy_array(m_dG, other.m_dG);
    copy_array(m_dNu, other.m_dNu);
    copy_array(m_dMuscle, other.m_dMuscle);
    copy_array(m_dDoubles12, other.m_dDoubles12);
    copy_array(m_dExtra, other.m_dExtra);
    copy_array(m_dFurther, other.m_dFurther);
    m_dFraction = other.m_dFraction;
    m_dDensity = other.m_dDensity;
    m_dDouble17 = other.m_dDouble17;
    m_dRefTemperature = other.m_dRefTemperature;
    copy_array(m_dPair19, other.m_dPair19);
    copy_array(m_dPair20, other.m_dPair20);
    m_dDouble21 = other.m_dDouble21;
    copy_array(m_nInts22, other.m_nInts22);
    copy_array(m_nInts23, other.m_nInts23);
    copy_array(m_nInts24, other.m_nInts24);
    copy_array(m_nCurveIDs, other.m_nCurveIDs);
    copy_array(m_nInts26, other.m_nInts26);
    copy_array(m_nFunctionIDs, other.m_nFunctionIDs);
    copy_array(m_nPorousFlags, other.m_nPorousFlags);
    copy_array(m_nInts29, other.m_nInts29);
    copy_array(m_nPair30, other.m_nPair30);
    copy_array(m_nPair31, other.m_nPair31);
    m_nInt32 = other.m_nInt32;
    m_nIATHERO = other.m_nIATHERO;
    copy_array(m_dPlaque, other.m_dPlaque);
    copy_array(m_dTriple35, other.m_dTriple35);
    copy_array(m_nINDFAT, other.m_nINDFAT);
    copy_array(m_dDoubles37, other.m_dDoubles37);
    return *this;
}

namespace {

// Six ints that run over the end of one row into the next, as the file holds them.
void archive_six(CArchive& ar, int (&first)[3], int* second) {
    for (int i = 0; i < 3; ++i)
        io(ar, first[i]);
    for (int i = 0; i < 3; ++i)
        io(ar, second[i]);
}

} // namespace

void HMaterial::Serialize(CArchive& ar) {
    io(ar, m_nSourceTag);
    io(ar, m_nID);
    io(ar, m_nMainAxes);
    io(ar, m_nModelFamily);
    io(ar, m_nModel);
    io(ar, m_nInt5);
    io(ar, m_nInt6);
    io(ar, m_strName);
    for (int axis = 0; axis < 3; ++axis) {
        io(ar, m_dE[axis]);
        io(ar, m_dG[axis]);
        io(ar, m_dNu[axis]);
    }
    io(ar, m_dMuscle);
    io(ar, m_dDoubles12);
    io(ar, m_dExtra);
    io(ar, m_dFurther);
    io(ar, m_dFraction);
    io(ar, m_dDensity);
    io(ar, m_dDouble17);
    io(ar, m_dRefTemperature);
    io(ar, m_dPair19);
    io(ar, m_dPair20);
    io(ar, m_dDouble21);
    io(ar, m_nInts22);
    archive_six(ar, m_nInts23, m_nInts24);
    archive_six(ar, m_nInts24, m_nCurveIDs);
    io(ar, m_nCurveIDs);
    io(ar, m_nInts26);
    io(ar, m_nFunctionIDs);
    io(ar, m_nPorousFlags);
    io(ar, m_nInts29);
    io(ar, m_nPair30);
    io(ar, m_nPair31);
    io(ar, m_nInt32);
    io(ar, m_dTriple35);
    io(ar, m_nINDFAT);
}

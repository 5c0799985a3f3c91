#include "gui/analysis/load_records.h"

#include "platform/core/archive_io.h"

IMPLEMENT_SERIAL(HLoads, HDataBlock, VERSIONABLE_SCHEMA | 0)

using archive_io::copy_array;
using archive_io::io;

void StructLoad::Serialize(CArchive& ar) {
    io(ar, m_nEntity);
    io(ar, m_strLabel);
    io(ar, m_nType);
    io(ar, m_nInts4);
    io(ar, m_nFunction);
    io(ar, m_dDoubles8);
    io(ar, m_nFlags);
    io(ar, m_dForce);
    io(ar, m_dMoment);
    io(ar, m_dDouble22);
    io(ar, m_nInts23);
    io(ar, m_dDoubles32);
}

void NodalTemp::Serialize(CArchive& ar) {
    io(ar, m_nID);
    io(ar, m_nSecond);
    io(ar, m_nThird);
    io(ar, m_dValue);
    io(ar, m_nKind);
}

HLoads::HLoads() {
    m_Loads.SetSize(0, 10);
    m_NodalTemps.SetSize(0, 1);
    m_ElementTemps.SetSize(0, 1);
}

HLoads::HLoads(const HLoads& other) : HLoads() {
    *this = other;
}

HLoads& HLoads::operator=(const HLoads& o) {
    if (this == &o)
        return *this;
    m_nSourceTag = o.m_nSourceTag;
    m_nID = o.m_nID;
    m_strName = o.m_strName;
    m_nSetting4 = o.m_nSetting4;
    m_dSetting5 = o.m_dSetting5;
    m_nSetting6 = o.m_nSetting6;
    m_nBodyForce = o.m_nBodyForce;
    m_nSetting8 = o.m_nSetting8;
    copy_array(m_dBlock9, o.m_dBlock9);
    copy_array(m_dBlock10, o.m_dBlock10);
    copy_array(m_dBlock11, o.m_dBlock11);
    copy_array(m_dBlock12, o.m_dBlock12);
    copy_array(m_nBlock13, o.m_nBlock13);
    m_Loads.Copy(o.m_Loads);
    m_NodalTemps.Copy(o.m_NodalTemps);
    m_ElementTemps.Copy(o.m_ElementTemps);
    return *this;
}

void HLoads::Serialize(CArchive& ar) {
    io(ar, m_nSourceTag);
    io(ar, m_nID);
    io(ar, m_strName);
    io(ar, m_nSetting4);
    io(ar, m_dSetting5);
    io(ar, m_nSetting6);
    io(ar, m_nBodyForce);
    io(ar, m_nSetting8);
    io(ar, m_dBlock9);
    io(ar, m_dBlock10);
    io(ar, m_dBlock11);
    io(ar, m_dBlock12);
    io(ar, m_nBlock13);
    m_Loads.Serialize(ar);
    m_NodalTemps.Serialize(ar);
    m_ElementTemps.Serialize(ar);
}

// Load sets: HLoads with its loads on nodes and elements (StructLoad), nodal temperatures (NodalTemp)
// and element temperatures (ElTemp).
#pragma once

#include "gui/analysis/data_block.h"
#include "platform/core/serializable_array.h"
#include "platform/core/string.h"

class StructLoad : public CObject {
public:
    // Load types the flow card writer reads.
    enum { TypePrescribedVelocity = 7, TypeElementFace = 11 };

    StructLoad() = default;
    StructLoad(const StructLoad& other) : CObject() { *this = other; }
    StructLoad& operator=(const StructLoad& other) = default;
    void Serialize(CArchive& ar) override;

    // Sub-kind of an element-face load (field 28): 0 face value at the nodes, 1 to 3 tractions.
    int GetSubKind() const { return m_nInts23[5]; }
    void SetSubKind(int kind) { m_nInts23[5] = kind; }

    int m_nEntity = 0; // node id or element id
    CString m_strLabel;
    int m_nType = 0;
    int m_nInts4[3] = {};
    int m_nFunction = 0; // time-function id
    double m_dDoubles8[2] = {};
    int m_nFlags[6] = {};     // prescribed components (type 7), or face flags / face number (type 11)
    double m_dForce[3] = {};  // prescribed values (type 7); traction value in the first (type 11)
    double m_dMoment[3] = {}; // face value in the first (type 11)
    double m_dDouble22 = 0.0;
    int m_nInts23[9] = {};
    double m_dDoubles32[3] = {};
};

class NodalTemp : public CObject {
public:
    NodalTemp() = default;
    NodalTemp(const NodalTemp& other) : CObject() { *this = other; }
    NodalTemp& operator=(const NodalTemp& other) = default;
    void Serialize(CArchive& ar) override;

    int m_nID = 0; // node (or element) id
    int m_nSecond = 0;
    int m_nThird = 0;
    double m_dValue = 0.0;
    int m_nKind = 0;
};

class ElTemp : public NodalTemp {};

class HLoads : public HDataBlock {
    DECLARE_SERIAL(HLoads)
public:
    HLoads();
    HLoads(const HLoads& other);
    HLoads& operator=(const HLoads& other);
    ~HLoads() override = default;
    void Serialize(CArchive& ar) override;

    int m_nID = 0;
    CString m_strName;
    int m_nSetting4 = 0;
    double m_dSetting5 = 0.0;
    int m_nSetting6 = 0;
    int m_nBodyForce = 0; // not 0: the structural writer writes the body force of m_dBlock9
    int m_nSetting8 = 0;
    double m_dBlock9[6] = {};
    double m_dBlock10[3] = {};
    double m_dBlock11[3] = {};
    double m_dBlock12[11] = {};
    int m_nBlock13[6] = {};
    CArraySerializable<StructLoad, StructLoad&> m_Loads;
    CArraySerializable<NodalTemp, NodalTemp&> m_NodalTemps;
    CArraySerializable<ElTemp, ElTemp&> m_ElementTemps;
};

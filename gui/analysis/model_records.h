// The records of the analysis model: nodes, elements, element properties and constraint sets.
// HProperties and HConstraints are also the records of the document's tables; their archive forms are
// part of the document file.
#pragma once

#include "gui/analysis/data_block.h"
#include "platform/core/collections.h"
#include "platform/core/string.h"

class HNodes : public HDataBlock {
    DECLARE_SERIAL(HNodes)
public:
    HNodes() = default;
    HNodes(const HNodes& other) : HDataBlock(other) { *this = other; }
    HNodes& operator=(const HNodes& other);
    ~HNodes() override = default;
    void Serialize(CArchive& ar) override;

    int m_nID = 0;
    int m_nDefinitionCS = 0;
    int m_nDisplacementCS = 0;
    int m_nLayer = 0;
    int m_nColor = 0;
    int m_nCodes[11] = {}; // 1 constrained, 0 free: vx, vy, vz, p, T, ...
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
    double m_dFourth = 0.0;
};

class HElement : public HDataBlock {
    DECLARE_SERIAL(HElement)
public:
    enum { MaxNodes = 21 };

    HElement() = default;
    HElement(const HElement& other) : HDataBlock(other) { *this = other; }
    HElement& operator=(const HElement& other);
    ~HElement() override = default;
    void Serialize(CArchive& ar) override;

    int m_nID = 0;
    int m_nColor = 0;
    int m_nProperty = 0;
    int m_nPropertyType = 0;
    int m_nShape = 0; // shape code, see CModelData::NodesPerElementType
    int m_nLayer = 0;
    int m_nSixth = 0;
    int m_nReserved = 0;
    int m_nExtra = 0;
    int m_nNodes[MaxNodes] = {};
    double m_dVectors[9] = {};
    int m_nReservedInts[12] = {};
    CUIntArray m_ExtraNodes;
    double m_dFirst = -1.0;
    double m_dSecond = 0.0;
};

class HProperties : public HDataBlock {
    DECLARE_SERIAL(HProperties)
public:
    HProperties() = default;
    HProperties(const HProperties& other);
    HProperties& operator=(const HProperties& other);
    ~HProperties() override = default;
    // The constructor's numeric reset.
    void Init();
    void Serialize(CArchive& ar) override;

    int m_nID = 0;
    int m_nFirst = 0;
    int m_nMaterial = 0;
    int m_nType = 0;      // 11..24 and 141: 2D flow (23 axisymmetric); 25, 26, 251, 261: 3D flow; 5 beam
    int m_nCardValue = 0; // last field of a 2D flow element card with layout 1
    int m_nSecond = 0;
    CString m_strName;
    int m_nLayout = 0;      // 2D flow element card: 0 nodes only, 1 nodes and card value
    int m_nGroupSwitch = 0; // 6: the 2D group carries IZIP 6 and a Reynolds number
    int m_nThird = 0;
    int m_nFourth = 0;
    CUIntArray m_IDs;
    CArray<double, double> m_Values;
    int m_nFifth = 0;
    int m_nSixth = -1;
    int m_nSeventh = 0;
};

class ConsNode : public CObject {
public:
    int m_nNode = 0;
    int m_nSecond = 0;
    int m_nThird = 0;
    int m_nFlags[11] = {};
};

struct EqCoeff {
    int m_nNode = 0;
    int m_nDof = 0;
    double m_dCoeff = 0.0;
};

class ConsEq : public CObject {
public:
    ConsEq() { m_Coeffs.SetSize(0, 1); }
    int m_nNumber = 0;
    int m_nSecond = 0;
    int m_nThird = 0;
    CArray<EqCoeff, EqCoeff> m_Coeffs;
};

class HConstraints : public HDataBlock {
    DECLARE_SERIAL(HConstraints)
public:
    HConstraints();
    HConstraints(const HConstraints& other);
    HConstraints& operator=(const HConstraints& other);
    ~HConstraints() override = default;
    void SetDofFlags(const int* flags);
    void GetDofFlags(int* flags) const;
    // The equations' coefficients are not stored: they come back empty.
    void Serialize(CArchive& ar) override;

    int m_nID = 0;
    CString m_strName;
    CArray<ConsNode, ConsNode&> m_Nodes;
    CArray<ConsEq, ConsEq&> m_Equations;
    int m_nFlags[11] = {};
};

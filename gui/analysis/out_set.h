// Result sets of the analysis model: one COutSet a solver step, holding the step's quantities as
// COutVector value maps over node or element ids, and the calculators of effective values.
#pragma once

#include "platform/core/archive.h"
#include "platform/core/collections.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

#include <cstdint>

// Effective value of a compound quantity from its component values.
class CEffectiveValueCalculator {
public:
    virtual ~CEffectiveValueCalculator() = default;
    virtual double Calculate(const double* values) const = 0;
};

// Magnitude of a plane vector (c1, c2).
class CEffectiveTranslation2D : public CEffectiveValueCalculator {
public:
    double Calculate(const double* values) const override;
};

// Magnitude of a spatial vector (c1, c2, c3).
class CEffectiveTranslation3D : public CEffectiveValueCalculator {
public:
    double Calculate(const double* values) const override;
};

// Von Mises equivalent of a stress tensor in the order XX, YY, ZZ, XY, YZ, ZX.
class CEquivalentVonMisesStress : public CEffectiveValueCalculator {
public:
    double Calculate(const double* values) const override;
};

// Equivalent strain of a strain tensor (engineering shear strains), order as for stresses.
class CEquivalentStrain : public CEffectiveValueCalculator {
public:
    double Calculate(const double* values) const override;
};

// The first component itself.
class CEffectiveScalar : public CEffectiveValueCalculator {
public:
    double Calculate(const double* values) const override;
};

// One scalar field over node or element ids, with its range.
class COutVector : public CObject {
    DECLARE_SERIAL(COutVector)
public:
    static constexpr int MaxComponents = 20;

    COutVector();
    COutVector(const COutVector& other);
    COutVector& operator=(const COutVector& other);
    // Moving hands the value map over, so a growing vector array does not copy every map.
    COutVector(COutVector&&) noexcept = default;
    COutVector& operator=(COutVector&&) noexcept = default;
    ~COutVector() override = default;

    // Stores the value under the id and widens the range; ties keep the earlier id. Returns 0.
    int SetValue(int id, double value);
    // Recomputes the range from the value map in its iteration order; an empty map keeps the range.
    void UpdateRange();
    // Number of component vectors (0 for a scalar).
    int GetComponentCount() const;
    void Serialize(CArchive& ar) override;

    int m_nAttribute1 = 0;
    int m_nID = 0;
    CString m_strName;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
    double m_dMaxAbs = 0.0;
    int m_nComponentIDs[MaxComponents] = {};
    int m_nMinID = 0;
    int m_nMaxID = 0;
    int m_nType = 0;
    int m_nAttribute2 = 0;
    int m_nAttribute3 = 0;
    int m_nCompound = 0;
    int m_nAttribute4 = 0;
    CMap<UINT, UINT, double, double> m_Values;
};

// The results of one solver step.
class COutSet : public CObject {
    DECLARE_SERIAL(COutSet)
public:
    COutSet();
    COutSet(const COutSet& other);
    COutSet& operator=(const COutSet& other);
    COutSet(COutSet&&) noexcept = default;
    COutSet& operator=(COutSet&&) noexcept = default;
    ~COutSet() override = default;

    bool HasVector(int id) const;
    // The first vector (in creation order) with the type code; its id goes to *id.
    bool FindVectorByType(int typeCode, int* id) const;
    // The vector with the id; a missing id is reported and raises CInvalidArgException.
    COutVector* GetVector(int id);

    // The add operations do nothing when the id exists already.
    void AddVector(int id, const CString& name, int typeCode, int secondAttribute, unsigned hashSize);
    void AddComponentVector(int id, CString name, const CString* componentNames, int typeCode,
                            int secondAttribute, unsigned hashSize, unsigned count);
    void AddMultiVector(int id, const CString& name, const CString* componentNames, int typeCode,
                        int secondAttribute, unsigned hashSize, unsigned nodes, unsigned componentsPerNode);

    void Serialize(CArchive& ar) override;

    int m_nStep = 0;
    CString m_strName;
    int m_nKind = 0;
    int m_nSecond = 0;
    double m_dTime = 0.0;
    int m_nFlag = 1;
    CString m_strText;
    CString m_strFilePath;
    // Position of the delimiter line that opened the set's first dataset: a true file offset, so
    // that on-demand loading finds it whatever the line ends and however large the file.
    std::int64_t m_nFileOffset = 0;
    // Line number of that delimiter, for messages of the on-demand loading (not archived).
    long m_nFileLine = 0;
    CArray<COutVector, COutVector&> m_Vectors;
};

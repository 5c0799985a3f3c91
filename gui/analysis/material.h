// HMaterial: the material record whose constants the card writers print. One slot serves different
// material models with different meanings; the comments name the roles the card writers give them.
#pragma once

#include "gui/analysis/data_block.h"
#include "platform/core/string.h"

class HMaterial : public HDataBlock {
    DECLARE_SERIAL(HMaterial)
public:
    enum { ModelFluid = 1001, ModelPorous = 200 };
    // Positions in the plaque-growth constants.
    enum PlaqueConstant {
        AK1,
        GAMA,
        O_THRES,
        ALAMBDA,
        DD1,
        DD2,
        DD3,
        DD4,
        DD5,
        PlaqMove,
        dSS,
        WSS_a,
        WSS_b,
        AKleg,
        Rw,
        ALp,
        Pp,
        SigmaF,
        Dpw,
        PlaqueConstantCount
    };

    HMaterial() = default;
    HMaterial(const HMaterial& other);
    HMaterial& operator=(const HMaterial& other);
    ~HMaterial() override = default;

    // Fluid roles.
    double GetViscosity() const { return m_dExtra[0]; }      // AMI
    double GetConductivity() const { return m_dFurther[0]; } // CONDUC
    double GetSpecificHeat() const { return m_dFraction; }   // SPECH
    double GetDensity() const { return m_dDensity; }         // DENSIT

    void Serialize(CArchive& ar) override;

    int m_nID = 0;
    int m_nMainAxes = 0;
    int m_nModelFamily = 0; // 0 isotropic; 1, 2 orthotropic; 6: the model number is the card model
    int m_nModel = 0;       // 1001 fluid, 200 porous medium, structural models otherwise
    int m_nInt5 = 0;
    int m_nInt6 = 0;
    CString m_strName;
    double m_dE[3] = {};  // Ex, Ey, Ez
    double m_dG[3] = {};  // Gxy, Gyz, Gzx
    double m_dNu[3] = {}; // Vxy, Vyz, Vzx
    double m_dMuscle[22] = {};
    double m_dDoubles12[6] = {};
    double m_dExtra[6] = {};   // c1: viscosity AMI (fluid), thermal expansion, ...
    double m_dFurther[6] = {}; // 1: conductivity CONDUC (fluid), ...
    double m_dFraction = 0.0;  // specific heat SPECH (fluid)
    double m_dDensity = 1.0;   // DENSIT
    double m_dDouble17 = 0.0;
    double m_dRefTemperature = 0.0;
    double m_dPair19[2] = {};
    double m_dPair20[2] = {};
    double m_dDouble21 = 0.0;
    int m_nInts22[3] = {};
    int m_nInts23[3] = {};
    int m_nInts24[3] = {};
    int m_nCurveIDs[22] = {};
    int m_nInts26[6] = {};
    int m_nFunctionIDs[6] = {};
    int m_nPorousFlags[6] = {};
    int m_nInts29[4] = {};
    int m_nPair30[2] = {};
    int m_nPair31[2] = {};
    int m_nInt32 = 0;
    int m_nIATHERO = 0;                         // not archived
    double m_dPlaque[PlaqueConstantCount] = {}; // not archived
    double m_dTriple35[3] = {};
    int m_nINDFAT[2] = {};       // INDFAT and one int
    double m_dDoubles37[9] = {}; // not archived
};

// CSCC: the parametric half model of a semicircular canal of the inner ear, cut by the symmetry
// plane x = 0: a centre line straight along +z and then round a circular loop back to its start,
// junction sections at the start, semicircle sections along the line, a hexahedral mesh swept
// through four chains of section surfaces, and the flow attributes and analysis settings.
#pragma once

#include "gui/examples/cross_sections.h"
#include "gui/examples/example.h"

#include <memory>
#include <vector>

// The numbers the canal is built from, as the geometry dialog edits them, and the fixed counts.
struct CCanalParameters {
    double L1 = 0, L2 = 0, L3 = 0, R1 = 0, R2 = 0, R3 = 0;
    int DivUV = 0, DivUV2 = 0, DivW = 0, Taper = 10, Junction = 9;
};
// Which parameter a refusal concerns.
enum class CanalParameter { None, L1, L2, L3, R1, R2, R3, DivUV, DivW };
// Empty when the parameters give a canal whose sections are neither inverted nor self-intersecting;
// otherwise the message names the parameter and its bound, and which is set to that parameter.
// R1, R2, R3 > 0 with R2 < R1; 0 < L1 < L2 < L3; R1 < R3 < L3 (the loop neither folds the sections
// on its inner side nor reaches below the canal's start); DivUV, DivW >= 1; every junction section
// constructible and every radius of the duct positive.
CString CheckCanalParameters(const CCanalParameters& p, CanalParameter& which);

class CSCC : public CExampleF {
public:
    CSCC();
    ~CSCC() override = default;

    // Points and constraints hidden, curves and surfaces shown without labels, the workplane hidden.
    void ShowSettings() override;
    void SetGeometryDefaults() override;
    void SetDivisionDefaults() override;
    void SetMaterialDefaults() override;
    void SetOtherDefaults() override {}
    void SetTimeDefaults() override;
    void FinishDefaults() override {}

    // CheckCanalParameters on the example's parameters.
    CString CheckParameters() const override;
    CCanalParameters GetParameters() const;

    int BuildGeometry() override;
    int BuildFunctions() override;
    int BuildMaterials() override;
    int BuildProperties() override;
    int BuildMesh() override;
    int BuildConstraints() override;
    int BuildLoads() override;
    int SetAnalysis() override;

    // Junction section i (0 .. Nj - 1); a list shorter than that raises CInvalidArgException.
    CSemiCircleDoubleAngled& Junction(int i);

    std::vector<std::unique_ptr<CCrossSection>> m_CrossSections;
    int m_nPropertyId = 0;
    HMaterial m_FluidMaterial;
    HFunctions m_TimeFunction;
    double m_dL1 = 0.0; // length of the taper from the start
    double m_dL2 = 0.0; // position along the canal where the duct narrows
    double m_dL3 = 0.0; // distance from the start to the loop centre
    double m_dR1 = 0.0; // radius at the wide end
    double m_dR2 = 0.0; // radius of the narrow duct
    double m_dR3 = 0.0; // radius of the loop
    int m_nDivUV = 0;   // divisions across each section surface, first direction
    int m_nDivUV2 = 0;  // second direction
    int m_nTaper = 0;   // taper sections n (n - 1 are built)
    int m_nDivW = 0;    // duct sections along the canal
    int m_nJunction = 0;
    Math3d::M3d m_Centre; // loop centre

private:
    // The mesh nodes on the entities of the kind (see CCrossSection) of the sections first .. last,
    // each once.
    CSelection Nodes(int kind, int first, int last);
};

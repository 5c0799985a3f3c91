// CModelData: the flat analysis model between the modelling document and the solvers' files. The
// document empties and fills it before a run; a card writer reads it; the universal-file import fills
// its node, element and constraint tables and its result sets after a run.
#pragma once

#include "gui/analysis/functions.h"
#include "gui/analysis/load_records.h"
#include "gui/analysis/mapped_array.h"
#include "gui/analysis/material.h"
#include "gui/analysis/model_records.h"
#include "gui/analysis/notices.h"
#include "gui/analysis/out_set.h"
#include "gui/analysis/run_settings.h"
#include "gui/analysis/structural_cards.h"
#include "platform/core/file.h"

#include <string>
#include <vector>

struct CFluidCards;

// What a card writer returns: the cards are written, or they are not (the reason shown; what the
// writer returns for a section that it cannot write).
enum : int { CARDS_WRITTEN = -1, CARDS_NOT_WRITTEN = 0 };

class CModelData : public CObject {
public:
    // Element shape codes.
    enum {
        ShapeLine2 = 0,
        ShapeTria3 = 2,
        ShapeTria6 = 3,
        ShapeQuad4 = 4,
        ShapeQuad8 = 5,
        ShapeTetra4 = 6,
        ShapeWedge6 = 7,
        ShapeBrick8 = 8,
        ShapePoint = 9,
        ShapeTetra10 = 10,
        ShapeWedge15 = 11,
        ShapeBrick20 = 12,
        ShapeRigidBody = 13,
        ShapeQuad4Centre = 41,
        ShapeQuad9 = 51,
        ShapeBrick8Centre = 81,
        ShapeBrick21 = 121,
    };

    // A face-node record of the flow card /10-1/.
    struct TElemNode {
        int m_nElement = 0;
        int m_nNode = 0;
        int m_nFunction = 0;
        double m_dValue = 0.0;
    };

    CModelData();
    ~CModelData() override = default;
    CModelData(const CModelData&) = delete;
    CModelData& operator=(const CModelData&) = delete;

    // Empties every table but the materials; returns -1.
    int Clear();
    int Prepare() { return -1; }
    // Append a copy of the record and map its id to it; return 0.
    int AddProperty(HProperties& record);
    int AddMaterial(HMaterial& record);
    int AddFunction(HFunctions& record);
    int AddLoad(HLoads& record);
    int AddConstraint(HConstraints& record);

    // The flow solver's card file ("Vyk.dat"). Returns CARDS_WRITTEN when written; CARDS_NOT_WRITTEN
    // when the model cannot give a valid card file, with a notice naming the reason; nothing is
    // written then.
    int WriteFluidInput(CStdioFile* file, CVykExpOption& option);
    // Card /14/ as the structural writer shares it: every function of kind 1 or 14 in table order
    // (kind 14 sampled on the time periods), numbered from 1; numbers receives id -> number. Adds the
    // constant function (id 1) when the table has no function of those kinds. Returns CARDS_WRITTEN.
    int WriteTimeFunctions(CStdioFile* file, CMap<UINT, UINT, UINT, UINT>& numbers);

    // Writers and import of the result-set side.
    int WriteStructuralInput(CStdioFile* file, CVykExpOption& option);
    int WritePorousInput(CStdioFile* file, CVykExpOption& option);
    // The universal-file import (Import of CImporterUNV: 0, 1 or 2); messages, when given, receives
    // every message of the reading in order.
    int ImportUNV(CStdioFile* file, bool importModel, bool importResults, unsigned nodeCount,
                  unsigned elementCount, std::vector<std::string>* messages = nullptr);
    int DeriveNodalVector(int sourceType, int targetType, int targetId,
                          const CEffectiveValueCalculator& calculator);

    // Sections of the structural card file (structural_cards.cpp).
    int WriteRigidBodyHeader(CStdioFile* file, int* nkrt, CVykExpOption& option);
    int WriteStructuralNodes(CStdioFile* file);
    int WriteDependentDisplacements(CStdioFile* file);
    int WriteRigidBodies(CStdioFile* file, int nkrt, CVykExpOption& option);
    int WriteStructuralMaterials(CStdioFile* file, int* nmatm, CMaterialKeyMap& keys);
    int WriteStructuralGroups(CStdioFile* file, int* ngelem, CMaterialKeyMap& keys, CVykExpOption& option);
    int WriteStructuralLoads(CStdioFile* file, CFunctionNumberMap& numbers);
    int WriteCurve(CStdioFile* file, const HFunctions& function, double scale, const char* title,
                   const char* xLabel, const char* yLabel);
    // Sections of the porous-medium card file (porous_cards.cpp).
    int WritePorousNodes(CStdioFile* file);
    int WritePorousGroups(CStdioFile* file, int* groups, CVykExpOption& option, CMaterialKeyMap& keys);
    int WritePorousPrescribedValues(CStdioFile* file);
    int WritePorousSurfaceConditions(CStdioFile* file);
    int WritePorousMaterials(CStdioFile* file, void* unused1, void* unused2);
    int WritePorousTimeFunctions(CStdioFile* file);
    int WritePorousNodalForces(CStdioFile* file);

    CMappedArray<HNodes, HNodes&> m_Nodes;
    CMappedArray<HElement, HElement&> m_Elements;
    CMappedArray<HProperties, HProperties&> m_Properties;
    CMappedArray<HConstraints, HConstraints&> m_Constraints;
    CMappedArray<HLoads, HLoads&> m_Loads;
    CMappedArray<HMaterial, HMaterial&> m_Materials;
    CMappedArray<HFunctions, HFunctions&> m_Functions;
    CMappedArray<COutSet, COutSet&> m_OutSets;
    CVykGeneral m_General;
    bool AtheroFlag = false;            // the plaque-growth variant of the flow cards
    bool m_nConstraintCodeFlag = false; // an imported model takes its codes from the first constraint set
    int NodesPerElementType[1000] = {};
    // What the card writers had to tell the user (refusals and warnings), in order; the caller shows
    // and clears them.
    CNotices m_Notices;

private:
    // Empties the model's own tables (nodes, elements, properties, constraints, loads, functions);
    // the materials and the result sets stay.
    void ClearModelTables();
    // What the structural and porous-medium cards cannot express; empty when the model can be written.
    CString CheckStructuralModel(const CVykExpOption& option) const;
    CString CheckPorousModel() const;
    const HFunctions& StructuralFunction(int id) const;
    void WriteMaterialBlock(CStdioFile* file, const HMaterial& material, const VYK_MaterialKey& key);
    unsigned PorousFunctionNumber(int id) const;

    // Sections of the flow card file, in the order they are written.
    void WriteFluidNodes(CFluidCards& cards);
    void WriteFluidElementGroups(CFluidCards& cards);
    void WriteFluid2DGroup(CFluidCards& cards, const HElement& first, const HProperties& property);
    void WriteFluid3DGroup(CFluidCards& cards, const HElement& first);
    void WriteFluidMaterial(CFluidCards& cards);
    void WriteFluidPrescribedValues(CFluidCards& cards);
    void CollectFaceNodes(CFluidCards& cards, const StructLoad& load, CArray<TElemNode, TElemNode&>& list,
                          int& counter);
    void WriteFluidTimeFunctions(CFluidCards& cards);
    void WriteFluidSurfaceTractions(CFluidCards& cards);
    void PrepareFluidLoads(CFluidCards& cards);
    void PrepareTimeFunctions(CFluidCards& cards);
};

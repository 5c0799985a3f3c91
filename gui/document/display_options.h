// The display settings that travel with the document: how the model's entity categories are drawn
// (CViewOptions), how results are shown together with the current result step (CResultOptions) and
// the working plane (CWorkplane). None of them is stored in the document file.
#pragma once

#include "gui/math/math3d.h"
#include "platform/core/font.h"
#include "platform/core/object.h"
#include "platform/core/serializable_array.h"
#include "platform/core/string.h"

class CViewOptions : public CObject {
public:
    // One named entity category: visibility, labels and colour index (0 to 255).
    class CEntity : public CObject {
    public:
        CEntity() = default;
        CEntity(const char* name, int visible, int label, int colour)
            : m_strName(name), m_bVisible(visible), m_bLabel(label), m_nColor(colour) {}
        CEntity(const CEntity&) = default;
        CEntity& operator=(const CEntity&) = default;

        // The name (archived string), then visibility, label flag and colour index (int32 each).
        void Serialize(CArchive& ar) override;

        CString m_strName;
        int m_bVisible = 0;
        int m_bLabel = 0;
        int m_nColor = 0;
    };

    // The entities in display order; archived as an int32 count and then each entity.
    class CEntities : public CArraySerializable<CEntity> {
    public:
        // The entity of exactly this name (case-sensitive); a name not in the list raises
        // CInvalidArgException.
        CEntity& GetEntity(const char* name);
        const CEntity& GetEntity(const char* name) const;
    };

    CViewOptions();
    CViewOptions(const CViewOptions&) = default;
    CViewOptions& operator=(const CViewOptions&) = default;

    // Background 0, line width 1.0, the 9-point "Arial" label font and the default entity list.
    void SetDefaults();

    CEntities m_Entities;
    int m_nBackground = 0;
    float m_fLineWidth = 1.0f;
    LOGFONT m_LabelFont;
};

class CResultOptions : public CObject {
public:
    class CDiagramType : public CObject {
    public:
        // Sets the record's defaults.
        virtual void Init() {}
    };

    class CContourPlot : public CDiagramType {
    public:
        CContourPlot() { Init(); }
        void Init() override;
        int m_bEnabled;
        int m_nQuantity;
        int m_nComponent;
        int m_nCustomVariable;
        int m_bAutoRange;
        double m_dMin;
        double m_dMax;
        int m_nShellSide; // 0 top, 1 bottom
        int m_nOption;
    };

    class CVectors : public CDiagramType {
    public:
        CVectors() { Init(); }
        void Init() override;
        int m_bEnabled;
        int m_nQuantity;
        int m_nComponent;
        int m_bAutoRange;
        double m_dMin;
        double m_dMax;
        int m_nOption;
    };

    class CIsolines : public CDiagramType {
    public:
        CIsolines() { Init(); }
        void Init() override;
        int m_bEnabled;
        int m_nQuantity;
        int m_nComponent;
        int m_bAutoStep;
        double m_dStep;
        int m_nOption;
    };

    class CDeformed : public CDiagramType {
    public:
        CDeformed() { Init(); }
        void Init() override;
        int m_bEnabled;
        int m_nQuantity;
        int m_nComponent;
        int m_bAutoScale;
        double m_dScale;
        int m_bShowUndeformed;
    };

    class CMisc : public CObject {
    public:
        static constexpr int SymmetryPlaneCount = 7;
        int m_nElementResultsAt = 1; // 0 centroid, 1 Gauss points, 2 nodes
        int m_nSymmetry = 0;         // 0 none, 1 axial, 2 planar
        int m_nPalette = 0;          // 0 colour, 1 grayscale
        int m_nColors = 256;
        int m_bInversePalette = 0;
        int m_bShowMesh = 1;
        int m_nSymmetryPlane[SymmetryPlaneCount] = {};
    };

    class CGraphXYvsTime : public CDiagramType {
    public:
        CGraphXYvsTime() { Init(); }
        void Init() override;
        int m_nItem = 0;
        int m_nValues[3] = {};
    };

    CResultOptions() { Reset(); }
    CResultOptions(const CResultOptions&) = default;
    CResultOptions& operator=(const CResultOptions&) = default;

    // Every record back to its defaults and the current result step to 1.
    void Reset();

    CContourPlot m_ContourPlot;
    CVectors m_Vectors;
    CIsolines m_Isolines;
    CDeformed m_Deformed;
    CMisc m_Misc;
    CGraphXYvsTime m_GraphXYvsTime;
    // Position, from 1, of the result set the views show.
    unsigned m_nCurrentStep = 1;
};

class CWorkplane : public CObject {
public:
    CWorkplane() = default;
    CWorkplane(const CWorkplane&) = default;
    CWorkplane& operator=(const CWorkplane&) = default;

    // The frame of origin, X along a and Y in the plane of a and b (towards b), Z = X x Y; the
    // transform maps world to workplane coordinates, the inverse back. Returns 0, or 1 after the
    // message "Workplane transform matrix is singular!" when a and b are parallel or zero.
    int SetFromPoints(Math3d::M3d origin, Math3d::M3d a, Math3d::M3d b);

    Math3d::M3Frame m_Frame;
    Math3d::M4x4 m_Transform;
    Math3d::M4x4 m_InvTransform;
    double m_dMinX = -1.0;
    double m_dMaxX = 1.0;
    double m_dMinY = -1.0;
    double m_dMaxY = 1.0;
    double m_dStepX = 0.1;
    double m_dStepY = 0.1;
    int m_bSnapX = 0;
    int m_bSnapY = 0;
};

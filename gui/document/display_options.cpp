#include "gui/document/display_options.h"

#include "gui/analysis/result_quantities.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/messages.h"

void CViewOptions::CEntity::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_strName << m_bVisible << m_bLabel << m_nColor;
    else
        ar >> m_strName >> m_bVisible >> m_bLabel >> m_nColor;
}

CViewOptions::CEntity& CViewOptions::CEntities::GetEntity(const char* name) {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (ElementAt(i).m_strName == name)
            return ElementAt(i);
    AfxThrowInvalidArgException(CString("no view entity \"") + name + "\"");
}

const CViewOptions::CEntity& CViewOptions::CEntities::GetEntity(const char* name) const {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).m_strName == name)
            return GetAt(i);
    AfxThrowInvalidArgException(CString("no view entity \"") + name + "\"");
}

CViewOptions::CViewOptions() {
    SetDefaults();
}

void CViewOptions::SetDefaults() {
    m_nBackground = 0;
    m_fLineWidth = 1.0f;
    m_LabelFont = MakePointFont(90, "Arial");
    static const struct {
        const char* name;
        int visible;
        int label;
        int colour;
    } defaults[] = {
        {"Points", 1, 1, 255},           {"Curves", 1, 1, 128},
        {"Surfaces", 1, 1, 64},          {"Nodes", 1, 1, 255},
        {"Elements", 1, 1, 64},          {"Elements -> Orientation", 0, 0, 64},
        {"Constraints", 1, 1, 180},      {"Load -> Force", 1, 1, 100},
        {"Load -> Moment", 1, 1, 100},   {"Load -> Displacement", 1, 1, 100},
        {"Load -> Rotation", 1, 1, 100}, {"Load -> Pressure", 1, 1, 100},
        {"Workplane", 1, 1, 1},          {"Coordinate axes", 1, 1, 1},
    };
    for (const auto& d : defaults) {
        CEntity entity(d.name, d.visible, d.label, d.colour);
        m_Entities.Add(entity);
    }
}

void CResultOptions::CContourPlot::Init() {
    m_bEnabled = 1;
    m_nQuantity = QuantityCode(ResultQuantity::Displacement);
    m_nComponent = 0;
    m_nCustomVariable = 0;
    m_bAutoRange = 1;
    m_dMin = 0.0;
    m_dMax = 1.0;
    m_nShellSide = 0;
    m_nOption = 1;
}

void CResultOptions::CVectors::Init() {
    m_bEnabled = 0;
    m_nQuantity = QuantityCode(ResultQuantity::Displacement);
    m_nComponent = 0;
    m_bAutoRange = 1;
    m_dMin = 0.0;
    m_dMax = 1.0;
    m_nOption = 1;
}

void CResultOptions::CIsolines::Init() {
    m_bEnabled = 1;
    m_nQuantity = QuantityCode(ResultQuantity::Potential);
    m_nComponent = 0;
    m_bAutoStep = 1;
    m_dStep = 1.0;
    m_nOption = 1;
}

void CResultOptions::CDeformed::Init() {
    m_bEnabled = 1;
    m_nQuantity = QuantityCode(ResultQuantity::Displacement);
    m_nComponent = 0;
    m_bAutoScale = 0;
    m_dScale = 1.0;
    m_bShowUndeformed = 0;
}

void CResultOptions::CGraphXYvsTime::Init() {
    m_nValues[0] = m_nValues[1] = m_nValues[2] = 0;
}

void CResultOptions::Reset() {
    m_nCurrentStep = 1;
    m_ContourPlot.Init();
    m_Vectors.Init();
    m_Isolines.Init();
    m_Deformed.Init();
    m_Misc = CMisc();
    m_GraphXYvsTime.Init();
}

int CWorkplane::SetFromPoints(Math3d::M3d origin, Math3d::M3d a, Math3d::M3d b) {
    Math3d::M3d z = Math3d::Cross(a, b);
    Math3d::M3d y = Math3d::Cross(z, a);
    a.Normalize();
    y.Normalize();
    z.Normalize();
    m_Frame.SetAxes(a, y, z);
    m_Frame.SetOrigin(origin);
    m_Frame.GetTransform(m_Transform);
    m_InvTransform = m_Transform;
    if (!m_InvTransform.Invert()) {
        AfxMessageBox("Workplane transform matrix is singular!", MB_OK | MB_ICONERROR);
        return 1;
    }
    return 0;
}

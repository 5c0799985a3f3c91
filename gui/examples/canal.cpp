#include "gui/examples/canal.h"

#include "gui/analysis/result_quantities.h"
#include "gui/math/bezier_spline.h"
#include "platform/core/exceptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Math3d::M3d;

namespace {

constexpr double kPi = std::numbers::pi;

M3d Normalised(M3d v) {
    return v.Normalize();
}

void SetCodes(CTeskDoc& doc, const CSelection& nodes, int vx, int vy, int vz, int p, int t) {
    const int codes[CMeshNode::DofCount] = {vx, vy, vz, p, t, 0, 0, 0, 0, 0, 0};
    doc.SetConstraints(nodes, codes, 0);
}

} // namespace

CSCC::CSCC() {
    m_strName = "Quorelle - Semicircular canal";
}

void CSCC::ShowSettings() {
    CViewOptions::CEntities& entities = m_pDocument->m_ViewOptions.m_Entities;
    for (const char* hidden : {"Points", "Constraints", "Workplane"})
        entities.GetEntity(hidden).m_bVisible = 0;
    for (const char* shown : {"Curves", "Surfaces"}) {
        entities.GetEntity(shown).m_bVisible = 1;
        entities.GetEntity(shown).m_bLabel = 0;
    }
}

CCanalParameters CSCC::GetParameters() const {
    CCanalParameters p;
    p.L1 = m_dL1, p.L2 = m_dL2, p.L3 = m_dL3;
    p.R1 = m_dR1, p.R2 = m_dR2, p.R3 = m_dR3;
    p.DivUV = m_nDivUV, p.DivUV2 = m_nDivUV2, p.DivW = m_nDivW;
    p.Taper = m_nTaper, p.Junction = m_nJunction;
    return p;
}

CString CSCC::CheckParameters() const {
    CanalParameter which = CanalParameter::None;
    return CheckCanalParameters(GetParameters(), which);
}

CString CheckCanalParameters(const CCanalParameters& p, CanalParameter& which) {
    CString problem;
    auto refuse = [&](CanalParameter parameter, const char* format, double bound = 0.0) {
        which = parameter;
        problem.Format(format, bound);
        return problem;
    };
    auto finite = [](double v) { return std::isfinite(v); };
    which = CanalParameter::None;
    if (!finite(p.R1) || p.R1 <= 0.0)
        return refuse(CanalParameter::R1, "R1 must be greater than 0.");
    if (!finite(p.R2) || p.R2 <= 0.0)
        return refuse(CanalParameter::R2, "R2 must be greater than 0.");
    if (p.R2 >= p.R1)
        return refuse(CanalParameter::R2, "R2 must be smaller than R1 (%g): the duct narrows from R1 to R2.",
                      p.R1);
    if (!finite(p.R3) || p.R3 <= 0.0)
        return refuse(CanalParameter::R3, "R3 must be greater than 0.");
    if (!finite(p.L1) || p.L1 <= 0.0)
        return refuse(CanalParameter::L1, "L1 must be greater than 0.");
    if (!finite(p.L2) || p.L2 <= p.L1)
        return refuse(CanalParameter::L2, "L2 must be greater than L1 (%g).", p.L1);
    if (!finite(p.L3) || p.L3 <= p.L2)
        return refuse(CanalParameter::L3, "L3 must be greater than L2 (%g): the centre line would fold back.",
                      p.L2);
    if (p.R3 <= p.R1)
        return refuse(
            CanalParameter::R3,
            "R3 must be greater than R1 (%g): the sections would overlap on the inner side of the loop.",
            p.R1);
    if (p.R3 >= p.L3)
        return refuse(CanalParameter::R3,
                      "R3 must be smaller than L3 (%g): the loop would reach below the canal's start.", p.L3);
    if (p.DivUV < 1 || p.DivUV2 < 1)
        return refuse(CanalParameter::DivUV, "Div UV must be at least 1.");
    if (p.DivW < 1)
        return refuse(CanalParameter::DivW, "DivW must be at least 1.");
    // The two circles of every junction section must cross, so that every square root of the
    // construction has a positive argument.
    const double w = 2.0 * (p.R1 + p.R2);
    for (int i = 0; i < p.Junction; ++i) {
        const double a = p.R1 + p.R2 / 10.0 + i * (0.9 * p.R2 - 1e-6) / p.Taper;
        const double b = p.R2 + i * (p.R1 - 1e-6) / p.Taper;
        const double h0 = w - a - b;
        const double qy = h0 > 0.0 ? (h0 * h0 + a * a - b * b) / (2.0 * h0) : 0.0;
        if (!(h0 > 0.0) || !(a * a - qy * qy > 0.0) || a <= 0.0 || b <= 0.0) {
            which = CanalParameter::R2;
            problem.Format("R1 and R2 give no junction section %d: its two circles do not cross.", i);
            return problem;
        }
    }
    // The duct narrows by 0.02 a section down to R2; it must keep a positive radius.
    double r = p.Taper > 1 ? p.R1 - (p.Taper - 1) * (0.8 * p.R1 - p.R2) / p.Taper : p.R1;
    if (r <= 0.0)
        return refuse(CanalParameter::R1, "R1 and R2 give the taper a radius of 0 or less.");
    while (r >= p.R2)
        r -= 0.02;
    if (r <= 1e-9)
        return refuse(CanalParameter::R2,
                      "R2 must be greater than 0.02: the duct would narrow to a radius of 0 or less.");
    return CString();
}

void CSCC::SetGeometryDefaults() {
    m_dL1 = 0.5;
    m_dL2 = 1.5;
    m_dL3 = 2.0;
    m_dR1 = 0.2;
    m_dR2 = 0.06;
    m_dR3 = 1.0;
}

void CSCC::SetDivisionDefaults() {
    m_nDivUV = 5;
    m_nDivUV2 = 5;
    m_nTaper = 10;
    m_nDivW = 100;
    m_nJunction = 9;
}

void CSCC::SetMaterialDefaults() {
    m_FluidMaterial.m_nID = m_pDocument->m_MatData.GetMaxId() + 1;
    m_FluidMaterial.m_strName = "Fluid Material";
    m_FluidMaterial.m_nModel = HMaterial::ModelFluid;
    m_FluidMaterial.m_nModelFamily = 6;
    m_FluidMaterial.m_dDensity = 0.00105;
    m_FluidMaterial.m_dExtra[0] = 0.003675;
}

void CSCC::SetTimeDefaults() {
    // A ramp from 0 to 1 over the first unit of time, as a table the card file carries.
    m_TimeFunction.m_nID = 1;
    m_TimeFunction.m_nKind = HFunctions::KindTable;
    m_TimeFunction.AddPoint(0, 0.0, 0.0);
    m_TimeFunction.AddPoint(0, 1.0, 1.0);
    CTimeSteps& periods = m_pDocument->m_FEGeneral.m_TimeSteps;
    periods.RemoveAll();
    periods.Add(2, 0.5);
}

CSemiCircleDoubleAngled& CSCC::Junction(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= m_CrossSections.size())
        AfxThrowInvalidArgException("junction section outside the section list");
    auto* junction =
        dynamic_cast<CSemiCircleDoubleAngled*>(m_CrossSections[static_cast<std::size_t>(i)].get());
    if (!junction)
        AfxThrowInvalidArgException("not a junction section");
    return *junction;
}

int CSCC::BuildGeometry() {
    CTeskDoc& doc = *m_pDocument;
    m_CrossSections.clear();

    // Junction sections: radii growing toward R1 + R2, tilt shrinking toward 0, stepping down in z.
    const double w = 2.0 * (m_dR1 + m_dR2);
    const double n = m_nTaper;
    for (int i = 0; i < m_nJunction; ++i) {
        const double a = m_dR1 + m_dR2 / 10.0 + i * (0.9 * m_dR2 - 1e-6) / n;
        const double b = m_dR2 + i * (m_dR1 - 1e-6) / n;
        const double tilt = kPi / 4.0 - i * (kPi / 4.0) / n;
        auto section = std::make_unique<CSemiCircleDoubleAngled>();
        section->Build(&doc, w, a, b, M3d(0.0, 0.0, -0.02 * i), tilt);
        m_CrossSections.push_back(std::move(section));
    }

    m_Centre = M3d(0.0, m_dR3, m_dL3);

    // The centre line: a local spline for the section positions and the document's point list.
    C3DBezierSpline spline;
    CArray<M3d> list;
    auto both = [&](const M3d& p) {
        spline.AddPoint(p);
        M3d q = p;
        list.Add(q);
    };
    spline.AddPoint(M3d(0.0, 0.0, 0.0));
    spline.AddPoint(M3d(0.0, 0.0, m_dL1));
    spline.AddPoint(M3d(0.0, 0.0, m_dL2));
    {
        M3d a(0.0, 0.0, 0.0), b(0.0, 0.0, m_dL3);
        list.Add(a);
        list.Add(b);
    }
    // Upper half of the loop.
    for (int k = 0; k < 1000; ++k) {
        const double y = 2.0 * m_dR3 * k / 1000.0;
        const double d = y - m_dR3;
        both(M3d(0.0, y, m_dL3 + std::sqrt(m_dR3 * m_dR3 - d * d)));
    }
    // Lower part of the loop, until the line would turn less than a degree toward the junction.
    const M3d s = Junction(0).GetJunctionCentre();
    for (int j = 0; j < 90; ++j) {
        const double t = j * kPi / 180.0;
        const M3d p(0.0, m_dR3 + m_dR3 * std::cos(t), m_dL3 - m_dR3 * std::sin(t));
        if (j > 0) {
            const M3d& last = spline.m_points[spline.m_points.GetSize() - 1];
            const double c = std::clamp(Normalised(p - last).Dot(Normalised(s - p)), -1.0, 1.0);
            if (std::acos(c) < kPi / 180.0)
                break;
        }
        both(p);
    }
    both(s);

    doc.AddSpline(doc.m_GeoData.m_nMaxCurveID + 1, 1, 255, list, 0);

    if (spline.m_segments.GetSize() == 0)
        AfxThrowInvalidArgException("centre line without segments");
    const double e0 = spline.m_segments[0].m_end;
    const double ba = std::atan(Junction(0).GetJunctionWidth() / m_dR1);

    // Taper sections from the wide end.
    double r = m_dR1;
    for (int j = 1; j <= m_nTaper - 1; ++j) {
        M3d p1, p2;
        spline.GetPointAt(j * e0 / n, p1);
        spline.GetPointAt((j + 1) * e0 / n, p2);
        r = m_dR1 - j * (0.8 * m_dR1 - m_dR2) / n;
        const double a = ba + j * (kPi / 4.0 - ba) / n;
        auto section = std::make_unique<CSemiCirce>();
        section->Build(&doc, p1, p2 - p1, r, a, kPi / 4.0);
        m_CrossSections.push_back(std::move(section));
    }

    // Duct sections along the rest of the line, narrowing past L2 down to the duct radius.
    for (int j = 0; j < m_nDivW; ++j) {
        const double ta = e0 + j * (1.0 - e0) / m_nDivW;
        const double tb = e0 + (j + 1) * (1.0 - e0) / m_nDivW;
        M3d p1, p2;
        spline.GetPointAt(ta, p1);
        spline.GetPointAt(tb, p2);
        auto section = std::make_unique<CSemiCirce>();
        section->Build(&doc, p1, p2 - p1, r, kPi / 4.0, kPi / 4.0);
        m_CrossSections.push_back(std::move(section));
        if (r >= m_dR2 && p1.z > m_dL2)
            r -= 0.02;
    }
    return 0;
}

int CSCC::BuildFunctions() {
    m_pDocument->AddFunction(m_TimeFunction);
    return 0;
}

int CSCC::BuildMaterials() {
    m_pDocument->m_MatData.AddMaterial(m_FluidMaterial);
    return 0;
}

int CSCC::BuildProperties() {
    m_nPropertyId = m_pDocument->m_PropData.GetNextId();
    HProperties property;
    property.Init();
    property.m_nID = m_nPropertyId;
    property.m_nMaterial = static_cast<int>(m_FluidMaterial.m_nID);
    property.m_nType = 25;
    property.m_nSixth = 0;
    m_pDocument->AddProperty(property);
    return 0;
}

int CSCC::BuildMesh() {
    CTeskDoc& doc = *m_pDocument;
    const int nj = std::min<int>(m_nJunction, static_cast<int>(m_CrossSections.size()));
    for (int k = 0; k < 4; ++k) {
        // Lower blocks back to section 0, along the canal, and through the upper blocks.
        CSelection chain;
        auto add = [&chain](int id) {
            const SelItem item(SEL_SURFACE, id);
            if (!chain.Contains(item))
                chain.Add(item);
        };
        for (int i = nj - 1; i >= 0; --i)
            add(m_CrossSections[static_cast<std::size_t>(i)]->GetSurfaceId(k));
        for (std::size_t i = static_cast<std::size_t>(nj); i < m_CrossSections.size(); ++i)
            add(m_CrossSections[i]->GetSurfaceId(k));
        for (int i = 0; i < nj; ++i)
            add(m_CrossSections[static_cast<std::size_t>(i)]->GetSurfaceId(k + 4));
        doc.SetDivisions(chain, m_nDivUV, 1.0, m_nDivUV2, 1.0);
        doc.CreateSolidFromSurfaces(chain, m_nPropertyId, 1, 1.0);
    }
    // Join the coincident nodes of neighbouring chains and sections.
    CSelection nodes;
    for (INT_PTR i = 0; i < doc.m_MeshData.GetNodeCount(); ++i)
        nodes.Add(SelItem(SEL_NODE, doc.m_MeshData.GetNode(i)->m_nID));
    doc.MergeNodes(nodes, 1e-6);
    doc.RenumberNodes(nullptr);
    return 0;
}

CSelection CSCC::Nodes(int kind, int first, int last) {
    // The entities of all the sections are turned into nodes at once: one pass over the mesh.
    CSelection nodes;
    for (int i = first; i <= last; ++i)
        m_CrossSections[static_cast<std::size_t>(i)]->Gather(nodes, kind);
    if (nodes.GetSize() > 0)
        m_pDocument->ConvertSelection(nodes, SEL_NODE);
    return nodes;
}

int CSCC::BuildConstraints() {
    CTeskDoc& doc = *m_pDocument;
    const int last = m_nJunction - 1;
    Junction(last);
    const int count = static_cast<int>(m_CrossSections.size());

    CSelection all;
    for (INT_PTR i = 0; i < doc.m_MeshData.GetNodeCount(); ++i)
        all.Add(SelItem(SEL_NODE, doc.m_MeshData.GetNode(i)->m_nID));
    // Later steps win: velocity free, then the symmetry plane, the wall, the inflow face and the line
    // between the two blocks of section 0. Both chain ends lie on the last junction section: the lower
    // block's face is the inflow, the upper block's face stays free as the outflow (a closed domain
    // with inflow at both ends would have no solution).
    SetCodes(doc, all, 0, 0, 0, 1, 1);
    SetCodes(doc, Nodes(CCrossSection::KindSymmetry, 0, count - 1), 1, 0, 0, 1, 1);
    SetCodes(doc, Nodes(CCrossSection::KindWall, 0, count - 1), 1, 1, 1, 1, 1);
    SetCodes(doc, Nodes(CCrossSection::KindLowerBlock, last, last), 1, 1, 1, 1, 1);
    SetCodes(doc, Nodes(CCrossSection::KindBetween, 0, 0), 1, 1, 1, 1, 1);
    return 0;
}

int CSCC::BuildLoads() {
    CTeskDoc& doc = *m_pDocument;
    const int last = m_nJunction - 1;
    Junction(last);
    const CSelection faces = Nodes(CCrossSection::KindLowerBlock, last, last);
    const CSelection wall = Nodes(CCrossSection::KindWall, last, last);

    // vz = 1.0 times the ramp on the inflow face, the lower block of the last junction section.
    StructLoad load;
    load.m_nType = StructLoad::TypePrescribedVelocity;
    load.m_nFunction = 1;
    load.m_nFlags[2] = 1;
    load.m_dForce[2] = 1.0;
    CSelection loaded;
    for (INT_PTR i = 0; i < faces.GetSize(); ++i) {
        // A node that two surfaces share is loaded once.
        if (loaded.Contains(faces[i]))
            continue;
        loaded.Add(faces[i]);
        CSelection one;
        one.Add(faces[i]);
        doc.AddLoad(one, load);
    }
    // The wall nodes of the end faces keep velocity 0.
    doc.m_LoadData.RemoveLoadsOnSelection(wall);
    return 0;
}

int CSCC::SetAnalysis() {
    CExampleF::SetAnalysis();
    m_pDocument->m_ResultOptions.m_ContourPlot.m_nQuantity = QuantityCode(ResultQuantity::ShearStress);
    CFEGeneral& general = m_pDocument->m_FEGeneral;
    general.m_nProblemType = 1;
    general.m_nAnalysisType = 1;
    CVykGeneral& block = m_pDocument->m_ModelData.m_General;
    block.NASLOV = "SSC Quorelle";
    block.NDIN = 0;
    block.m_nSparseSolver = 1;
    block.NPRINT = 0;
    general.m_nPenalty = 1;
    general.m_IterParams.nMethod = 1;
    return 0;
}

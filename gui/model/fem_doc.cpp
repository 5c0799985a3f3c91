#include "gui/model/fem_doc.h"

#include "platform/core/archive.h"

IMPLEMENT_DYNCREATE(CFEMDoc, CDocument)

CFEMDoc::CFEMDoc() {
    // The layer table's own constructor makes layer 1; a document starts with it too.
    m_nCurrentStep = 1;
    m_nNotify = 1;
    m_nIdCheck = 1;
    m_nBulk = 0;
}

void CFEMDoc::Serialize(CArchive& ar) {
    // Pre-size the object tables for large meshes.
    if (ar.IsStoring())
        ar.SetStoreParams(300000, 128);
    else
        ar.SetLoadParams(300000);

    m_GeoData.Serialize(ar);
    m_MeshData.Serialize(ar);
    m_PropData.Serialize(ar);
    m_LoadData.Serialize(ar);
    m_ConstData.Serialize(ar);
    m_MatData.Serialize(ar);
    m_FuncData.Serialize(ar);
    m_FEGeneral.Serialize(ar);
    if (ar.IsStoring())
        ar << m_nSolidColor << m_nNotify << m_nIdCheck << m_nBulk;
    else
        ar >> m_nSolidColor >> m_nNotify >> m_nIdCheck >> m_nBulk;
}

void CFEMDoc::DeleteContents() {
    m_GeoData.RemoveAll();
    m_MeshData.RemoveAll();
    m_PropData.Clear();
    m_LoadData.Clear();
    m_ConstData.Clear();
    m_MatData.Clear();
    m_FuncData.Clear();
    m_ModelData.Clear();
    m_Layers.RemoveAll();
}

void CFEMDoc::AddDefaultLayer() {
    m_Layers.AddLayer(CLayers::CLayer(1, "Default layer"));
    m_Layers.SetCurrentLayer(1);
}

BOOL CFEMDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_GeoData.ResetMaxIds();
    m_MeshData.ResetMaxIds();
    m_PropData.ResetLargestId();
    m_MatData.ResetLargestId();
    m_FuncData.ResetLargestId();
    m_LoadData.ResetIds();
    m_ConstData.ResetIds();
    m_FEGeneral.Reset();
    m_VykExpOption.Reset();
    m_ModelBox = Math3d::M3Box(Math3d::M3d(0, 0, 0), Math3d::M3d(0, 0, 0));
    m_nSolidColor = 555;

    HLoads loads;
    loads.m_nID = m_LoadData.GetNextId();
    loads.m_strName = "Default";
    m_LoadData.AddLoadSet(loads);
    m_LoadData.SetCurrentSet(loads.m_nID);

    HConstraints constraints;
    constraints.m_nID = m_ConstData.GetNextId();
    constraints.m_strName = "Default";
    const int flags[11] = {};
    constraints.SetDofFlags(flags);
    m_ConstData.AddConstraintSet(constraints);
    m_ConstData.SetCurrentSet(constraints.m_nID);

    AddDefaultLayer();
    return TRUE;
}

BOOL CFEMDoc::OnOpenDocument(const char* pathName) {
    if (!CDocument::OnOpenDocument(pathName))
        return FALSE;
    m_ModelBox = m_GeoData.GetPointsBox();
    m_ModelBox.ExtendBox(m_MeshData.GetNodesBox());
    // Layers are not stored; the views and the solid generator need the current layer.
    if (m_Layers.GetSize() == 0)
        AddDefaultLayer();
    return TRUE;
}

int CFEMDoc::DocumentChanged(const char*) {
    SetModifiedFlag(TRUE);
    return 0;
}

int CFEMDoc::ConvertSelection(CSelection& sel, int level) {
    if (level >= SEL_POINT && level <= SEL_CURVE7) {
        CSelection out;
        m_GeoData.SelectByType(out, sel, level);
        sel = out;
    } else if (level >= SEL_NODE && level <= SEL_RIGID) {
        CSelection geometry;
        m_GeoData.SelectByType(geometry, sel, SEL_ANY);
        CSelection out;
        m_MeshData.SelectFromGeometry(out, geometry, level);
        CSelection direct;
        m_MeshData.SelectByType(direct, sel, level);
        for (INT_PTR i = 0; i < direct.GetSize(); ++i)
            out.Add(direct[i]);
        sel = out;
    }
    return 0;
}

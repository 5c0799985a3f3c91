// The document's model-building operations: id checks with their messages, the entities handed to
// the containers, the model box and the change descriptions (the undo labels of the application).
#include "gui/model/fem_doc.h"

#include "platform/core/exceptions.h"
#include "platform/core/messages.h"

#include <algorithm>

int CFEMDoc::Refuse(const char* format, long id) {
    CString text;
    text.Format(format, id);
    m_ModelData.m_Notices.push_back({text, MB_OK | MB_ICONERROR});
    RefusalNoted();
    return DOC_REFUSED;
}

int CFEMDoc::CheckNodes(const int nodes[], int count, bool check) {
    for (int i = 0; i < count; ++i) {
        if (m_MeshData.HasNode(nodes[i]))
            continue;
        if (check)
            return Refuse("Node %ld does not exist.", nodes[i]);
        if (m_nBulk) {
            CString text;
            text.Format("Node %d does not exist.", nodes[i]);
            AfxThrowInvalidArgException(text);
        }
    }
    return 0;
}

int CFEMDoc::CheckElementId(int id, bool check) {
    if (check && m_MeshData.HasElement(id))
        return Refuse("Element %ld already exists.", id);
    return 0;
}

int CFEMDoc::AddPoint(int id, int layer, int colour, const Math3d::M3d& position) {
    if (!m_nBulk && m_GeoData.HasPoint(id))
        return Refuse("Point %ld already exists.", id);
    m_GeoData.AddPoint(CGeoPoint(id, layer, colour, position));
    if (!m_nBulk) {
        m_ModelBox.Extend(position);
        DocumentChanged("Dodavanje tacke");
    }
    return DOC_DONE;
}

int CFEMDoc::AddLine(int id, int layer, int colour, int startPoint, int endPoint) {
    if (!m_nBulk) {
        if (!m_GeoData.HasPoint(startPoint))
            return Refuse("Point %ld does not exist.", startPoint);
        if (!m_GeoData.HasPoint(endPoint))
            return Refuse("Point %ld does not exist.", endPoint);
        if (m_GeoData.HasCurve(id))
            return Refuse("Curve %ld already exist.", id);
    }
    const int ends[2] = {startPoint, endPoint};
    m_GeoData.AddCurve(CGeoLine(id, layer, colour, ends, 3, 1.0));
    if (!m_nBulk)
        DocumentChanged("Dodavanje linije");
    return DOC_DONE;
}

int CFEMDoc::AddSpline(int id, int layer, int colour, const CArray<Math3d::M3d>& points, int closed) {
    if (!m_nBulk && m_GeoData.HasCurve(id))
        return Refuse("Curve %ld already exists.", id);
    if (points.GetSize() == 0)
        AfxThrowInvalidArgException("A spline needs at least one point.");
    const int first = m_GeoData.m_nMaxPointID + 1;
    AddPoint(first, layer, colour, points[0]);
    const int last = m_GeoData.m_nMaxPointID + 1;
    AddPoint(last, layer, colour, points[points.GetSize() - 1]);
    const int ends[2] = {first, last};
    m_GeoData.AddCurve(CGeoSplineBezier(id, layer, colour, ends, points, closed ? 1 : 0, 3, 1.0));
    DocumentChanged("Dodavanje spline-a");
    return DOC_DONE;
}

int CFEMDoc::AddArc(int id, int layer, int colour, int startPoint, int endPoint, const Math3d::M3d& third) {
    if (!m_nBulk) {
        if (!m_GeoData.HasPoint(startPoint))
            return Refuse("Point %ld does not exist.", startPoint);
        if (!m_GeoData.HasPoint(endPoint))
            return Refuse("Point %ld does not exist.", endPoint);
        if (m_GeoData.HasCurve(id))
            return Refuse("Curve %ld already exists.", id);
    }
    const int ends[2] = {startPoint, endPoint};
    CGeoArc arc(id, layer, colour, ends, 3, 1.0);
    arc.SetThreePoints(m_GeoData.GetPointById(startPoint)->m_Position, startPoint,
                       m_GeoData.GetPointById(endPoint)->m_Position, endPoint, third);
    m_GeoData.AddCurve(arc);
    DocumentChanged("Dodavanje luka");
    return DOC_DONE;
}

int CFEMDoc::AddArcByAngle(int id, int layer, int colour, const Math3d::M3d& centre, int startPoint,
                           double angle, const Math3d::M3d& axis) {
    if (!m_nBulk) {
        if (!m_GeoData.HasPoint(startPoint))
            return Refuse("Point %ld does not exist.", startPoint);
        if (m_GeoData.HasCurve(id))
            return Refuse("Curve %ld already exists.", id);
    }
    const int ends[2] = {startPoint, 0};
    CGeoArc arc(id, layer, colour, ends, 3, 1.0);
    Math3d::M3d end;
    arc.SetCentreAngle(centre, m_GeoData.GetPointById(startPoint)->m_Position, startPoint, angle, axis, end);
    const int endId = m_GeoData.m_nMaxPointID + 1;
    AddPoint(endId, layer, colour, end);
    arc.m_nEnd = endId;
    m_GeoData.AddCurve(arc);
    DocumentChanged("Dodavanje luka");
    return DOC_DONE;
}

int CFEMDoc::AddSurface(int id, int layer, int colour, int curve1, int curve2, int curve3, int curve4) {
    int curves[4] = {curve1, curve2, curve3, curve4};
    if (!m_nBulk) {
        for (int c : curves)
            if (!m_GeoData.HasCurve(c))
                return Refuse("Curve %ld does not exist.", c);
        if (m_GeoData.HasSurface(id))
            return Refuse("Surface %ld already exists.", id);
    }
    // The curves end to end: the given order when it chains (it fixes the surface's corners and so
    // its grid), else the first stays first and the others are tried in every order.
    int flags[4] = {};
    bool chained = m_GeoData.ChainCurves(curves, flags, 1e-6) != 0;
    if (!chained) {
        std::sort(curves + 1, curves + 4);
        do {
            chained = m_GeoData.ChainCurves(curves, flags, 1e-6) != 0;
        } while (!chained && std::next_permutation(curves + 1, curves + 4));
    }
    if (!chained)
        return Refuse("Can not add surface %u. Lines are not correct!", id);
    m_GeoData.AddSurface(CGeoSurf(id, layer, colour, curves, flags));
    DocumentChanged("Dodavanje povrsine");
    return DOC_DONE;
}

int CFEMDoc::AddNode(int id, int layer, int colour, const Math3d::M3d& position) {
    if (!m_nBulk && m_MeshData.HasNode(id))
        return Refuse("Node %ld already exists.", id);
    m_MeshData.AddNode(CMeshNode(id, layer, colour, position), Map());
    if (!m_nBulk) {
        m_ModelBox.Extend(position);
        DocumentChanged("Dodavanje cvora");
    }
    return DOC_DONE;
}

int CFEMDoc::AddElement1D(int id, int layer, int colour, const int nodes[], int nodeCount, int propertyId,
                          const Math3d::M3d& vector) {
    if (nodeCount < 2 || nodeCount > 3) {
        if (m_nBulk)
            AfxThrowInvalidArgException("A 1D element has 2 or 3 nodes.");
        return Refuse("Element %ld: a 1D element has 2 or 3 nodes.", id);
    }
    const bool check = !m_nBulk && m_nIdCheck;
    if (CheckNodes(nodes, nodeCount, check) || CheckElementId(id, check))
        return DOC_REFUSED;
    m_MeshData.AddElement1D(CMeshElem1D(id, layer, colour, nodes, nodeCount, 0, propertyId, vector), Map());
    if (!m_nBulk)
        DocumentChanged("Dodavanje 1D elementa");
    return DOC_DONE;
}

int CFEMDoc::AddElement2D(int id, int layer, int colour, const int nodes[], int givenCount, int shape,
                          int propertyId) {
    if (givenCount != 4 && givenCount != 8 && givenCount != 9) {
        if (m_nBulk)
            AfxThrowInvalidArgException("A 2D element is given 4, 8 or 9 nodes.");
        return Refuse("Element %ld: a 2D element is given 4, 8 or 9 nodes.", id);
    }
    const bool check = !m_nBulk && m_nIdCheck;
    // Every listed node is looked up, the mid-side and centre nodes like the corners.
    if (CheckNodes(nodes, givenCount, check) || CheckElementId(id, check))
        return DOC_REFUSED;

    const bool midSide = shape != 4;
    int generated[4] = {};
    if (midSide && givenCount == 4) {
        const int first = m_MeshData.m_nMaxNodeID + 1;
        for (int i = 0; i < 4; ++i) {
            const Math3d::M3d a = m_MeshData.GetNodeById(nodes[i])->m_Position;
            const Math3d::M3d b = m_MeshData.GetNodeById(nodes[(i + 1) % 4])->m_Position;
            generated[i] = first + i;
            AddNode(generated[i], 1, 255, (a + b) * 0.5);
        }
    }
    int edges[4];
    int flags[4];
    for (int i = 0; i < 4; ++i) {
        int edgeNodes[3] = {nodes[i], nodes[(i + 1) % 4], 0};
        int count = 2;
        if (midSide) {
            edgeNodes[2] = givenCount == 4 ? generated[i] : nodes[4 + i];
            count = 3;
        }
        CMeshEdge edge(m_MeshData.m_nMaxEdgeID + 1, 1, 255, edgeNodes, count);
        m_MeshData.FindOrAddEdge(edge, &edges[i], &flags[i], 1);
    }
    const int extra = givenCount == 9 ? nodes[8] : 0;
    m_MeshData.AddElement2D(CMeshElem2D(id, layer, colour, edges, flags, 4, shape, propertyId, extra), Map());
    if (!m_nBulk)
        DocumentChanged("Dodavanje 2D elementa");
    return DOC_DONE;
}

int CFEMDoc::AddElement3D(int id, int layer, int colour, const int nodes[8], int propertyId) {
    const bool check = !m_nBulk && m_nIdCheck;
    if (CheckNodes(nodes, 8, check) || CheckElementId(id, check))
        return DOC_REFUSED;

    // Edges 0-3 the bottom ring, 4-7 the top ring, 8-11 the verticals.
    int edges[12];
    int orient[12];
    for (int e = 0; e < 12; ++e) {
        const int j = e % 4;
        int pair[2];
        if (e < 4) {
            pair[0] = nodes[j];
            pair[1] = nodes[(j + 1) % 4];
        } else if (e < 8) {
            pair[0] = nodes[4 + j];
            pair[1] = nodes[4 + (j + 1) % 4];
        } else {
            pair[0] = nodes[j];
            pair[1] = nodes[j + 4];
        }
        CMeshEdge edge(m_MeshData.m_nMaxEdgeID + 1, layer, colour, pair, 2);
        m_MeshData.FindOrAddEdge(edge, &edges[e], &orient[e], 1);
    }
    // Bottom, top, then the four sides.
    int faces[6];
    int faceOrient[6];
    for (int f = 0; f < 6; ++f) {
        int fe[4];
        int ff[4];
        if (f < 2) {
            for (int k = 0; k < 4; ++k) {
                fe[k] = edges[4 * f + k];
                ff[k] = orient[4 * f + k] == 1 ? 1 : 0;
            }
        } else {
            const int i = f - 2;
            const int idx[4] = {i, 8 + (i + 1) % 4, 4 + i, 8 + i};
            for (int k = 0; k < 4; ++k)
                fe[k] = edges[idx[k]];
            ff[0] = orient[idx[0]] == 1 ? 1 : 0;
            ff[1] = orient[idx[1]] == 1 ? 1 : 0;
            ff[2] = orient[idx[2]] == 0 ? 1 : 0;
            ff[3] = orient[idx[3]] == 0 ? 1 : 0;
        }
        CMeshFace face(m_MeshData.m_nMaxFaceID + 1, layer, colour, fe, ff, 4, 0);
        m_MeshData.FindOrAddFace(face, &faces[f], &faceOrient[f], 1);
    }
    faceOrient[0] = faceOrient[0] ? 0 : 1;
    m_MeshData.AddElement3D(CMeshElem3D(id, layer, colour, faces, faceOrient, 6, 8, propertyId, 0), Map());
    if (!m_nBulk)
        DocumentChanged("Dodavanje 3D elementa");
    return DOC_DONE;
}

int CFEMDoc::AddProperty(const HProperties& property) {
    if (m_PropData.HasId(property.m_nID))
        return Refuse("Property %ld already exists.", property.m_nID);
    m_PropData.AddProperty(property);
    DocumentChanged("Dodavanje karakteristike");
    return DOC_DONE;
}

int CFEMDoc::AddFunction(const HFunctions& function) {
    if (m_FuncData.HasId(function.m_nID))
        return Refuse("Function %ld already exists.", function.m_nID);
    m_FuncData.AddFunction(function);
    DocumentChanged("Dodavanje funkcije");
    return DOC_DONE;
}

int CFEMDoc::AddLoad(CSelection selection, const StructLoad& load) {
    ConvertSelection(selection, m_nSelectionLevel);
    m_LoadData.AddLoadsOnSelection(selection, load);
    DocumentChanged("Dodavanje opterecenja");
    return DOC_DONE;
}

int CFEMDoc::MergeNodes(CSelection selection, double tolerance) {
    ConvertSelection(selection, m_nSelectionLevel);
    m_GeoData.MergePoints(selection, tolerance);
    m_MeshData.MergeNodes(selection, tolerance);
    m_LoadData.RemoveLoadsOfMissingEntities(m_MeshData);
    DocumentChanged("Spajanje cvorova");
    return DOC_DONE;
}

int CFEMDoc::SetDivisions(CSelection selection, int nU, double ratioU, int nV, double ratioV) {
    ConvertSelection(selection, m_nSelectionLevel);
    m_GeoData.SetDivisions(selection, nU, ratioU, nV, ratioV);
    DocumentChanged("Promena podele");
    return DOC_DONE;
}

int CFEMDoc::SetConstraints(CSelection selection, const int codes[CMeshNode::DofCount], int merge) {
    ConvertSelection(selection, m_nSelectionLevel);
    m_MeshData.SetNodeDofCodes(selection, codes, merge);
    DocumentChanged("Ogranicenja");
    return DOC_DONE;
}

int CFEMDoc::RenumberNodes(const int order[3]) {
    CMeshData::IdMap oldToNew(10);
    oldToNew.InitHashTable(static_cast<UINT>(std::max<INT_PTR>(m_MeshData.GetNodeCount(), 1)));
    m_MeshData.RenumberNodes(oldToNew, order);
    m_LoadData.RemapTemperatureNodes(oldToNew);
    m_LoadData.RemapLoadNodes(oldToNew);
    DocumentChanged("Renumeracija cvorova");
    return DOC_DONE;
}

int CFEMDoc::CreateSolidFromSurfaces(CSelection selection, int propertyId, int n, double d) {
    const HProperties& property = m_PropData.GetPropertyById(propertyId);
    ConvertSelection(selection, m_nSelectionLevel);
    const CLayers::CLayer& layer = m_Layers.GetLayerById(m_Layers.GetCurrentLayerId());
    if (m_MeshData.CreateSolidFromSurfaces(selection, m_GeoData, property, n, d, layer.m_nID, m_nSolidColor,
                                           &m_ModelData.m_Notices) != 0)
        RefusalNoted();
    m_ModelBox.ExtendBox(m_MeshData.GetNodesBox());
    DocumentChanged("Kreiranje 3D od povrsina");
    return DOC_DONE;
}

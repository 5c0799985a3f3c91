// The display lists of the model's entities: geometry points, curves and surfaces, mesh nodes, edges
// and elements (lines, faces of 2D and of 3D elements, contour-coloured with results), their labels
// and the beams' orientation ticks.
#include "gui/app/render/model_scene.h"

#include "gui/app/render/mesh_lookup.h"
#include "gui/app/render/scene_target.h"
#include "gui/document/tesk_doc.h"
#include "platform/gl/gl.h"

#include <algorithm>
#include <array>
#include <vector>

using Math3d::M3d;

namespace {

// The order in which a face's nodes are visited: a quadrilateral's corners, with the mid-side nodes
// between them when it has them (its centre node left out); a triangle's corners likewise; any
// other node loop in its own order, at most eight nodes. Returns the number of vertices.
int VisitOrder(int count, int order[8]) {
    static const int kQuad8[8] = {0, 4, 1, 5, 2, 6, 3, 7};
    static const int kTria6[6] = {0, 3, 1, 4, 2, 5};
    if (count == 8 || count == 9) {
        std::copy(kQuad8, kQuad8 + 8, order);
        return 8;
    }
    if (count == 6) {
        std::copy(kTria6, kTria6 + 6, order);
        return 6;
    }
    const int n = count == 5 ? 4 : std::clamp(count, 0, 8);
    for (int k = 0; k < n; ++k)
        order[k] = k;
    return n;
}

// The elements that use a mesh entity.
int ElementUsers(const CMeshEntity& entity) {
    int n = 0;
    for (const SelItem& item : entity.m_Users.m_Items)
        n += item.type >= SEL_ELEMENT && item.type <= SEL_RIGID;
    return n;
}

CString IdText(const char* format, int id) {
    CString text;
    text.Format(format, id);
    return text;
}

} // namespace

bool CModelScene::IsShown(const CMeshEntity& entity) const {
    return IsLayerVisible(entity.m_nLayer);
}

// ---- Geometry

template <class T, class F> void CModelScene::ForEachGeometry(F draw) const {
    const CGeoData& geometry = m_pDocument->m_GeoData;
    for (INT_PTR i = 0; i < geometry.GetSize(); ++i) {
        const CGeoEntity* e = geometry.GetAt(i);
        if (e->IsKindOf(RUNTIME_CLASS(T)) && IsLayerVisible(e->m_nLayer))
            draw(*static_cast<const T*>(e));
    }
}

void CModelScene::CompilePoints() {
    platform::GL& gl = GL();
    gl.PointSize(4);
    gl.Begin(GL_POINTS);
    ForEachGeometry<CGeoPoint>([&](const CGeoPoint& point) {
        gl.Index(point.m_nColor);
        Vertex(point.m_Position);
    });
    gl.Index(8);
    for (INT_PTR i = 0; i < m_pDocument->m_CameraPath.GetSize(); ++i)
        Vertex(m_pDocument->m_CameraPath[i]);
    gl.End();
}

namespace {

// The positions of a curve's end points; false when either is missing.
bool CurveEnds(const CGeoData& geometry, const CGeoCurve& curve, M3d ends[2]) {
    if (!geometry.HasPoint(curve.m_nStart) || !geometry.HasPoint(curve.m_nEnd))
        return false;
    ends[0] = geometry.GetPointById(curve.m_nStart)->m_Position;
    ends[1] = geometry.GetPointById(curve.m_nEnd)->m_Position;
    return true;
}

} // namespace

void CModelScene::DrawCurve(const CGeoCurve& curve, float lineWidth, int colour) {
    platform::GL& gl = GL();
    M3d ends[2];
    if (!CurveEnds(m_pDocument->m_GeoData, curve, ends))
        return;
    gl.LineWidth(lineWidth);
    gl.Index(colour);
    gl.Begin(GL_LINES);
    if (curve.IsKindOf(RUNTIME_CLASS(CGeoLine))) {
        Vertex(ends[0]);
        Vertex(ends[1]);
    } else if (curve.IsKindOf(RUNTIME_CLASS(CGeoArc)) || curve.IsKindOf(RUNTIME_CLASS(CGeoSplineBezier))) {
        // Ten segments a division, evenly in the curve's parameter (a curve of no divisions as one).
        const int n = 10 * std::max(curve.m_nDivisions, 1);
        const bool arc = curve.IsKindOf(RUNTIME_CLASS(CGeoArc));
        M3d previous = ends[0];
        if (!arc)
            curve.GetDivisionPoint(previous, 0, ends, n, 1.0);
        for (int i = 1; i <= n; ++i) {
            M3d p;
            curve.GetDivisionPoint(p, i, ends, n, 1.0);
            Vertex(previous);
            Vertex(p);
            previous = p;
        }
    }
    gl.End();
}

void CModelScene::CompileCurves() {
    ForEachGeometry<CGeoCurve>([&](const CGeoCurve& curve) { DrawCurve(curve, 1.0f, curve.m_nColor); });
}

namespace {

// The surface's four curves and corner positions; false when one of them is missing.
bool SurfaceParts(const CGeoData& geometry, const CGeoSurf& surface, CGeoCurve* curves[4], M3d corners[4]) {
    for (int k = 0; k < 4; ++k) {
        if (!geometry.HasCurve(surface.m_nCurves[k]))
            return false;
        curves[k] = geometry.GetCurveById(surface.m_nCurves[k]);
        const int point = surface.m_nFlags[k] == 1 ? curves[k]->m_nStart : curves[k]->m_nEnd;
        if (!geometry.HasPoint(point))
            return false;
        corners[k] = geometry.GetPointById(point)->m_Position;
    }
    return true;
}

} // namespace

void CModelScene::CompileSurfaces() {
    platform::GL& gl = GL();
    const CGeoData& geometry = m_pDocument->m_GeoData;
    std::vector<std::array<M3d, 4>> quads;
    ForEachGeometry<CGeoSurf>([&](const CGeoSurf& surface) {
        CGeoCurve* curves[4];
        M3d corners[4];
        if (!SurfaceParts(geometry, surface, curves, corners))
            return;
        for (CGeoCurve* curve : curves)
            DrawCurve(*curve, 3.0f, 5);
        quads.push_back({corners[0], corners[1], corners[2], corners[3]});
        // The interior lines of the division grid; the boundary is drawn by the curves.
        const int a = std::max(surface.m_nDivU, 1), b = std::max(surface.m_nDivV, 1);
        const auto grid = [&](int i, int j) {
            M3d p;
            surface.GetGridPoint(p, i, j, curves, corners);
            return p;
        };
        gl.Index(50);
        gl.LineWidth(1.4f);
        gl.Begin(GL_LINES);
        for (int i = 1; i < a; ++i)
            for (int j = 1; j <= b; ++j) {
                Vertex(grid(i, j - 1));
                Vertex(grid(i, j));
            }
        for (int j = 1; j < b; ++j)
            for (int i = 1; i <= a; ++i) {
                Vertex(grid(i - 1, j));
                Vertex(grid(i, j));
            }
        gl.End();
    });
    if (m_bShading && !quads.empty()) {
        gl.Enable(GL_POLYGON_OFFSET_FILL);
        gl.PolygonOffset(0.17f, 1.0f);
        gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        gl.Index(2);
        gl.Begin(GL_QUADS);
        for (const auto& quad : quads)
            for (const M3d& p : quad)
                Vertex(p);
        gl.End();
        gl.Disable(GL_POLYGON_OFFSET_FILL);
    }
}

void CModelScene::CompilePointLabels() {
    GL().Index(m_pTarget->ContrastColour());
    GL().BeginText();
    ForEachGeometry<CGeoPoint>(
        [&](const CGeoPoint& point) { Label(point.m_Position, IdText("%i", point.m_nID)); });
    GL().EndText();
}

void CModelScene::CompileCurveLabels() {
    const CGeoData& geometry = m_pDocument->m_GeoData;
    GL().Index(255);
    GL().BeginText();
    ForEachGeometry<CGeoCurve>([&](const CGeoCurve& curve) {
        M3d ends[2], middle;
        if (!CurveEnds(geometry, curve, ends))
            return;
        curve.PointAt(middle, 0.5, ends);
        Label(middle, IdText("%i", curve.m_nID));
    });
    GL().EndText();
}

void CModelScene::CompileSurfaceLabels() {
    const CGeoData& geometry = m_pDocument->m_GeoData;
    GL().Index(50);
    GL().BeginText();
    ForEachGeometry<CGeoSurf>([&](const CGeoSurf& surface) {
        M3d first[2], third[2];
        if (!geometry.HasCurve(surface.m_nCurves[0]) || !geometry.HasCurve(surface.m_nCurves[2]) ||
            !CurveEnds(geometry, *geometry.GetCurveById(surface.m_nCurves[0]), first) ||
            !CurveEnds(geometry, *geometry.GetCurveById(surface.m_nCurves[2]), third))
            return;
        Label((first[0] + first[1] + third[0] + third[1]) * 0.25, IdText("%i", surface.m_nID));
    });
    GL().EndText();
}

// ---- Mesh

void CModelScene::CompileNodes() {
    platform::GL& gl = GL();
    const CMeshData& mesh = m_pDocument->m_MeshData;
    gl.PointSize(6);
    gl.Begin(GL_POINTS);
    for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i) {
        const CMeshNode& node = *mesh.GetNode(i);
        if (!IsShown(node))
            continue;
        gl.Index(node.m_nColor);
        Vertex(DeformedPosition(node.m_nID, node.m_Position));
    }
    gl.End();
}

void CModelScene::CompileNodeLabels() {
    const CMeshData& mesh = m_pDocument->m_MeshData;
    GL().Index(m_pTarget->ContrastColour());
    GL().BeginText();
    for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i) {
        const CMeshNode& node = *mesh.GetNode(i);
        if (IsShown(node))
            Label(DeformedPosition(node.m_nID, node.m_Position), IdText("%i", node.m_nID));
    }
    GL().EndText();
}

void CModelScene::CompileMeshEdges() {
    platform::GL& gl = GL();
    const CMeshData& mesh = m_pDocument->m_MeshData;
    gl.LineWidth(m_pDocument->m_ViewOptions.m_fLineWidth);
    CSelection faces;
    for (INT_PTR i = 0; i < mesh.GetEdgeCount(); ++i) {
        const CMeshEdge& edge = *mesh.GetEdge(i);
        if (!IsShown(edge))
            continue;
        if (m_bBoundaryFacesOnly) {
            // Only edges of the outer boundary: of a face that one element uses.
            edge.GetUsersOfType(faces, SEL_FACE);
            const bool boundary =
                std::any_of(faces.m_Items.begin(), faces.m_Items.end(), [&](const SelItem& f) {
                    return mesh.HasFace(f.id) && ElementUsers(*mesh.GetFaceById(f.id)) == 1;
                });
            if (!boundary)
                continue;
        }
        M3d p[3];
        bool known = edge.m_nNodeCount >= 2;
        for (int k = 0; k < edge.m_nNodeCount && known; ++k)
            known = NodePosition(mesh, edge.m_nNodes[k], p[k]);
        if (!known)
            continue;
        gl.Index(edge.m_nColor);
        gl.Begin(GL_LINES);
        if (edge.m_nNodeCount == 3) {
            Vertex(p[0]);
            Vertex(p[2]);
            Vertex(p[2]);
            Vertex(p[1]);
        } else {
            Vertex(p[0]);
            Vertex(p[1]);
        }
        gl.End();
    }
}

void CModelScene::CompileElementLabels() {
    const CMeshData& mesh = m_pDocument->m_MeshData;
    GL().Index(m_pTarget->ContrastColour());
    GL().BeginText();
    for (INT_PTR i = 0; i < mesh.GetElementCount(); ++i) {
        const CMeshElem& element = *mesh.GetElement(i);
        if (!IsShown(element))
            continue;
        if (element.m_nType == SEL_ELEM1D) {
            const auto& line = static_cast<const CMeshElem1D&>(element);
            M3d a, b;
            if (line.m_nNodeCount < 2 || !NodePosition(mesh, line.m_nNodes[0], a) ||
                !NodePosition(mesh, line.m_nNodes[1], b))
                continue;
            Label((DeformedPosition(line.m_nNodes[0], a) + DeformedPosition(line.m_nNodes[1], b)) * 0.5,
                  IdText(" %i", element.m_nID));
        } else if (element.m_nType == SEL_ELEM2D) {
            const auto& face = static_cast<const CMeshElem2D&>(element);
            M3d sum;
            bool known = face.m_nEdgeCount == 4;
            for (int k = 0; k < 4 && known; ++k) {
                M3d p;
                known = mesh.HasEdge(face.m_nEdges[k]);
                if (!known)
                    break;
                const CMeshEdge& edge = *mesh.GetEdgeById(face.m_nEdges[k]);
                known = NodePosition(mesh, face.m_nFlags[k] ? edge.m_nNodes[0] : edge.m_nNodes[1], p);
                sum += p;
            }
            if (known)
                Label(sum * 0.25, IdText("%i", element.m_nID));
        }
    }
    GL().EndText();
}

void CModelScene::CompileBeamOrientations() {
    platform::GL& gl = GL();
    const CMeshData& mesh = m_pDocument->m_MeshData;
    const CPropData& properties = m_pDocument->m_PropData;
    gl.Index(15);
    gl.LineWidth(2);
    gl.Begin(GL_LINES);
    for (INT_PTR i = 0; i < mesh.GetElementCount(); ++i) {
        const CMeshElem& element = *mesh.GetElement(i);
        if (element.m_nType != SEL_ELEM1D || element.m_nProperty == 0 ||
            !properties.HasId(element.m_nProperty) ||
            properties.GetPropertyById(element.m_nProperty).m_nType != 5)
            continue;
        const auto& beam = static_cast<const CMeshElem1D&>(element);
        M3d a, b;
        if (beam.m_nNodeCount < 2 || !NodePosition(mesh, beam.m_nNodes[0], a) ||
            !NodePosition(mesh, beam.m_nNodes[1], b))
            continue;
        a = DeformedPosition(beam.m_nNodes[0], a);
        b = DeformedPosition(beam.m_nNodes[1], b);
        M3d o = beam.m_Vector;
        o.Normalize();
        const M3d middle = (a + b) * 0.5;
        Vertex(middle);
        Vertex(middle + o * ((b - a).Length() / 9));
    }
    gl.End();
}

// ---- Element passes

void CModelScene::DrawBeamElements(bool mainPass) {
    platform::GL& gl = GL();
    const CMeshData& mesh = m_pDocument->m_MeshData;
    gl.Index(!m_bResultsShown ? 15 : mainPass ? 3 : 25);
    gl.LineWidth(mainPass ? 3.0f : 2.0f);
    const bool contour = mainPass && HasContour();
    for (INT_PTR i = 0; i < mesh.GetElementCount(); ++i) {
        const CMeshElem& element = *mesh.GetElement(i);
        if (element.m_nType == SEL_ELEM1D && IsShown(element))
            DrawBeamElement(element, contour, mainPass);
    }
}

void CModelScene::DrawBeamElement(const CMeshElem& element, bool contour, bool deformed) {
    platform::GL& gl = GL();
    const auto& line = static_cast<const CMeshElem1D&>(element);
    M3d p[2];
    if (line.m_nNodeCount < 2 || !NodePosition(m_pDocument->m_MeshData, line.m_nNodes[0], p[0]) ||
        !NodePosition(m_pDocument->m_MeshData, line.m_nNodes[1], p[1]))
        return;
    gl.Begin(GL_LINES);
    for (int k = 0; k < 2; ++k) {
        if (contour)
            gl.Index(m_Results.NodeColour(line.m_nNodes[k]));
        Vertex(deformed ? DeformedPosition(line.m_nNodes[k], p[k]) : p[k]);
    }
    gl.End();
}

namespace {

// The outline pass draws lines of the view's width without polygon offset; the fill pass fills
// faces offset behind the lines.
void BeginFacePass(platform::GL& gl, bool outline, int outlineColour, float lineWidth, int fillColour) {
    if (outline) {
        gl.Disable(GL_POLYGON_OFFSET_FILL);
        gl.Index(outlineColour);
        gl.LineWidth(lineWidth);
    } else {
        gl.Enable(GL_POLYGON_OFFSET_FILL);
        gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        gl.PolygonOffset(1, 1);
        gl.Index(fillColour);
    }
}

} // namespace

template <class F>
void CModelScene::DrawFacePass(int type, bool outline, bool deformed, int fillColour, F draw) {
    platform::GL& gl = GL();
    const CMeshData& mesh = m_pDocument->m_MeshData;
    BeginFacePass(gl, outline, deformed ? m_pTarget->ContrastColour() : 3,
                  m_pDocument->m_ViewOptions.m_fLineWidth, fillColour);
    const bool contour = !outline && HasContour();
    for (INT_PTR i = 0; i < mesh.GetElementCount(); ++i) {
        const CMeshElem& element = *mesh.GetElement(i);
        if (element.m_nType == type && IsShown(element))
            draw(element, contour);
    }
    gl.Disable(GL_POLYGON_OFFSET_FILL);
}

void CModelScene::DrawPlaneElements(bool outline, bool deformed) {
    DrawFacePass(SEL_ELEM2D, outline, deformed, 266, [&](const CMeshElem& element, bool contour) {
        int nodes[CMeshData::MaxElementNodes];
        int count = 0;
        if (!ElementNodeIds(m_pDocument->m_MeshData, element, nodes, count))
            return;
        if (!outline)
            GL().Index(element.m_nColor);
        DrawFace(nodes, count, outline, contour, deformed);
    });
}

// The solids share one fill colour; each face goes through the hidden-lines filter.
void CModelScene::DrawSolidElements(bool outline, bool deformed) {
    DrawFacePass(SEL_ELEM3D, outline, deformed, 256, [&](const CMeshElem& element, bool contour) {
        const auto& solid = static_cast<const CMeshElem3D&>(element);
        for (int f = 0; f < solid.m_nFaceCount; ++f)
            DrawElementFace(solid.m_nFaces[f], outline, contour, deformed);
    });
}

void CModelScene::DrawElementFace(int faceId, bool outline, bool contour, bool deformed) {
    const CMeshData& mesh = m_pDocument->m_MeshData;
    if (!mesh.HasFace(faceId))
        return;
    const CMeshFace& face = *mesh.GetFaceById(faceId);
    // With hidden lines only the outer boundary: faces that a single element uses.
    if (m_bBoundaryFacesOnly && ElementUsers(face) != 1)
        return;
    int nodes[2 * CMeshFace::MaxEdges];
    int count = 0;
    if (!FaceNodeIds(mesh, face, nodes, count))
        return;
    DrawFace(nodes, count, outline, contour, deformed);
}

void CModelScene::DrawFace(const int nodes[], int count, bool outline, bool contour, bool deformed) {
    platform::GL& gl = GL();
    const CMeshData& mesh = m_pDocument->m_MeshData;
    int order[8];
    const int n = VisitOrder(count, order);
    if (n == 0)
        return;
    M3d p[8];
    int colour[8] = {};
    for (int k = 0; k < n; ++k) {
        const int id = nodes[order[k]];
        if (!NodePosition(mesh, id, p[k]))
            return;
        if (deformed)
            m_Results.DeformPoint(id, p[k]);
        if (contour)
            colour[k] = m_Results.NodeColour(id);
    }
    if (outline || !contour) {
        gl.Begin(outline ? GL_LINE_LOOP : GL_POLYGON);
        for (int k = 0; k < n; ++k)
            Vertex(p[k]);
        gl.End();
    } else {
        // A fan from the centre, so the index runs from the centre to each vertex.
        M3d centre;
        int sum = 0;
        for (int k = 0; k < n; ++k) {
            centre += p[k];
            sum += colour[k];
        }
        gl.Begin(GL_TRIANGLE_FAN);
        gl.Index(sum / n);
        Vertex(centre * (1.0 / n));
        for (int k = 0; k <= n; ++k) {
            gl.Index(colour[k % n]);
            Vertex(p[k % n]);
        }
        gl.End();
    }
    if (count >= 2 && m_bFaceArrows) {
        // Along the element's first two nodes, whatever the visiting order.
        M3d a, b;
        if (NodePosition(mesh, nodes[0], a) && NodePosition(mesh, nodes[1], b)) {
            if (deformed) {
                m_Results.DeformPoint(nodes[0], a);
                m_Results.DeformPoint(nodes[1], b);
            }
            DrawLineArrow(a, b, 0.2);
        }
    }
}

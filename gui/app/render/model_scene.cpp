#include "gui/app/render/model_scene.h"

#include "gui/app/render/scene_target.h"
#include "gui/document/tesk_doc.h"
#include "platform/gl/gl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using Math3d::M3d;

platform::GL& CModelScene::GL() const {
    return m_pTarget->SceneGL();
}

bool CModelScene::IsVisible(const char* entity) const {
    return m_pDocument->m_ViewOptions.m_Entities.GetEntity(entity).m_bVisible != 0;
}

bool CModelScene::IsLabelled(const char* entity) const {
    const CViewOptions::CEntity& e = m_pDocument->m_ViewOptions.m_Entities.GetEntity(entity);
    return e.m_bVisible && e.m_bLabel;
}

bool CModelScene::IsLayerVisible(int layer) const {
    const CLayers& layers = m_pDocument->m_Layers;
    return !layers.HasLayer(layer) || layers.GetLayerById(layer).m_nVisible != 0;
}

bool CModelScene::HasContour() const {
    return m_bResultsShown && m_pDocument->m_ResultOptions.m_ContourPlot.m_bEnabled && m_Results.HasContour();
}

CPlane3D CModelScene::ClipPlane() const {
    CPlane3D plane;
    plane.m_Normal.Set(m_ClipPlane[0], m_ClipPlane[1], m_ClipPlane[2]);
    plane.m_dOffset = m_ClipPlane[3];
    return plane;
}

M3d CModelScene::DeformedPosition(int nodeId, const M3d& position) const {
    M3d p = position;
    m_Results.DeformPoint(nodeId, p);
    return p;
}

void CModelScene::Vertex(const M3d& p) {
    GL().Vertex3d(p.x, p.y, p.z);
}

void CModelScene::Text(const char* text) {
    GL().ListBase(m_pTarget->GlyphListBase());
    GL().CallLists(reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
}

void CModelScene::Label(const M3d& at, const char* text) {
    GL().RasterPos3d(at.x, at.y, at.z);
    Text(text);
    if (m_pCollecting)
        m_pCollecting->push_back({at, text});
}

void CModelScene::AllocateLists() {
    if (m_nListBase == 0 && m_pTarget->MakeContextCurrent())
        m_nListBase = GL().GenLists(ListCount);
}

void CModelScene::Compile(int offset, void (CModelScene::*compile)()) {
    m_Labels[offset].clear();
    m_pCollecting = &m_Labels[offset];
    GL().NewList(GetList(offset), GL_COMPILE);
    (this->*compile)();
    GL().EndList();
    m_pCollecting = nullptr;
}

void CModelScene::ResetLabelGrid() {
    m_DrawnLabels.clear();
    const platform::GL::Transform transform = GL().CurrentTransform();
    m_nGridWidth = std::max(0, transform.viewport[2]);
    m_nGridHeight = std::max(0, transform.viewport[3]);
    m_nGridColumns = (m_nGridWidth + LabelCell - 1) / LabelCell;
    m_nGridRows = (m_nGridHeight + LabelCell - 1) / LabelCell;
    m_LabelGrid.assign(static_cast<std::size_t>(m_nGridColumns) * static_cast<std::size_t>(m_nGridRows), 0);
}

bool CModelScene::PlaceLabel(double x, double y, const char* text) {
    if (!(x >= 0 && x < m_nGridWidth && y >= 0 && y < m_nGridHeight))
        return false;
    const int ascent = std::max(1, m_pTarget->TextPixelAscent()),
              descent = std::max(0, m_pTarget->TextPixelDescent());
    const int left = static_cast<int>(x), baseline = static_cast<int>(y);
    const SLabelBox box{left, baseline - ascent + 1, left + std::max(1, m_pTarget->TextPixelWidth(text)),
                        baseline + descent + 1};
    const int c0 = box.left / LabelCell, c1 = std::min(m_nGridColumns - 1, (box.right - 1) / LabelCell);
    const int r0 = std::max(0, box.top) / LabelCell,
              r1 = std::min(m_nGridRows - 1, (box.bottom - 1) / LabelCell);
    auto cell = [&](int r, int c) -> unsigned char& {
        return m_LabelGrid[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_nGridColumns) +
                           static_cast<std::size_t>(c)];
    };
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (cell(r, c))
                return false;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            cell(r, c) = 1;
    m_DrawnLabels.push_back(box);
    return true;
}

void CModelScene::DrawLabels() {
    static const struct {
        int list;
        const char* entity;
        int colour; // -1: the contrast colour
    } kLabelLists[] = {
        {PointLabelList, "Points", -1},     {CurveLabelList, "Curves", 255},
        {SurfaceLabelList, "Surfaces", 50}, {NodeLabelList, "Nodes", -1},
        {ElementLabelList, "Elements", -1},
    };
    platform::GL& gl = GL();
    const platform::GL::Transform transform = gl.CurrentTransform();
    for (const auto& category : kLabelLists) {
        if (!IsLabelled(category.entity) || m_Labels[category.list].empty())
            continue;
        gl.Index(category.colour < 0 ? m_pTarget->ContrastColour() : category.colour);
        gl.BeginText();
        for (const SLabel& label : m_Labels[category.list]) {
            const M3d& p = label.at;
            if (m_bClipPlane &&
                m_ClipPlane[0] * p.x + m_ClipPlane[1] * p.y + m_ClipPlane[2] * p.z + m_ClipPlane[3] < 0)
                continue;
            double x, y, z;
            if (!platform::GL::Project(transform, p.x, p.y, p.z, x, y, z) || z < 0.0 || z > 1.0)
                continue;
            // The raster position's pixel from the top left, the text to its right on the baseline.
            if (!PlaceLabel(x - transform.viewport[0], transform.viewport[3] - (y - transform.viewport[1]),
                            label.text.c_str()))
                continue;
            gl.RasterPos3d(p.x, p.y, p.z);
            Text(label.text.c_str());
        }
        gl.EndText();
    }
}

void CModelScene::PrepareResults() {
    m_Results.Prepare(*m_pDocument, m_bResultsShown != 0);
}

void CModelScene::BuildDisplayLists() {
    if (m_nListBase == 0 || !m_pDocument || !m_pTarget->MakeContextCurrent())
        return;
    PrepareResults();
    m_Results.AverageElementResults(*m_pDocument);
    Compile(ElementList, &CModelScene::CompileElements);
    Compile(VectorList, &CModelScene::CompileVectors);
    m_Sections.Build(*m_pDocument, m_Results, m_bResultsShown != 0, m_bClipPlane != 0, ClipPlane());
    Compile(SectionList, &CModelScene::CompileSectionList);
    Compile(CurveList, &CModelScene::CompileCurves);
    Compile(SurfaceList, &CModelScene::CompileSurfaces);
    Compile(PointList, &CModelScene::CompilePoints);
    Compile(CurveLabelList, &CModelScene::CompileCurveLabels);
    Compile(SurfaceLabelList, &CModelScene::CompileSurfaceLabels);
    Compile(PointLabelList, &CModelScene::CompilePointLabels);
    Compile(ElementLabelList, &CModelScene::CompileElementLabels);
    Compile(MeshEdgeList, &CModelScene::CompileMeshEdges);
    Compile(NodeList, &CModelScene::CompileNodes);
    Compile(NodeLabelList, &CModelScene::CompileNodeLabels);
    Compile(BeamOrientationList, &CModelScene::CompileBeamOrientations);
}

// The element passes in their order: lines, then faces of 2D and of 3D elements, each as outlines,
// fills and the undeformed outlines.
void CModelScene::CompileElements() {
    const CResultOptions& options = m_pDocument->m_ResultOptions;
    const bool shown = m_bResultsShown != 0;
    const bool original = shown && options.m_Deformed.m_bEnabled && options.m_Deformed.m_bShowUndeformed;
    const bool outlines = !shown || options.m_Misc.m_bShowMesh;
    const bool fills = shown ? options.m_ContourPlot.m_bEnabled != 0 : m_bShading != 0;
    m_bFaceArrows = IsVisible("Elements -> Orientation");
    DrawBeamElements(true);
    if (original)
        DrawBeamElements(false);
    for (const bool solid : {false, true}) {
        const auto pass = solid ? &CModelScene::DrawSolidElements : &CModelScene::DrawPlaneElements;
        if (outlines)
            (this->*pass)(true, true);
        if (fills)
            (this->*pass)(false, true);
        if (original)
            (this->*pass)(true, false);
    }
}

void CModelScene::CompileVectors() {
    if (!m_bResultsShown || !m_pDocument->m_ResultOptions.m_Vectors.m_bEnabled || !m_Results.HasVectorPlot())
        return;
    std::vector<CSceneResults::SVectorArrow> arrows;
    m_Results.GetVectorArrows(*m_pDocument, arrows);
    // Every arrow in one block of segments, each in its colour.
    GL().Begin(GL_LINES);
    for (const auto& arrow : arrows) {
        if (arrow.tip == arrow.start)
            continue;
        GL().Index(arrow.index);
        LineArrowSegments(arrow.start, arrow.tip, 0.25);
    }
    GL().End();
}

void CModelScene::CompileSectionList() {
    DrawSectionMesh(m_Sections.m_Section);
}

void CModelScene::Render() {
    if (!m_pDocument || !m_pTarget->MakeContextCurrent())
        return;
    PrepareResults();
    DrawFrame();
}

template <class F> void CModelScene::ForEachMirror(F draw) {
    if (m_pDocument->m_ResultOptions.m_Misc.m_nSymmetry != 2)
        return;
    for (int k = 0; k < MirrorCount; ++k) {
        if (!m_Results.IsMirrorOn(k))
            continue;
        const int* s = kMirrors[k].signs;
        m_pTarget->SaveMatrices();
        GL().Scaled(s[0], s[1], s[2]);
        draw(k);
        m_pTarget->RestoreMatrices();
    }
}

void CModelScene::DrawResultLists() {
    platform::GL& gl = GL();
    gl.CallList(GetList(ElementList));
    gl.CallList(GetList(VectorList));
    ForEachMirror([&](int) {
        gl.CallList(GetList(ElementList));
        gl.CallList(GetList(VectorList));
    });
}

int CModelScene::DrawFrame() {
    platform::GL& gl = GL();
    ResetLabelGrid();
    // The plane is given in world coordinates under the camera, before any mirror.
    if (m_bClipPlane) {
        gl.Enable(GL_CLIP_PLANE0);
        gl.ClipPlane(GL_CLIP_PLANE0, m_ClipPlane);
    }
    const bool filled = m_bResultsShown || m_bShading;
    if (filled && m_nListBase != 0)
        DrawResultLists();
    if (m_bClipPlane) {
        gl.Disable(GL_CLIP_PLANE0);
        if (filled)
            DrawSections();
        gl.Enable(GL_CLIP_PLANE0);
    }
    if (m_nListBase != 0 && IsVisible("Elements"))
        gl.CallList(GetList(ElementList));
    if (m_nListBase != 0 && !m_bResultsShown) {
        static const struct {
            int list;
            const char* entity;
        } kModelLists[] = {
            {PointList, "Points"},
            {CurveList, "Curves"},
            {SurfaceList, "Surfaces"},
            {NodeList, "Nodes"},
        };
        for (const auto& l : kModelLists)
            if (IsVisible(l.entity))
                gl.CallList(GetList(l.list));
        DrawLabels();
        if (IsVisible("Elements") && m_bOrientationTicks)
            gl.CallList(GetList(BeamOrientationList));
    }
    if (IsVisible("Constraints")) {
        DrawConstraints();
        if (IsLabelled("Constraints"))
            DrawConstraintLabels();
    }
    if (IsVisible("Load -> Force") || IsVisible("Load -> Moment") || IsVisible("Load -> Displacement") ||
        IsVisible("Load -> Rotation"))
        DrawLoads();
    gl.Disable(GL_CLIP_PLANE0);
    if (IsVisible("Workplane"))
        DrawWorkplane();
    if (IsVisible("Coordinate axes"))
        DrawCoordinateAxes();
    return 1;
}

void CModelScene::DrawSections() {
    if (!m_bClipPlane)
        return;
    DrawSectionMesh(m_Sections.m_Section);
    ForEachMirror([&](int k) { DrawSectionMesh(m_Sections.m_Mirrored[k]); });
}

void CModelScene::DrawSectionMesh(const CMesh3D& mesh) {
    platform::GL& gl = GL();
    gl.Index(m_pTarget->ContrastColour());
    for (const CPolygon3D* polygon : mesh.m_Polygons) {
        gl.Begin(GL_LINE_LOOP);
        for (int i = 0; i < polygon->GetSize(); ++i)
            Vertex(polygon->GetVertex(i)->m_Position);
        gl.End();
    }
    gl.Index(256);
    if (!m_bResultsShown && !m_bShading)
        return;
    const bool contour = m_bResultsShown && m_Results.HasContour();
    const auto point = [&](const CPoint3D& p) {
        if (contour)
            gl.Index(CSceneResults::ColourIndex(p.m_dValue));
        Vertex(p.m_Position);
    };
    for (const CPolygon3D* polygon : mesh.m_Polygons) {
        gl.Enable(GL_POLYGON_OFFSET_FILL);
        gl.PolygonOffset(1, 1);
        gl.Begin(GL_TRIANGLE_FAN);
        point(polygon->m_Centre);
        for (int i = 0; i < polygon->GetSize(); ++i)
            point(*polygon->GetVertex(i));
        point(*polygon->GetVertex(0));
        gl.End();
        gl.Disable(GL_POLYGON_OFFSET_FILL);
    }
}

void CModelScene::DrawTitles() {
    if (!m_pDocument || !m_pTarget->MakeContextCurrent())
        return;
    platform::GL& gl = GL();
    gl.Disable(GL_DEPTH_TEST);
    gl.BeginText();
    gl.Index(m_pTarget->ContrastColour());
    std::vector<CSceneResults::STextLine> lines;
    m_Results.GetTitles(m_pDocument->m_ResultOptions, lines);
    for (const auto& line : lines) {
        gl.RasterPos2d(line.x, line.y);
        Text(line.text);
    }
    gl.EndText();
}

void CModelScene::DrawLegend(int colourCount) {
    if (!m_pDocument || !m_pTarget->MakeContextCurrent())
        return;
    platform::GL& gl = GL();
    const double width = m_pTarget->PixelWidth(), height = m_pTarget->PixelHeight();
    const double x0 = width - 25, x1 = width - 5, top = 10, bottom = height - 200;
    gl.Disable(GL_DEPTH_TEST);
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The whole scale, the maximum at the top: smooth shading runs the indices between.
    gl.Begin(GL_QUADS);
    gl.Index(511);
    gl.Vertex2d(x0, top);
    gl.Vertex2d(x1, top);
    gl.Index(256);
    gl.Vertex2d(x1, bottom);
    gl.Vertex2d(x0, bottom);
    gl.End();
    gl.Index(m_pTarget->ContrastColour());
    gl.Begin(GL_LINE_LOOP);
    gl.Vertex2d(x0, top);
    gl.Vertex2d(x1, top);
    gl.Vertex2d(x1, bottom);
    gl.Vertex2d(x0, bottom);
    gl.End();
    std::vector<CSceneResults::SLegendLabel> labels;
    m_Results.GetLegendLabels(colourCount, static_cast<int>(height), labels);
    // The ticks, drawn between the labels, take the same colour with the palette off.
    gl.BeginText();
    for (const auto& label : labels) {
        const int w = m_pTarget->TextPixelWidth(label.text);
        gl.RasterPos2d(x0 - w - 4, label.y + 4);
        Text(label.text);
        gl.Begin(GL_LINES);
        gl.Vertex2d(x0 - 2, label.y);
        gl.Vertex2d(x0 + 2, label.y);
        gl.End();
    }
    gl.EndText();
}
